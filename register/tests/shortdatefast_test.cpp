// SPDX-License-Identifier: GPL-3.0-or-later
// The dates of the register read and written without the locale's parser
// for patterns of numbers: every result must be the one QLocale gives, for
// the formats of several settings and for texts that are dates, almost
// dates, or none.
#include "register/shortdate.h"
#include "strman/cp1253.h"

#include <gtest/gtest.h>

namespace {

// How dates were read before the numbers were read by hand: QLocale alone.
std::optional<QDate> parsedByTheLocale(const QLocale &locale, const QString &pattern, const QString &text)
{
    // A date outside the limits counts as unread, so the search moves on to the next pattern
    // instead of stopping with it.
    const auto inRange = [](QDate date) {
        return date.isValid() && date >= ShortDateFormat::kMinDate && date <= ShortDateFormat::kMaxDate;
    };
    // The order decides ambiguous texts: with M/d/yyyy, 3/7/1955 is 7 March before any day-first
    // pattern is tried. The locale's own short format comes second because the given pattern may
    // differ from it.
    for (const QString &p :
         {pattern, ShortDateFormat::widenedPattern(locale.dateFormat(QLocale::ShortFormat))}) {
        if (const QDate date = locale.toDate(text, p); inRange(date))
            return date;
    }
    // These last two patterns are read with the C locale, so their result does not depend on the
    // locale under test.
    for (const QString &p : {QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        if (const QDate date = QLocale::c().toDate(text, p); inRange(date))
            return date;
    }
    return std::nullopt;
}

// The pattern goes straight to the constructor, not through fromLocale, so a row can pair a locale
// with a pattern that is not its own.
struct FormatCase
{
    QLocale locale;
    const char16_t *pattern;
};

// The last four rows leave the plain case of three ASCII numbers with a single separator between
// them, and must still agree with QLocale.
const FormatCase kFormats[] = {
    {QLocale(QLocale::Greek, QLocale::Greece), u"d/M/yyyy"},
    {QLocale::c(), u"d/M/yyyy"},
    {QLocale(QLocale::English, QLocale::UnitedStates), u"M/d/yyyy"},
    {QLocale(QLocale::German, QLocale::Germany), u"dd.MM.yyyy"},
    {QLocale(QLocale::English, QLocale::UnitedKingdom), u"dd/MM/yyyy"},
    {QLocale(QLocale::Swedish, QLocale::Sweden), u"yyyy-MM-dd"},
    {QLocale(QLocale::Dutch, QLocale::Netherlands), u"d-M-yyyy"},
    {QLocale(QLocale::Hungarian, QLocale::Hungary), u"yyyy. MM. dd."}, // a space: the locale reads it
    {QLocale(QLocale::Greek, QLocale::Greece), u"ddMMyyyy"},           // numbers side by side
    {QLocale(QLocale::Greek, QLocale::Greece), u"d MMM yyyy"},         // a month's name
    {QLocale(QLocale::Arabic, QLocale::Egypt), u"d/M/yyyy"},           // digits of its own
};

std::vector<QString> texts()
{
    std::vector<QString> result = {
        u""_qs,           u"-"_qs,          u"7/3/1955"_qs,   u"07/03/1955"_qs,     u"7/03/1955"_qs,
        u"3/7/1955"_qs,   u"31/12/9999"_qs, u"1/1/1000"_qs,   u"31/12/999"_qs,      u"1/1/0999"_qs,
        u"29/2/2000"_qs,  u"29/2/1900"_qs,  u"31/4/2001"_qs,  u"0/1/2001"_qs,       u"1/0/2001"_qs,
        u"1/13/2001"_qs,  u"13/1/2001"_qs,  u"123/1/2001"_qs, u"1/1/20011"_qs,      u"1/1/201"_qs,
        u" 7/3/1955"_qs,  u"7/3/1955 "_qs,  u"7 /3/1955"_qs,  u"7/3/1955x"_qs,      u"7//3/1955"_qs,
        u"+7/3/1955"_qs,  u"7/-3/1955"_qs,  u"07.03.1955"_qs, u"7.3.1955"_qs,       u"1955-03-07"_qs,
        u"1955-3-7"_qs,   u"7-3-1955"_qs,   u"07-03-1955"_qs, u"1955. 03. 07."_qs,  u"07031955"_qs,
        u"7 Μαρ 1955"_qs, u"7 Mar 1955"_qs, u"٧/٣/١٩٥٥"_qs,   u"７/３/１９５５"_qs, u"7/3/1955\u0000"_qs,
        u"24/6/2005"_qs,  u"12/12/2012"_qs, u"1/1/1"_qs,
    };
    // Days are not matched to months, so impossible dates such as 30/2/2000 and 31/9/1955 are in
    // the list on purpose and both readers must refuse them.
    for (int year : {1000, 1899, 1900, 1955, 2000, 2024, 2100, 9999})
        for (int month : {1, 2, 9, 10, 12})
            for (int day : {1, 9, 10, 28, 29, 30, 31}) {
                result.push_back(QStringLiteral("%1/%2/%3").arg(day).arg(month).arg(year));
                result.push_back(QStringLiteral("%1/%2/%3")
                                     .arg(day, 2, 10, QLatin1Char('0'))
                                     .arg(month, 2, 10, QLatin1Char('0'))
                                     .arg(year));
                result.push_back(QStringLiteral("%1.%2.%3")
                                     .arg(day, 2, 10, QLatin1Char('0'))
                                     .arg(month, 2, 10, QLatin1Char('0'))
                                     .arg(year));
                // QString::arg fills the lowest-numbered marker first, so the arguments keep the
                // order day, month, year while the text comes out year first: 9 February 1955
                // gives 1955-02-09.
                result.push_back(QStringLiteral("%3-%2-%1")
                                     .arg(day, 2, 10, QLatin1Char('0'))
                                     .arg(month, 2, 10, QLatin1Char('0'))
                                     .arg(year));
            }
    return result;
}

TEST(ShortDateNumbers, ReadsEveryTextAsTheLocaleReadsIt)
{
    const std::vector<QString> all = texts();
    for (const FormatCase &f : kFormats) {
        const QString pattern = QString::fromUtf16(f.pattern);
        const ShortDateFormat format(f.locale, pattern);
        for (const QString &text : all) {
            // One test covers all pairs of format and text, so the trace is what tells which pair
            // failed.
            SCOPED_TRACE(QStringLiteral("%1 %2 «%3»").arg(f.locale.name(), pattern, text).toStdString());
            const std::optional<QDate> expected = parsedByTheLocale(f.locale, pattern, text);
            EXPECT_EQ(format.parseText(text), expected);
            // Text that Windows-1253 lacks, such as the Arabic-Indic digits, can only be checked
            // through parseText; the rest must give the same date when read from its bytes.
            if (Cp1253::canHold(text)) {
                EXPECT_EQ(format.parse(Cp1253::encode(text)), expected);
            }
        }
    }
}

TEST(ShortDateNumbers, WritesEveryDateAsTheLocaleWritesIt)
{
    // The writer is also held to QLocale outside the range the reader accepts: a null date and the
    // last day of year 999 are included.
    std::vector<QDate> dates = {ShortDateFormat::kMinDate, ShortDateFormat::kMaxDate, QDate(),
                                QDate(999, 12, 31), QDate(2000, 2, 29)};
    // Each day from 25 December 1899 to 9 January 1903 is written, which crosses every month's end
    // and a February of 1900 without a 29th; the leap day comes from the list above.
    for (QDate d(1899, 12, 25); d < QDate(1903, 1, 10); d = d.addDays(1))
        dates.push_back(d);
    for (const FormatCase &f : kFormats) {
        const QString pattern = QString::fromUtf16(f.pattern);
        const ShortDateFormat format(f.locale, pattern);
        for (const QDate date : dates) {
            SCOPED_TRACE(
                (f.locale.name() + u' ' + pattern + u' ' + date.toString(Qt::ISODate)).toStdString());
            const QString expected = f.locale.toString(date, pattern);
            EXPECT_EQ(format.toText(date), expected);
            // There is no canHold check here: where the locale's text has characters the code page
            // lacks, write must still end in the same bytes as encoding that text.
            EXPECT_EQ(format.write(date), Cp1253::encode(expected));
        }
    }
}

} // namespace
