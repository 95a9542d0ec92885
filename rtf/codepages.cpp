// SPDX-License-Identifier: GPL-3.0-or-later
#include "codepages.h"

#include "strman/cp1253.h"

#include <array>
#include <string_view>

namespace Rtf::CodePages {
namespace {

struct CharsetCodePage
{
    int charset;
    int codePage;
};

// The charsets of the Windows GDI (wingdi.h *_CHARSET) and the code page that
// each one's text is in, as the RTF format lists them for \fcharset. The
// symbol charset has no code page; its bytes are shown as Western text.
constexpr std::array kCharsets{
    CharsetCodePage{0, 1252},   CharsetCodePage{2, 1252},   CharsetCodePage{77, 10000},
    CharsetCodePage{128, 932},  CharsetCodePage{129, 949},  CharsetCodePage{130, 1361},
    CharsetCodePage{134, 936},  CharsetCodePage{136, 950},  CharsetCodePage{161, 1253},
    CharsetCodePage{162, 1254}, CharsetCodePage{163, 1258}, CharsetCodePage{177, 1255},
    CharsetCodePage{178, 1256}, CharsetCodePage{186, 1257}, CharsetCodePage{204, 1251},
    CharsetCodePage{222, 874},  CharsetCodePage{238, 1250}, CharsetCodePage{254, 437},
    CharsetCodePage{255, 437},
};

} // namespace

int ofCharset(int charset)
{
    for (const CharsetCodePage &c : kCharsets) {
        if (c.charset == charset)
            return c.codePage;
    }
    return 0;
}

bool isStructural(char16_t c)
{
    return c == 0 || c == 0xFDD0 || c == 0xFDD1 || c == QChar::ObjectReplacementCharacter ||
        c == QChar::ParagraphSeparator || c == u'\n' || c == u'\r';
}

void Decoders::decodeAppend(int codePage, QByteArrayView bytes, QString &out)
{
    if (bytes.isEmpty())
        return;
    if (codePage == kGreek) {
        out += Cp1253::decode(std::string_view(bytes.data(), std::size_t(bytes.size())));
        return;
    }
    if (platformDecodeAppend(codePage, bytes, out) || platformDecodeAppend(1252, bytes, out))
        return;
    // No platform lacks Windows-1252; should one, the text still arrives.
    out += QString::fromLatin1(bytes);
}

} // namespace Rtf::CodePages
