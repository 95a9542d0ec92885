// SPDX-License-Identifier: GPL-3.0-or-later
#include "greekcaps.h"

#include <cstddef>

namespace Rtf {
namespace {

struct Change
{
    char16_t from;
    char16_t to;
};

// The letters with a tonos, without it; with their dialytika when they have one.
constexpr Change kWithoutTonos[] = {
    {u'ά', u'α'}, {u'έ', u'ε'}, {u'ή', u'η'}, {u'ί', u'ι'}, {u'ό', u'ο'}, {u'ύ', u'υ'},
    {u'ώ', u'ω'}, {u'ΐ', u'ϊ'}, {u'ΰ', u'ϋ'}, {u'Ά', u'Α'}, {u'Έ', u'Ε'}, {u'Ή', u'Η'},
    {u'Ί', u'Ι'}, {u'Ό', u'Ο'}, {u'Ύ', u'Υ'}, {u'Ώ', u'Ω'},
};

// The letters that take a dialytika, with it.
constexpr Change kWithDialytika[] = {{u'ι', u'ϊ'}, {u'υ', u'ϋ'}, {u'Ι', u'Ϊ'}, {u'Υ', u'Ϋ'}};

// c as the table changes it; a letter it does not hold stays as it is.
template<std::size_t N>
char16_t changed(char16_t c, const Change (&table)[N])
{
    for (const Change &change : table) {
        if (change.from == c)
            return change.to;
    }
    return c;
}

char16_t withoutTonos(char16_t c)
{
    return changed(c, kWithoutTonos);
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

QString withoutAccents(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const char16_t plain = withoutTonos(c);
        out += QChar(plain);
        if (plain != c && i + 1 < text.size() && splitsDiphthong(c, text[i + 1].unicode())) {
            out += QChar(changed(text[i + 1].unicode(), kWithDialytika));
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
