// SPDX-License-Identifier: GPL-3.0-or-later
#include "personrecord.h"

#include "linescan.h"
#include "shownvalue.h"
#include "strman/cp1253.h"

namespace PersonRecord {
namespace {

bool breaksTheLine(const std::string &value)
{
    return value.find_first_of(";\r\n") != std::string::npos;
}

} // namespace

std::array<std::string, kFieldCount> Values(const DeclarantForm &form, const ShortDateFormat &dates)
{
    std::array<std::string, kFieldCount> values;
    for (const FormFields::Field &field : kLineFields) {
        std::string &value = values[std::size_t(field.line - 1)];
        if (const auto text = std::get_if<QString DeclarantForm::*>(&field.member))
            value = Cp1253::encode(form.**text);
        else if (const auto date = std::get_if<QDate DeclarantForm::*>(&field.member))
            value = dates.write(form.**date);
        else
            value.push_back(form.*std::get<bool DeclarantForm::*>(field.member) ? '1' : '0');
    }
    return values;
}

QString RefusalMessage(int field)
{
    return QStringLiteral("Το πεδίο «%1» δεν μπορεί να περιέχει τον χαρακτήρα «;» ή αλλαγή γραμμής.")
        .arg(LineCaption(field));
}

Composed Compose(const DeclarantForm &form, const ShortDateFormat &dates)
{
    const auto values = Values(form, dates);
    Composed result;
    std::size_t size = kFieldCount;
    for (const FormFields::Field &field : kLineFields) {
        const std::string &value = values[std::size_t(field.line - 1)];
        if (breaksTheLine(value)) {
            result.refusal = Refusal{field.line, RefusalMessage(field.line)};
            return result;
        }
        size += value.size() + 1;
    }
    result.line.reserve(size);
    for (const FormFields::Field &field : kLineFields) {
        const std::string &value = values[std::size_t(field.line - 1)];
        if (field.line > 1)
            result.line += ';';
        const bool keepEmpty = (field.line == kIdField);
        if (value.empty() && !keepEmpty)
            result.line += '-';
        else
            result.line += value;
    }
    return result;
}

std::optional<QString> Read(std::string_view line, DeclarantForm &form, const ShortDateFormat &dates)
{
    for (const FormFields::Field &field : kLineFields) {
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
        if (const auto flag = std::get_if<bool DeclarantForm::*>(&field.member))
            form.**flag = Register::FieldView(field.line, line) == "1";
    }
    return std::nullopt;
}

} // namespace PersonRecord
