// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 8-bit code pages that RTF text comes in: which one a font's \fcharset
// means and how its bytes become text. The Greek code page, the one our own
// files use, goes through the program's own codec (Cp1253), as every other
// text does; the others through the platform's converters.

#include <QByteArrayView>
#include <QString>

namespace Rtf::CodePages {

constexpr int kGreek = 1253;

// The code page that the text of a font with this \fcharset is in; 0 when the
// charset says nothing of its own (DEFAULT_CHARSET or one we do not know), so
// that the document's code page applies.
int ofCharset(int charset);

// Text characters that must never reach a QTextDocument as plain text: the
// frame markers and the object placeholder would corrupt its structure, and a
// paragraph separator would split a block behind our back.
bool isStructural(char16_t c);

class Decoders
{
public:
    // Decodes single- or multi-byte text; an unknown code page reads as
    // Windows-1252, the one RTF names by \ansi, and the Greek one as Cp1253
    // reads it. Each call stands alone: a multi-byte sequence cut short at
    // its end does not swallow the first byte of the next call's text.
    void decodeAppend(int codePage, QByteArrayView bytes, QString &out);
};

// The platform's own converter for a Windows code page: Qt's (ICU) on Linux
// (codepages_unix.cpp), MultiByteToWideChar on Windows (codepages_win.cpp).
// Appends the text and returns true; returns false and appends nothing when
// the platform does not know the code page.
bool platformDecodeAppend(int codePage, QByteArrayView bytes, QString &out);

} // namespace Rtf::CodePages
