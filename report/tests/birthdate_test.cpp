// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/birthdate.h"

#include <gtest/gtest.h>

namespace {

struct WordsCase
{
    const char *name;
    QDate date;
    const char16_t *expected;
};

void PrintTo(const WordsCase &c, std::ostream *os)
{
    *os << c.name;
}

class BirthDateInWordsTest : public testing::TestWithParam<WordsCase>
{
protected:
    static void SetUpTestSuite() { FillDateWordTables(tables); }
    static inline DateWordTables tables;
};

TEST_P(BirthDateInWordsTest, GivesExactText)
{
    const WordsCase &c = GetParam();
    EXPECT_EQ(BirthDateInWords(tables, c.date), QString::fromUtf16(c.expected));
}

// Spaces are spelled out where a part is empty: the tens word for a year
// with 0 as third digit, the units word for a year ending in 0.
INSTANTIATE_TEST_SUITE_P(
    Dates, BirthDateInWordsTest,
    testing::Values(
        WordsCase{"Example_12_March_1985", QDate(1985, 3, 12),
                  u"Δώδεκα Μαρτίου Χίλια εννιακόσια ογδόντα πέντε"},
        WordsCase{"Example_5_May_2003_NoTensWord", QDate(2003, 5, 5), u"Πέντε Μαϊου Δύο χιλιάδες  τρεις"},
        WordsCase{"Example_1_January_1970_TrailingSpace", QDate(1970, 1, 1),
                  u"Μία Ιανουαρίου Χίλια εννιακόσια εβδομήντα "},
        WordsCase{"Example_31_December_1961", QDate(1961, 12, 31),
                  u"Τριανταμία Δεκεμβρίου Χίλια εννιακόσια εξήντα μία"},
        WordsCase{"Example_20_August_2000_TwoTrailingSpaces", QDate(2000, 8, 20),
                  u"Είκοσι Αυγούστου Δύο χιλιάδες  "},
        WordsCase{"Example_2_November_2024", QDate(2024, 11, 2),
                  u"Δύο Νοεμβρίου Δύο χιλιάδες είκοσι τέσσερις"},
        WordsCase{"FirstOfMonth", QDate(1977, 6, 1), u"Μία Ιουνίου Χίλια εννιακόσια εβδομήντα επτά"},
        WordsCase{"TwentyFirst", QDate(1988, 4, 21), u"Εικοσιμία Απριλίου Χίλια εννιακόσια ογδόντα οκτώ"},
        WordsCase{"YearEndingIn0_1940", QDate(1940, 9, 3), u"Τρεις Σεπτεμβρίου Χίλια εννιακόσια σαράντα "},
        WordsCase{"ThirdDigit0_1905", QDate(1905, 10, 10), u"Δέκα Οκτωβρίου Χίλια εννιακόσια  πέντε"},
        WordsCase{"ThirdDigit0_2009", QDate(2009, 2, 28), u"Εικοσιοκτώ Φεβρουαρίου Δύο χιλιάδες  εννέα"},
        WordsCase{"Year2000_FirstOfJanuary", QDate(2000, 1, 1), u"Μία Ιανουαρίου Δύο χιλιάδες  "},
        WordsCase{"YearEndingIn1_1981", QDate(1981, 7, 13),
                  u"Δεκατρείς Ιουλίου Χίλια εννιακόσια ογδόντα μία"},
        WordsCase{"YearEndingIn1_2011", QDate(2011, 3, 23), u"Εικοσιτρείς Μαρτίου Δύο χιλιάδες δέκα μία"},
        WordsCase{"Teens_14_February_1911", QDate(1911, 2, 14),
                  u"Δεκατέσσερις Φεβρουαρίου Χίλια εννιακόσια δέκα μία"},
        WordsCase{"HundredsIgnored_9_July_1899", QDate(1899, 7, 9),
                  u"Εννέα Ιουλίου Χίλια εννιακόσια ενεννήντα εννέα"},
        WordsCase{"HundredsIgnored_9_July_1999", QDate(1999, 7, 9),
                  u"Εννέα Ιουλίου Χίλια εννιακόσια ενεννήντα εννέα"},
        WordsCase{"After2099_3_October_2106", QDate(2106, 10, 3), u"Τρεις Οκτωβρίου Δύο χιλιάδες  έξι"},
        WordsCase{"After2099_3_October_2006", QDate(2006, 10, 3), u"Τρεις Οκτωβρίου Δύο χιλιάδες  έξι"},
        WordsCase{"EarliestPickerDate_1000", QDate(1000, 1, 1), u"Μία Ιανουαρίου Χίλια εννιακόσια  "},
        WordsCase{"LatestPickerDate_9999", QDate(9999, 12, 31),
                  u"Τριανταμία Δεκεμβρίου Δύο χιλιάδες ενεννήντα εννέα"},
        WordsCase{"UnitsLowerCasedAccented_1986", QDate(1986, 8, 16),
                  u"Δεκαέξι Αυγούστου Χίλια εννιακόσια ογδόντα έξι"},
        WordsCase{"BeforePickerRange_999", QDate(999, 12, 31), u""},
        WordsCase{"AfterPickerRange_10000", QDate(10000, 1, 1), u""}, WordsCase{"InvalidDate", QDate(), u""}),
    [](const testing::TestParamInfo<WordsCase> &info) { return std::string(info.param.name); });

// Lengths in characters, so that a lost or doubled space cannot hide.
TEST(BirthDateInWordsLength, WorkedExamplesHaveTheirLengths)
{
    DateWordTables t;
    FillDateWordTables(t);
    EXPECT_EQ(BirthDateInWords(t, QDate(1985, 3, 12)).size(), 45);
    EXPECT_EQ(BirthDateInWords(t, QDate(2003, 5, 5)).size(), 31);
    EXPECT_EQ(BirthDateInWords(t, QDate(1970, 1, 1)).size(), 42);
    EXPECT_EQ(BirthDateInWords(t, QDate(2000, 8, 20)).size(), 31);
}

TEST(DateWordTablesTest, EmptyEntriesAndEveryDayOfTheMonth)
{
    DateWordTables t;
    FillDateWordTables(t);
    EXPECT_TRUE(t.NumberWords[0].isEmpty());
    EXPECT_TRUE(t.TenWords[0].isEmpty());
    for (int day = 1; day <= 31; ++day)
        EXPECT_FALSE(t.NumberWords[day].isEmpty()) << day;
    for (int month = 1; month <= 12; ++month)
        EXPECT_FALSE(t.MonthNames[month].isEmpty()) << month;
    EXPECT_EQ(t.ThousandWords[1].count(u' '), 1);
    EXPECT_EQ(t.ThousandWords[2].count(u' '), 1);
}

} // namespace
