// SPDX-License-Identifier: GPL-3.0-or-later
#include "shownvalue.h"

namespace Register {

std::string ShownValue(std::string_view value)
{
    if (value.size() <= kShownValueLength)
        return std::string(value);
    std::string shown(value.substr(0, kShownValueLength - 1));
    shown += '\x85'; // "…" in Windows-1253
    return shown;
}

} // namespace Register
