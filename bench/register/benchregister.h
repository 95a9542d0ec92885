// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the register benchmarks generate their registers from.
#include "bench/benchfigures.h"
#include "register/declarantform.h"
#include "register/shortdate.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace BenchRegister {

using Bench::registerDates;
inline const ShortDateFormat &dates()
{
    return registerDates();
}

// Surnames built from Greek stems and endings, some 9,000 distinct ones, as
// a register of a large office would hold.
inline std::vector<QString> makeSurnames()
{
    const QStringList stems = {u"Παπαδ"_qs,   u"Γεωργ"_qs,   u"Νικολα"_qs, u"Αθανασ"_qs,   u"Καραγιανν"_qs,
                               u"Οικονομ"_qs, u"Βασιλε"_qs,  u"Δημητρ"_qs, u"Ιωανν"_qs,    u"Μακρ"_qs,
                               u"Χατζη"_qs,   u"Σταυρ"_qs,   u"Αλεξ"_qs,   u"Κωνσταντ"_qs, u"Παναγ"_qs,
                               u"Θεοδωρ"_qs,  u"Ευαγγελ"_qs, u"Ζαχαρ"_qs,  u"Λαμπρ"_qs,    u"Μιχαηλ"_qs,
                               u"Τσακ"_qs,    u"Ρηγ"_qs,     u"Φωτ"_qs,    u"Ψαρ"_qs};
    std::vector<QString> surnames;
    for (const QString &s : stems)
        for (const QString &m : Bench::surnameMiddles())
            for (const QString &e : Bench::surnameEndings())
                surnames.push_back(s + m + e);
    return surnames;
}

using Bench::fillAddress;

} // namespace BenchRegister
