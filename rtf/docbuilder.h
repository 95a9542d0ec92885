// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the .docx and .odt readers make of their XML, put into a document:
// paragraphs with their runs, and tables whose cells hold paragraphs. A
// table inside a cell is kept as its cells' paragraphs. The builder counts
// what it puts in and stops taking more beyond the limits of a text.

#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextLength>
#include <QTextTableCellFormat>

#include "docoutput.h"
#include "symbolfonts.h"

#include <vector>

class QTextDocument;

namespace Rtf::Detail {

class DocumentBuilder
{
public:
    // Every run takes defaultFormat under its own; the document is cleared.
    DocumentBuilder(QTextDocument &doc, const QTextCharFormat &defaultFormat);
    ~DocumentBuilder();
    DocumentBuilder(const DocumentBuilder &) = delete;
    DocumentBuilder &operator=(const DocumentBuilder &) = delete;

    void beginParagraph(const QTextBlockFormat &block, const QTextCharFormat &mark);
    // Text of the paragraph begun; capitals are spelled as Greek writes them.
    void text(const QString &text, const QTextCharFormat &format);
    void endParagraph();

    // A note met in the text: its paragraphs, until endNote(), follow the
    // text at its end; the paragraph it was met in goes on after it.
    void beginNote();
    void endNote();

    void beginTable(const QList<QTextLength> &widths);
    void beginRow();
    // A cell takes `columns` columns of the grid. A cell mergedUp is the
    // continuation of the cell above it, which then spans this row too; its
    // own content is left out, as the word processors leave it.
    void beginCell(const QTextTableCellFormat &format, int columns = 1, bool mergedUp = false);
    void endCell();
    void endRow();
    void endTable();

    // False once the text went over the limits; what came after was dropped.
    bool withinLimits() const { return !m_overLimits; }
    void finish();

private:
    struct Run
    {
        QTextCharFormat format;
        QString text;
    };
    struct Paragraph
    {
        QTextBlockFormat block;
        QTextCharFormat mark;
        std::vector<Run> runs;
    };

    void emitParagraph(QTextCursor &cursor, bool &fresh, const Paragraph &p);
    // Symbol fonts draw pictures for codes: the text shows the pictures'
    // characters in the default font instead.
    static SymbolFont symbolFontIn(const QTextCharFormat &f);
    void withoutSymbolFont(QTextCharFormat &f) const;

    QTextDocument &m_doc;
    QTextCharFormat m_default;
    QTextCursor m_cursor;
    bool m_fresh = true;
    bool m_open = false; // a paragraph begun and not yet ended
    Paragraph m_paragraph;
    int m_tableDepth = 0;
    int m_cellDepth = 0;
    QList<QTextLength> m_widths;
    std::vector<RowCell> m_row;
    std::vector<std::vector<Paragraph>> m_rowContent; // the paragraphs of each cell of m_row
    int m_rowColumns = 0;                             // the grid's columns the cells of m_row take
    TableRows m_table;
    qsizetype m_characters = 0;
    qsizetype m_paragraphs = 0;
    bool m_overLimits = false;
    bool m_undo = false;
    int m_noteDepth = 0;
    std::vector<Paragraph> m_notes;
    std::vector<std::pair<Paragraph, bool>> m_outside; // the paragraphs a note was met in
};

} // namespace Rtf::Detail
