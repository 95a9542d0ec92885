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

struct CodePageName
{
    int codePage;
    const char *name;
};

// Names under which Qt's converter (ICU) knows the Windows code pages; the
// Greek one is read by our own codec instead.
constexpr std::array kNames{
    CodePageName{437, "IBM437"},        CodePageName{737, "ibm-737"},
    CodePageName{850, "IBM850"},        CodePageName{869, "IBM869"},
    CodePageName{874, "windows-874"},   CodePageName{932, "windows-932"},
    CodePageName{936, "windows-936"},   CodePageName{949, "windows-949"},
    CodePageName{950, "windows-950"},   CodePageName{1250, "windows-1250"},
    CodePageName{1251, "windows-1251"}, CodePageName{1252, "windows-1252"},
    CodePageName{1254, "windows-1254"}, CodePageName{1255, "windows-1255"},
    CodePageName{1256, "windows-1256"}, CodePageName{1257, "windows-1257"},
    CodePageName{1258, "windows-1258"}, CodePageName{10000, "macintosh"},
    CodePageName{10006, "x-mac-greek"}, CodePageName{65001, "UTF-8"},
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

QStringDecoder &Decoders::decoder(int codePage)
{
    std::unique_ptr<QStringDecoder> &d = m_decoders[codePage];
    if (!d) {
        const char *name = "windows-1252";
        for (const CodePageName &n : kNames) {
            if (n.codePage == codePage)
                name = n.name;
        }
        d = std::make_unique<QStringDecoder>(name);
        if (!d->isValid())
            d = std::make_unique<QStringDecoder>("windows-1252");
    }
    return *d;
}

void Decoders::decodeAppend(int codePage, QByteArrayView bytes, QString &out)
{
    if (bytes.isEmpty())
        return;
    if (codePage == kGreek) {
        out += Cp1253::decode(std::string_view(bytes.data(), std::size_t(bytes.size())));
        return;
    }
    QStringDecoder &d = decoder(codePage);
    out += d.decode(bytes);
    // A multi-byte sequence cut short must not swallow the next run's first byte.
    d.resetState();
}

} // namespace Rtf::CodePages
