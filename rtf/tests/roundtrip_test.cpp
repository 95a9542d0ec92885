// SPDX-License-Identifier: GPL-3.0-or-later
#include "docdescription.h"
#include "rtf/rtf.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

QTextCharFormat charFormat(const QString &family, qreal points)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(points);
    return f;
}

QTextBlockFormat blockFormat(Qt::Alignment align, qreal left = 0, qreal right = 0, qreal first = 0,
                             qreal before = 0, qreal after = 0)
{
    QTextBlockFormat f;
    f.setAlignment(align);
    f.setLeftMargin(left);
    f.setRightMargin(right);
    f.setTextIndent(first);
    f.setTopMargin(before);
    f.setBottomMargin(after);
    return f;
}

class RtfRoundTrip : public testing::Test
{
protected:
    // Reads back what was written into a document of different defaults, so
    // that nothing comes back by falling through to the same default font.
    std::vector<BlockLook> roundTrip()
    {
        m_saved = Rtf::write(m_doc);
        QTextDocument back;
        back.setDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 17));
        back.setPlainText(QStringLiteral("previous text"));
        EXPECT_TRUE(Rtf::read(m_saved, back));
        return describe(back);
    }

    QTextDocument m_doc;
    QByteArray m_saved;
};

TEST_F(RtfRoundTrip, GreekParagraphsWithEveryFormatComeBackTheSame)
{
    m_doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 8));
    QTextCursor c(&m_doc);
    // The first paragraph keeps the document's default format: it must be
    // written as the font it shows in.
    c.insertText(QStringLiteral("Ο κάτωθι υπογεγραμμένος δηλώνω ότι"));

    c.insertBlock(blockFormat(Qt::AlignHCenter, 20, 10, -12, 6, 9));
    QTextCharFormat bold = charFormat(QStringLiteral("Tahoma"), 10.5);
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("ΥΠΕΥΘΥΝΗ "), bold);
    QTextCharFormat italic = charFormat(QStringLiteral("Tahoma"), 14);
    italic.setFontItalic(true);
    italic.setForeground(QColor(0x12, 0x34, 0xAB));
    c.insertText(QStringLiteral("ΔΗΛΩΣΗ"), italic);

    c.insertBlock(blockFormat(Qt::AlignRight, 0, 40));
    QTextCharFormat underline = charFormat(QStringLiteral("Liberation Sans"), 8);
    underline.setFontUnderline(true);
    c.insertText(QStringLiteral("υπογραμμισμένο "), underline);
    QTextCharFormat dotted = underline;
    dotted.setUnderlineStyle(QTextCharFormat::DotLine);
    dotted.setForeground(QColor(Qt::red));
    c.insertText(QStringLiteral("τελείες "), dotted);
    QTextCharFormat strike = charFormat(QStringLiteral("Times New Roman"), 12);
    strike.setFontStrikeOut(true);
    c.insertText(QStringLiteral("διαγραμμένο"), strike);
    // A font name outside the code page is written in Unicode too.
    c.insertText(QStringLiteral(" Ωμέγα"), charFormat(QStringLiteral("Ωmega Café"), 11));

    c.insertBlock(blockFormat(Qt::AlignJustify, 0, 0, 30));
    // Tabs, a line break, RTF's own special characters, characters that
    // the Greek code page has and has not (a Western accent, Cyrillic, an
    // emoji as a surrogate pair), and control characters.
    c.insertText(QStringLiteral("α\tβ") + QChar(QChar::LineSeparator) +
                     QStringLiteral("{\\} € ΐΰ; café Жж \U0001F600 ") + QChar(0xA0) + QChar(0x01),
                 charFormat(QStringLiteral("Liberation Sans"), 8));

    // An empty line in a big font keeps its height.
    c.insertBlock(blockFormat(Qt::AlignLeft), charFormat(QStringLiteral("Tahoma"), 20));
    c.insertBlock(blockFormat(Qt::AlignLeft, 0, 0, 0, 0, 15), charFormat(QStringLiteral("Tahoma"), 9));
    c.insertText(QStringLiteral("τέλος"));
    // A last, empty paragraph is the user's too.
    c.insertBlock(QTextBlockFormat(), charFormat(QStringLiteral("Liberation Sans"), 8));

    const std::vector<BlockLook> before = describe(m_doc);
    ASSERT_EQ(before.size(), 7u);
    EXPECT_EQ(roundTrip(), before);
}

// What a declaration carries beyond plain formatting: Greek ordinals raised
// (1η), an index lowered, highlighting, small capitals, and line spacing in
// each of RTF's three forms.
TEST_F(RtfRoundTrip, SuperscriptHighlightSmallCapsAndLineSpacingComeBack)
{
    m_doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 8));
    QTextCursor c(&m_doc);
    QTextBlockFormat oneAndAHalf;
    oneAndAHalf.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    c.setBlockFormat(oneAndAHalf);
    c.insertText(QStringLiteral("Την 1"));
    QTextCharFormat raised;
    raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText(QStringLiteral("η"), raised);
    c.insertText(QStringLiteral(" Μαΐου, H"), QTextCharFormat());
    QTextCharFormat lowered;
    lowered.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    c.insertText(QStringLiteral("2"), lowered);
    c.insertText(QStringLiteral("O "), QTextCharFormat());
    QTextCharFormat marked;
    marked.setBackground(QColor(Qt::yellow));
    c.insertText(QStringLiteral("επισημασμένο"), marked);

    QTextBlockFormat exactly;
    exactly.setLineHeight(20, QTextBlockFormat::FixedHeight);
    c.insertBlock(exactly);
    QTextCharFormat smallCaps;
    smallCaps.setFontCapitalization(QFont::SmallCaps);
    smallCaps.setBackground(QColor(0x00, 0xFF, 0x00));
    // Small capitals carry no accents (the reader takes them off): the
    // program sets none itself, so a small-capital text is one read before.
    c.insertText(QStringLiteral("Ο Δηλων"), smallCaps);

    QTextBlockFormat atLeast;
    atLeast.setLineHeight(16, QTextBlockFormat::MinimumHeight);
    c.insertBlock(atLeast);
    c.insertText(QStringLiteral("τέλος"), QTextCharFormat());

    const std::vector<BlockLook> before = describe(m_doc);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(before[0].runs.size(), 6u);
    EXPECT_EQ(roundTrip(), before);
    EXPECT_TRUE(m_saved.contains("\\super")) << m_saved.constData();
    EXPECT_TRUE(m_saved.contains("\\sl360\\slmult1")) << m_saved.constData();
}

TEST_F(RtfRoundTrip, WrittenInTheGreekCodePage)
{
    QTextCursor c(&m_doc);
    c.insertText(QStringLiteral("Αώ é €\U0001F600"), charFormat(QStringLiteral("Tahoma"), 8));
    roundTrip();
    EXPECT_TRUE(m_saved.startsWith("{\\rtf1\\ansi\\ansicpg1253")) << m_saved.constData();
    EXPECT_TRUE(m_saved.contains("\\fcharset161 Tahoma;")) << m_saved.constData();
    // Greek letters and the euro sign as bytes of the code page, the rest as
    // Unicode with a one-byte fallback.
    EXPECT_TRUE(m_saved.contains("\\'c1\\'fe \\u233? \\'80\\u-10179?\\u-8704?")) << m_saved.constData();
    for (const char byte : m_saved)
        EXPECT_LT(uchar(byte), 0x80) << "RTF is 7-bit text";
}

TEST_F(RtfRoundTrip, EmptyTextIsAValidDocument)
{
    const std::vector<BlockLook> back = roundTrip();
    EXPECT_TRUE(m_saved.startsWith("{\\rtf1"));
    EXPECT_TRUE(m_saved.trimmed().endsWith('}'));
    EXPECT_EQ(m_saved.count('{'), m_saved.count('}'));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].text, QString());
    EXPECT_EQ(back, describe(m_doc));
}

TEST_F(RtfRoundTrip, SavedFileBeginsWithTheHeaderNotTheText)
{
    m_doc.setPlainText(QStringLiteral("Δηλώνω ότι\nδεύτερη γραμμή"));
    const std::vector<BlockLook> back = roundTrip();
    EXPECT_TRUE(m_saved.startsWith("{\\rtf1")) << m_saved.constData();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].text, QStringLiteral("δεύτερη γραμμή"));
}

TEST_F(RtfRoundTrip, ParagraphFormatKeptToTheTwip)
{
    // Pixel lengths that are no whole number of twips come back to the
    // nearest twip, and a whole number of twips comes back exactly.
    QTextCursor c(&m_doc);
    c.setBlockFormat(blockFormat(Qt::AlignLeft, 10.0 / 3, 0, 0, 1.0 / 15));
    c.insertText(QStringLiteral("x"));
    const std::vector<BlockLook> back = roundTrip();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].left, 50);
    EXPECT_EQ(back[0].before, 1);
    EXPECT_EQ(back, describe(m_doc));
}

// Font tables with names the reader keeps in its own way: what it keeps must
// be written back so that it reads the same again, and two names it keeps
// as one must not become two entries that read back as one.
struct FontNameCase
{
    const char *name;
    const char *fontTable;
    QString family; // of the text written in \f1
};

void PrintTo(const FontNameCase &c, std::ostream *os)
{
    *os << c.name;
}

class RtfFontNames : public testing::TestWithParam<FontNameCase>
{ };

TEST_P(RtfFontNames, SaveLoadSaveIsStable)
{
    const FontNameCase &c = GetParam();
    const QByteArray rtf = QByteArray("{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fnil Arial;}") +
        c.fontTable + "}\\f1 one\\f2 two\\f3 three\\par}";
    QTextDocument first;
    first.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 8));
    ASSERT_TRUE(Rtf::read(rtf, first));
    EXPECT_EQ(describe(first).at(0).runs.at(0).look.family, c.family);

    const QByteArray saved = Rtf::write(first);
    QTextDocument second;
    second.setDefaultFont(first.defaultFont());
    ASSERT_TRUE(Rtf::read(saved, second));
    EXPECT_EQ(describe(second), describe(first)) << saved.constData();
    EXPECT_EQ(Rtf::write(second).toStdString(), saved.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, RtfFontNames,
    testing::Values(
        FontNameCase{"EscapedSemicolon", "{\\f1\\fnil A\\'3bB;}{\\f2\\fnil AB;}", QStringLiteral("A;B")},
        FontNameCase{"SpaceLed", "{\\f1\\fnil \\'20 \\'a0Times;}{\\f2\\fnil Times;}",
                     QStringLiteral("Times")},
        FontNameCase{"EmptyName", "{\\f1\\fnil ;}{\\f2\\fnil Courier;}", QStringLiteral("Liberation Sans")},
        FontNameCase{"OnlySpaces", "{\\f1\\fnil \\'20\\'20;}{\\f2\\fnil Arial;}",
                     QStringLiteral("Liberation Sans")},
        FontNameCase{"LineSeparator", "{\\f1\\fnil A\\u8232?B;}{\\f2\\fnil AB;}", QStringLiteral("A\u2028B")},
        FontNameCase{"CharsetSuffix", "{\\f1\\fnil Arial Greek;}{\\f2\\fnil Arial;}",
                     QStringLiteral("Arial")},
        FontNameCase{"BracesAndBackslash", "{\\f1\\fnil A\\{\\}\\\\;}{\\f2\\fnil B;}",
                     QStringLiteral("A{}\\")}),
    [](const testing::TestParamInfo<FontNameCase> &info) { return std::string(info.param.name); });

} // namespace
