// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one boundary between Qt's Unicode text and our 8-bit Windows-1253
// strings. Widgets use canHold() to refuse what the code page cannot keep,
// so that encode() never has to substitute a character.

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace Cp1253 {

QString decode(std::string_view bytes);
std::string encode(QStringView text);

// True when every character of the text has a place in Windows-1253 and
// comes back unchanged after encode() and decode().
bool canHold(QStringView text);

} // namespace Cp1253
