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

ShortDateFormat ShortDateFormat::fromLocale(const QLocale &locale)
{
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
    const QDate date = m_locale.toDate(Cp1253::decode(text), m_pattern);
    if (!date.isValid() || date < kMinDate || date > kMaxDate)
        return std::nullopt;
    return date;
}

std::string ShortDateFormat::notADateMessage(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid date";
}
