// SPDX-License-Identifier: GPL-3.0-or-later
#include "register/declarantform.h"

#include <gtest/gtest.h>

namespace {

// One text and what each of the two rules must make of it.
struct RuleCase
{
    const char *name;
    QString text;
    QString afterBlankRule;
    QString afterIdRule;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const RuleCase &c, std::ostream *os)
{
    *os << c.name;
}

class FieldRuleTest : public testing::TestWithParam<RuleCase>
{ };

TEST_P(FieldRuleTest, Applies)
{
    // Both rules see the same text and part only on a blank one, where BlankRule gives a dash and
    // IdNumberRule an empty string.
    const RuleCase &c = GetParam();
    EXPECT_EQ(FormRules::BlankRule(c.text), c.afterBlankRule);
    EXPECT_EQ(FormRules::IdNumberRule(c.text), c.afterIdRule);
}

// Blank means nothing but spaces and control characters. A no-break space counts as content, and a
// text with content keeps even its outer spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldRuleTest,
    testing::Values(RuleCase{"Empty", u""_qs, u"-"_qs, u""_qs},
                    RuleCase{"ThreeSpaces", u"   "_qs, u"-"_qs, u""_qs},
                    RuleCase{"TabAlone", u"\t"_qs, u"-"_qs, u""_qs},
                    RuleCase{"ControlsAndSpacesOnly", u" \r\n\x1F "_qs, u"-"_qs, u""_qs},
                    RuleCase{"SpacesAroundNameKept", u" Νίκος "_qs, u" Νίκος "_qs, u" Νίκος "_qs},
                    RuleCase{"NoBreakSpaceIsNotBlank", u"\u00A0"_qs, u"\u00A0"_qs, u"\u00A0"_qs},
                    RuleCase{"DashStays", u"-"_qs, u"-"_qs, u"-"_qs},
                    RuleCase{"InnerSpaceStays", u"AB 12"_qs, u"AB 12"_qs, u"AB 12"_qs}),
    [](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

TEST(DeclarantFormStart, ValuesAtStart)
{
    const DeclarantForm form;
    // Pointers to the members let one loop check them all. Recipient and IdNumber are left out
    // because they start empty.
    for (const QString *field :
         {&form.Surname, &form.Name, &form.FatherName, &form.MotherName, &form.BirthPlace, &form.Phone,
          &form.Residence, &form.Street, &form.StreetNumber, &form.PostCode, &form.Fax, &form.Email})
        EXPECT_EQ(*field, u"-"_qs);
    EXPECT_TRUE(form.Recipient.isEmpty());
    EXPECT_TRUE(form.IdNumber.isEmpty());
    EXPECT_EQ(form.BirthDate, QDate(2005, 6, 24));
    EXPECT_EQ(form.DeclarationDate, QDate::currentDate());
    EXPECT_FALSE(form.Male);
}

TEST(ClearForm, FilledFormTakesClearedValuesAndKeepsBirthDateAndSex)
{
    DeclarantForm form;
    // Here Recipient and IdNumber are included, so every text field has something to lose.
    for (QString *field : {&form.Recipient, &form.Surname, &form.Name, &form.FatherName, &form.MotherName,
                           &form.BirthPlace, &form.IdNumber, &form.Phone, &form.Residence, &form.Street,
                           &form.StreetNumber, &form.PostCode, &form.Fax, &form.Email})
        *field = u"x"_qs;
    form.BirthDate = QDate(1960, 1, 2);
    form.Male = true;
    const QDate today(2026, 12, 22);

    // ClearForm takes the day from the function it is given, so the test fixes the date instead of
    // reading the clock.
    FormRules::ClearForm(form, [&] { return today; });

    // A new form plus the three values that differ. Comparing whole forms also catches a text
    // field that was not cleared.
    DeclarantForm expected;
    expected.BirthDate = QDate(1960, 1, 2);
    expected.Male = true;
    expected.DeclarationDate = today;
    EXPECT_EQ(form, expected);
}

TEST(ClearForm, ClearFormChangesOnlyTheDeclarationDate)
{
    // The form already has its starting values, so only the date from the function may differ
    // afterwards.
    DeclarantForm form;
    FormRules::ClearForm(form, [] { return QDate(2030, 1, 1); });
    DeclarantForm expected;
    expected.DeclarationDate = QDate(2030, 1, 1);
    EXPECT_EQ(form, expected);
}

} // namespace
