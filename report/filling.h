// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Filling the page from the declarant form: the app copies its fields into
// DeclarationFields, and FillDeclaration sets the seventeen value labels of
// the page. The declaration text is not copied; it is passed to the
// composition as the form's own document.

#include "birthdate.h"
#include "pagetemplate.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <vector>

struct DeclarationFields
{
    QString Recipient; // lines separated by CR LF
    QString Surname;
    QString Name;
    QString FatherName;
    QString MotherName;
    QDate BirthDate;
    QString BirthPlace;
    QString IdNumber;
    QString Phone;
    QString Residence;
    QString Street;
    QString StreetNumber;
    QString PostCode;
    QString Fax;
    QString Email;
    QDate DeclarationDate;
    bool Male = false;
};

struct LabelText
{
    QString label;
    QString text;
};

// The seventeen captions in the order they are set. Texts are taken as the
// form holds them; only the dates are converted: the declaration date with
// shortDateFormat (the app's short date format) in the given locale, the
// birth date into words.
std::vector<LabelText> DeclarationCaptions(const DeclarationFields &form, const DateWordTables &tables,
                                           const QString &shortDateFormat, const QLocale &locale = QLocale());

// Sets the seventeen captions on the page, replacing whatever the last
// filling left there.
void FillDeclaration(PageTemplate &page, const DeclarationFields &form, const DateWordTables &tables,
                     const QString &shortDateFormat, const QLocale &locale = QLocale());
