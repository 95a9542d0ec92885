// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dates as the register stores them: the user's regional short date format,
// with the year always written in full so that a stored birth date can never
// read back as another century; under the C or POSIX locale "d/M/yyyy", as
// Greek settings write it. A stored date is read in the settings' format,
// else as "d/M/yyyy", else as "yyyy-MM-dd", so that a register survives a
// change of settings.

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ShortDateFormat
{
public:
    // The dates the pickers offer and the register accepts.
    static inline const QDate kMinDate{1000, 1, 1};
    static inline const QDate kMaxDate{9999, 12, 31};

    ShortDateFormat(const QLocale &locale, const QString &pattern);

    // The locale's short format with a one- or two-letter year widened to "yyyy";
    // a format holding ";" (which would split a register field) falls back to
    // "dd/MM/yyyy"; the C locale writes "d/M/yyyy".
    static ShortDateFormat fromLocale(const QLocale &locale);
    static ShortDateFormat system();
    static QString widenedPattern(const QString &pattern);

    const QString &pattern() const { return m_pattern; }
    const QLocale &locale() const { return m_locale; }

    QString toText(QDate date) const;
    std::string write(QDate date) const; // Windows-1253 bytes
    // write's bytes appended to out without a string of their own, when the
    // pattern is one of numbers only; false, and out as it was, otherwise.
    bool writeInto(QDate date, std::string &out) const;

    // Empty for a text that is a date of the accepted range in none of the
    // three formats: a stored field (Windows-1253 bytes), or a text.
    std::optional<QDate> parse(std::string_view text) const;
    std::optional<QDate> parseText(const QString &text) const;
    // "'%s' is not a valid date".
    static QString notADateMessage(const QString &text);

private:
    // A pattern of numbers only (d, dd, M, MM, yyyy, each followed by a
    // character that is no letter, quote or digit), under a locale of ASCII
    // digits, read and written without the locale's parser: made once, it
    // gives exactly what QLocale gives for the dates it takes, and leaves
    // everything else (an invalid or out-of-range date, a space too many)
    // to QLocale.
    struct NumericPattern
    {
        enum class Part : unsigned char { Day, Day2, Month, Month2, Year4, Literal };
        struct Piece
        {
            Part part;
            char16_t literal = 0;
        };
        std::vector<Piece> pieces;

        static std::optional<NumericPattern> of(const QLocale &locale, const QString &pattern);
        std::optional<QDate> read(QStringView text) const;
        bool write(QDate date, std::string &out) const;
    };

    QLocale m_locale;
    QString m_pattern;
    QString m_localePattern; // the locale's own short format, widened
    std::optional<NumericPattern> m_numeric;
};
