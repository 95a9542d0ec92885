// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the RTF reader and the office readers' DocumentBuilder do alike once
// they know a paragraph or a row of a table: put it into the document. Each
// keeps its own paragraphs and runs; these take them from there.

#include <QBrush>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextFrameFormat>
#include <QTextLength>
#include <QTextTableCellFormat>

#include <cstddef>
#include <functional>
#include <vector>

class QTextCursor;
class QTextTable;

namespace Rtf::Detail {

// Word's space between a cell's border and its text: 0.19 cm (\trgaph108).
inline constexpr qreal kCellPadding = 7.2;

// A paragraph begins in the cursor's block while that holds none yet
// (fresh), else in a new block after it.
void beginBlock(QTextCursor &cursor, bool &fresh, const QTextBlockFormat &block, const QTextCharFormat &mark);

enum class CellSide { Top, Left, Bottom, Right };

// A line along one side of a cell; a side whose style is no line keeps none.
void setCellBorder(QTextTableCellFormat &format, CellSide side, QTextFrameFormat::BorderStyle style,
                   qreal width, const QBrush &brush);

// A cell of a row: the columns of the grid it takes, and whether it goes on
// from the cell above it, which then spans this row too; such a cell's own
// content is left out, as the word processors leave it.
struct RowCell
{
    QTextTableCellFormat format;
    int columns = 1;
    bool mergedUp = false;
};

// The table being read, filled one row at a time: its first row begins it
// at the text's cursor, and the first paragraph outside it ends it.
class TableRows
{
public:
    bool isOpen() const { return m_table != nullptr; }

    // The row goes after the open table's rows, or begins a table at cursor,
    // whose columns are as wide as widths when these give one a column.
    // fill(i, cursor, fresh) puts the content of cells[i] at cursor, in its
    // cell.
    void appendRow(QTextCursor &cursor, const QList<QTextLength> &widths, const std::vector<RowCell> &cells,
                   const std::function<void(std::size_t, QTextCursor &, bool &)> &fill);

    // The text goes on in the empty paragraph that follows every table:
    // cursor moves there. False when no table was open.
    bool close(QTextCursor &cursor, bool &fresh);

private:
    QTextTable *m_table = nullptr;
};

} // namespace Rtf::Detail
