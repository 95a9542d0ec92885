// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fifteen fields of a register line, each written down once: its place in
// the line, the caption the form shows beside it, and the member of
// DeclarantForm that holds it. Composing a line, reading one back into the
// form and naming a refused value all walk this table.

#include "declarantform.h"

#include <QDate>
#include <array>
#include <string>
#include <variant>

namespace PersonRecord {

constexpr int kFieldCount = 15;
constexpr int kIdField = 4; // the key every search compares

// What a field holds of the form: a text as it stands, the birth date in the
// short date format, or the sex flag as "1" or "0".
using FormMember = std::variant<std::string DeclarantForm::*, QDate DeclarantForm::*, bool DeclarantForm::*>;

struct FieldSpec
{
    int number;            // its place in the line, from 1
    const char16_t *label; // the caption beside its control; for the sex flag, its check box's
    FormMember member;
};

// In line order.
inline constexpr std::array<FieldSpec, kFieldCount> kFields{{
    {1, u"Άνδρας", &DeclarantForm::Male},
    {2, u"Επώνυμο", &DeclarantForm::Surname},
    {3, u"Όνομα", &DeclarantForm::Name},
    {4, u"Αρ. Δελτίου Ταυτ.", &DeclarantForm::IdNumber},
    {5, u"Ημ/νία γέννησης", &DeclarantForm::BirthDate},
    {6, u"Όνομα και επώνυμο πατρός", &DeclarantForm::FatherName},
    {7, u"Όνομα και επώνυμο μητέρας", &DeclarantForm::MotherName},
    {8, u"Τόπος γέννησης", &DeclarantForm::BirthPlace},
    {9, u"Τηλέφωνο", &DeclarantForm::Phone},
    {10, u"Τόπος κατοικίας", &DeclarantForm::Residence},
    {11, u"Οδός", &DeclarantForm::Street},
    {12, u"Αριθμός", &DeclarantForm::StreetNumber},
    {13, u"Τ.Κ.", &DeclarantForm::PostCode},
    {14, u"Αρ. fax", &DeclarantForm::Fax},
    {15, u"e-mail", &DeclarantForm::Email},
}};

static_assert(
    [] {
        for (int i = 0; i < kFieldCount; ++i) {
            if (kFields[std::size_t(i)].number != i + 1)
                return false;
        }
        return std::get<std::string DeclarantForm::*>(kFields[kIdField - 1].member) ==
            &DeclarantForm::IdNumber;
    }(),
    "the table is in line order, the key at its place");

} // namespace PersonRecord
