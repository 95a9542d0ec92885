// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The declarant form as values, and the rules that keep its one-line fields
// usable by the register. The main window holds the same values in its
// controls and calls these rules from their events.

#include <QDate>
#include <QString>
#include <QStringView>
#include <functional>

struct DeclarantForm
{
    // BirthDate's value at start.
    static inline const QDate kStartDate{2005, 6, 24};

    // Texts hold only what Windows-1253 can hold (what enters is held to it);
    // Recipient's lines are separated by CR LF.
    QString Recipient;
    QString Surname = QStringLiteral("-");
    QString Name = QStringLiteral("-");
    QString FatherName = QStringLiteral("-");
    QString MotherName = QStringLiteral("-");
    QDate BirthDate = kStartDate;
    QString BirthPlace = QStringLiteral("-");
    QString IdNumber;
    QString Phone = QStringLiteral("-");
    QString Residence = QStringLiteral("-");
    QString Street = QStringLiteral("-");
    QString StreetNumber = QStringLiteral("-");
    QString PostCode = QStringLiteral("-");
    QString Fax = QStringLiteral("-");
    QString Email = QStringLiteral("-");
    // Today, so that a page printed without a look at the date is not dated 2005.
    QDate DeclarationDate = QDate::currentDate();
    bool Male = false;
    // The declaration text is formatted text and lives in the window's
    // rich-text document; ClearForm tells the window to empty it.

    bool operator==(const DeclarantForm &) const = default;
};

namespace FormRules {

// Empty, or every character's code at most 32 (space and the control characters).
bool IsBlank(QStringView text);

// Leaving a guarded field: a blank text becomes "-", anything else stays as typed.
QString BlankRule(const QString &text);

// Every change of the identity number: a blank text becomes empty.
QString IdNumberRule(const QString &text);

using Clock = std::function<QDate()>;
QDate SystemToday();

// Puts the fields back to their cleared values; BirthDate and Male are kept,
// DeclarationDate becomes clock(). The caller also empties the declaration text.
void ClearForm(DeclarantForm &form, const Clock &clock = SystemToday);

} // namespace FormRules
