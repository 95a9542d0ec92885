// SPDX-License-Identifier: GPL-3.0-or-later
#include "register/shortdate.h"

#include <gtest/gtest.h>

namespace {

// Checks how ShortDateFormat takes a pattern from a locale, writes and reads dates with it, and
// turns to other formats when a text does not fit. The first two suites are tables run through
// TEST_P, where a row becomes one test named after its name field. The parse tests that follow
// start from one fixed Greek format, go on to formats taken from several locales, and end with the
// text shown for a failed date.
struct LocaleCase
{
    const char *name;
    QLocale::Language language;
    QLocale::Territory territory;
    const char16_t *pattern; // what the register writes under that locale
    const char *written;     // 1955-03-07 written with it
};

// gtest finds this by argument lookup, so it must stay in the namespace of LocaleCase; without it
// a failure would print the row as raw bytes.
void PrintTo(const LocaleCase &c, std::ostream *os)
{
    *os << c.name;
}

class LocaleFormatTest : public testing::TestWithParam<LocaleCase>
{ };

TEST_P(LocaleFormatTest, YearIsWidenedAndRoundTrips)
{
    const LocaleCase &c = GetParam();
    const auto format = ShortDateFormat::fromLocale(QLocale(c.language, c.territory));
    EXPECT_EQ(format.pattern(), QString::fromUtf16(c.pattern));
    // A semicolon separates the fields of a stored line, so a pattern holding one would split the
    // date over two fields.
    EXPECT_FALSE(format.pattern().contains(u';'));

    // Day 7 and month 3 could trade places and still be a valid date, so the round trip alone
    // would miss a swap in both directions; the written text pins the order.
    const QDate birth(1955, 3, 7);
    EXPECT_EQ(format.write(birth), c.written);
    EXPECT_EQ(format.parse(format.write(birth)), birth);
}

// The names become parts of gtest test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleFormatTest,
    testing::Values(LocaleCase{"el_GR", QLocale::Greek, QLocale::Greece, u"d/M/yyyy", "7/3/1955"},
                    LocaleCase{"en_US", QLocale::English, QLocale::UnitedStates, u"M/d/yyyy", "3/7/1955"},
                    LocaleCase{"de_DE", QLocale::German, QLocale::Germany, u"dd.MM.yyyy", "07.03.1955"},
                    // No English month names in a Greek register.
                    LocaleCase{"C", QLocale::C, QLocale::AnyTerritory, u"d/M/yyyy", "7/3/1955"}),
    [](const testing::TestParamInfo<LocaleCase> &info) { return std::string(info.param.name); });

struct PatternCase
{
    const char *name;
    const char16_t *in;
    const char16_t *out;
};

void PrintTo(const PatternCase &c, std::ostream *os)
{
    *os << c.name;
}

class WidenTest : public testing::TestWithParam<PatternCase>
{ };

TEST_P(WidenTest, Widens)
{
    // Only a year outside quotes is widened: in d/M/yy 'y' the yy becomes yyyy and the quoted y
    // stays.
    EXPECT_EQ(ShortDateFormat::widenedPattern(QString::fromUtf16(GetParam().in)),
              QString::fromUtf16(GetParam().out));
}

INSTANTIATE_TEST_SUITE_P(Patterns, WidenTest,
                         testing::Values(PatternCase{"TwoDigitYear", u"d/M/yy", u"d/M/yyyy"},
                                         PatternCase{"FourDigitYearKept", u"dd.MM.yyyy", u"dd.MM.yyyy"},
                                         PatternCase{"YearFirst", u"yy-MM-dd", u"yyyy-MM-dd"},
                                         PatternCase{"QuotedYKept", u"d/M/yy 'y'", u"d/M/yyyy 'y'"},
                                         PatternCase{"SemicolonFallsBack", u"d;M;yy", u"dd/MM/yyyy"},
                                         PatternCase{"NoYearFallsBack", u"d/M", u"dd/MM/yyyy"}),
                         [](const testing::TestParamInfo<PatternCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(ShortDateParse, RefusesWhatIsNotADateOfTheRange)
{
    const ShortDateFormat format(QLocale(QLocale::Greek, QLocale::Greece), QStringLiteral("d/M/yyyy"));
    EXPECT_EQ(format.parse("24/6/2005"), QDate(2005, 6, 24));
    EXPECT_EQ(format.parse("31/12/9999"), QDate(9999, 12, 31));
    EXPECT_EQ(format.parse("1/1/1000"), QDate(1000, 1, 1));
    // 31/2/2005 has the right shape but no such day exists, and year 999 lies just below the
    // lowest year accepted above.
    for (const char *bad : {"", "-", "31/2/2005", "24/6/05x", "abc", "31/12/999"})
        EXPECT_FALSE(format.parse(bad).has_value()) << bad;
}

// A register written under one setting, read under another.
struct CrossCase
{
    const char *name;
    QLocale locale;
    const char *stored;
    QDate expected; // invalid: no date
};

TEST(ShortDateParse, ReadsWhatOtherSettingsWrote)
{
    const QLocale c = QLocale::c();
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const CrossCase cases[] = {
        {"Greek settings' date under C", c, "20/7/1959", QDate(1959, 7, 20)},
        {"Greek settings' date under German", de, "20/7/1959", QDate(1959, 7, 20)},
        {"ISO date under C", c, "1959-07-20", QDate(1959, 7, 20)},
        {"German settings' date under Greek", QLocale(QLocale::Greek, QLocale::Greece), "20.07.1959",
         QDate()},
        // The settings' own reading wins where both would read it.
        {"an ambiguous date under US settings", us, "7/3/1955", QDate(1955, 7, 3)},
        {"not a date of the US, read as Greek", us, "20/7/1959", QDate(1959, 7, 20)},
        {"what C once wrote with a month name", c, "20 Jul 1959", QDate(1959, 7, 20)},
        {"no date in any format", c, "20-7-1959x", QDate()},
    };
    for (const CrossCase &k : cases) {
        SCOPED_TRACE(k.name);
        // The locale's own pattern is tried first. Under US settings 7/3/1955 is therefore 3 July,
        // while 20/7/1959 has no month 20 and falls through to day first, giving 20 July.
        const ShortDateFormat format = ShortDateFormat::fromLocale(k.locale);
        const std::optional<QDate> parsed = format.parse(k.stored);
        // An invalid expected date demands an empty optional; an optional holding an invalid QDate
        // would fail here.
        if (k.expected.isValid())
            EXPECT_EQ(parsed, k.expected);
        else
            EXPECT_FALSE(parsed.has_value());
    }
}

TEST(ShortDateParse, FailureText)
{
    EXPECT_EQ(ShortDateFormat::notADateMessage(u"12/x"_qs), u"'12/x' is not a valid date"_qs);
}

} // namespace
