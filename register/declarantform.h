// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The declarant form as values, and the rules that keep its one-line fields
// usable by the register. The main window holds the same values in its
// controls and calls these rules from their events.

#include <QDate>
#include <functional>
#include <string>

struct DeclarantForm
{
    // BirthDate's value at start.
    static inline const QDate kStartDate{2005, 6, 24};

    // Texts are Windows-1253 bytes; Recipient's lines are separated by CR LF.
    std::string Recipient;
    std::string Surname = "-";
    std::string Name = "-";
    std::string FatherName = "-";
    std::string MotherName = "-";
    QDate BirthDate = kStartDate;
    std::string BirthPlace = "-";
    std::string IdNumber;
    std::string Phone = "-";
    std::string Residence = "-";
    std::string Street = "-";
    std::string StreetNumber = "-";
    std::string PostCode = "-";
    std::string Fax = "-";
    std::string Email = "-";
    // Today, so that a page printed without a look at the date is not dated 2005.
    QDate DeclarationDate = QDate::currentDate();
    bool Male = false;
    // The declaration text is formatted text and lives in the window's
    // rich-text document; ClearForm tells the window to empty it.

    bool operator==(const DeclarantForm &) const = default;
};

namespace FormRules {

// Leaving a guarded field: a blank text becomes "-", anything else stays as typed.
std::string BlankRule(const std::string &text);

// Every change of the identity number: a blank text becomes empty.
std::string IdNumberRule(const std::string &text);

using Clock = std::function<QDate()>;
QDate SystemToday();

// Puts the fields back to their cleared values; BirthDate and Male are kept,
// DeclarationDate becomes clock(). The caller also empties the declaration text.
void ClearForm(DeclarantForm &form, const Clock &clock = SystemToday);

} // namespace FormRules
