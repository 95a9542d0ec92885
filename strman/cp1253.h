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

// What of the text Windows-1253 can hold, as typing or pasting keeps it: the
// text composed (NFC), so that a letter and its combining accent become the
// one accented letter; the Greek question mark and ano teleia as the ";"
// and "·" the code page has; every other character it cannot hold dropped.
// dropped, when given, is set when a character was dropped (and left alone
// otherwise).
QString fit(QStringView text, bool *dropped = nullptr);

} // namespace Cp1253
