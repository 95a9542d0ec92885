// SPDX-License-Identifier: GPL-3.0-or-later
#include "datetyping.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int width(DateTyping::Part part)
{
    return part == DateTyping::Part::Year ? 4 : 2;
}

constexpr int most(DateTyping::Part part)
{
    return part == DateTyping::Part::Day ? 31 : part == DateTyping::Part::Month ? 12 : 9999;
}

bool canTake(DateTyping::Part part, const QString &digits)
{
    return digits.size() <= width(part) && digits.toInt() <= most(part);
}

// No digit more could belong to the part: "15", "03", "4" as a day, "2" as a month.
bool isFull(DateTyping::Part part, const QString &digits)
{
    // For a month, "2" gives 20 > 12 and is full, while "1" gives 10 and waits. A "0" also waits
    // for its second digit. A year fills by width alone, since 999 * 10 is still below 9999.
    return digits.size() >= width(part) || digits.toInt() * 10 > most(part);
}

} // namespace

DateTyping::DateTyping(std::vector<Part> order, int from, QDate before, QDate first, QDate last)
    : m_order(std::move(order))
    , m_from(std::clamp(from, 0, std::max(int(m_order.size()) - 1, 0)))
    , m_before(before)
    , m_first(first)
    , m_last(last)
{
}

bool DateTyping::isDigit(QChar key)
{
    return key >= u'0' && key <= u'9';
}

bool DateTyping::isSeparator(QChar key, const QString &shown)
{
    static const QString kMarks = QStringLiteral("/.-, ");
    if (kMarks.contains(key))
        return true;
    // Letters and digits in the shown text, such as a month's name, do not count as separators.
    return !key.isLetterOrNumber() && key.isPrint() && shown.contains(key);
}

// Replays every key from the start and stores nothing, so type() and erase() need only change
// m_keys.
DateTyping::Reading DateTyping::read(int from) const
{
    const int parts = int(m_order.size());
    Reading r;
    r.digits.resize(m_order.size());
    r.next = from;
    for (const QChar key : m_keys) {
        if (!isDigit(key)) {
            // After "15" the day has already ended, so the "/" finds an empty month and moves
            // nothing.
            if (r.next < parts && !r.digits[r.next].isEmpty())
                ++r.next;
            continue;
        }
        if (r.next < parts && !r.digits[r.next].isEmpty() &&
            !canTake(m_order[r.next], r.digits[r.next] + key))
            ++r.next; // "35" is no day: the 3 was the day, the 5 begins the month
        if (r.next >= parts) {
            r.overflow = true;
            return r;
        }
        r.digits[r.next] += key;
        if (isFull(m_order[r.next], r.digits[r.next]))
            ++r.next;
    }
    return r;
}

DateTyping::Reading DateTyping::reading() const
{
    Reading r = read(m_from);
    // With day, month, year and a start at the month, "15031978" reads as month 1, year 5031, and
    // the 9 overflows; read again from the day it is 15, 03, 1978.
    if (r.overflow && m_from > 0)
        r = read(0);
    return r;
}

bool DateTyping::type(QChar key)
{
    // The key goes in first because reading() sees only m_keys; a refused key is taken off again,
    // so the kept keys do not overflow.
    m_keys += key;
    if (reading().overflow) {
        m_keys.chop(1);
        return false;
    }
    return true;
}

void DateTyping::erase()
{
    m_keys.chop(1);
}

int DateTyping::nextPart() const
{
    return std::min(reading().next, int(m_order.size()) - 1);
}

bool DateTyping::isComplete() const
{
    const Reading r = reading();
    // A separator can push next past a short year, as in "78/", so the last part's own length is
    // checked too.
    return !m_order.empty() && r.next >= int(m_order.size()) && isFull(m_order.back(), r.digits.back());
}

std::optional<QDate> DateTyping::date() const
{
    const Reading r = reading();
    int day = m_before.day();
    int month = m_before.month();
    int year = m_before.year();
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        const QString &digits = r.digits[i];
        if (digits.isEmpty())
            continue;
        switch (m_order[i]) {
        case Part::Day:
            day = digits.toInt();
            break;
        case Part::Month:
            month = digits.toInt();
            break;
        case Part::Year:
            if (digits.size() < width(Part::Year))
                return std::nullopt;
            year = digits.toInt();
            break;
        }
    }
    // Checked only after the loop, because whether a day exists depends on the final month and
    // year. A day or month of "00" passes canTake() and is refused here.
    if (!QDate::isValid(year, month, day))
        return std::nullopt;
    const QDate date(year, month, day);
    if (date < m_first || date > m_last)
        return std::nullopt;
    return date;
}
