// SPDX-License-Identifier: GPL-3.0-or-later
#include "codepages.h"
#include "fontnames.h"
#include "rtf.h"
#include "strman/cp1253.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <iterator>
#include <vector>

#include <string>

namespace Rtf {
namespace {

// Document lengths are pixels at 96 dpi; RTF counts twips (1/1440 inch).
constexpr qreal kTwipsPerPixel = 15.0;
// The largest measure the reader takes (22 inches, Word's own bound).
constexpr int kMaxTwips = 31680;

int twips(qreal pixels)
{
    return qRound(pixels * kTwipsPerPixel);
}

// The formatting a run is written with, as RTF can say it.
struct RunFormat
{
    int font = 0;
    int halfPoints = 24;
    int color = 0; // 0: the reader's automatic colour
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    int highlight = 0; // colour table entry; 0: none
    bool smallCaps = false;
    bool caps = false;
    bool operator==(const RunFormat &) const = default;
};

const char *underlineWord(QTextCharFormat::UnderlineStyle style)
{
    switch (style) {
    case QTextCharFormat::SingleUnderline:
        return "\\ul";
    case QTextCharFormat::DashUnderline:
        return "\\uldash";
    case QTextCharFormat::DotLine:
        return "\\uld";
    case QTextCharFormat::DashDotLine:
        return "\\uldashd";
    case QTextCharFormat::DashDotDotLine:
        return "\\uldashdd";
    case QTextCharFormat::WaveUnderline:
        return "\\ulwave";
    case QTextCharFormat::NoUnderline:
    case QTextCharFormat::SpellCheckUnderline: // a passing mark, not the text's own
        break;
    }
    return nullptr;
}

class Writer
{
public:
    explicit Writer(const QTextDocument &doc)
        : m_doc(doc)
    {
    }

    QByteArray result()
    {
        // The default font is always f0, so that \deff0 names it and even an
        // empty document has a font table.
        fontIndex(familyOf(m_doc.defaultFont()));
        writeBody();

        std::string out;
        out.reserve(m_body.size() + 256);
        out += "{\\rtf1\\ansi\\ansicpg1253\\deff0\\deflang1032{\\fonttbl";
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset161 ";
            m_needSpace = false;
            appendFontName(out, m_fonts.at(i));
            out += ";}";
        }
        out += "}\r\n";
        if (!m_colors.isEmpty()) {
            out += "{\\colortbl ;";
            for (const QRgb rgb : std::as_const(m_colors)) {
                out += "\\red" + std::to_string(qRed(rgb)) + "\\green" + std::to_string(qGreen(rgb)) +
                    "\\blue" + std::to_string(qBlue(rgb)) + ';';
            }
            out += "}\r\n";
        }
        out += "\\viewkind4\\uc1\r\n";
        out += m_body;
        out += "}\r\n";
        return QByteArray(out.data(), qsizetype(out.size()));
    }

private:
    static QString familyOf(const QFont &font)
    {
        const QStringList families = font.families();
        return families.isEmpty() ? font.family() : families.first();
    }

    // Fonts are told apart by their names as the reader keeps them, so that
    // two names it reads as one are one entry here too; a name it keeps as
    // nothing reads as the default font, f0.
    int fontIndex(const QString &family)
    {
        const QString name = FontNameAsKept(family);
        if (name.isEmpty() && !m_fonts.isEmpty())
            return 0;
        qsizetype i = m_fonts.indexOf(name);
        if (i < 0) {
            i = m_fonts.size();
            m_fonts.append(name);
        }
        return int(i);
    }

    int colorIndex(const QBrush &brush)
    {
        if (brush.style() == Qt::NoBrush)
            return 0;
        const QRgb rgb = brush.color().rgb() & 0xFFFFFF;
        qsizetype i = m_colors.indexOf(rgb);
        if (i < 0) {
            i = m_colors.size();
            m_colors.append(rgb);
        }
        return int(i) + 1;
    }

    RunFormat runFormat(const QTextCharFormat &format)
    {
        // What shows is the format's own properties over the document's font.
        const QFont font = format.font().resolve(m_doc.defaultFont());
        RunFormat r;
        r.font = fontIndex(familyOf(font));
        qreal points = font.pointSizeF();
        if (points <= 0 && font.pixelSize() > 0)
            points = font.pixelSize() * 72.0 / 96.0;
        r.halfPoints = points > 0 ? qMax(1, qRound(points * 2)) : 24;
        r.bold = font.bold();
        r.italic = font.italic();
        r.strike = font.strikeOut();
        if (format.hasProperty(QTextFormat::TextUnderlineStyle))
            r.underline = format.underlineStyle();
        else if (font.underline())
            r.underline = QTextCharFormat::SingleUnderline;
        r.color = colorIndex(format.foreground());
        // Ordinals such as 1η raised, indices lowered; other alignments are the
        // layout's, not the text's.
        if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript ||
            format.verticalAlignment() == QTextCharFormat::AlignSubScript)
            r.vertical = format.verticalAlignment();
        r.highlight = colorIndex(format.background());
        r.smallCaps = font.capitalization() == QFont::SmallCaps;
        r.caps = font.capitalization() == QFont::AllUppercase;
        return r;
    }

    void word(const char *w)
    {
        m_body += w;
        m_needSpace = true;
    }

    void word(const char *w, int value)
    {
        m_body += w;
        m_body += std::to_string(value);
        m_needSpace = true;
    }

    void setFormat(const RunFormat &r)
    {
        if (m_hasFormat && r == m_format)
            return;
        // \plain and the whole format: simpler than a difference, and a reader
        // that misses one control word recovers at the next run.
        word("\\plain\\f", r.font);
        word("\\fs", r.halfPoints);
        if (r.bold)
            word("\\b");
        if (r.italic)
            word("\\i");
        if (const char *ul = underlineWord(r.underline))
            word(ul);
        if (r.strike)
            word("\\strike");
        if (r.color)
            word("\\cf", r.color);
        if (r.vertical == QTextCharFormat::AlignSuperScript)
            word("\\super");
        else if (r.vertical == QTextCharFormat::AlignSubScript)
            word("\\sub");
        if (r.highlight)
            word("\\highlight", r.highlight);
        if (r.smallCaps)
            word("\\scaps");
        if (r.caps)
            word("\\caps");
        m_format = r;
        m_hasFormat = true;
    }

    void writeBlockFormat(const QTextBlockFormat &f)
    {
        word("\\pard");
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignJustify)
            word("\\qj");
        else if (a & Qt::AlignHCenter)
            word("\\qc");
        else if (a & Qt::AlignRight)
            word("\\qr");
        const int left = twips(f.leftMargin() + f.indent() * m_doc.indentWidth());
        if (left)
            word("\\li", left);
        if (const int right = twips(f.rightMargin()))
            word("\\ri", right);
        if (const int first = twips(f.textIndent()))
            word("\\fi", first);
        if (const int before = twips(f.topMargin()))
            word("\\sb", before);
        if (const int after = twips(f.bottomMargin()))
            word("\\sa", after);
        switch (f.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            if (const int sl = qRound(f.lineHeight() * 240.0 / 100.0); sl > 0 && sl != 240) {
                word("\\sl", sl);
                word("\\slmult", 1);
            }
            break;
        case QTextBlockFormat::MinimumHeight:
            if (const int sl = twips(f.lineHeight()); sl > 0) {
                word("\\sl", sl);
                word("\\slmult", 0);
            }
            break;
        case QTextBlockFormat::FixedHeight:
            if (const int sl = twips(f.lineHeight()); sl > 0) {
                word("\\sl", -sl);
                word("\\slmult", 0);
            }
            break;
        default:
            break; // single, or a distance RTF has no word for
        }
        writeTabStops(f);
    }

    void writeTabStops(const QTextBlockFormat &f)
    {
        static const char *const kLeaders[] = {nullptr,  "\\tldot", "\\tlmdot", "\\tlhyph",
                                               "\\tlul", "\\tlth",  "\\tleq"};
        const QList<QTextOption::Tab> tabs = f.tabPositions();
        const QString leaders = f.stringProperty(kTabLeadersProperty);
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            const QTextOption::Tab &tab = tabs.at(i);
            if (tab.type == QTextOption::RightTab)
                word("\\tqr");
            else if (tab.type == QTextOption::CenterTab)
                word("\\tqc");
            else if (tab.type == QTextOption::DelimiterTab)
                word("\\tqdec");
            const int leader = i < leaders.size() ? leaders.at(i).unicode() - u'0' : 0;
            if (leader > 0 && leader < int(std::size(kLeaders)))
                word(kLeaders[leader]);
            word("\\tx", qMax(0, twips(tab.position)));
        }
    }

    void writeBody() { writeFrame(m_doc.rootFrame(), false); }

    // The blocks and tables of a frame in their order; inside a table's cell
    // every paragraph is marked as the cell's, and a table within a cell is
    // written as its cells' paragraphs.
    void writeFrame(QTextFrame *frame, bool inCell)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame()) {
                auto *table = qobject_cast<QTextTable *>(child);
                if (table != nullptr && !inCell)
                    writeTable(table);
                else
                    writeFrame(child, inCell);
            } else if (const QTextBlock block = it.currentBlock(); block.isValid()) {
                writeBlock(block, inCell, "\\par\r\n");
            }
        }
    }

    void writeBlock(const QTextBlock &block, bool inCell, const char *end)
    {
        writeBlockFormat(block.blockFormat());
        if (inCell)
            word("\\intbl");
        else if (const QTextList *list = block.textList())
            writeListFormat(list->format().style());
        m_hasFormat = false; // a reader may take \pard as a new start
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            setFormat(runFormat(fragment.charFormat()));
            if (fragment.charFormat().isImageFormat()) {
                for (qsizetype i = 0; i < fragment.text().size(); ++i)
                    writePicture(fragment.charFormat().toImageFormat());
            } else {
                appendText(m_body, fragment.text());
            }
        }
        // The paragraph mark carries the block's own format, which sets the
        // height of an empty line.
        setFormat(runFormat(block.charFormat()));
        m_body += end;
        m_needSpace = false;
    }

    // A picture of the document's own resources, as PNG at the size it is
    // shown; one that is not there is left out.
    void writePicture(const QTextImageFormat &f)
    {
        const QImage image = m_doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
        if (image.isNull())
            return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "png"))
            return;
        const qreal width = f.width() > 0 ? f.width() : image.width();
        const qreal height = f.height() > 0 ? f.height() : image.height();
        m_body += "{\\pict\\pngblip\\picw" + std::to_string(image.width()) + "\\pich" +
            std::to_string(image.height()) + "\\picwgoal" + std::to_string(twips(width)) + "\\pichgoal" +
            std::to_string(twips(height)) + "\r\n";
        static constexpr char kHex[] = "0123456789abcdef";
        for (qsizetype i = 0; i < png.size(); ++i) {
            const auto b = uchar(png[i]);
            m_body += kHex[b >> 4];
            m_body += kHex[b & 15];
            if (i % 64 == 63)
                m_body += "\r\n";
        }
        m_body += "}";
        m_needSpace = false;
    }

    // A list item as Word 6 marks it, its bullet or number left for the
    // reader to draw, as a list of the document draws it.
    void writeListFormat(QTextListFormat::Style style)
    {
        const char *kind = "\\pnlvlbody\\pndec";
        switch (style) {
        case QTextListFormat::ListDisc:
        case QTextListFormat::ListCircle:
        case QTextListFormat::ListSquare:
            kind = "\\pnlvlblt";
            break;
        case QTextListFormat::ListLowerAlpha:
            kind = "\\pnlvlbody\\pnlcltr";
            break;
        case QTextListFormat::ListUpperAlpha:
            kind = "\\pnlvlbody\\pnucltr";
            break;
        case QTextListFormat::ListLowerRoman:
            kind = "\\pnlvlbody\\pnlcrm";
            break;
        case QTextListFormat::ListUpperRoman:
            kind = "\\pnlvlbody\\pnucrm";
            break;
        default:
            break;
        }
        m_body += "{\\*\\pn";
        m_body += kind;
        m_body += "}";
        m_needSpace = false;
    }

    void writeBorder(const char *side, qreal width, QTextFrameFormat::BorderStyle style, const QBrush &brush)
    {
        if (width <= 0 || style == QTextFrameFormat::BorderStyle_None)
            return;
        word(side);
        switch (style) {
        case QTextFrameFormat::BorderStyle_Double:
            word("\\brdrdb");
            break;
        case QTextFrameFormat::BorderStyle_Dotted:
            word("\\brdrdot");
            break;
        case QTextFrameFormat::BorderStyle_Dashed:
            word("\\brdrdash");
            break;
        default:
            word("\\brdrs");
            break;
        }
        word("\\brdrw", qBound(1, twips(width), 255));
        if (brush.style() != Qt::NoBrush && (brush.color().rgb() & 0xFFFFFF) != 0)
            word("\\brdrcf", colorIndex(brush));
    }

    // Each row with its cells' borders and right edges, then the cells'
    // paragraphs, the last of each ending the cell.
    void writeTable(QTextTable *table)
    {
        // Columns without a width of their own share Word's default text width.
        constexpr int kDefaultTextWidth = 9638; // twips: A4 less 2 cm margins each side
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        const int columns = table->columns();
        for (int row = 0; row < table->rows(); ++row) {
            word("\\trowd");
            word("\\trgaph", 108);
            int right = 0;
            for (int column = 0; column < columns; ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                const QTextTableCellFormat f = cell.format().toTableCellFormat();
                // Merged cells as Word marks them: the first of a merge and
                // the cells merged into it, across and down.
                if (cell.rowSpan() > 1 || cell.row() != row)
                    word(cell.row() == row ? "\\clvmgf" : "\\clvmrg");
                if (cell.columnSpan() > 1)
                    word(cell.column() == column ? "\\clmgf" : "\\clmrg");
                writeBorder("\\clbrdrt", f.topBorder(), f.topBorderStyle(), f.topBorderBrush());
                writeBorder("\\clbrdrl", f.leftBorder(), f.leftBorderStyle(), f.leftBorderBrush());
                writeBorder("\\clbrdrb", f.bottomBorder(), f.bottomBorderStyle(), f.bottomBorderBrush());
                writeBorder("\\clbrdrr", f.rightBorder(), f.rightBorderStyle(), f.rightBorderBrush());
                const bool fixed =
                    column < widths.size() && widths.at(column).type() == QTextLength::FixedLength;
                const int width =
                    fixed ? twips(widths.at(column).rawValue()) : kDefaultTextWidth / qMax(1, columns);
                // Within the 22 inches a reader takes, or the edges read back elsewhere.
                right = qBound(0, right + qMax(0, width), kMaxTwips);
                word("\\cellx", right);
            }
            m_body += "\r\n";
            m_needSpace = false;
            for (int column = 0; column < columns; ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // A cell that a span covers from another row or column is written empty.
                if (cell.row() != row || cell.column() != column) {
                    word("\\pard\\intbl");
                    m_body += "\\cell\r\n";
                    m_needSpace = false;
                    continue;
                }
                std::vector<QTextBlock> blocks;
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    if (QTextFrame *inner = it.currentFrame()) {
                        for (QTextBlock b = inner->firstCursorPosition().block();
                             b.isValid() && b.position() <= inner->lastPosition(); b = b.next())
                            blocks.push_back(b);
                    } else if (it.currentBlock().isValid()) {
                        blocks.push_back(it.currentBlock());
                    }
                }
                if (blocks.empty()) {
                    word("\\pard\\intbl");
                    m_body += "\\cell\r\n";
                    m_needSpace = false;
                }
                for (std::size_t i = 0; i < blocks.size(); ++i)
                    writeBlock(blocks[i], true, i + 1 == blocks.size() ? "\\cell\r\n" : "\\par\r\n");
            }
            m_body += "\\row\r\n";
            m_needSpace = false;
        }
    }

    // A name as FontNameAsKept leaves it: a ';' escaped, which would end the
    // entry, and a line separator as the character itself, not as \line.
    void appendFontName(std::string &out, QStringView name)
    {
        for (const QChar c : name) {
            if (c == u';') {
                out += "\\'3b";
                m_needSpace = false;
            } else if (c == QChar::LineSeparator) {
                out += "\\u8232?";
                m_needSpace = false;
            } else {
                appendText(out, QStringView(&c, 1));
            }
        }
    }

    void appendText(std::string &out, QStringView text)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        for (const QChar qc : text) {
            const char16_t c = qc.unicode();
            if (c == u'\t' || c == QChar::LineSeparator || c == u'\n' || c == u'\r') {
                out += c == u'\t' ? "\\tab" : "\\line";
                m_needSpace = true;
                continue;
            }
            if (CodePages::isStructural(c))
                continue; // frame marks and embedded objects are not part of a saved text
            if (c >= 0x20 && c < 0x7F) {
                if (m_needSpace)
                    out += ' ';
                m_needSpace = false;
                if (c == u'\\' || c == u'{' || c == u'}')
                    out += '\\';
                out += char(c);
                continue;
            }
            m_needSpace = false;
            const QStringView one(&qc, 1);
            if (Cp1253::canHold(one)) {
                const auto b = uchar(Cp1253::encode(one).front());
                out += "\\'";
                out += kHex[b >> 4];
                out += kHex[b & 15];
            } else {
                // \u takes a signed 16-bit number; the '?' is for readers that
                // know no Unicode (\uc1 in the header says it is one byte).
                out += "\\u";
                out += std::to_string(int(qint16(c)));
                out += '?';
            }
        }
    }

    const QTextDocument &m_doc;
    QStringList m_fonts;
    QList<QRgb> m_colors;
    // std::string: the body grows by single characters, and its appends inline.
    std::string m_body;
    RunFormat m_format;
    bool m_hasFormat = false;
    bool m_needSpace = false;
};

} // namespace

QByteArray write(const QTextDocument &doc)
{
    return Writer(doc).result();
}

} // namespace Rtf
