// SPDX-License-Identifier: GPL-3.0-or-later
#include "declarantform.h"

#include <utility>

namespace FormRules {

bool IsBlank(QStringView text)
{
    // As the string manager tests the text's Windows-1253 bytes: the code
    // page's bytes up to 32 are the characters up to U+0020.
    for (const QChar c : text) {
        if (c.unicode() > 32)
            return false;
    }
    return true;
}

QString BlankRule(const QString &text)
{
    return IsBlank(text) ? QStringLiteral("-") : text;
}

QString IdNumberRule(const QString &text)
{
    return IsBlank(text) ? QString() : text;
}

QDate SystemToday()
{
    return QDate::currentDate();
}

void ClearForm(DeclarantForm &form, const Clock &clock)
{
    // The cleared values are the form's own defaults, written once in the struct.
    DeclarantForm cleared;
    cleared.BirthDate = form.BirthDate;
    cleared.Male = form.Male;
    cleared.DeclarationDate = clock();
    form = std::move(cleared);
}

} // namespace FormRules
