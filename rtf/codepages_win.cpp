// SPDX-License-Identifier: GPL-3.0-or-later
// Code pages through Windows' own converter: Qt built for Windows has no ICU.
#include "codepages.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace Rtf::CodePages {

bool platformDecodeAppend(int codePage, QByteArrayView bytes, QString &out)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    const UINT cp = UINT(codePage);
    if (codePage <= 0 || !IsValidCodePage(cp))
        return false;
    // MultiByteToWideChar counts in int; a larger run goes in pieces.
    constexpr qsizetype kPiece = INT_MAX / 2;
    const qsizetype before = out.size();
    for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
        const QByteArrayView piece = bytes.sliced(at, std::min(kPiece, bytes.size() - at));
        const int size = MultiByteToWideChar(cp, 0, piece.data(), int(piece.size()), nullptr, 0);
        if (size <= 0) {
            out.truncate(before);
            return false;
        }
        const qsizetype start = out.size();
        out.resize(start + size);
        MultiByteToWideChar(cp, 0, piece.data(), int(piece.size()),
                            reinterpret_cast<wchar_t *>(out.data() + start), size);
    }
    return true;
}

} // namespace Rtf::CodePages
