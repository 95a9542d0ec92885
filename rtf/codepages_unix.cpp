// SPDX-License-Identifier: GPL-3.0-or-later
// Code pages through Qt's converter, which is ICU's on Linux.
#include "codepages.h"

#include <QStringDecoder>

#include <array>
#include <map>
#include <memory>

namespace Rtf::CodePages {
namespace {

struct CodePageName
{
    int codePage;
    const char *name;
};

// Names under which ICU knows the Windows code pages; the Greek one never
// comes here (Cp1253 reads it).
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

// Opening a converter costs more than a short run of text: one per code page
// and thread, kept. Null where the code page has no converter.
QStringDecoder *decoderFor(int codePage)
{
    thread_local std::map<int, std::unique_ptr<QStringDecoder>> decoders;
    const auto found = decoders.find(codePage);
    if (found != decoders.end())
        return found->second.get();
    std::unique_ptr<QStringDecoder> &d = decoders[codePage];
    for (const CodePageName &n : kNames) {
        if (n.codePage == codePage) {
            d = std::make_unique<QStringDecoder>(n.name);
            if (!d->isValid())
                d.reset();
        }
    }
    return d.get();
}

} // namespace

bool platformDecodeAppend(int codePage, QByteArrayView bytes, QString &out)
{
    QStringDecoder *d = decoderFor(codePage);
    if (!d)
        return false;
    out += d->decode(bytes);
    // A multi-byte sequence cut short must not swallow the next run's first byte.
    d->resetState();
    return true;
}

} // namespace Rtf::CodePages
