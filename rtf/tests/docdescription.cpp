// SPDX-License-Identifier: GPL-3.0-or-later
#include "docdescription.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "rtf/rtf.h"

namespace {

// Reduces a QTextDocument to plain values that tests can compare and print. Every character format
// goes through one function, which resolves it against the document's default font, so a property
// set directly and the same one inherited give equal results. The full description walks the
// blocks in order and uses that function for paragraph marks and runs alike; the lookup by
// position uses it for a single place. The printers at the end write these values out when a
// comparison fails.
CharLook lookOf(const QTextCharFormat &format, const QTextDocument &doc)
{
    const QFont font = format.font().resolve(doc.defaultFont());
    CharLook look;
    look.family = font.families().isEmpty() ? font.family() : font.families().first();
    // Half points keep sizes whole, so 11 pt becomes 22 and equality does not depend on
    // floating-point noise.
    look.halfPoints = qRound(font.pointSizeF() * 2);
    look.bold = font.bold();
    look.italic = font.italic();
    look.strike = font.strikeOut();
    // An underline style set on the format wins, even when it is NoUnderline; only without one
    // does the resolved font's plain underline flag count.
    look.underline = format.hasProperty(QTextFormat::TextUnderlineStyle)
        ? format.underlineStyle()
        : (font.underline() ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    // Without a brush the colour stays unset, which differs from an explicit black. The mask drops
    // alpha, so 0xFFC00000 is kept as 0xC00000.
    if (format.foreground().style() != Qt::NoBrush)
        look.color = format.foreground().color().rgb() & 0xFFFFFF;
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript ||
        format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        look.vertical = format.verticalAlignment();
    if (format.background().style() != Qt::NoBrush)
        look.highlight = format.background().color().rgb() & 0xFFFFFF;
    look.smallCaps = font.capitalization() == QFont::SmallCaps;
    look.caps = font.capitalization() == QFont::AllUppercase;
    return look;
}

// At 96 pixels to the inch a pixel is 1440 / 96 = 15 twips; rounding absorbs the fractions left by
// unit conversion.
int twips(qreal pixels)
{
    return qRound(pixels * 15);
}

std::string utf8(const QString &s)
{
    return s.toStdString();
}

} // namespace

std::vector<BlockLook> describe(const QTextDocument &doc)
{
    std::vector<BlockLook> blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        BlockLook look;
        const QTextBlockFormat f = b.blockFormat();
        look.text = b.text();
        look.alignment = int(f.alignment() & Qt::AlignHorizontal_Mask);
        // Indent levels and the margin are added up, so two documents that reach the same left
        // edge in different ways compare equal.
        look.left = twips(f.leftMargin() + f.indent() * doc.indentWidth());
        look.right = twips(f.rightMargin());
        look.first = twips(f.textIndent());
        look.before = twips(f.topMargin());
        look.after = twips(f.bottomMargin());
        look.lineHeightType = f.lineHeightType();
        // Only the proportional type holds a percentage; the remaining types hold pixels. Single
        // height leaves the value at 0, whatever number the format carries.
        if (look.lineHeightType == QTextBlockFormat::ProportionalHeight)
            look.lineHeight = qRound(f.lineHeight());
        else if (look.lineHeightType != QTextBlockFormat::SingleHeight)
            look.lineHeight = twips(f.lineHeight());
        const QString leaders = f.stringProperty(Rtf::kTabLeadersProperty);
        const QList<QTextOption::Tab> tabs = f.tabPositions();
        // The leaders are a string with one digit per tab stop, in the same order: "01" means 0
        // for the first stop and 1 for the second. Stops beyond the end of the string get 0.
        for (qsizetype i = 0; i < tabs.size(); ++i)
            look.tabs.emplace_back(twips(tabs[i].position), int(tabs[i].type),
                                   i < leaders.size() ? leaders[i].unicode() - u'0' : 0);
        if (const QTextTable *table = QTextCursor(b).currentTable()) {
            const QTextTableCell cell = table->cellAt(b.position());
            look.row = cell.row();
            look.column = cell.column();
        }
        look.mark = lookOf(b.charFormat(), doc);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const CharLook c = lookOf(fragment.charFormat(), doc);
            // Qt may split text into fragments over properties that CharLook does not record.
            // Joining neighbours of equal look keeps such splits from making two documents differ.
            if (!look.runs.empty() && look.runs.back().look == c)
                look.runs.back().text += fragment.text();
            else
                look.runs.push_back({fragment.text(), c});
        }
        blocks.push_back(look);
    }
    return blocks;
}

QString blockTexts(const QTextDocument &doc)
{
    QStringList texts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        texts.append(b.text());
    return texts.join(u'\n');
}

// Falls back to the block's own character format when no fragment holds the position, as in an
// empty paragraph or at its end.
CharLook lookAt(const QTextDocument &doc, int position)
{
    const QTextBlock b = doc.findBlock(position);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        if (it.fragment().contains(position))
            return lookOf(it.fragment().charFormat(), doc);
    }
    return lookOf(b.charFormat(), doc);
}

// GoogleTest finds this by the argument's type, so it must stay in the namespace of CharLook. The
// stream is set back to decimal after each colour because std::hex would otherwise stick to later
// numbers.
void PrintTo(const CharLook &c, std::ostream *os)
{
    *os << '[' << utf8(c.family) << ' ' << c.halfPoints / 2.0 << "pt" << (c.bold ? " bold" : "")
        << (c.italic ? " italic" : "") << (c.strike ? " strike" : "") << " ul" << c.underline;
    if (c.color)
        *os << " #" << std::hex << *c.color << std::dec;
    if (c.vertical)
        *os << (c.vertical == QTextCharFormat::AlignSuperScript ? " super" : " sub");
    if (c.highlight)
        *os << " highlight #" << std::hex << *c.highlight << std::dec;
    if (c.smallCaps)
        *os << " scaps";
    if (c.caps)
        *os << " caps";
    *os << ']';
}

void PrintTo(const BlockLook &b, std::ostream *os)
{
    *os << "\n  block \"" << utf8(b.text) << "\" align " << b.alignment << " li " << b.left << " ri "
        << b.right << " fi " << b.first << " sb " << b.before << " sa " << b.after << " line "
        << b.lineHeightType << '/' << b.lineHeight << " cell " << b.row << '/' << b.column << " tabs";
    for (const auto &[position, type, leader] : b.tabs)
        *os << ' ' << position << '/' << type << '/' << leader;
    *os << " mark ";
    PrintTo(b.mark, os);
    for (const RunLook &r : b.runs) {
        *os << "\n    \"" << utf8(r.text) << "\" ";
        PrintTo(r.look, os);
    }
}
