// SPDX-License-Identifier: GPL-3.0-or-later
#include "filling.h"

#include "register/formfields.h"

#include <variant>

namespace {

// The alternative held by the member pointer decides the form of the value: text is copied as it
// stands, a date is formatted, and a bool chooses between two titles.
QString pageText(const DeclarantForm &form, const FormFields::Member &member, const DateWordTables &tables,
                 const QString &shortDateFormat, const QLocale &locale)
{
    // get_if gives a pointer to the member pointer, hence two stars: one reads the variant, and .*
    // applies the result to form.
    if (const auto text = std::get_if<QString DeclarantForm::*>(&member))
        return form.**text;
    if (const auto date = std::get_if<QDate DeclarantForm::*>(&member)) {
        // Comparing member pointers singles out the birth date, which is written in words; other
        // dates use shortDateFormat.
        if (*date == &DeclarantForm::BirthDate)
            return BirthDateInWords(tables, form.BirthDate);
        return locale.toString(form.**date, shortDateFormat);
    }
    // Both titles begin with a Greek capital, Omicron and Eta.
    return form.*std::get<bool DeclarantForm::*>(member) ? QStringLiteral("Ο Δηλών")
                                                         : QStringLiteral("Η Δηλούσα");
}

} // namespace

std::vector<LabelText> DeclarationCaptions(const DeclarantForm &form, const DateWordTables &tables,
                                           const QString &shortDateFormat, const QLocale &locale)
{
    std::vector<LabelText> captions;
    captions.reserve(FormFields::kFields.size());
    // A field with no value still gets an entry, so the result matches kFields in number and
    // order.
    for (const FormFields::Field &field : FormFields::kFields)
        captions.push_back(LabelText{QString::fromUtf16(field.pageLabel),
                                     pageText(form, field.member, tables, shortDateFormat, locale)});
    return captions;
}

void FillDeclaration(PageTemplate &page, const DeclarantForm &form, const DateWordTables &tables,
                     const QString &shortDateFormat, const QLocale &locale)
{
    for (const LabelText &caption : DeclarationCaptions(form, tables, shortDateFormat, locale)) {
        // Called outside Q_ASSERT, which does not evaluate its condition in release builds; inside
        // it, the captions would stay unset there.
        const bool known = page.setCaption(caption.label, caption.text);
        Q_ASSERT(known);
        Q_UNUSED(known);
    }
}
