// SPDX-License-Identifier: GPL-3.0-or-later
#include "docbuilder.h"

#include "codepages.h"
#include "fontnames.h"
#include "greekcaps.h"
#include "symbolfonts.h"

#include <QTextDocument>

#include <tuple>

namespace Rtf::Detail {
namespace {

// Far beyond a declaration's text, yet a bound on what a hostile file makes
// us build before the caller's own limits look at it.
constexpr qsizetype kMaxCharacters = 4 * 1024 * 1024;
constexpr qsizetype kMaxParagraphs = 200'000;
// beginCell narrows a span that would pass this and gives no entry to a cell beyond it.
constexpr int kMaxColumns = 63;

} // namespace

SymbolFont DocumentBuilder::symbolFontIn(const QTextCharFormat &f)
{
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? SymbolFont::None : symbolFontOf(FontNameAsKept(families.first()));
}

void DocumentBuilder::withoutSymbolFont(QTextCharFormat &f) const
{
    if (m_default.hasProperty(QTextFormat::FontFamilies))
        f.setFontFamilies(m_default.fontFamilies().toStringList());
    else
        f.clearProperty(QTextFormat::FontFamilies);
}

DocumentBuilder::DocumentBuilder(QTextDocument &doc, const QTextCharFormat &defaultFormat)
    : m_doc(doc)
    , m_default(defaultFormat)
{
    m_undo = doc.isUndoRedoEnabled();
    // A load is no edit to undo, and the history of a big text costs memory.
    doc.setUndoRedoEnabled(false);
    doc.clear();
    m_cursor = QTextCursor(&doc);
    // One edit block spans the whole load, so the layout is not brought up to date after each
    // insertion; finish() has to close it.
    m_cursor.beginEditBlock();
}

DocumentBuilder::~DocumentBuilder()
{
    finish();
}

void DocumentBuilder::beginParagraph(const QTextBlockFormat &block, const QTextCharFormat &mark)
{
    if (m_open)
        endParagraph();
    m_paragraph = Paragraph();
    m_paragraph.block = block;
    m_paragraph.mark = m_default;
    m_paragraph.mark.merge(mark);
    if (symbolFontIn(m_paragraph.mark) != SymbolFont::None)
        withoutSymbolFont(m_paragraph.mark);
    m_open = true;
}

void DocumentBuilder::text(const QString &text, const QTextCharFormat &format)
{
    if (m_overLimits || text.isEmpty())
        return;
    if (!m_open)
        beginParagraph(QTextBlockFormat(), QTextCharFormat());
    m_characters += text.size();
    // The piece that crosses the limit is dropped whole. The flag stays set, so the open paragraph
    // and the text and rows that follow are dropped too.
    if (m_characters > kMaxCharacters) {
        m_overLimits = true;
        return;
    }
    QTextCharFormat f = m_default;
    f.merge(format);
    QString shown = text;
    // A symbol font's codes are the pictures they show, as the RTF reader
    // takes them: the characters of those pictures, in the text's own font.
    const SymbolFont symbol = symbolFontIn(f);
    // In a symbol font both 0x41 and 0xF041 go through symbolCharacter, while a control code such
    // as 0x09 stays. In another font 0x41 remains A, but 0xF0B7 is still read as a code of Symbol.
    for (QChar &c : shown) {
        const char16_t u = c.unicode();
        if (symbol != SymbolFont::None && (u <= 0xFF || (u >= 0xF000 && u <= 0xF0FF)) && u >= 0x20)
            c = QChar(symbolCharacter(symbol, u));
        else if (u >= 0xF000 && u <= 0xF0FF)
            c = QChar(symbolCharacter(SymbolFont::Symbol, u));
    }
    if (symbol != SymbolFont::None)
        withoutSymbolFont(f);
    // Line ends and the document's own structure marks must stay text.
    shown.removeIf([](QChar c) { return CodePages::isStructural(c.unicode()) && c != u'\n'; });
    // Any \r is gone by now, so the pair \r\n gives one line separator and not two.
    shown.replace(u'\n', QChar(QChar::LineSeparator));
    if (f.fontCapitalization() == QFont::AllUppercase)
        shown = allCapitals(shown);
    else if (f.fontCapitalization() == QFont::SmallCaps)
        shown = smallCapitals(shown);
    if (!m_paragraph.runs.empty() && m_paragraph.runs.back().format == f)
        m_paragraph.runs.back().text += shown;
    else
        m_paragraph.runs.push_back({f, shown});
}

void DocumentBuilder::endParagraph()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_overLimits)
        return;
    if (++m_paragraphs > kMaxParagraphs) {
        m_overLimits = true;
        return;
    }
    // This comes before the table test, so a note inside a cell goes to the end of the document
    // and not into the cell.
    if (m_noteDepth > 0) {
        m_notes.push_back(std::move(m_paragraph));
        return;
    }
    // The cells of an inner table add no entry to m_rowContent, so their paragraphs land in the
    // outer cell, one below the other. Before the row's first cell there is no entry to take a
    // paragraph, and it is lost.
    if (m_cellDepth > 0 || m_tableDepth > 0) {
        // A paragraph of a table but of no cell goes to the cell before it.
        if (!m_rowContent.empty())
            m_rowContent.back().push_back(std::move(m_paragraph));
        return;
    }
    m_table.close(m_cursor, m_fresh);
    emitParagraph(m_cursor, m_fresh, m_paragraph);
}

void DocumentBuilder::emitParagraph(QTextCursor &cursor, bool &fresh, const Paragraph &p)
{
    beginBlock(cursor, fresh, p.block, p.mark);
    for (const Run &r : p.runs)
        cursor.insertText(r.text, r.format);
}

void DocumentBuilder::beginNote()
{
    // A note can interrupt a paragraph halfway. The unfinished paragraph and its open flag go on a
    // stack, so endNote can resume it and notes may nest.
    m_outside.emplace_back(std::move(m_paragraph), m_open);
    m_paragraph = Paragraph();
    m_open = false;
    ++m_noteDepth;
}

void DocumentBuilder::endNote()
{
    if (m_noteDepth == 0)
        return;
    if (m_open)
        endParagraph();
    --m_noteDepth;
    std::tie(m_paragraph, m_open) = std::move(m_outside.back());
    m_outside.pop_back();
}

void DocumentBuilder::beginTable(const QList<QTextLength> &widths)
{
    if (m_open)
        endParagraph();
    // Only the outermost table is built as one. Closing the table before it keeps two adjacent
    // tables apart.
    if (++m_tableDepth == 1) {
        m_table.close(m_cursor, m_fresh);
        m_widths = widths;
        if (m_widths.size() > kMaxColumns)
            m_widths.resize(kMaxColumns);
    }
}

void DocumentBuilder::beginRow()
{
    if (m_tableDepth == 1) {
        m_row.clear();
        m_rowContent.clear();
        m_rowColumns = 0;
    }
}

void DocumentBuilder::beginCell(const QTextTableCellFormat &format, int columns, bool mergedUp)
{
    if (m_open)
        endParagraph();
    ++m_cellDepth;
    if (m_tableDepth == 1 && m_cellDepth == 1 && m_rowColumns < kMaxColumns) {
        // With 60 columns used, a span of 10 becomes 3, and a span of 0 becomes 1. The test above
        // leaves at least one column free, so the upper bound does not fall below 1. Once all 63
        // are used, the paragraphs of a further cell join the last cell that has an entry.
        columns = qBound(1, columns, kMaxColumns - m_rowColumns);
        m_row.push_back({format, columns, mergedUp});
        m_rowContent.emplace_back();
        m_rowColumns += columns;
    }
}

void DocumentBuilder::endCell()
{
    if (m_open)
        endParagraph();
    if (m_cellDepth > 0)
        --m_cellDepth;
}

void DocumentBuilder::endRow()
{
    if (m_tableDepth != 1 || m_row.empty() || m_overLimits)
        return;
    // m_row and m_rowContent grow together in beginCell, so one index serves both. They may be
    // cleared only after this call, which reads them.
    m_table.appendRow(m_cursor, m_widths, m_row, [this](std::size_t i, QTextCursor &cursor, bool &fresh) {
        for (const Paragraph &p : m_rowContent[i])
            emitParagraph(cursor, fresh, p);
    });
    m_row.clear();
    m_rowContent.clear();
    m_rowColumns = 0;
}

void DocumentBuilder::endTable()
{
    if (m_open)
        endParagraph();
    // The table itself stays open here; the next paragraph outside it, the next outermost table or
    // finish() closes it.
    if (m_tableDepth > 0)
        --m_tableDepth;
}

void DocumentBuilder::finish()
{
    // The cursor is null once this has run, so the destructor's call does nothing after an
    // explicit one.
    if (m_cursor.isNull())
        return;
    // Ending the notes first brings back the paragraph they interrupted, which the next step then
    // ends.
    while (m_noteDepth > 0)
        endNote();
    if (m_open)
        endParagraph();
    m_cellDepth = 0;
    m_tableDepth = 0;
    if (!m_row.empty())
        endRow();
    m_table.close(m_cursor, m_fresh);
    for (const Paragraph &p : m_notes)
        emitParagraph(m_cursor, m_fresh, p);
    m_notes.clear();
    m_cursor.endEditBlock();
    m_cursor = QTextCursor();
    m_doc.setUndoRedoEnabled(m_undo);
}

} // namespace Rtf::Detail
