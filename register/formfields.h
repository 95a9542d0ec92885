// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seventeen fields of the declarant form, each written down once: the
// member of DeclarantForm that holds it, its place in a register line (the
// register keeps fifteen of them), the caption the form shows beside its
// control, and the value label of the printed page that shows it. Composing
// a line, reading one back, naming a refused value, the CSV header, filling
// the page and binding the window's controls all walk this table.

#include "declarantform.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstddef>
#include <variant>

namespace FormFields {

// What a field holds: a text, a date, or the sex flag. In a register line a
// text stands as it is, the birth date in the short date format and the sex
// flag as "1" or "0".
using Member = std::variant<QString DeclarantForm::*, QDate DeclarantForm::*, bool DeclarantForm::*>;

struct Field
{
    Member member;
    int line;                // its place in a register line, from 1; 0 for a field the register does not keep
    const char16_t *caption; // the caption beside its control; for the sex flag, its check box's
    const char16_t *pageLabel; // the page's value label
};

constexpr int kCount = 17;

// In the order the page is filled.
inline constexpr std::array<Field, kCount> kFields{{
    {&DeclarantForm::Recipient, 0, u"ΠΡΟΣ", u"pros"},
    {&DeclarantForm::DeclarationDate, 0, u"Ημ/νία δήλωσης", u"QRLabel28"},
    {&DeclarantForm::Name, 3, u"Όνομα", u"onoma"},
    {&DeclarantForm::Surname, 2, u"Επώνυμο", u"eponymo"},
    {&DeclarantForm::FatherName, 6, u"Όνομα και επώνυμο πατρός", u"pateras"},
    {&DeclarantForm::MotherName, 7, u"Όνομα και επώνυμο μητέρας", u"mitera"},
    {&DeclarantForm::BirthDate, 5, u"Ημ/νία γέννησης", u"imerominia"},
    {&DeclarantForm::BirthPlace, 8, u"Τόπος γέννησης", u"toposgennisis"},
    {&DeclarantForm::IdNumber, 4, u"Αρ. Δελτίου Ταυτ.", u"adat1"},
    {&DeclarantForm::Phone, 9, u"Τηλέφωνο", u"tilefono"},
    {&DeclarantForm::Residence, 10, u"Τόπος κατοικίας", u"katoikia"},
    {&DeclarantForm::Street, 11, u"Οδός", u"odos"},
    {&DeclarantForm::StreetNumber, 12, u"Αριθμός", u"arithmos"},
    {&DeclarantForm::PostCode, 13, u"Τ.Κ.", u"tk"},
    {&DeclarantForm::Fax, 14, u"Αρ. fax", u"fax"},
    {&DeclarantForm::Email, 15, u"e-mail", u"email"},
    {&DeclarantForm::Male, 1, u"Άνδρας", u"QRLabel27"},
}};

// The caption of a field, found by its member.
template<typename Value>
constexpr const char16_t *CaptionOf(Value DeclarantForm::*member)
{
    for (const Field &field : kFields) {
        if (std::holds_alternative<Value DeclarantForm::*>(field.member) &&
            std::get<Value DeclarantForm::*>(field.member) == member)
            return field.caption;
    }
    return nullptr;
}

} // namespace FormFields

namespace PersonRecord {

constexpr int kFieldCount = 15;
constexpr int kIdField = 4; // the key every search compares

// The fields of a register line in line order: kLineFields[n - 1] is field n.
inline constexpr std::array<FormFields::Field, kFieldCount> kLineFields = [] {
    std::array<FormFields::Field, kFieldCount> fields{};
    for (const FormFields::Field &field : FormFields::kFields) {
        if (field.line > 0)
            fields[std::size_t(field.line - 1)] = field;
    }
    return fields;
}();

static_assert(
    [] {
        int kept = 0;
        for (const FormFields::Field &field : FormFields::kFields)
            kept += field.line > 0 ? 1 : 0;
        for (int i = 0; i < kFieldCount; ++i) {
            if (kLineFields[std::size_t(i)].line != i + 1)
                return false;
        }
        const FormFields::Member &id = kLineFields[kIdField - 1].member;
        return kept == kFieldCount && std::holds_alternative<QString DeclarantForm::*>(id) &&
            std::get<QString DeclarantForm::*>(id) == &DeclarantForm::IdNumber;
    }(),
    "every place of the line taken once, the key at its place");

// The caption beside field n (from 1) of a line; empty for another n.
inline QString LineCaption(int n)
{
    if (n < 1 || n > kFieldCount)
        return {};
    return QString::fromUtf16(kLineFields[std::size_t(n - 1)].caption);
}

} // namespace PersonRecord
