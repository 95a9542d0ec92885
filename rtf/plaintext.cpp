// SPDX-License-Identifier: GPL-3.0-or-later
#include "codepages.h"
#include "rtf.h"
#include "strman/cp1253.h"

#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string_view>

namespace Rtf {

namespace {

// A file that begins with the UTF-8 byte-order mark, or whose bytes are
// valid UTF-8 and hold some that are not ASCII, is UTF-8: Windows-1253
// Greek is almost never valid UTF-8. Sets bom to the length of the mark.
bool isUtf8(QByteArrayView text, qsizetype &bom)
{
    bom = 0;
    if (text.startsWith("\xEF\xBB\xBF")) {
        bom = 3;
        return true;
    }
    if (std::none_of(text.begin(), text.end(), [](char c) { return uchar(c) >= 0x80; }))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(text);
    return !utf8.hasError();
}

} // namespace

void readPlainText(QByteArrayView text, QTextDocument &doc, const QTextCharFormat &defaultFormat)
{
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    cursor.setBlockCharFormat(defaultFormat);

    qsizetype bom = 0;
    const bool utf8 = isUtf8(text, bom);
    const char *d = text.data();
    const qsizetype n = text.size();
    qsizetype start = bom;
    bool first = true;
    // Each CR, LF or CR LF ends a line; text after the last one is a line too.
    while (start < n) {
        qsizetype end = start;
        while (end < n && d[end] != '\r' && d[end] != '\n')
            ++end;
        const QByteArrayView bytes(d + start, end - start);
        // What Windows-1253 cannot hold is dropped, as typing it would be.
        QString line = utf8 ? Cp1253::fit(QString::fromUtf8(bytes))
                            : Cp1253::decode(std::string_view(bytes.data(), std::size_t(bytes.size())));
        line.removeIf([](QChar c) { return CodePages::isStructural(c.unicode()); });
        if (!first)
            cursor.insertBlock(QTextBlockFormat(), defaultFormat);
        first = false;
        cursor.insertText(line, defaultFormat);
        if (end + 1 < n && d[end] == '\r' && d[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
}

void load(QByteArrayView bytes, QTextDocument &doc, const QTextCharFormat &defaultFormat)
{
    if (!read(bytes, doc))
        readPlainText(bytes, doc, defaultFormat);
}

} // namespace Rtf
