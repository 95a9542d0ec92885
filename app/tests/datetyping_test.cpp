// SPDX-License-Identifier: GPL-3.0-or-later
// Keys typed into a date field read as a date, without a window: the field
// held 24/6/2005 and offers the register's range of dates.
#include "app/datetyping.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Part = DateTyping::Part;
const std::vector<Part> kGreek{Part::Day, Part::Month, Part::Year};    // d/M/yyyy
const std::vector<Part> kAmerican{Part::Month, Part::Day, Part::Year}; // M/d/yyyy
const std::vector<Part> kIso{Part::Year, Part::Month, Part::Day};      // yyyy-MM-dd
const QDate kBefore(2005, 6, 24);

DateTyping typing(const std::vector<Part> &order, int from)
{
    return DateTyping(order, from, kBefore, QDate(1000, 1, 1), QDate(9999, 12, 31));
}

void typeAll(DateTyping &t, std::u16string_view keys)
{
    for (const char16_t key : keys)
        t.type(QChar(key));
}

struct Case
{
    const char *name;
    const std::vector<Part> *order;
    int from; // the part clicked
    std::string keys;
    std::optional<QDate> date;
    std::string refused = {}; // the keys not taken
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class DateTypingTest : public testing::TestWithParam<Case>
{ };

TEST_P(DateTypingTest, ReadsTheKeys)
{
    const Case &c = GetParam();
    DateTyping t = typing(*c.order, c.from);
    std::string refused;
    for (const char key : c.keys) {
        if (!t.type(QLatin1Char(key)))
            refused += key;
    }
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(t.date(), c.date);
}

const Case kCases[] = {
    {"SlashesTwoDigitMonth", &kGreek, 0, "15/03/1978", QDate(1978, 3, 15)},
    {"Dots", &kGreek, 0, "15.3.1978", QDate(1978, 3, 15)},
    {"Dashes", &kGreek, 0, "15-3-1978", QDate(1978, 3, 15)},
    {"Spaces", &kGreek, 0, "15 3 1978", QDate(1978, 3, 15)},
    {"Commas", &kGreek, 0, "15,3,1978", QDate(1978, 3, 15)},
    {"DigitsOnly", &kGreek, 0, "15031978", QDate(1978, 3, 15)},
    {"MonthThreeEndsByItself", &kGreek, 0, "1531978", QDate(1978, 3, 15)},
    {"DayFourEndsByItself", &kGreek, 0, "4/3/1978", QDate(1978, 3, 4)},
    {"DayThreeCannotTakeFive", &kGreek, 0, "351978", QDate(1978, 5, 3)},
    {"SeparatorsRepeated", &kGreek, 0, "15//3  1978", QDate(1978, 3, 15)},
    {"SeparatorAfterTheYear", &kGreek, 0, "15/3/1978/", QDate(1978, 3, 15)},
    {"DayAndMonthKeepTheYear", &kGreek, 0, "15/3", QDate(2005, 3, 15)},
    {"DayAloneKeepsTheRest", &kGreek, 0, "7", QDate(2005, 6, 7)},
    {"NothingTypedKeepsTheDate", &kGreek, 0, "", kBefore},
    {"LeapDay", &kGreek, 0, "29/02/1980", QDate(1980, 2, 29)},
    {"LastDateOfTheRange", &kGreek, 0, "31/12/9999", QDate(9999, 12, 31)},
    {"FirstDateOfTheRange", &kGreek, 0, "1/1/1000", QDate(1000, 1, 1)},
    // Refused: none of these is moved to a date near it.
    {"ThirtyFirstOfFebruary", &kGreek, 0, "31/02/1978", std::nullopt},
    {"LeapDayOfACommonYear", &kGreek, 0, "29/2/1900", std::nullopt},
    {"ThirtyFirstOfJuneAlone", &kGreek, 0, "31", std::nullopt},
    {"TwoDigitYear", &kGreek, 0, "15/3/78", std::nullopt},
    {"TwoDigitYearWithoutSeparators", &kGreek, 0, "150378", std::nullopt},
    {"ThreeDigitYear", &kGreek, 0, "15/3/197", std::nullopt},
    {"DayZero", &kGreek, 0, "00/3/1978", std::nullopt},
    {"MonthZero", &kGreek, 0, "15/0/1978", std::nullopt},
    {"YearBeforeTheRange", &kGreek, 0, "15/3/0999", std::nullopt},
    // 13 is no month: the 1 is, the 3 is the year, and the rest does not fit.
    {"MonthThirteen", &kGreek, 0, "15/13/1978", std::nullopt, "1978"},
    {"DigitAfterTheWholeDate", &kGreek, 0, "150319781", QDate(1978, 3, 15), "1"},
    // Clicked on a later part: what fits from there goes there; more is the whole date.
    {"YearClickedYearTyped", &kGreek, 2, "1959", QDate(1959, 6, 24)},
    {"YearClickedWholeDate", &kGreek, 2, "15/03/1978", QDate(1978, 3, 15)},
    {"YearClickedWholeDateDigitsOnly", &kGreek, 2, "15031978", QDate(1978, 3, 15)},
    {"YearClickedDayAndMonth", &kGreek, 2, "15/3", QDate(2005, 3, 15)},
    {"YearClickedTwoDigits", &kGreek, 2, "78", std::nullopt},
    {"MonthClickedMonthAndYear", &kGreek, 1, "3/1978", QDate(1978, 3, 24)},
    {"MonthClickedMonth", &kGreek, 1, "11", QDate(2005, 11, 24)},
    {"MonthClickedWholeDate", &kGreek, 1, "15/03/1978", QDate(1978, 3, 15)},
    {"MonthClickedWholeDateDigitsOnly", &kGreek, 1, "15031978", QDate(1978, 3, 15)},
    // Other settings show the parts in another order; the keys follow it.
    {"MonthFirst", &kAmerican, 0, "03/15/1978", QDate(1978, 3, 15)},
    {"MonthFirstDigitsOnly", &kAmerican, 0, "03151978", QDate(1978, 3, 15)},
    {"YearFirst", &kIso, 0, "1978-03-15", QDate(1978, 3, 15)},
    {"YearFirstDigitsOnly", &kIso, 0, "19780315", QDate(1978, 3, 15)},
    {"YearFirstDayClickedWholeDate", &kIso, 2, "1978-03-15", QDate(1978, 3, 15)},
};

INSTANTIATE_TEST_SUITE_P(Table, DateTypingTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.name);
                         });

TEST(DateTyping, NextPartFollowsTheKeys)
{
    DateTyping t = typing(kGreek, 0);
    EXPECT_EQ(t.nextPart(), 0);
    t.type(u'1');
    EXPECT_EQ(t.nextPart(), 0); // a 1 may still become 15
    t.type(u'5');
    EXPECT_EQ(t.nextPart(), 1);
    t.type(u'/');
    EXPECT_EQ(t.nextPart(), 1); // passed over after a day that ended by itself
    t.type(u'3');
    EXPECT_EQ(t.nextPart(), 2);
    EXPECT_FALSE(t.isComplete());
    typeAll(t, u"1978");
    EXPECT_EQ(t.nextPart(), 2);
    EXPECT_TRUE(t.isComplete());
}

TEST(DateTyping, YearClickedSwitchesToTheWholeDateWhenTheKeysDoNotFit)
{
    DateTyping t = typing(kGreek, 2);
    typeAll(t, u"1503");
    EXPECT_TRUE(t.isComplete()); // as a year alone
    EXPECT_EQ(t.date(), QDate(1503, 6, 24));
    t.type(u'1');
    EXPECT_FALSE(t.isComplete());
    EXPECT_EQ(t.nextPart(), 2);
    EXPECT_EQ(t.date(), std::nullopt); // a year of one digit so far
}

TEST(DateTyping, IncompleteYearIsNotComplete)
{
    DateTyping t = typing(kGreek, 0);
    typeAll(t, u"15/3/78/");
    EXPECT_FALSE(t.isComplete());
}

TEST(DateTyping, EraseTakesBackTheLastKey)
{
    DateTyping t = typing(kGreek, 0);
    typeAll(t, u"15/03/1979");
    t.erase();
    EXPECT_FALSE(t.isComplete());
    EXPECT_TRUE(t.type(u'8'));
    EXPECT_EQ(t.date(), QDate(1978, 3, 15));
    for (int i = 0; i < 20; ++i)
        t.erase();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.date(), kBefore);
}

TEST(DateTyping, Separators)
{
    for (const char16_t key : std::u16string_view(u"/.-, "))
        EXPECT_TRUE(DateTyping::isSeparator(key)) << char(key);
    EXPECT_FALSE(DateTyping::isSeparator(u'5'));
    EXPECT_FALSE(DateTyping::isSeparator(u'α'));
    EXPECT_FALSE(DateTyping::isSeparator(u':'));
    // A mark of the date as the field shows it.
    EXPECT_TRUE(DateTyping::isSeparator(u':', QStringLiteral("24:6:2005")));
    EXPECT_FALSE(DateTyping::isSeparator(u'Ι', QStringLiteral("24 Ιουν 2005")));
}

} // namespace
