// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Declaration texts are kept on disk as RTF in the Greek code page, the way
// the Windows rich-edit control writes them. write() and read() are exact
// partners; read() also takes what WordPad, Word, LibreOffice and converters
// write, and load() falls back to plain Windows-1253 text for anything else.

#include <QByteArray>
#include <QByteArrayView>
#include <QTextFormat>

class QTextCharFormat;
class QTextDocument;

namespace Rtf {

// What fills the space up to a tab stop. Qt's layout draws no leaders; they
// are kept in the paragraph's format, one digit per stop of tabPositions() in
// kTabLeadersProperty (a QString; no property: no leaders), so that a text
// saved again keeps them.
enum class TabLeader { None = 0, Dots, MiddleDots, Hyphens, Underline, ThickLine, Equals };
inline constexpr int kTabLeadersProperty = QTextFormat::UserProperty + 0x2601;

// The whole document with its character and paragraph formatting. An empty
// document still gives a complete RTF document.
QByteArray write(const QTextDocument &doc);

// True when the bytes begin with an RTF header; the document's content is
// then replaced by what they hold (a damaged or truncated file gives what
// could be read). False otherwise, and the document is left untouched.
//
// Pictures (\pngblip, \jpegblip) come in as images of the document's own
// resources; pictures Qt cannot draw (metafiles) and embedded objects' data
// are left out. Footnotes follow the text, each under its raised number.
// When textBytes is given it receives how many of the bytes are the text's
// own: the file less its pictures, embedded objects and other parts that are
// not read (theme, style sheet). A size limit of the text applies to it,
// so that a picture does not make an ordinary letter too large.
bool read(QByteArrayView rtf, QTextDocument &doc, qsizetype *textBytes = nullptr);

// Windows-1253 text in which CR, LF and CR LF each end a paragraph; every
// character takes defaultFormat. Replaces the document's content. Bytes that
// begin with the UTF-8 byte-order mark, or are valid UTF-8 holding non-ASCII
// characters, are read as UTF-8, keeping what Windows-1253 can hold
// (Cp1253::fit).
void readPlainText(QByteArrayView text, QTextDocument &doc, const QTextCharFormat &defaultFormat);

// RTF, or failing that plain text: what loading a declaration text does.
void load(QByteArrayView bytes, QTextDocument &doc, const QTextCharFormat &defaultFormat);

} // namespace Rtf
