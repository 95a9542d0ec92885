// SPDX-License-Identifier: GPL-3.0-or-later
// The picker's search: the matching rule as a table of queries against one
// person, and the index that filters a listing agreeing with the rule row
// by row.
#include "register/personsearch.h"
#include "registertesting.h"

#include <chrono>
#include <random>
#include <thread>

namespace {

using namespace Register;
using namespace RegisterTesting;

Row person(const char16_t *surname, const char16_t *name, const char16_t *father, const char16_t *id)
{
    return Row{1, cp(surname), cp(name), cp(id), cp(father), "1/1/1970"};
}

const Row kEva = person(u"Παπαδοπούλου", u"Ευαγγελία", u"Νικόλαος Παπαδόπουλος", u"ΑΚ 123456");

struct MatchCase
{
    const char *name;
    const char16_t *query;
    bool matches;
    Row row = kEva;
};

void PrintTo(const MatchCase &c, std::ostream *os)
{
    *os << c.name;
}

class MatchingRuleTest : public testing::TestWithParam<MatchCase>
{ };

TEST_P(MatchingRuleTest, Query)
{
    const MatchCase &c = GetParam();
    EXPECT_EQ(PersonSearch::Matches(cp(c.query), c.row), c.matches);
    // The index over a listing of that one row says the same.
    const PersonSearch::SearchIndex index({c.row});
    EXPECT_EQ(index.filter(cp(c.query)).size(), c.matches ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    PersonSearch, MatchingRuleTest,
    testing::Values(
        MatchCase{"EmptyQueryMatchesAll", u"", true}, MatchCase{"SeparatorsOnlyMatchAll", u" - ,", true},
        MatchCase{"SurnameAndNameStartsWithoutAccents", u"παπαδοπουλου ευα", true},
        MatchCase{"WordsInAnyOrder", u"ευα παπ", true},
        MatchCase{"CapitalsAndAccentsTyped", u"ΠΑΠΑΔΟΠΟΎΛΟΥ", true},
        MatchCase{"AccentOnTheWrongLetter", u"πάπαδοπουλου", true},
        MatchCase{"FatherNameWords", u"νικολ", true},
        MatchCase{"SecondWordOfFatherName", u"παπαδοπουλ νικ", true},
        MatchCase{"InsideAWordDoesNotMatch", u"δοπουλου", false},
        MatchCase{"EveryWordMustMatch", u"παπαδοπουλου μαρια", false},
        MatchCase{"LongerThanTheWord", u"ευαγγελιας", false},
        MatchCase{"FinalSigmaTypedMidWord", u"γεωργιαδης", true,
                  person(u"Γεωργιάδης", u"Κώστας", u"-", u"Χ 1")},
        MatchCase{"SigmaTypedForFinalSigma", u"κωστασ", true, person(u"Γεωργιάδης", u"Κώστας", u"-", u"Χ 1")},
        MatchCase{"FinalSigmaTypedForSigma", u"ςτα", true, person(u"Σταύρου", u"Άννα", u"-", u"Χ 1")},
        MatchCase{"DiaeresisIgnored", u"ευνοικος", true, person(u"Ευνοϊκός", u"Άννα", u"-", u"Χ 1")},
        MatchCase{"DiaeresisTypedOverPlainLetter", u"ΑΪΔΑ", true, person(u"Αιδα", u"Άννα", u"-", u"Χ 1")},
        MatchCase{"DiaeresisWithAccent", u"προυποθ", true, person(u"Προϋπόθεσης", u"Άννα", u"-", u"Χ 1")},
        MatchCase{"LatinCapitalsForGreekNumber", u"AK 123456", true},
        MatchCase{"LatinSmallLettersForGreekNumber", u"ak", true},
        MatchCase{"GreekForLatinStoredNumber", u"ΑΚ 123456", true, person(u"Α", u"Β", u"-", u"AK 123456")},
        MatchCase{"EveryLookAlikeCapital", u"ΑΒΕΖΗΙΚΜΝΟΡΤΥΧ", true,
                  person(u"Α", u"Β", u"-", u"ABEZHIKMNOPTYX")},
        MatchCase{"LatinLetterWithoutGreekTwinIsItself", u"ΑΚ", false, person(u"Α", u"Β", u"-", u"AQ 1")},
        MatchCase{"LatinPIsRhoNotPi", u"P", false, person(u"Πέτρου", u"Β", u"-", u"Χ 1")},
        MatchCase{"NumberWithoutItsSpace", u"ΑΚ123456", true},
        MatchCase{"NumberTypedWithSpaceStoredWithout", u"ΑΚ 123", true,
                  person(u"Α", u"Β", u"-", u"ΑΚ123456")},
        MatchCase{"NumberWithHyphen", u"ακ-1234", true, person(u"Α", u"Β", u"-", u"ΑΚ123456")},
        MatchCase{"DigitsOfTheNumberAlone", u"1234", true},
        MatchCase{"DigitsInsideTheNumberDoNot", u"3456", false},
        MatchCase{"JumpOnFirstLettersStillWorks", u"πα", true},
        MatchCase{"NameIsNotSplitAtDigits", u"12", false, person(u"Α12", u"Β", u"-", u"Χ 9")},
        MatchCase{"TelephoneIsNotSearched", u"2101234", false},
        MatchCase{"HyphenatedSurnameSecondPart", u"ιωαννου", true,
                  person(u"Παππά-Ιωάννου", u"Ελένη", u"-", u"Χ 1")}),
    [](const testing::TestParamInfo<MatchCase> &info) { return std::string(info.param.name); });

TEST(PersonSearchFold, EveryGreekLetterOfTheCodePage)
{
    // Capitals, small letters, accented and with diaeresis: each folds to its
    // plain small letter, final sigma to sigma.
    const QString plain = QStringLiteral("αβγδεζηθικλμνξοπρστυφχψωαεηιουωιυαεηιουωιυσ");
    const QString folded = Cp1253::decode(PersonSearch::Fold(cp(u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ"
                                                                u"άέήίόύώϊϋΆΈΉΊΌΎΏΪΫς")));
    EXPECT_EQ(folded, plain);
    EXPECT_EQ(Cp1253::decode(PersonSearch::Fold(cp(u"ΐΰ"))), QStringLiteral("ιυ"));
    EXPECT_EQ(Cp1253::decode(PersonSearch::Fold(cp(u"αβγδεζηθικλμνξοπρστυφχψω"))), plain.left(24));
    // Separators go; one space between words.
    EXPECT_EQ(PersonSearch::Fold(" a.b--C  "), cp(u"α β c"));
}

// A listing of many persons: the index finds exactly the rows that the rule
// matches one by one, in the listing's order.
TEST(PersonSearchIndex, AgreesWithTheRuleOnEveryRow)
{
    const char16_t *surnames[] = {u"Παπαδοπούλου", u"Παπάς", u"Αλεξίου", u"Ζαχαρίου", u"Σταύρου"};
    const char16_t *names[] = {u"Ευαγγελία", u"Ευάγγελος", u"Άννα", u"Παναγιώτης"};
    // Words of digits beside the number's too, and numbers that begin with their digits.
    const char16_t *fathers[] = {u"Νικόλαος", u"-", u"Ζήσης Αλεξίου", u"Ιωάννης 2ος", u"12 Απόστολος"};
    std::mt19937 random(42);
    std::vector<Row> rows;
    for (int i = 0; i < 3000; ++i) {
        const QString letters =
            QStringLiteral("%1%2").arg(QChar(u"ΑAΚKΤΧ"[random() % 6]), QChar(u"ΑAΚKΤΧ"[random() % 6]));
        const QString digits = QString::number(random() % 1000);
        const QString id = random() % 8 == 0 ? digits + u'-' + letters : letters + u' ' + digits;
        rows.push_back(Row{1, cp(surnames[random() % 5]), cp(names[random() % 4]), Cp1253::encode(id),
                           cp(fathers[random() % 5]), "1/1/1970"});
    }
    // Whole, and split in parts searched side by side as a large listing is
    // (parts of a few rows, a row of its own, more parts than rows can fill).
    for (const std::size_t partRows :
         {std::size_t(100000), std::size_t(700), std::size_t(97), std::size_t(1)}) {
        SCOPED_TRACE(partRows);
        PersonSearch::SearchIndex index(rows);
        index.setPartRows(partRows);
        ASSERT_EQ(index.size(), rows.size());
        // Typed key by key too, so that the later keys read the earlier ones' rows.
        for (const char16_t *query : {u"π",
                                      u"παπ ευ",
                                      u"ευαγγελ",
                                      u"ζ αλ",
                                      u"ak",
                                      u"ΑΚ 1",
                                      u"τχ12",
                                      u"κ",
                                      u"99",
                                      u"σταυρου αννα νικ",
                                      u"",
                                      u"χωρίς",
                                      u"Α",
                                      u"ΑΚ",
                                      u"ΑΚ ",
                                      u"ΑΚ 1",
                                      u"ΑΚ 12",
                                      u"ΑΚ 123",
                                      u"ΑΚ123",
                                      u"1",
                                      u"12",
                                      u"123",
                                      u"Ζ",
                                      u"Ζα",
                                      u"Ζαχ",
                                      u"Ζαχα",
                                      u"Ζαχάρ",
                                      u"ζαχαριου πα",
                                      u"ζαχαριου παν",
                                      u"ζαχαριου παναγ",
                                      u"2",
                                      u"2ο",
                                      u"2ος",
                                      u"12",
                                      u"12α",
                                      u"12 απ",
                                      u"123",
                                      u"1234",
                                      u"0",
                                      u"00",
                                      u"99 αα",
                                      u"9 κ",
                                      u"ΑΚ 9",
                                      u"ΑΚ 99"}) {
            std::vector<std::uint32_t> expected;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                if (PersonSearch::Matches(cp(query), rows[r]))
                    expected.push_back(std::uint32_t(r));
            }
            EXPECT_EQ(index.filter(cp(query)), expected) << QString::fromUtf16(query).toStdString();
        }
    }
}

// A listing large enough that its numbers' digits are put in order on a
// thread of their own: a search finds the same rows before that is done,
// while it goes on and after, and an index let go meanwhile is not waited for.
TEST(PersonSearchIndex, DigitsFoundAlikeWhileTheirOrderIsMade)
{
    std::mt19937 random(7);
    std::vector<Row> rows;
    for (int i = 0; i < 30000; ++i) {
        const QString id = QStringLiteral("ΑΚ %1").arg(random() % 200000);
        rows.push_back(Row{1, cp(u"Αλεξίου"), cp(u"Άννα"), Cp1253::encode(id), cp(u"-"), "1/1/1970"});
    }
    const char16_t *queries[] = {u"1", u"12", u"123", u"1234", u"ακ 19", u"ΑΚ 199", u"5 ακ", u"0"};
    std::vector<std::vector<std::uint32_t>> expected;
    for (const char16_t *query : queries) {
        expected.emplace_back();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (PersonSearch::Matches(cp(query), rows[r]))
                expected.back().push_back(std::uint32_t(r));
        }
    }
    for (int round = 0; round < 3; ++round) {
        const PersonSearch::SearchIndex index(rows);
        for (int pass = 0; pass < 3; ++pass) {
            for (std::size_t q = 0; q < std::size(queries); ++q)
                EXPECT_EQ(index.filter(cp(queries[q])), expected[q])
                    << QString::fromUtf16(queries[q]).toStdString() << " pass " << pass;
            std::this_thread::sleep_for(std::chrono::milliseconds(40 * round));
        }
    }
    const PersonSearch::SearchIndex dropped(rows); // let go at once
}

} // namespace
