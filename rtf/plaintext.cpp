// SPDX-License-Identifier: GPL-3.0-or-later
#include "codepages.h"
#include "rtf.h"
#include "strman/cp1253.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <string_view>

namespace Rtf {

void readPlainText(QByteArrayView text, QTextDocument &doc, const QTextCharFormat &defaultFormat)
{
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    cursor.setBlockCharFormat(defaultFormat);

    const char *d = text.data();
    const qsizetype n = text.size();
    qsizetype start = 0;
    bool first = true;
    // Each CR, LF or CR LF ends a line; text after the last one is a line too.
    while (start < n) {
        qsizetype end = start;
        while (end < n && d[end] != '\r' && d[end] != '\n')
            ++end;
        QString line = Cp1253::decode(std::string_view(d + start, std::size_t(end - start)));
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
