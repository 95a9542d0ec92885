// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/birthdate.h"

#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One date and the exact words expected for it. An empty expected text stands for a date that is
// not put into words.
struct WordsCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores, and must not repeat within one instantiation.
    const char *name;
    // A default QDate() is invalid and serves as the row for a missing date.
    QDate date;
    // A UTF-16 literal, turned into a QString only when the test runs, so the tables of rows build
    // no strings of their own.
    const char16_t *expected;
};

// GoogleTest finds this function by the type of its argument, so it has to stay in the namespace
// of WordsCase. Without it a parameter would be printed as raw bytes.
void PrintTo(const WordsCase &c, std::ostream *os)
{
    *os << c.name;
}

// The word tables are only read by the tests, so they are filled for a whole suite and not for
// each row. GoogleTest treats each instantiation below as a suite of its own, so a full run fills
// the same tables again for each of them.
class BirthDateInWordsTest : public testing::TestWithParam<WordsCase>
{
protected:
    static void SetUpTestSuite() { FillDateWordTables(tables); }
    // Inline, so the static member needs no separate definition outside the class.
    static inline DateWordTables tables;
};

// Compares the whole text, so spacing, accents and capitals count as much as the choice of words.
TEST_P(BirthDateInWordsTest, GivesExactText)
{
    const WordsCase &c = GetParam();
    // A null and an empty QString compare equal, so the rows that expect no words accept either.
    EXPECT_EQ(BirthDateInWords(tables, c.date), QString::fromUtf16(c.expected));
}

// Shared by the instantiations below, which would otherwise number their tests and leave a failure
// to be looked up by its position.
const auto caseName = [](const testing::TestParamInfo<WordsCase> &info) {
    return std::string(info.param.name);
};

// Rows where the rules meet. 12 March 1985 reads as day, month, 1000, 900, 80 and 5. A digit of
// zero gives no word and no extra space: 2003 goes from the thousands straight to the three, and
// 2000 ends with the thousands. 2106 shows the hundred in the form it takes before another number.
INSTANTIATE_TEST_SUITE_P(
    Examples, BirthDateInWordsTest,
    testing::Values(
        WordsCase{"Mar12_1985", QDate(1985, 3, 12), u"Δώδεκα Μαρτίου χίλια εννιακόσια ογδόντα πέντε"},
        WordsCase{"May5_2003_NoTens", QDate(2003, 5, 5), u"Πέντε Μαΐου δύο χιλιάδες τρία"},
        WordsCase{"Jan1_1970_NoUnits", QDate(1970, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια εβδομήντα"},
        WordsCase{"Dec31_1961", QDate(1961, 12, 31), u"Τριάντα μία Δεκεμβρίου χίλια εννιακόσια εξήντα ένα"},
        WordsCase{"Aug20_2000_RoundThousands", QDate(2000, 8, 20), u"Είκοσι Αυγούστου δύο χιλιάδες"},
        WordsCase{"Feb14_1911_Teen", QDate(1911, 2, 14), u"Δεκατέσσερις Φεβρουαρίου χίλια εννιακόσια έντεκα"},
        WordsCase{"Jul9_1899_HundredsRead", QDate(1899, 7, 9),
                  u"Εννέα Ιουλίου χίλια οκτακόσια ενενήντα εννέα"},
        WordsCase{"Oct3_2106_HundredBeforeMore", QDate(2106, 10, 3),
                  u"Τρεις Οκτωβρίου δύο χιλιάδες εκατόν έξι"},
        WordsCase{"Nov2_2024", QDate(2024, 11, 2), u"Δύο Νοεμβρίου δύο χιλιάδες είκοσι τέσσερα"},
        // The year takes the neuter, the day the feminine.
        WordsCase{"Neuter_1981", QDate(1981, 3, 1), u"Πρώτη Μαρτίου χίλια εννιακόσια ογδόντα ένα"},
        WordsCase{"Neuter_1983", QDate(1983, 3, 3), u"Τρεις Μαρτίου χίλια εννιακόσια ογδόντα τρία"},
        WordsCase{"Neuter_1984", QDate(1984, 3, 4), u"Τέσσερις Μαρτίου χίλια εννιακόσια ογδόντα τέσσερα"},
        WordsCase{"May13_1944", QDate(1944, 5, 13), u"Δεκατρείς Μαΐου χίλια εννιακόσια σαράντα τέσσερα"},
        WordsCase{"Nov30_2013", QDate(2013, 11, 30), u"Τριάντα Νοεμβρίου δύο χιλιάδες δεκατρία"},
        // The first of a month takes the ordinal.
        WordsCase{"Jan1_1901_Ordinal", QDate(1901, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια ένα"}),
    caseName);

// Every day of a month of 31 days.
INSTANTIATE_TEST_SUITE_P(
    Days, BirthDateInWordsTest,
    testing::Values(WordsCase{"Day01", QDate(2000, 5, 1), u"Πρώτη Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day02", QDate(2000, 5, 2), u"Δύο Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day03", QDate(2000, 5, 3), u"Τρεις Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day04", QDate(2000, 5, 4), u"Τέσσερις Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day05", QDate(2000, 5, 5), u"Πέντε Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day06", QDate(2000, 5, 6), u"Έξι Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day07", QDate(2000, 5, 7), u"Επτά Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day08", QDate(2000, 5, 8), u"Οκτώ Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day09", QDate(2000, 5, 9), u"Εννέα Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day10", QDate(2000, 5, 10), u"Δέκα Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day11", QDate(2000, 5, 11), u"Έντεκα Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day12", QDate(2000, 5, 12), u"Δώδεκα Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day13", QDate(2000, 5, 13), u"Δεκατρείς Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day14", QDate(2000, 5, 14), u"Δεκατέσσερις Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day15", QDate(2000, 5, 15), u"Δεκαπέντε Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day16", QDate(2000, 5, 16), u"Δεκαέξι Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day17", QDate(2000, 5, 17), u"Δεκαεπτά Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day18", QDate(2000, 5, 18), u"Δεκαοκτώ Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day19", QDate(2000, 5, 19), u"Δεκαεννέα Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day20", QDate(2000, 5, 20), u"Είκοσι Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day21", QDate(2000, 5, 21), u"Είκοσι μία Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day22", QDate(2000, 5, 22), u"Είκοσι δύο Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day23", QDate(2000, 5, 23), u"Είκοσι τρεις Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day24", QDate(2000, 5, 24), u"Είκοσι τέσσερις Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day25", QDate(2000, 5, 25), u"Είκοσι πέντε Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day26", QDate(2000, 5, 26), u"Είκοσι έξι Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day27", QDate(2000, 5, 27), u"Είκοσι επτά Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day28", QDate(2000, 5, 28), u"Είκοσι οκτώ Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day29", QDate(2000, 5, 29), u"Είκοσι εννέα Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day30", QDate(2000, 5, 30), u"Τριάντα Μαΐου δύο χιλιάδες"},
                    WordsCase{"Day31", QDate(2000, 5, 31), u"Τριάντα μία Μαΐου δύο χιλιάδες"}),
    caseName);

// Day 10 and the year 1990 stay the same, so the rows differ in the month alone. The names stand
// in the genitive, as they do after a day.
INSTANTIATE_TEST_SUITE_P(
    Months, BirthDateInWordsTest,
    testing::Values(WordsCase{"January", QDate(1990, 1, 10), u"Δέκα Ιανουαρίου χίλια εννιακόσια ενενήντα"},
                    WordsCase{"February", QDate(1990, 2, 10), u"Δέκα Φεβρουαρίου χίλια εννιακόσια ενενήντα"},
                    WordsCase{"March", QDate(1990, 3, 10), u"Δέκα Μαρτίου χίλια εννιακόσια ενενήντα"},
                    WordsCase{"April", QDate(1990, 4, 10), u"Δέκα Απριλίου χίλια εννιακόσια ενενήντα"},
                    WordsCase{"May", QDate(1990, 5, 10), u"Δέκα Μαΐου χίλια εννιακόσια ενενήντα"},
                    WordsCase{"June", QDate(1990, 6, 10), u"Δέκα Ιουνίου χίλια εννιακόσια ενενήντα"},
                    WordsCase{"July", QDate(1990, 7, 10), u"Δέκα Ιουλίου χίλια εννιακόσια ενενήντα"},
                    WordsCase{"August", QDate(1990, 8, 10), u"Δέκα Αυγούστου χίλια εννιακόσια ενενήντα"},
                    WordsCase{"September", QDate(1990, 9, 10), u"Δέκα Σεπτεμβρίου χίλια εννιακόσια ενενήντα"},
                    WordsCase{"October", QDate(1990, 10, 10), u"Δέκα Οκτωβρίου χίλια εννιακόσια ενενήντα"},
                    WordsCase{"November", QDate(1990, 11, 10), u"Δέκα Νοεμβρίου χίλια εννιακόσια ενενήντα"},
                    WordsCase{"December", QDate(1990, 12, 10), u"Δέκα Δεκεμβρίου χίλια εννιακόσια ενενήντα"}),
    caseName);

// Each thousands and hundreds digit, every teen, every units digit after tens
// and without them, and every tens word.
INSTANTIATE_TEST_SUITE_P(
    Years, BirthDateInWordsTest,
    testing::Values(
        WordsCase{"Y1000_Earliest", QDate(1000, 1, 1), u"Πρώτη Ιανουαρίου χίλια"},
        WordsCase{"Y2000", QDate(2000, 1, 1), u"Πρώτη Ιανουαρίου δύο χιλιάδες"},
        WordsCase{"Y3000", QDate(3000, 1, 1), u"Πρώτη Ιανουαρίου τρεις χιλιάδες"},
        WordsCase{"Y4000", QDate(4000, 1, 1), u"Πρώτη Ιανουαρίου τέσσερις χιλιάδες"},
        WordsCase{"Y5000", QDate(5000, 1, 1), u"Πρώτη Ιανουαρίου πέντε χιλιάδες"},
        WordsCase{"Y6000", QDate(6000, 1, 1), u"Πρώτη Ιανουαρίου έξι χιλιάδες"},
        WordsCase{"Y7000", QDate(7000, 1, 1), u"Πρώτη Ιανουαρίου επτά χιλιάδες"},
        WordsCase{"Y8000", QDate(8000, 1, 1), u"Πρώτη Ιανουαρίου οκτώ χιλιάδες"},
        WordsCase{"Y9000", QDate(9000, 1, 1), u"Πρώτη Ιανουαρίου εννέα χιλιάδες"},
        WordsCase{"Y1100_HundredAlone", QDate(1100, 1, 1), u"Πρώτη Ιανουαρίου χίλια εκατό"},
        WordsCase{"Y1200", QDate(1200, 1, 1), u"Πρώτη Ιανουαρίου χίλια διακόσια"},
        WordsCase{"Y2300", QDate(2300, 1, 1), u"Πρώτη Ιανουαρίου δύο χιλιάδες τριακόσια"},
        WordsCase{"Y1400", QDate(1400, 1, 1), u"Πρώτη Ιανουαρίου χίλια τετρακόσια"},
        WordsCase{"Y1500", QDate(1500, 1, 1), u"Πρώτη Ιανουαρίου χίλια πεντακόσια"},
        WordsCase{"Y1600", QDate(1600, 1, 1), u"Πρώτη Ιανουαρίου χίλια εξακόσια"},
        WordsCase{"Y1700", QDate(1700, 1, 1), u"Πρώτη Ιανουαρίου χίλια επτακόσια"},
        WordsCase{"Y1800", QDate(1800, 1, 1), u"Πρώτη Ιανουαρίου χίλια οκτακόσια"},
        WordsCase{"Y1900", QDate(1900, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια"},
        WordsCase{"Y1101_HundredBeforeUnits", QDate(1101, 1, 1), u"Πρώτη Ιανουαρίου χίλια εκατόν ένα"},
        WordsCase{"Y2110_HundredBeforeTen", QDate(2110, 1, 1), u"Πρώτη Ιανουαρίου δύο χιλιάδες εκατόν δέκα"},
        WordsCase{"Y3150_HundredBeforeTens", QDate(3150, 1, 1),
                  u"Πρώτη Ιανουαρίου τρεις χιλιάδες εκατόν πενήντα"},
        WordsCase{"Y1199", QDate(1199, 1, 1), u"Πρώτη Ιανουαρίου χίλια εκατόν ενενήντα εννέα"},
        WordsCase{"Y1910", QDate(1910, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια δέκα"},
        WordsCase{"Y1911", QDate(1911, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια έντεκα"},
        WordsCase{"Y1912", QDate(1912, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια δώδεκα"},
        WordsCase{"Y1913", QDate(1913, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια δεκατρία"},
        WordsCase{"Y1914", QDate(1914, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια δεκατέσσερα"},
        WordsCase{"Y1915", QDate(1915, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια δεκαπέντε"},
        WordsCase{"Y1916", QDate(1916, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια δεκαέξι"},
        WordsCase{"Y1917", QDate(1917, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια δεκαεπτά"},
        WordsCase{"Y1918", QDate(1918, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια δεκαοκτώ"},
        WordsCase{"Y1919", QDate(1919, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια δεκαεννέα"},
        WordsCase{"Y1013_TeenAfterThousands", QDate(1013, 1, 1), u"Πρώτη Ιανουαρίου χίλια δεκατρία"},
        WordsCase{"Y2012", QDate(2012, 1, 1), u"Πρώτη Ιανουαρίου δύο χιλιάδες δώδεκα"},
        WordsCase{"Y1920", QDate(1920, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια είκοσι"},
        WordsCase{"Y1930", QDate(1930, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια τριάντα"},
        WordsCase{"Y1940", QDate(1940, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια σαράντα"},
        WordsCase{"Y1950", QDate(1950, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια πενήντα"},
        WordsCase{"Y1960", QDate(1960, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια εξήντα"},
        WordsCase{"Y1980", QDate(1980, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια ογδόντα"},
        WordsCase{"Y1990", QDate(1990, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια ενενήντα"},
        WordsCase{"Y1982", QDate(1982, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια ογδόντα δύο"},
        WordsCase{"Y1985", QDate(1985, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια ογδόντα πέντε"},
        WordsCase{"Y1986", QDate(1986, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια ογδόντα έξι"},
        WordsCase{"Y1987", QDate(1987, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια ογδόντα επτά"},
        WordsCase{"Y1988", QDate(1988, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια ογδόντα οκτώ"},
        WordsCase{"Y1989", QDate(1989, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια ογδόντα εννέα"},
        WordsCase{"Y2001_UnitsAfterThousands", QDate(2001, 1, 1), u"Πρώτη Ιανουαρίου δύο χιλιάδες ένα"},
        WordsCase{"Y2004", QDate(2004, 1, 1), u"Πρώτη Ιανουαρίου δύο χιλιάδες τέσσερα"},
        WordsCase{"Y1009", QDate(1009, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννέα"},
        WordsCase{"Y1901_UnitsAfterHundreds", QDate(1901, 1, 1), u"Πρώτη Ιανουαρίου χίλια εννιακόσια ένα"},
        WordsCase{"Y6203", QDate(6203, 1, 1), u"Πρώτη Ιανουαρίου έξι χιλιάδες διακόσια τρία"},
        WordsCase{"Y2021", QDate(2021, 1, 1), u"Πρώτη Ιανουαρίου δύο χιλιάδες είκοσι ένα"},
        WordsCase{"Y3071", QDate(3071, 1, 1), u"Πρώτη Ιανουαρίου τρεις χιλιάδες εβδομήντα ένα"},
        WordsCase{"Y4567", QDate(4567, 1, 1), u"Πρώτη Ιανουαρίου τέσσερις χιλιάδες πεντακόσια εξήντα επτά"},
        WordsCase{"Y5432", QDate(5432, 1, 1), u"Πρώτη Ιανουαρίου πέντε χιλιάδες τετρακόσια τριάντα δύο"},
        WordsCase{"Y7319", QDate(7319, 1, 1), u"Πρώτη Ιανουαρίου επτά χιλιάδες τριακόσια δεκαεννέα"},
        WordsCase{"Y8888", QDate(8888, 1, 1), u"Πρώτη Ιανουαρίου οκτώ χιλιάδες οκτακόσια ογδόντα οκτώ"},
        WordsCase{"Y9999_Latest", QDate(9999, 12, 31),
                  u"Τριάντα μία Δεκεμβρίου εννέα χιλιάδες εννιακόσια ενενήντα εννέα"},
        WordsCase{"BeforeTheRange_999", QDate(999, 12, 31), u""},
        WordsCase{"AfterTheRange_10000", QDate(10000, 1, 1), u""}, WordsCase{"InvalidDate", QDate(), u""}),
    caseName);

// An independent reading of the words back into numbers, for every year of
// the range and every day: catches a digit that is never read, a gender that
// slips or a space too many anywhere, not only in the rows above.
class WordsReadBack : public testing::Test
{
protected:
    // Fills the tables once for the tests of this class. They are separate from those of
    // BirthDateInWordsTest, so neither class depends on the other having run.
    static void SetUpTestSuite() { FillDateWordTables(tables); }
    static inline DateWordTables tables;

    // The number a single lower-case word stands for, or -1 for a word it does not know. The lists
    // are written out here and not taken from the tables under test, since a mistake in those
    // would otherwise confirm itself. Matching is exact, so a missing accent or a capital letter
    // also gives -1.
    static int value(const QString &word)
    {
        // Built by the first call and kept, because the year test asks for several words in each
        // of 9000 years.
        static const QHash<QString, int> values = [] {
            QHash<QString, int> v;
            // The neuter forms from 1 to 19, in order, since the place in the list gives the
            // number. The teens are single words and need entries of their own.
            const char16_t *words[] = {u"ένα",     u"δύο",      u"τρία",     u"τέσσερα",     u"πέντε",
                                       u"έξι",     u"επτά",     u"οκτώ",     u"εννέα",       u"δέκα",
                                       u"έντεκα",  u"δώδεκα",   u"δεκατρία", u"δεκατέσσερα", u"δεκαπέντε",
                                       u"δεκαέξι", u"δεκαεπτά", u"δεκαοκτώ", u"δεκαεννέα"};
            // Index 0 is 1, so index 12, δεκατρία, becomes 13.
            for (int i = 0; i < 19; ++i)
                v.insert(QString::fromUtf16(words[i]), i + 1);
            // The list starts at twenty: ten is already among the words above.
            const char16_t *tens[] = {u"είκοσι", u"τριάντα",   u"σαράντα", u"πενήντα",
                                      u"εξήντα", u"εβδομήντα", u"ογδόντα", u"ενενήντα"};
            // Index 5, εβδομήντα, gives 20 + 50 = 70.
            for (int i = 0; i < 8; ++i)
                v.insert(QString::fromUtf16(tens[i]), 20 + 10 * i);
            // The neuter hundreds, again placed by their digit. The first is εκατό, the form that
            // stands alone.
            const char16_t *hundreds[] = {u"εκατό",      u"διακόσια",   u"τριακόσια",
                                          u"τετρακόσια", u"πεντακόσια", u"εξακόσια",
                                          u"επτακόσια",  u"οκτακόσια",  u"εννιακόσια"};
            // Index 8, εννιακόσια, gives 900.
            for (int i = 0; i < 9; ++i)
                v.insert(QString::fromUtf16(hundreds[i]), 100 * (i + 1));
            // Both forms of one hundred have the same value. Which of them fits its place is
            // checked by the year test, not here.
            v.insert(QStringLiteral("εκατόν"), 100);
            // χίλια is a complete 1000 and can be added like any other word. χιλιάδες is missing
            // from the map on purpose: it multiplies what stands before it, so the year test
            // handles it before asking for a value.
            v.insert(QStringLiteral("χίλια"), 1000);
            // The feminine forms, for the thousands and the day.
            v.insert(QStringLiteral("μία"), 1);
            // These share their values with the neuter forms, so a sum alone cannot show a wrong
            // gender; feminine() is there for that.
            v.insert(QStringLiteral("τρεις"), 3);
            v.insert(QStringLiteral("τέσσερις"), 4);
            v.insert(QStringLiteral("δεκατρείς"), 13);
            v.insert(QStringLiteral("δεκατέσσερις"), 14);
            return v;
        }();
        // The default matters: without it an unknown word would count as 0 and drop out of the sum
        // unnoticed.
        return values.value(word, -1);
    }

    // True only for words whose feminine differs from the neuter. Words with one form for both,
    // such as δύο or πέντε, give false, so a false result does not by itself mean a neuter.
    static bool feminine(const QString &word)
    {
        return word == u"μία" || word == u"τρεις" || word == u"τέσσερις" || word == u"δεκατρείς" ||
            word == u"δεκατέσσερις";
    }
};

// Turns the words of each year back into a number and compares it with the year, checking spacing,
// capitals, gender and the two forms of one hundred on the way.
TEST_F(WordsReadBack, EveryYearSpellsItsOwnNumberInTheNeuter)
{
    // Both ends belong to the range; the years just outside it, 999 and 10000, have rows of their
    // own above.
    for (int year = 1000; year <= 9999; ++year) {
        // Adds the year to the failure messages, which would otherwise not tell one round of the
        // loop from another.
        SCOPED_TRACE(year);
        // 2 June is the same in every round, so what stands before the year has a fixed length.
        const QString text = BirthDateInWords(tables, QDate(year, 6, 2));
        // "Δύο Ιουνίου " is 12 characters, the last one a space. The cuts at 12 below rely on
        // this, so a different beginning ends the test here.
        ASSERT_TRUE(text.startsWith(QStringLiteral("Δύο Ιουνίου ")));
        // A digit of zero is where a stray space would show: doubled in the middle, as in 2003, or
        // left at the end, as in 2000.
        ASSERT_FALSE(text.contains(QStringLiteral("  ")) || text.endsWith(u' '));
        // Capitals only on the day and the month: the year is in mid-phrase.
        ASSERT_EQ(text.mid(12), text.mid(12).toLower());
        // With single spaces made sure of above, the split gives no empty words.
        const QStringList words = text.mid(12).split(u' ');
        // The sum of the thousands already closed by χιλιάδες; group gathers the words since. For
        // 4567, τέσσερις makes group 4, χιλιάδες moves 4000 into total and clears group, and 500 +
        // 60 + 7 follow, so 4000 + 567 is the year. A year with χίλια never fills total: 1985 is
        // 1000 + 900 + 80 + 5, all in group.
        int total = 0;
        int group = 0;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString &w = words[i];
            // The length is tested first, as the last word has no next one to look at.
            const bool beforeThousands = i + 1 < words.size() && words[i + 1] == u"χιλιάδες";
            // Has to come before the check of the value, since value() gives -1 for this word.
            if (w == u"χιλιάδες") {
                total += group * 1000;
                group = 0;
                continue;
            }
            // Stops at an unknown word, before its -1 could get into the sum.
            ASSERT_GE(value(w), 0) << w.toStdString();
            // Within a year a feminine form passes only as τρεις or τέσσερις directly before
            // χιλιάδες. In 3003 the first three may be feminine, the last may not.
            EXPECT_EQ(feminine(w), beforeThousands && (w == u"τρεις" || w == u"τέσσερις")) << w.toStdString();
            // εκατό is right only as the last word, as in 1100.
            EXPECT_FALSE(w == u"εκατό" && i + 1 < words.size()) << "εκατό before more";
            // εκατόν needs a number after it, as in 1101.
            EXPECT_FALSE(w == u"εκατόν" && i + 1 == words.size()) << "εκατόν at the end";
            group += value(w);
        }
        // group still holds whatever follows the thousands, or the whole year when χιλιάδες does
        // not occur, so both parts are needed.
        EXPECT_EQ(total + group, year);
    }
}

// Reads the words of each day back in the same way. The day agrees with a feminine noun, so 1, 3,
// 4, 13 and 14 must not appear in the neuter.
TEST_F(WordsReadBack, EveryDayInTheFeminine)
{
    for (int day = 1; day <= 31; ++day) {
        SCOPED_TRACE(day);
        // January has all 31 days, and the round year 2000 keeps the words after the day the same
        // throughout.
        const QString text = BirthDateInWords(tables, QDate(2000, 1, day));
        // This ending is 24 characters long with its leading space, the number cut off below.
        // Checking it first makes sure that only the day is left.
        ASSERT_TRUE(text.endsWith(QStringLiteral(" Ιανουαρίου δύο χιλιάδες")));
        const QString dayWords = text.chopped(24);
        // One capital, at the start.
        ASSERT_EQ(dayWords.mid(1), dayWords.mid(1).toLower());
        // The text before the month must not be empty here, as at(0) reads its first character.
        ASSERT_TRUE(dayWords.at(0).isUpper());
        // The first day has to leave the loop early: its ordinal is not among the words value()
        // knows and would be read as -1.
        if (day == 1) {
            EXPECT_EQ(dayWords, QStringLiteral("Πρώτη")); // the ordinal, never "Μία"
            continue;
        }
        // value() and feminine() know only lower-case words, so the capital at the start has to go
        // first.
        const QStringList words = dayWords.toLower().split(u' ');
        // A day takes one word, or two from 21 on when it has a units digit, as in 31: τριάντα
        // μία.
        ASSERT_LE(words.size(), 2);
        int sum = 0;
        for (const QString &w : words) {
            // Keeps the -1 of an unknown word out of the sum.
            ASSERT_GE(value(w), 0) << w.toStdString();
            const int v = value(w);
            // Where a feminine form exists the day takes it.
            if (v == 1 || v == 3 || v == 4 || v == 13 || v == 14) {
                // The value alone would let the neuter pass: ένα and μία both read as 1. In day 24
                // the twenty skips this check and τέσσερις has to meet it.
                EXPECT_TRUE(feminine(w)) << w.toStdString();
            }
            sum += v;
        }
        // The words simply add up: είκοσι and τέσσερις give 20 + 4 = 24.
        EXPECT_EQ(sum, day);
    }
}

// Looks at the tables directly, where a gap would otherwise show only in the dates that use the
// entry. The tables are indexed by the digit, day or month itself, so their first entries stand
// for zero and stay empty.
TEST(DateWordTablesTest, EveryEntryFilledExceptTheEmptyOnes)
{
    // Tables of its own, so the result does not depend on what other tests have filled.
    DateWordTables t;
    FillDateWordTables(t);
    EXPECT_TRUE(t.NumberWords[0].isEmpty());
    EXPECT_TRUE(t.HundredWords[0].isEmpty());
    // The entry for one ten is empty as well, because the numbers from 10 to 19 are single words
    // and are not put together from a ten and a unit.
    EXPECT_TRUE(t.TenWords[0].isEmpty() && t.TenWords[1].isEmpty());
    EXPECT_TRUE(t.UnitWords[0].isEmpty());
    for (int day = 1; day <= 31; ++day)
        EXPECT_FALSE(t.NumberWords[day].isEmpty()) << day;
    for (int month = 1; month <= 12; ++month)
        EXPECT_FALSE(t.MonthNames[month].isEmpty()) << month;
    // One thousand is a word by itself. From two on the entry holds the count and the noun
    // together, so the count already has its feminine form.
    EXPECT_EQ(t.ThousandWords[1], QStringLiteral("χίλια"));
    for (int thousands = 2; thousands <= 9; ++thousands)
        EXPECT_TRUE(t.ThousandWords[thousands].endsWith(QStringLiteral(" χιλιάδες"))) << thousands;
    // The form before another number is the one for exactly 100 with a ν added: εκατό becomes
    // εκατόν. Tying the two entries together keeps a change to one from missing the other.
    EXPECT_EQ(t.HundredBeforeMore, t.HundredWords[1] + u'ν');
    // "Μαΐου": alpha, then iota with dialytika and tonos, read apart from it.
    EXPECT_EQ(t.MonthNames[5], QStringLiteral("\u039C\u03B1\u0390\u03BF\u03C5"));
}

} // namespace
