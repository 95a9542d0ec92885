// SPDX-License-Identifier: GPL-3.0-or-later
// Composes and reads back 100,000 register lines of Greek particulars and
// prints lines per second for each direction. Composing takes the form's
// texts and encodes them to the file's bytes; parsing takes a line's fields
// apart as the searches do, and reading into the form (PersonRecord::Read)
// also decodes them, as the fill does.
#include "register/personrecord.h"
#include "strman/strman.h"

#include <QElapsedTimer>
#include <cstdio>
#include <vector>

namespace {

// Field n of a line as WordAt reads it, into a string of its own.
std::string field(int n, std::string_view line)
{
    static const TStringManager::TCharSet separator = TStringManager::CharSet({';'});
    return TStringManager::Shared().WordAt(n, line, separator);
}

std::vector<DeclarantForm> makeForms(int count)
{
    const QStringList surnames = {u"Παπαδόπουλος"_qs, u"Γεωργίου"_qs, u"Νικολαΐδης"_qs, u"Αθανασίου"_qs,
                                  u"Καραγιάννης"_qs};
    const QStringList names = {u"Γιώργος"_qs, u"Μαρία"_qs, u"Ελένη"_qs, u"Δημήτρης"_qs, u"Αικατερίνη"_qs};
    std::vector<DeclarantForm> forms(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        DeclarantForm &f = forms[std::size_t(i)];
        f.Male = i % 2;
        f.Surname = surnames[i % surnames.size()];
        f.Name = names[i % names.size()];
        f.IdNumber = QStringLiteral("ΑΚ %1").arg(100000 + i);
        f.BirthDate = QDate(1940 + i % 60, 1 + i % 12, 1 + i % 28);
        f.FatherName = QStringLiteral("Νικόλαος %1").arg(surnames[(i + 1) % surnames.size()]);
        f.MotherName = QStringLiteral("Ιωάννα %1").arg(surnames[(i + 2) % surnames.size()]);
        f.BirthPlace = u"Θεσσαλονίκη"_qs;
        f.Phone = QStringLiteral("2310 %1").arg(200000 + i);
        f.Residence = u"Καλαμαριά"_qs;
        f.Street = u"Εθνικής Αντιστάσεως"_qs;
        f.StreetNumber = QString::number(i % 200);
        f.PostCode = u"55134"_qs;
        f.Email = QStringLiteral("person%1@example.gr").arg(i);
    }
    return forms;
}

} // namespace

int main()
{
    constexpr int kLines = 100000;
    const auto forms = makeForms(kLines);
    const ShortDateFormat dates(QLocale(QLocale::Greek, QLocale::Greece), QStringLiteral("d/M/yyyy"));

    QElapsedTimer timer;
    timer.start();
    std::vector<std::string> lines;
    lines.reserve(forms.size());
    for (const auto &f : forms)
        lines.push_back(PersonRecord::Compose(f, dates).line);
    const double composeMs = double(timer.nsecsElapsed()) / 1e6;

    timer.restart();
    std::size_t checksum = 0;
    for (const auto &line : lines) {
        for (int n = 1; n <= PersonRecord::kFieldCount; ++n)
            checksum += field(n, line).size();
        checksum += dates.parse(field(5, line)).has_value();
    }
    const double parseMs = double(timer.nsecsElapsed()) / 1e6;

    timer.restart();
    std::size_t readChecksum = 0;
    DeclarantForm read;
    for (const auto &line : lines) {
        if (PersonRecord::Read(line, read, dates))
            return 1;
        readChecksum += std::size_t(read.Surname.size()) + std::size_t(read.Email.size());
    }
    const double readMs = double(timer.nsecsElapsed()) / 1e6;

    std::printf("record lines: %d\n", kLines);
    std::printf("compose: %.1f ms, %.0f lines/s\n", composeMs, kLines / (composeMs / 1000.0));
    std::printf("parse (15 fields + birth date): %.1f ms, %.0f lines/s (checksum %zu)\n", parseMs,
                kLines / (parseMs / 1000.0), checksum);
    std::printf("read into the form: %.1f ms, %.0f lines/s (checksum %zu)\n", readMs,
                kLines / (readMs / 1000.0), readChecksum);
    return 0;
}
