// SPDX-License-Identifier: GPL-3.0-or-later
// A declaration text is laid out only as far as its sides hold it; the lines
// of the rest are counted in parts, side by side. The lines shown and the
// lines counted must be those of the whole text laid out at once, for texts
// at every edge: short, filling both sides exactly, one line over, long
// paragraphs, formatted paragraphs, and the largest text a file may hold.
#include "report/composition.h"
#include "report/pagefont.h"
#include "samplepage.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

struct Line
{
    int block = 0;
    int line = 0;
    int start = 0;
    int length = 0;
    double ascent = 0;
    double descent = 0;
    double width = 0;
};

Line lineOf(const QTextBlock &block, int i)
{
    const QTextLine line = block.layout()->lineAt(i);
    return Line{block.blockNumber(),    i, line.textStart(), line.textLength(), line.ascent(), line.descent(),
                line.naturalTextWidth()};
}

// Every line of the text laid out whole, as the page lays it out: at 96 dpi,
// without margins, broken anywhere when a word is wider than the line.
std::vector<Line> wholeLayout(const QTextDocument &text, double width)
{
    std::unique_ptr<QTextDocument> doc(text.clone());
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    device.setDotsPerMeterX(qRound(96 / 0.0254));
    device.setDotsPerMeterY(qRound(96 / 0.0254));
    doc->documentLayout()->setPaintDevice(&device);
    doc->setDocumentMargin(0);
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    doc->setTextWidth(width);
    std::vector<Line> lines;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        doc->documentLayout()->blockBoundingRect(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            lines.push_back(lineOf(block, i));
    }
    return lines;
}

std::unique_ptr<QTextDocument> plainText(const QStringList &paragraphs)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(pageFont(8));
    doc->setPlainText(paragraphs.join(u'\n'));
    return doc;
}

QStringList shortLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Γραμμή %1 της δήλωσης").arg(i);
    return lines;
}

QStringList paragraphsOf(int count, int length)
{
    QString paragraph;
    while (paragraph.size() < length)
        paragraph += QStringLiteral("δηλώνω υπεύθυνα ");
    paragraph.truncate(length);
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("%1. ").arg(i) + paragraph;
    return out;
}

// Runs in other fonts and sizes, paragraphs indented, with margins, centred
// and unbroken, empty ones between them.
std::unique_ptr<QTextDocument> formattedText(int paragraphs)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(pageFont(8));
    QTextCursor cursor(doc.get());
    for (int i = 0; i < paragraphs; ++i) {
        QTextBlockFormat block;
        block.setIndent(i % 3);
        block.setLeftMargin(i % 5 * 4);
        block.setRightMargin(i % 7 * 3);
        block.setTextIndent(i % 4 == 0 ? 12 : 0);
        block.setAlignment(i % 6 == 0 ? Qt::AlignHCenter : Qt::AlignLeft);
        block.setNonBreakableLines(i % 11 == 5);
        if (i > 0)
            cursor.insertBlock(block);
        else
            cursor.setBlockFormat(block);
        if (i % 9 == 4)
            continue; // an empty paragraph
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QTextCharFormat large;
        large.setFontPointSize(8 + i % 5 * 2);
        cursor.insertText(QStringLiteral("Ο κάτωθι υπογεγραμμένος "), QTextCharFormat());
        cursor.insertText(QStringLiteral("δηλώνω υπεύθυνα\tότι "), bold);
        cursor.insertText(QStringLiteral("τα στοιχεία που αναφέρω είναι αληθή ").repeated(1 + i % 4), large);
        cursor.insertText(QStringLiteral("…………………………………………………………………………").repeated(i % 3));
    }
    return doc;
}

// A text with a table, which the page lays out whole.
std::unique_ptr<QTextDocument> withTable()
{
    auto doc = plainText(shortLines(60));
    QTextCursor cursor(doc.get());
    cursor.movePosition(QTextCursor::End);
    QTextTable *table = cursor.insertTable(2, 2);
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("Αθήνα"));
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shortLines(40).join(u' '));
    return doc;
}

struct TextCase
{
    const char *name;
    std::function<std::unique_ptr<QTextDocument>()> make;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class PartLayoutTest : public testing::TestWithParam<TextCase>
{ };

TEST_P(PartLayoutTest, TheLinesAreThoseOfTheWholeText)
{
    const auto text = GetParam().make();
    const TextAreaLayout laidOut = layOutTextArea(filledPage(), text.get());
    const std::vector<Line> whole = wholeLayout(*text, laidOut.width);
    EXPECT_EQ(laidOut.totalLines, int(whole.size()));
    ASSERT_TRUE(laidOut.document);

    std::vector<TextLinePlace> shown = laidOut.front;
    shown.insert(shown.end(), laidOut.back.begin(), laidOut.back.end());
    ASSERT_LE(shown.size(), whole.size());
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const QTextBlock block = laidOut.document->findBlockByNumber(shown[k].block);
        ASSERT_TRUE(block.isValid());
        EXPECT_EQ(block.text(), text->findBlockByNumber(shown[k].block).text());
        const Line got = lineOf(block, shown[k].line);
        const Line &want = whole[k];
        EXPECT_EQ(got.block, want.block) << "line " << k;
        EXPECT_EQ(got.line, want.line) << "line " << k;
        EXPECT_EQ(got.start, want.start) << "line " << k;
        EXPECT_EQ(got.length, want.length) << "line " << k;
        EXPECT_DOUBLE_EQ(got.ascent, want.ascent) << "line " << k;
        EXPECT_DOUBLE_EQ(got.descent, want.descent) << "line " << k;
        EXPECT_DOUBLE_EQ(got.width, want.width) << "line " << k;
    }
}

// The front holds 20 lines of 8-point text, the back 58.
INSTANTIATE_TEST_SUITE_P(
    Texts, PartLayoutTest,
    testing::Values(TextCase{"Short", [] { return plainText(shortLines(3)); }},
                    TextCase{"FillsBothSides", [] { return plainText(shortLines(78)); }},
                    TextCase{"OneLineOver", [] { return plainText(shortLines(79)); }},
                    TextCase{"ManyLinesOver", [] { return plainText(shortLines(2000)); }},
                    TextCase{"LongParagraphs", [] { return plainText(paragraphsOf(40, 5000)); }},
                    TextCase{"OneParagraphFillsBoth", [] { return plainText(paragraphsOf(1, 19990)); }},
                    TextCase{"Formatted", [] { return formattedText(400); }},
                    TextCase{"WithATable", [] { return withTable(); }},
                    TextCase{"TheLargestText", [] { return plainText(paragraphsOf(10000, 100)); }}),
    [](const testing::TestParamInfo<TextCase> &info) { return info.param.name; });

} // namespace
