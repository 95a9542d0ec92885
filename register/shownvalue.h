// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A value of the register quoted in a message: a damaged line can hold a
// field of megabytes, which no message box can show, or lay out in time.

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

namespace Register {

constexpr std::size_t kShownValueLength = 80;

// The value itself when it has at most kShownValueLength characters;
// otherwise its beginning and "…", kShownValueLength characters in all.
// Windows-1253 bytes, one a character.
std::string ShownValue(std::string_view value);
// The same for a text.
QString ShownText(const QString &value);

} // namespace Register
