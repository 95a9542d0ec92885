#include "declarantform.h"

#include "strman.h"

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
    form.Recipient.clear();
    form.Surname = "-";
    form.Name = "-";
    form.FatherName = "-";
    form.MotherName = "-";
    form.BirthPlace = "-";
    form.IdNumber.clear();
    form.Phone = "-";
    form.Residence = "-";
    form.Street = "-";
    form.StreetNumber = "-";
    form.PostCode = "-";
    form.Fax = "-";
    form.Email = "-";
    form.DeclarationDate = clock();
}

} // namespace FormRules
