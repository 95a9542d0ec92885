// SPDX-License-Identifier: GPL-3.0-or-later
#include "filling.h"

std::vector<LabelText> DeclarationCaptions(const DeclarationFields &f, const DateWordTables &tables,
                                           const QString &shortDateFormat, const QLocale &locale)
{
    const auto label = [](const char16_t *name, const QString &text) {
        return LabelText{QString::fromUtf16(name), text};
    };
    return {
        label(u"pros", f.Recipient),
        label(u"QRLabel28", locale.toString(f.DeclarationDate, shortDateFormat)),
        label(u"onoma", f.Name),
        label(u"eponymo", f.Surname),
        label(u"pateras", f.FatherName),
        label(u"mitera", f.MotherName),
        label(u"imerominia", BirthDateInWords(tables, f.BirthDate)),
        label(u"toposgennisis", f.BirthPlace),
        label(u"adat1", f.IdNumber),
        label(u"tilefono", f.Phone),
        label(u"katoikia", f.Residence),
        label(u"odos", f.Street),
        label(u"arithmos", f.StreetNumber),
        label(u"tk", f.PostCode),
        label(u"fax", f.Fax),
        label(u"email", f.Email),
        // Both titles begin with a Greek capital, Omicron and Eta.
        label(u"QRLabel27", f.Male ? QStringLiteral("Ο Δηλών") : QStringLiteral("Η Δηλούσα")),
    };
}

void FillDeclaration(PageTemplate &page, const DeclarationFields &form, const DateWordTables &tables,
                     const QString &shortDateFormat, const QLocale &locale)
{
    for (const LabelText &caption : DeclarationCaptions(form, tables, shortDateFormat, locale)) {
        const bool known = page.setCaption(caption.label, caption.text);
        Q_ASSERT(known);
        Q_UNUSED(known);
    }
}
