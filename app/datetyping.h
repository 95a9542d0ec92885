// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A date typed into a date field in one go, as clerks type it: "15/03/1978",
// "15.3.1978", "15 3 1978", "15031978". The keys typed since the clerk
// clicked a part of the field (or entered it) fill the field's parts in the
// order the field shows them, starting with the part clicked; keys that hold
// more than the parts from there to the last are the whole date, read from
// the first part. No window is needed to read them.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class DateTyping
{
public:
    enum class Part { Day, Month, Year };

    // order: the parts as the field shows them; from: the index in order of
    // the part the typing starts in; before: the date the field held, which
    // keeps the parts not typed; [first, last]: the dates the field offers.
    DateTyping(std::vector<Part> order, int from, QDate before, QDate first, QDate last);

    static bool isDigit(QChar key);
    // "/", ".", "-", ",", a space, and any other mark between the parts as
    // the field shows them.
    static bool isSeparator(QChar key, const QString &shown = QString());

    // A digit, or any other key as a separator. A digit ends its part once
    // no further digit could belong to it (two digits, a day of 4 to 9, a
    // month of 2 to 9), and one that cannot extend its part begins the next
    // ("35" as a day is the 3rd, then May); a separator ends a part holding
    // digits and is passed over after a part that ended by itself. False, and
    // the key not taken, when the keys would hold more than a date.
    bool type(QChar key);
    void erase(); // the last key taken
    bool isEmpty() const { return m_keys.isEmpty(); }

    // The index in order of the part the next digit goes into; the last part
    // once every part is typed.
    int nextPart() const;
    // Every part typed, the last one in full: no digit more is taken.
    bool isComplete() const;
    // The date the keys give, with the parts not typed taken from before;
    // none when they give no date of the range: a day the month does not
    // have (31/02 is not moved to March, nor to the 28th), a day or month 0,
    // or a year not typed in full. A two-digit year is refused rather than
    // guessed: a birth date of "05" may be 1905 or 2005, and a wrong century
    // on a solemn declaration goes unseen, while the four digits cost the
    // clerk two keys. (The Greek short date writes the year in full, and the
    // register stores it so, so that no stored date reads as another century.)
    std::optional<QDate> date() const;
    QDate before() const { return m_before; }

private:
    struct Reading
    {
        std::vector<QString> digits; // typed into each part, in order
        int next = 0;                // the part the next digit goes into; order.size() past the last
        bool overflow = false;       // more keys than the parts from the start could take
    };
    Reading read(int from) const;
    Reading reading() const;

    std::vector<Part> m_order;
    int m_from;
    QDate m_before;
    QDate m_first;
    QDate m_last;
    QString m_keys;
};
