// SPDX-License-Identifier: GPL-3.0-or-later
#include "personrecord.h"

#include "strman/cp1253.h"
#include "strman/strman.h"

#include <QString>

namespace PersonRecord {
namespace {

const TStringManager::TCharSet &separator()
{
    static const TStringManager::TCharSet set = TStringManager::CharSet({';'});
    return set;
}

bool breaksTheLine(const std::string &value)
{
    return value.find_first_of(";\r\n") != std::string::npos;
}

} // namespace

std::string Field(int n, std::string_view line)
{
    return TStringManager::Shared().WordAt(n, line, separator());
}

std::string FieldLabel(int n)
{
    // The captions beside the form's controls; the sex flag is its check box.
    static const char16_t *const labels[kFieldCount] = {
        u"Άνδρας",
        u"Επώνυμο",
        u"Όνομα",
        u"Αρ. Δελτίου Ταυτ.",
        u"Ημ/νία γέννησης",
        u"Όνομα και επώνυμο πατρός",
        u"Όνομα και επώνυμο μητέρας",
        u"Τόπος γέννησης",
        u"Τηλέφωνο",
        u"Τόπος κατοικίας",
        u"Οδός",
        u"Αριθμός",
        u"Τ.Κ.",
        u"Αρ. fax",
        u"e-mail",
    };
    if (n < 1 || n > kFieldCount)
        return {};
    return Cp1253::encode(QStringView(labels[n - 1]));
}

std::array<std::string, kFieldCount> Values(const DeclarantForm &form, const ShortDateFormat &dates)
{
    return {
        form.Male ? "1" : "0", form.Surname,      form.Name,       form.IdNumber, dates.write(form.BirthDate),
        form.FatherName,       form.MotherName,   form.BirthPlace, form.Phone,    form.Residence,
        form.Street,           form.StreetNumber, form.PostCode,   form.Fax,      form.Email,
    };
}

std::string RefusalMessage(int field)
{
    const QString text =
        QStringLiteral("Το πεδίο «%1» δεν μπορεί να περιέχει τον χαρακτήρα «;» ή αλλαγή γραμμής.")
            .arg(Cp1253::decode(FieldLabel(field)));
    return Cp1253::encode(text);
}

Composed Compose(const DeclarantForm &form, const ShortDateFormat &dates)
{
    const auto values = Values(form, dates);
    Composed result;
    std::size_t size = kFieldCount;
    for (int i = 0; i < kFieldCount; ++i) {
        if (breaksTheLine(values[i])) {
            result.refusal = Refusal{i + 1, RefusalMessage(i + 1)};
            return result;
        }
        size += values[i].size() + 1;
    }
    result.line.reserve(size);
    for (int i = 0; i < kFieldCount; ++i) {
        if (i > 0)
            result.line += ';';
        const bool keepEmpty = (i + 1 == kIdField);
        result.line += (values[i].empty() && !keepEmpty) ? std::string("-") : values[i];
    }
    return result;
}

} // namespace PersonRecord
