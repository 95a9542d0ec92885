// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts whose codes are pictures, not letters: Symbol and the Wingdings.
// Word writes its list bullets in them (\'b7 in Symbol, \u61623, which is
// U+F0B7 of the private-use area); shown in a text font they would be a
// middle dot or nothing, so the readers put the character the picture shows.

#include <QString>
#include <QStringView>

namespace Rtf {

enum class SymbolFont { None, Symbol, Wingdings };

// Which kind of picture font a family is; None for a text font.
SymbolFont symbolFontOf(QStringView family);

// The character that code (0-255, or U+F000-U+F0FF) of the font shows: Greek
// letters for Symbol's Latin ones, bullets, arrows and marks; '•' for a
// picture with no character of its own.
char16_t symbolCharacter(SymbolFont font, char16_t code);

} // namespace Rtf
