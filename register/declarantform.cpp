// SPDX-License-Identifier: GPL-3.0-or-later
#include "declarantform.h"

#include "strman/strman.h"

#include <utility>

namespace FormRules {

std::string BlankRule(const std::string &text)
{
    return TStringManager::Shared().IsBlank(text) ? std::string("-") : text;
}

std::string IdNumberRule(const std::string &text)
{
    return TStringManager::Shared().IsBlank(text) ? std::string() : text;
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
