// SPDX-License-Identifier: GPL-3.0-or-later
#include "strman/strman.h"

#include <gtest/gtest.h>

namespace {

// Checks WordAt and IsBlank through tables of cases run on the shared instance, then delimiter
// sets other than the semicolon, and last that Shared gives one object. Each row becomes a test of
// its own, named after the row. The semicolon set is built before main runs, which works because
// CharSet is static and needs no instance.
const TStringManager::TCharSet kSemicolon = TStringManager::CharSet({';'});

struct WordAtCase
{
    const char *name;
    std::string text;
    int n;
    std::string expected;
};

void PrintTo(const WordAtCase &c, std::ostream *os)
{
    *os << c.name;
}

class WordAtTest : public testing::TestWithParam<WordAtCase>
{ };

TEST_P(WordAtTest, ReadsTheNthRun)
{
    const WordAtCase &c = GetParam();
    EXPECT_EQ(TStringManager::Shared().WordAt(c.n, c.text, kSemicolon), c.expected);
}

// In "a;;b" the second count comes after both semicolons are skipped, at p = 3, so the word is "b"
// and not an empty one between them.
INSTANTIATE_TEST_SUITE_P(
    Table, WordAtTest,
    testing::Values(WordAtCase{"LeadingRunSkipped", ";;a;b", 1, "a"},
                    WordAtCase{"RunSeparatesLikeOne", "a;;b", 2, "b"},
                    WordAtCase{"PastTheLastWord", "a;b", 3, ""},
                    WordAtCase{"TrailingDelimiterGivesEmptyWord", "a;", 2, ""},
                    WordAtCase{"ZeroIsNoWord", "a;b", 0, ""}, WordAtCase{"NegativeIsNoWord", "a;b", -3, ""},
                    WordAtCase{"EmptyText", "", 1, ""}, WordAtCase{"OnlyDelimiters", ";;;", 1, ""},
                    WordAtCase{"WholeTextIsOneWord", "abc", 1, "abc"},
                    WordAtCase{"LastWordWithoutDelimiter", "a;b;c", 3, "c"},
                    WordAtCase{"SpacesAreKept", " a ; b ", 2, " b "},
                    // 0xC1 0xE8 = "Αθ": high bytes are ordinary characters, never signed delimiters.
                    WordAtCase{"HighBytes", "0;\xC1\xE8;\xFF", 2, "\xC1\xE8"},
                    WordAtCase{"HighByteLast", "0;\xC1\xE8;\xFF", 3, "\xFF"}),
    [](const testing::TestParamInfo<WordAtCase> &info) { return std::string(info.param.name); });

TEST(WordAtDelimiters, AnySetOfCodesSplits)
{
    const auto set = TStringManager::CharSet({',', 0xA0});
    // The escape \xA0 ends before "z", which is no hex digit; a letter from a to f there would be
    // read as part of it.
    EXPECT_EQ(TStringManager::Shared().WordAt(2, "x,y\xA0z", set), "y");
    EXPECT_EQ(TStringManager::Shared().WordAt(3, "x,y\xA0z", set), "z");
    EXPECT_EQ(TStringManager::Shared().WordAt(1, "x;y", set), "x;y");
}

struct BlankCase
{
    const char *name;
    // A std::string, not a char pointer, so that a text can contain a zero byte; the row that has
    // one states its length of 5.
    std::string text;
    bool blank;
};

void PrintTo(const BlankCase &c, std::ostream *os)
{
    *os << c.name;
}

class IsBlankTest : public testing::TestWithParam<BlankCase>
{ };

TEST_P(IsBlankTest, Classifies)
{
    EXPECT_EQ(TStringManager::Shared().IsBlank(GetParam().text), GetParam().blank);
}

// The limit lies between code 32, a space, and code 33. The rows with 0xA0 and 0xE1 would turn
// blank if bytes were compared as signed characters, being negative then.
INSTANTIATE_TEST_SUITE_P(
    Table, IsBlankTest,
    testing::Values(BlankCase{"Empty", "", true}, BlankCase{"Spaces", "   ", true},
                    BlankCase{"TabsAndSpaces", "\t \t ", true},
                    BlankCase{"ControlCharacters", std::string("\x01\x1F\r\n\0", 5), true},
                    BlankCase{"Dash", "-", false}, BlankCase{"GreekLetterAmongSpaces", "  \xE1  ", false},
                    BlankCase{"NoBreakSpace", "\xA0", false}, BlankCase{"Code33", "!", false}),
    [](const testing::TestParamInfo<BlankCase> &info) { return std::string(info.param.name); });

TEST(SharedInstance, IsOneObject)
{
    // Compares addresses, so two equal but separate objects would fail.
    EXPECT_EQ(&TStringManager::Shared(), &TStringManager::Shared());
}

} // namespace
