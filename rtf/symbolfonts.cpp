// SPDX-License-Identifier: GPL-3.0-or-later
#include "symbolfonts.h"

#include <array>
#include <utility>

namespace Rtf {

// Turns the codes of picture fonts into ordinary Unicode characters. A caller first classifies the
// font family by name, then passes that result along with each code to be shown. Neither function
// keeps any state, and the lookup tables are compile-time constants. For a text font the code
// comes back as it is, except that the private-use range is brought down to 0-255 first.
SymbolFont symbolFontOf(QStringView family)
{
    const QString f = family.trimmed().toString().toLower();
    if (f == u"symbol")
        return SymbolFont::Symbol;
    if (f.startsWith(u"wingdings") || f == u"webdings")
        return SymbolFont::Wingdings;
    return SymbolFont::None;
}

char16_t symbolCharacter(SymbolFont font, char16_t code)
{
    // U+F0B7 less 0xF000 gives 0xB7, so both ways of writing a symbol code meet the same table
    // entries.
    if (code >= 0xF000 && code <= 0xF0FF)
        code -= 0xF000;
    // Anything still above 0xFF is already a real character, not a font code.
    if (code > 0xFF)
        return code;
    if (font == SymbolFont::Symbol) {
        // Symbol's Greek letters sit on the Latin ones, in the order of the
        // Greek alphabet as Latin letters spell it.
        static constexpr char16_t kUpper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
        static constexpr char16_t kLower[] = u"αβχδεφγηιφκλμνοπθρστυϖωξψζ";
        // 'G' is index 6, which gives Γ; the table needs exactly 26 entries in this order.
        if (code >= u'A' && code <= u'Z')
            return kUpper[code - u'A'];
        if (code >= u'a' && code <= u'z')
            return kLower[code - u'a'];
        static constexpr std::pair<char16_t, char16_t> kMarks[] = {
            {0x2D, u'−'}, {0xA3, u'≤'}, {0xA5, u'∞'}, {0xA7, u'♣'}, {0xA8, u'♦'}, {0xA9, u'♥'},
            {0xAA, u'♠'}, {0xAB, u'↔'}, {0xAC, u'←'}, {0xAD, u'↑'}, {0xAE, u'→'}, {0xAF, u'↓'},
            {0xB0, u'°'}, {0xB1, u'±'}, {0xB3, u'≥'}, {0xB4, u'×'}, {0xB7, u'•'}, {0xB8, u'÷'},
            {0xB9, u'≠'}, {0xBB, u'≈'}, {0xBC, u'…'}, {0xD6, u'√'}, {0xD7, u'·'}, {0xE0, u'◊'},
        };
        // The marks go before the ASCII range below, because 0x2D lies inside it and would come
        // back as a hyphen instead of the minus sign.
        for (const auto &[from, to] : kMarks) {
            if (code == from)
                return to;
        }
        // Digits and punctuation are where ASCII has them.
        if (code >= 0x20 && code < 0x7F)
            return code;
        return u'•';
    }
    if (font == SymbolFont::Wingdings) {
        static constexpr std::pair<char16_t, char16_t> kMarks[] = {
            {0x6C, u'●'}, {0x6D, u'○'}, {0x6E, u'■'}, {0x6F, u'□'}, {0x71, u'❑'}, {0x75, u'◆'}, {0x76, u'❖'},
            {0x77, u'◆'}, {0x9F, u'•'}, {0xA1, u'○'}, {0xA7, u'▪'}, {0xA8, u'◻'}, {0xD8, u'➢'}, {0xE0, u'→'},
            {0xE8, u'➔'}, {0xF0, u'⇨'}, {0xFB, u'✗'}, {0xFC, u'✓'}, {0xFE, u'☑'},
        };
        for (const auto &[from, to] : kMarks) {
            if (code == from)
                return to;
        }
        return u'•';
    }
    return code;
}

} // namespace Rtf
