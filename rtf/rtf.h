// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Declaration texts are kept on disk as RTF in the Greek code page, the way
// the Windows rich-edit control writes them. write() and read() are exact
// partners; read() also takes what WordPad, Word, LibreOffice and converters
// write, and load() falls back to plain Windows-1253 text for anything else.

#include <QByteArray>
#include <QByteArrayView>

class QTextCharFormat;
class QTextDocument;

namespace Rtf {

// The whole document with its character and paragraph formatting. An empty
// document still gives a complete RTF document.
QByteArray write(const QTextDocument &doc);

// True when the bytes begin with an RTF header; the document's content is
// then replaced by what they hold (a damaged or truncated file gives what
// could be read). False otherwise, and the document is left untouched.
bool read(QByteArrayView rtf, QTextDocument &doc);

// Windows-1253 text in which CR, LF and CR LF each end a paragraph; every
// character takes defaultFormat. Replaces the document's content. Bytes that
// begin with the UTF-8 byte-order mark, or are valid UTF-8 holding non-ASCII
// characters, are read as UTF-8, keeping what Windows-1253 can hold
// (Cp1253::fit).
void readPlainText(QByteArrayView text, QTextDocument &doc, const QTextCharFormat &defaultFormat);

// RTF, or failing that plain text: what loading a declaration text does.
void load(QByteArrayView bytes, QTextDocument &doc, const QTextCharFormat &defaultFormat);

} // namespace Rtf
