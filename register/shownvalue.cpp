// SPDX-License-Identifier: GPL-3.0-or-later
#include "shownvalue.h"

namespace Register {

std::string ShownValue(std::string_view value)
{
    if (value.size() <= kShownValueLength)
        return std::string(value);
    // One byte is kept free for the mark: a value of 81 bytes gives its first 79 and the mark, 80
    // in all.
    std::string shown(value.substr(0, kShownValueLength - 1));
    shown += '\x85'; // "…" in Windows-1253
    return shown;
}

QString ShownText(const QString &value)
{
    // QString's size is signed and the limit unsigned, so the limit is cast.
    if (value.size() <= qsizetype(kShownValueLength))
        return value;
    return value.left(qsizetype(kShownValueLength) - 1) + u'\u2026';
}

} // namespace Register
