// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Filling the page from the declarant form: FillDeclaration sets the
// seventeen value labels of the page, walking the form's field table
// (register/formfields.h). The declaration text is not part of the form; it
// is passed to the composition as the form's own document.

#include "birthdate.h"
#include "pagetemplate.h"
#include "register/declarantform.h"

#include <QLocale>
#include <QString>

#include <vector>

struct LabelText
{
    QString label;
    QString text;
};

// The seventeen captions in the order they are set. Texts are taken as the
// form holds them; only the dates and the sex flag are converted: the
// declaration date with shortDateFormat (the app's short date format) in the
// given locale, the birth date into words, the flag into the signer's title.
std::vector<LabelText> DeclarationCaptions(const DeclarantForm &form, const DateWordTables &tables,
                                           const QString &shortDateFormat, const QLocale &locale = QLocale());

// Sets the seventeen captions on the page, replacing whatever the last
// filling left there.
void FillDeclaration(PageTemplate &page, const DeclarantForm &form, const DateWordTables &tables,
                     const QString &shortDateFormat, const QLocale &locale = QLocale());
