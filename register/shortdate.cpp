// SPDX-License-Identifier: GPL-3.0-or-later
#include "shortdate.h"

#include "strman/cp1253.h"

ShortDateFormat::ShortDateFormat(const QLocale &locale, const QString &pattern)
    : m_locale(locale)
    , m_pattern(pattern)
{
}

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
    return m_locale.toString(date, m_pattern);
}

std::string ShortDateFormat::write(QDate date) const
{
    return Cp1253::encode(toText(date));
}

std::optional<QDate> ShortDateFormat::parse(std::string_view text) const
{
    return parseText(Cp1253::decode(text));
}

std::optional<QDate> ShortDateFormat::parseText(const QString &decoded) const
{
    const auto inRange = [](QDate date) { return date.isValid() && date >= kMinDate && date <= kMaxDate; };
    // The settings' own format first, so that a date they wrote reads as they
    // meant it; under C also its own short format, which an earlier version
    // wrote there with English month names.
    for (const QString &pattern : {m_pattern, widenedPattern(m_locale.dateFormat(QLocale::ShortFormat))}) {
        if (const QDate date = m_locale.toDate(decoded, pattern); inRange(date))
            return date;
    }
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
