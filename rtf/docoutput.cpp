// SPDX-License-Identifier: GPL-3.0-or-later
#include "docoutput.h"

#include <QTextCursor>
#include <QTextTable>

#include <array>

namespace Rtf::Detail {

void beginBlock(QTextCursor &cursor, bool &fresh, const QTextBlockFormat &block, const QTextCharFormat &mark)
{
    if (fresh) {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(mark);
        fresh = false;
    } else {
        cursor.insertBlock(block, mark);
    }
}

void setCellBorder(QTextTableCellFormat &format, CellSide side, QTextFrameFormat::BorderStyle style,
                   qreal width, const QBrush &brush)
{
    if (style == QTextFrameFormat::BorderStyle_None)
        return;
    using F = QTextTableCellFormat;
    struct Setters
    {
        void (F::*width)(qreal);
        void (F::*style)(QTextFrameFormat::BorderStyle);
        void (F::*brush)(const QBrush &);
    };
    // In the order of CellSide.
    static constexpr std::array<Setters, 4> kSides = {{
        {&F::setTopBorder, &F::setTopBorderStyle, &F::setTopBorderBrush},
        {&F::setLeftBorder, &F::setLeftBorderStyle, &F::setLeftBorderBrush},
        {&F::setBottomBorder, &F::setBottomBorderStyle, &F::setBottomBorderBrush},
        {&F::setRightBorder, &F::setRightBorderStyle, &F::setRightBorderBrush},
    }};
    const Setters &set = kSides[std::size_t(side)];
    (format.*set.width)(width);
    (format.*set.style)(style);
    (format.*set.brush)(brush);
}

void TableRows::appendRow(QTextCursor &cursor, const QList<QTextLength> &widths,
                          const std::vector<RowCell> &cells,
                          const std::function<void(std::size_t, QTextCursor &, bool &)> &fill)
{
    if (cells.empty())
        return;
    int columns = 0;
    for (const RowCell &c : cells)
        columns += c.columns;
    if (m_table == nullptr) {
        QTextTableFormat format;
        format.setBorder(0);
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(kCellPadding);
        format.setAlignment(Qt::AlignLeft);
        if (widths.size() == columns)
            format.setColumnWidthConstraints(widths);
        m_table = cursor.insertTable(1, columns, format);
    } else {
        m_table->appendRows(1);
        if (columns > m_table->columns())
            m_table->appendColumns(columns - m_table->columns());
    }
    const int row = m_table->rows() - 1;
    // The cells' paragraphs first: the first paragraph mark of a cell is the
    // cell's own mark, span and all, which the merges then set.
    int column = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const RowCell &c = cells[i];
        const int at = column;
        column += c.columns;
        if (c.mergedUp && row > 0)
            continue;
        QTextTableCell cell = m_table->cellAt(row, at);
        QTextCursor content = cell.firstCursorPosition();
        bool fresh = true;
        fill(i, content, fresh);
        cell.setFormat(c.format);
    }
    // The spans across, then down, so that a cell continued downwards meets
    // the cell above it as wide as itself. Qt leaves a merge alone that
    // would cut through another cell: such a file's cells stay as they are.
    column = 0;
    for (const RowCell &c : cells) {
        if (c.columns > 1)
            m_table->mergeCells(row, column, 1, c.columns);
        column += c.columns;
    }
    column = 0;
    for (const RowCell &c : cells) {
        const int at = column;
        column += c.columns;
        if (!c.mergedUp || row == 0)
            continue;
        const QTextTableCell above = m_table->cellAt(row - 1, at);
        if (above.isValid() && above.column() == at)
            m_table->mergeCells(above.row(), at, row - above.row() + 1, above.columnSpan());
    }
}

bool TableRows::close(QTextCursor &cursor, bool &fresh)
{
    if (m_table == nullptr)
        return false;
    cursor = m_table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    fresh = true;
    m_table = nullptr;
    return true;
}

} // namespace Rtf::Detail
