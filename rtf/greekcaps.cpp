// SPDX-License-Identifier: GPL-3.0-or-later
#include "greekcaps.h"

namespace Rtf {
namespace {

// The letter without its tonos; with its dialytika when it has one.
char16_t withoutTonos(char16_t c)
{
    switch (c) {
    case u'ά':
        return u'α';
    case u'έ':
        return u'ε';
    case u'ή':
        return u'η';
    case u'ί':
        return u'ι';
    case u'ό':
        return u'ο';
    case u'ύ':
        return u'υ';
    case u'ώ':
        return u'ω';
    case u'ΐ':
        return u'ϊ';
    case u'ΰ':
        return u'ϋ';
    case u'Ά':
        return u'Α';
    case u'Έ':
        return u'Ε';
    case u'Ή':
        return u'Η';
    case u'Ί':
        return u'Ι';
    case u'Ό':
        return u'Ο';
    case u'Ύ':
        return u'Υ';
    case u'Ώ':
        return u'Ω';
    default:
        return c;
    }
}

// ά, έ, ό, ύ, ή before ι or υ: the accent says the two are read apart, which
// without it the dialytika on the second has to say.
bool splitsDiphthong(char16_t accented, char16_t next)
{
    const char16_t base = withoutTonos(QChar::toLower(char32_t(accented)));
    const char16_t second = QChar::toLower(char32_t(next));
    if (base == accented || withoutTonos(accented) == accented)
        return false;
    if (second == u'ι')
        return base == u'α' || base == u'ε' || base == u'ο' || base == u'υ';
    if (second == u'υ')
        return base == u'α' || base == u'ε' || base == u'ο' || base == u'η';
    return false;
}

char16_t withDialytika(char16_t c)
{
    switch (c) {
    case u'ι':
        return u'ϊ';
    case u'υ':
        return u'ϋ';
    case u'Ι':
        return u'Ϊ';
    case u'Υ':
        return u'Ϋ';
    default:
        return c;
    }
}

QString withoutAccents(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const char16_t plain = withoutTonos(c);
        out += QChar(plain);
        if (plain != c && i + 1 < text.size() && splitsDiphthong(c, text[i + 1].unicode())) {
            out += QChar(withDialytika(text[i + 1].unicode()));
            ++i;
        }
    }
    return out;
}

} // namespace

QString allCapitals(QStringView text)
{
    // The final sigma and the rest go up by Unicode's own mapping once no
    // accent is left to keep.
    return withoutAccents(text).toUpper();
}

QString smallCapitals(QStringView text)
{
    return withoutAccents(text);
}

} // namespace Rtf
