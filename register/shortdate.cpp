// SPDX-License-Identifier: GPL-3.0-or-later
#include "shortdate.h"

#include "strman/cp1253.h"

// Turns dates into text and text back into dates, following a locale and a short-date pattern. A
// pattern made only of day, month, four-digit year and plain ASCII separators is broken into
// pieces once, at construction, and those pieces then read and write dates directly. Whatever that
// quick path declines goes to QLocale with the same pattern, so a refusal there is not yet an
// error. Reading tries further patterns after the format's own, while writing uses only the one
// given.
ShortDateFormat::ShortDateFormat(const QLocale &locale, const QString &pattern)
    : m_locale(locale)
    , m_pattern(pattern)
    , m_localePattern(widenedPattern(locale.dateFormat(QLocale::ShortFormat)))
    , m_numeric(NumericPattern::of(locale, pattern))
{
}

// Gives the pieces of a pattern simple enough to handle without QLocale, or nothing, which leaves
// all the work to QLocale. "d/M/yyyy" becomes Day, '/', Month, '/', Year4; "d MMM yyyy" is
// declined at its space, and "d/M/yy" at its two-digit year.
std::optional<ShortDateFormat::NumericPattern> ShortDateFormat::NumericPattern::of(const QLocale &locale,
                                                                                   const QString &pattern)
{
    // read and write know only the digits '0' to '9', so a locale with digits of its own must go
    // through QLocale.
    if (locale.zeroDigit() != u"0")
        return std::nullopt;
    NumericPattern numeric;
    bool day = false, month = false, year = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const char16_t c = pattern.at(i).unicode();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c)
            ++run;
        const bool afterNumber = !numeric.pieces.empty() && numeric.pieces.back().part != Part::Literal;
        if (c == u'd' || c == u'M' || c == u'y') {
            // Two numbers side by side would need the parser's look-ahead.
            if (afterNumber)
                return std::nullopt;
            // A reference, so that setting seen marks the right one of the three flags; a field
            // named twice could give two conflicting values.
            bool &seen = c == u'd' ? day : c == u'M' ? month : year;
            if (seen)
                return std::nullopt;
            seen = true;
            if (c == u'y' && run == 4)
                numeric.pieces.push_back({Part::Year4});
            else if (c != u'y' && run <= 2)
                numeric.pieces.push_back({c == u'd' ? (run == 1 ? Part::Day : Part::Day2)
                                                    : (run == 1 ? Part::Month : Part::Month2)});
            else
                return std::nullopt;
            i += run;
            continue;
        }
        // Letters are fields or words of the locale, a quote starts a text,
        // a digit next to a number would run into it, and spaces the parser
        // reads its own way.
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'\'' || (c >= u'0' && c <= u'9') ||
            c > 0x7E || c <= 0x20)
            return std::nullopt;
        numeric.pieces.push_back({Part::Literal, c});
        ++i;
    }
    // With all three present, read never builds a date from a value still at its initial 0.
    if (!day || !month || !year)
        return std::nullopt;
    return numeric;
}

// Strict match of the whole text against the pieces. With "d/M/yyyy", "7/3/1955" gives 7, 3 and
// 1955 and ends exactly at the text's end.
std::optional<QDate> ShortDateFormat::NumericPattern::read(QStringView text) const
{
    qsizetype at = 0;
    int day = 0, month = 0, year = 0;
    // Takes digits greedily up to most and fails below least. From "123/4/1955" a Day takes 12,
    // and the '/' expected next then meets the 3 and fails.
    const auto digits = [&](qsizetype least, qsizetype most, int &value) {
        qsizetype n = 0;
        value = 0;
        while (n < most && at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
            value = value * 10 + (text[at].unicode() - u'0');
            ++at;
            ++n;
        }
        return n >= least;
    };
    for (const Piece &piece : pieces) {
        bool ok = true;
        switch (piece.part) {
        case Part::Day:
            ok = digits(1, 2, day);
            break;
        case Part::Day2:
            ok = digits(2, 2, day);
            break;
        case Part::Month:
            ok = digits(1, 2, month);
            break;
        case Part::Month2:
            ok = digits(2, 2, month);
            break;
        case Part::Year4:
            ok = digits(4, 4, year);
            break;
        case Part::Literal:
            ok = at < text.size() && text[at] == piece.literal;
            ++at;
            break;
        }
        if (!ok)
            return std::nullopt;
    }
    // A digit more after a number, or anything after the date: the parser's to judge.
    if (at != text.size() || year < kMinDate.year() || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

// Appends to out, never clears it. The date is checked before anything is appended, so after false
// the caller's text is unchanged and can be filled another way.
bool ShortDateFormat::NumericPattern::write(QDate date, std::string &out) const
{
    if (!date.isValid() || date < kMinDate || date > kMaxDate)
        return false;
    const auto number = [&](int value, int width) {
        // Room for four digits, so kMaxDate must not go past the year 9999.
        char digits[4];
        int n = 0;
        // Digits come out lowest first and are appended in reverse after the padding: 7 at width 2
        // gives "0", then "7". The do loop makes even a 0 yield one digit.
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0);
        for (int k = n; k < width; ++k)
            out += '0';
        while (n > 0)
            out += digits[--n];
    };
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    for (const Piece &piece : pieces) {
        switch (piece.part) {
        case Part::Day:
        case Part::Day2:
            number(day, piece.part == Part::Day2 ? 2 : 1);
            break;
        case Part::Month:
        case Part::Month2:
            number(month, piece.part == Part::Month2 ? 2 : 1);
            break;
        case Part::Year4:
            number(year, 4);
            break;
        case Part::Literal:
            // The cast loses nothing, since only characters from 0x21 to 0x7E are accepted as
            // literals.
            out += char(piece.literal);
            break;
        }
    }
    return true;
}

// Makes every unquoted year in a pattern at least four digits, so that the century is not lost:
// "d/M/yy" becomes "d/M/yyyy". Text between quotes is copied as it is, a 'y' in it included.
QString ShortDateFormat::widenedPattern(const QString &pattern)
{
    QString result;
    result.reserve(pattern.size() + 2);
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            result += c;
            ++i;
            continue;
        }
        if (!quoted && c == u'y') {
            qsizetype run = 0;
            while (i + run < pattern.size() && pattern.at(i + run) == u'y')
                ++run;
            result += run < 4 ? QStringLiteral("yyyy") : pattern.mid(i, run);
            i += run;
            continue;
        }
        result += c;
        ++i;
    }
    // An empty pattern, or one with no year, ends here too.
    if (result.contains(u';') || !result.contains(QStringLiteral("yyyy")))
        return QStringLiteral("dd/MM/yyyy");
    return result;
}

namespace {

// What a register of Greek settings holds, and the form of the standards;
// dates in either are read under any settings.
const QString kGreekPattern = QStringLiteral("d/M/yyyy");
const QString kIsoPattern = QStringLiteral("yyyy-MM-dd");

} // namespace

// For the C locale the pattern used for writing differs from m_localePattern, which the
// constructor still takes from the locale; parseText tries both.
ShortDateFormat ShortDateFormat::fromLocale(const QLocale &locale)
{
    // The C and POSIX locales name months in English ("7 Mar 1955"): a Greek
    // register is written as Greek settings write it.
    if (locale.language() == QLocale::C)
        return ShortDateFormat(locale, kGreekPattern);
    return ShortDateFormat(locale, widenedPattern(locale.dateFormat(QLocale::ShortFormat)));
}

ShortDateFormat ShortDateFormat::system()
{
    return fromLocale(QLocale::system());
}

QString ShortDateFormat::toText(QDate date) const
{
    if (m_numeric) {
        std::string text;
        if (m_numeric->write(date, text))
            return QString::fromLatin1(text.data(), qsizetype(text.size()));
    }
    return m_locale.toString(date, m_pattern);
}

std::string ShortDateFormat::write(QDate date) const
{
    std::string text;
    if (!m_numeric || !m_numeric->write(date, text))
        text = Cp1253::encode(m_locale.toString(date, m_pattern));
    return text;
}

// On false nothing was appended, whether the pattern is not numeric or the date is out of range;
// write covers both cases through QLocale.
bool ShortDateFormat::writeInto(QDate date, std::string &out) const
{
    return m_numeric && m_numeric->write(date, out);
}

std::optional<QDate> ShortDateFormat::parse(std::string_view text) const
{
    // The limit is the size of the buffer below; a longer text is not refused but goes to
    // parseText.
    if (m_numeric && text.size() <= 16) {
        // The pattern's characters are ASCII, which the code page keeps as they are.
        char16_t wide[16];
        // U+FFFD equals no digit and no literal, so a byte outside ASCII fails the quick read and
        // the text is decoded properly afterwards.
        for (std::size_t i = 0; i < text.size(); ++i)
            wide[i] = static_cast<unsigned char>(text[i]) < 0x80 ? char16_t(text[i]) : u'\uFFFD';
        if (const auto date = m_numeric->read(QStringView(wide, qsizetype(text.size()))))
            return date;
    }
    return parseText(Cp1253::decode(text));
}

std::optional<QDate> ShortDateFormat::parseText(const QString &decoded) const
{
    const auto inRange = [](QDate date) { return date.isValid() && date >= kMinDate && date <= kMaxDate; };
    // The settings' own format first, so that a date they wrote reads as they
    // meant it; under C also its own short format, which an earlier version
    // wrote there with English month names.
    if (m_numeric) {
        if (const auto date = m_numeric->read(decoded))
            return date;
    }
    // The order decides ambiguous dates: under "M/d/yyyy", "3/7/1955" is 7 March, though the Greek
    // pattern would make it 3 July.
    for (const QString &pattern : {m_pattern, m_localePattern}) {
        if (const QDate date = m_locale.toDate(decoded, pattern); inRange(date))
            return date;
    }
    // Reached only when the settings' patterns fail: under "M/d/yyyy", "13/7/1955" has no month 13
    // and is read here as 13 July. The C locale keeps this independent of the user's settings.
    for (const QString &pattern : {kGreekPattern, kIsoPattern}) {
        if (const QDate date = QLocale::c().toDate(decoded, pattern); inRange(date))
            return date;
    }
    return std::nullopt;
}

QString ShortDateFormat::notADateMessage(const QString &text)
{
    return QStringLiteral("'%1' is not a valid date").arg(text);
}
