// SPDX-License-Identifier: GPL-3.0-or-later
#include "personrecord.h"

#include "linescan.h"
#include "shownvalue.h"
#include "strman/cp1253.h"

#include <QString>

namespace PersonRecord {
namespace {

bool breaksTheLine(const std::string &value)
{
    return value.find_first_of(";\r\n") != std::string::npos;
}

// The caption beside field n's control, Windows-1253 bytes.
std::string labelOf(int n)
{
    if (n < 1 || n > kFieldCount)
        return {};
    return Cp1253::encode(QStringView(kFields[std::size_t(n - 1)].label));
}

} // namespace

std::array<std::string, kFieldCount> Values(const DeclarantForm &form, const ShortDateFormat &dates)
{
    std::array<std::string, kFieldCount> values;
    for (const FieldSpec &field : kFields) {
        std::string &value = values[std::size_t(field.number - 1)];
        if (const auto text = std::get_if<std::string DeclarantForm::*>(&field.member))
            value = form.**text;
        else if (const auto date = std::get_if<QDate DeclarantForm::*>(&field.member))
            value = dates.write(form.**date);
        else
            value.push_back(form.*std::get<bool DeclarantForm::*>(field.member) ? '1' : '0');
    }
    return values;
}

std::string RefusalMessage(int field)
{
    const QString text =
        QStringLiteral("Το πεδίο «%1» δεν μπορεί να περιέχει τον χαρακτήρα «;» ή αλλαγή γραμμής.")
            .arg(Cp1253::decode(labelOf(field)));
    return Cp1253::encode(text);
}

Composed Compose(const DeclarantForm &form, const ShortDateFormat &dates)
{
    const auto values = Values(form, dates);
    Composed result;
    std::size_t size = kFieldCount;
    for (const FieldSpec &field : kFields) {
        const std::string &value = values[std::size_t(field.number - 1)];
        if (breaksTheLine(value)) {
            result.refusal = Refusal{field.number, RefusalMessage(field.number)};
            return result;
        }
        size += value.size() + 1;
    }
    result.line.reserve(size);
    for (const FieldSpec &field : kFields) {
        const std::string &value = values[std::size_t(field.number - 1)];
        if (field.number > 1)
            result.line += ';';
        const bool keepEmpty = (field.number == kIdField);
        result.line += (value.empty() && !keepEmpty) ? std::string("-") : value;
    }
    return result;
}

std::optional<std::string> Read(std::string_view line, DeclarantForm &form, const ShortDateFormat &dates)
{
    for (const FieldSpec &field : kFields) {
        const std::string_view value = Register::FieldView(field.number, line);
        if (const auto text = std::get_if<std::string DeclarantForm::*>(&field.member)) {
            form.**text = std::string(value);
        } else if (const auto date = std::get_if<QDate DeclarantForm::*>(&field.member)) {
            const auto parsed = dates.parse(value);
            if (!parsed)
                return ShortDateFormat::notADateMessage(Register::ShownValue(value));
            form.**date = *parsed;
        }
    }
    // The sex flag last, so that a birth date that does not parse leaves it as it was.
    for (const FieldSpec &field : kFields) {
        if (const auto flag = std::get_if<bool DeclarantForm::*>(&field.member))
            form.**flag = Register::FieldView(field.number, line) == "1";
    }
    return std::nullopt;
}

} // namespace PersonRecord
