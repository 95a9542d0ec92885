// SPDX-License-Identifier: GPL-3.0-or-later
#include "personrecord.h"

#include "linescan.h"
#include "shownvalue.h"
#include "strman/cp1253.h"

namespace PersonRecord {
namespace {

// Looks at the encoded bytes, not the form's text, so a ";" that the encoding itself brings in is
// caught too.
bool breaksTheLine(const std::string &value)
{
    return value.find_first_of(";\r\n") != std::string::npos;
}

} // namespace

namespace {

// Field's value as the file takes it.
void valueInto(std::string &value, const DeclarantForm &form, const FormFields::Field &field,
               const ShortDateFormat &dates)
{
    // The pointer type held in the variant picks the conversion: text, date, or flag as "1" or
    // "0". A further member type would reach the last branch, where std::get throws. Each branch
    // replaces value whole, so a caller may reuse one buffer.
    if (const auto text = std::get_if<QString DeclarantForm::*>(&field.member))
        value = Cp1253::encode(form.**text);
    else if (const auto date = std::get_if<QDate DeclarantForm::*>(&field.member))
        value = dates.write(form.**date);
    else
        value.assign(1, form.*std::get<bool DeclarantForm::*>(field.member) ? '1' : '0');
}

} // namespace

std::array<std::string, kFieldCount> Values(const DeclarantForm &form, const ShortDateFormat &dates)
{
    std::array<std::string, kFieldCount> values;
    for (const FormFields::Field &field : kLineFields)
        valueInto(values[std::size_t(field.line - 1)], form, field, dates);
    return values;
}

QString RefusalMessage(int field)
{
    return QStringLiteral("Το πεδίο «%1» δεν μπορεί να περιέχει τον χαρακτήρα «;» ή αλλαγή γραμμής.")
        .arg(LineCaption(field));
}

Composed Compose(const DeclarantForm &form, const ShortDateFormat &dates)
{
    Composed result;
    result.line.reserve(256);
    std::string value;
    // Values are appended as they come, so kLineFields must run in line order from 1.
    for (const FormFields::Field &field : kLineFields) {
        valueInto(value, form, field, dates);
        if (breaksTheLine(value)) {
            // Drops the fields already joined; only the first offending field is reported.
            result.line.clear();
            result.refusal = Refusal{field.line, RefusalMessage(field.line)};
            return result;
        }
        if (field.line > 1)
            result.line += ';';
        // The "-" holds the place: "A;;B" would read B as field 2, while "A;-;B" keeps it as field
        // 3.
        const bool keepEmpty = (field.line == kIdField);
        if (value.empty() && !keepEmpty)
            result.line += '-';
        else
            result.line += value;
    }
    return result;
}

// Returns nothing on success, the failure text otherwise.
std::optional<QString> Read(std::string_view line, DeclarantForm &form, const ShortDateFormat &dates)
{
    for (const FormFields::Field &field : kLineFields) {
        // No step here turns a "-" back into an empty value.
        const std::string_view value = Register::FieldView(field.line, line);
        if (const auto text = std::get_if<QString DeclarantForm::*>(&field.member)) {
            form.**text = Cp1253::decode(value);
        } else if (const auto date = std::get_if<QDate DeclarantForm::*>(&field.member)) {
            const auto parsed = dates.parse(value);
            if (!parsed)
                return ShortDateFormat::notADateMessage(Cp1253::decode(Register::ShownValue(value)));
            form.**date = *parsed;
        }
    }
    // The sex flag last, so that a birth date that does not parse leaves it as it was.
    for (const FormFields::Field &field : kLineFields) {
        // Only exactly "1" sets the flag; any other value, a missing one included, clears it.
        if (const auto flag = std::get_if<bool DeclarantForm::*>(&field.member))
            form.**flag = Register::FieldView(field.line, line) == "1";
    }
    return std::nullopt;
}

} // namespace PersonRecord
