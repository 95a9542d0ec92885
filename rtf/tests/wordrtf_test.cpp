// SPDX-License-Identifier: GPL-3.0-or-later
// What Word and LibreOffice write beyond plain formatting: tab stops, capitals,
// pictures, footnotes, tables, symbol-font bullets and destinations marked in
// the middle of a group.
#include "docdescription.h"
#include "rtf/rtf.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Wraps a test's body in a fixed header. Code page 1253 makes bytes such as \'c1 Greek letters,
// \f0 is a Greek text font, and \f1 and \f2 are symbol fonts (charset 2). The body sits directly
// in the outer group, so formatting it leaves open lasts until the final brace.
QByteArray rtfOf(const std::string &body)
{
    const std::string rtf = "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fcharset161 Arial;}"
                            "{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fnil\\fcharset2 Wingdings;}}"
                            "{\\colortbl ;\\red255\\green0\\blue0;}" +
        body + "}";
    return QByteArray(rtf.data(), qsizetype(rtf.size()));
}

// Fills a document passed by reference, because ASSERT_TRUE needs a function that returns void. A
// failure ends this helper, not the test that called it.
void readInto(const std::string &body, QTextDocument &doc)
{
    ASSERT_TRUE(Rtf::read(rtfOf(body), doc));
}

// Saved, read back and saved again, the text is written the same.
void expectStableSave(const QTextDocument &doc)
{
    // The reference is the first save, not the RTF that was read in. Whatever the reader dropped
    // from the input is already gone here, so a difference means something was lost between
    // writing and reading back.
    const QByteArray first = Rtf::write(doc);
    QTextDocument back;
    ASSERT_TRUE(Rtf::read(first, back));
    EXPECT_EQ(Rtf::write(back).toStdString(), first.toStdString());
}

// One tab stop with its position in twips, the unit of \tx, so that a case can state the number
// its RTF holds. The defaulted comparison lets whole vectors be compared at once.
struct TabStop
{
    int twips;
    QTextOption::TabType type;
    Rtf::TabLeader leader;
    bool operator==(const TabStop &) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print stops when a comparison
// fails, so it must stay in the namespace of TabStop.
void PrintTo(const TabStop &t, std::ostream *os)
{
    *os << t.twips << '/' << int(t.type) << '/' << int(t.leader);
}

// Joins what the block format keeps in two places: Qt's tab positions, and a string property
// holding the leaders as digits, one character per tab at the same index.
std::vector<TabStop> tabStopsOf(const QTextBlockFormat &f)
{
    std::vector<TabStop> stops;
    const QString leaders = f.stringProperty(Rtf::kTabLeadersProperty);
    const QList<QTextOption::Tab> tabs = f.tabPositions();
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        // The string may be shorter than the tab list, or absent; a tab beyond its end counts as
        // leader 0.
        const int leader = i < leaders.size() ? leaders.at(i).unicode() - u'0' : 0;
        // Positions are in pixels at 96 to the inch and a twip is 1/1440 inch, hence 15 twips a
        // pixel: 2268 twips are stored as 151.2. Rounding takes off the floating-point error of
        // that division.
        stops.push_back({qRound(tabs.at(i).position * 15), tabs.at(i).type, Rtf::TabLeader(leader)});
    }
    return stops;
}

struct TabCase
{
    const char *name;
    std::string body;
    std::vector<TabStop> stops; // of the last paragraph
};

TEST(WordRtf, TabStopsWithTheirKindsAndLeaders)
{
    using Rtf::TabLeader;
    // A kind or leader applies to the next \tx and is then spent. In the third case \tqc goes to
    // 4000, \tqdec and \tlhyph to 6000, and 7000 is a left tab again with its own leader.
    const TabCase cases[] = {
        {"left",
         "\\tx2268 \\'cf\\'ed\\'ef\\'ec\\'e1:\\tab x",
         {{2268, QTextOption::LeftTab, TabLeader::None}}},
        {"dotted to the right margin",
         "\\tx2000\\tqr\\tldot\\tx9000 a\\tab b\\tab 12",
         {{2000, QTextOption::LeftTab, TabLeader::None}, {9000, QTextOption::RightTab, TabLeader::Dots}}},
        {"centred, decimal, hyphens and a line",
         "\\tqc\\tx4000\\tqdec\\tlhyph\\tx6000\\tlul\\tx7000 a",
         {{4000, QTextOption::CenterTab, TabLeader::None},
          {6000, QTextOption::DelimiterTab, TabLeader::Hyphens},
          {7000, QTextOption::LeftTab, TabLeader::Underline}}},
        {"kept by later paragraphs", "\\tx1000 a\\par b", {{1000, QTextOption::LeftTab, TabLeader::None}}},
        {"pard clears them", "\\tx1000 a\\par\\pard b", {}},
        {"a bar tab stops nothing", "\\tb500\\tx1500 a", {{1500, QTextOption::LeftTab, TabLeader::None}}},
    };
    for (const TabCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        readInto(c.body, doc);
        // The last paragraph is the one compared, so for two paragraphs this shows whether "b"
        // inherited the stop set before "a" or lost it to \pard.
        EXPECT_EQ(tabStopsOf(doc.lastBlock().blockFormat()), c.stops);
        expectStableSave(doc);
        // A stable save would also pass if a position were changed once and then kept, so the
        // number itself is looked for in the saved text. The guard is needed because back() on an
        // empty vector is undefined.
        if (!c.stops.empty()) {
            const QByteArray saved = Rtf::write(doc);
            EXPECT_TRUE(saved.contains("\\tx" + QByteArray::number(c.stops.back().twips)))
                << saved.constData();
        }
    }
}

struct CapsCase
{
    const char *name;
    std::string body;
    QString text;
    QFont::Capitalization capitalization;
};

// The expected texts hold the changed letters themselves: the document stores the capitals without
// accents, beside the capitalization set on the font.
TEST(WordRtf, CapitalsDropTheGreekAccents)
{
    const CapsCase cases[] = {
        {"all caps", "{\\caps \\'f5\\'f0\\'e5\\'fd\\'e8\\'f5\\'ed\\'e7 \\'e4\\'DE\\'eb\\'f9\\'f3\\'e7}",
         QStringLiteral("ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ"), QFont::AllUppercase},
        // The accent that kept two vowels apart becomes a dialytika.
        {"split diphthongs",
         "\\caps\\u964?\\u963?\\u940?\\u953? \\u954?\\u959?\\u961?\\u972?\\u953?\\u948?\\u959?",
         QStringLiteral("ΤΣΑΪ ΚΟΡΟΪΔΟ"), QFont::AllUppercase},
        {"dialytika kept", "\\caps\\u956?\\u945?\\u912?\\u959?\\u965? \\u944? \\u962?",
         QStringLiteral("ΜΑΪΟΥ Ϋ Σ"), QFont::AllUppercase},
        {"ended by caps0", "{\\caps \\'dc}\\caps0 \\'dc", QStringLiteral("Αά"), QFont::MixedCase},
        {"small capitals", "\\scaps \\'c4\\'e7\\'eb\\'fe\\'ed", QStringLiteral("Δηλων"), QFont::SmallCaps},
    };
    for (const CapsCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        readInto(c.body, doc);
        EXPECT_EQ(blockTexts(doc).toStdString(), c.text.toStdString());
        const QTextCharFormat last = doc.lastBlock().begin().fragment().charFormat();
        // A cursor reports the format of the character before it, so at the end of the block this
        // is the last character. In the \caps0 case that is the second ά, which must be back to
        // mixed case.
        QTextCursor at(doc.lastBlock());
        at.movePosition(QTextCursor::EndOfBlock);
        EXPECT_EQ(at.charFormat().fontCapitalization(), c.capitalization);
        expectStableSave(doc);
    }
}

// Encodes a picture in memory. The noise comes from a fixed seed, so the pixels are the same on
// each run.
QByteArray pictureBytes(const char *format, int width, int height, bool noise)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    if (noise) {
        // Noise does not compress: the picture is as large as a scanned one.
        QRandomGenerator random(7);
        for (int y = 0; y < height; ++y) {
            // Format_RGB32 holds a pixel in four bytes, so a scan line can be filled as 32-bit
            // values.
            auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = random.generate();
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Walks the blocks in document order and collects the fragments whose format is an image format. A
// picture is a character of the text, with its name and size in that format.
std::vector<QTextImageFormat> imagesOf(const QTextDocument &doc)
{
    std::vector<QTextImageFormat> images;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                images.push_back(it.fragment().charFormat().toImageFormat());
        }
    }
    return images;
}

// The control words come without the opening brace, which the test adds together with the hex data
// and the closing braces.
struct PictureCase
{
    const char *name;
    std::string pict; // the group's control words
    QByteArray data;
    bool shown;
    QSize size; // as shown, in pixels
};

TEST(WordRtf, PicturesShownOrLeftOutAndNotCountedAsText)
{
    const QByteArray png = pictureBytes("png", 40, 20, false);
    const QByteArray big = pictureBytes("png", 700, 600, true);
    // The letterhead case means nothing unless the picture really is over a mebibyte. 700 by 600
    // pixels of three noisy bytes come to about 1,260,000 bytes, above 1,048,576.
    ASSERT_GT(big.size(), 1024 * 1024);
    // Goal sizes are in twips, 15 to a pixel: 1500 by 750 shows as 100 by 50, and scaling by 50
    // and 200 percent turns that into 50 by 100. 7714 / 15 is 514.27, rounded to 514. Without a
    // goal the picture's own pixels count.
    const PictureCase cases[] = {
        {"png at its goal size",
         "\\pict\\pngblip\\picw40\\pich20\\picwgoal1500\\pichgoal750",
         png,
         true,
         {100, 50}},
        {"scaled",
         "\\pict\\pngblip\\picwgoal1500\\pichgoal750\\picscalex50\\picscaley200",
         png,
         true,
         {50, 100}},
        {"jpeg at its own size", "\\pict\\jpegblip", pictureBytes("jpeg", 30, 10, false), true, {30, 10}},
        {"a letterhead of over a mebibyte",
         "\\pict\\pngblip\\picwgoal9000\\pichgoal7714",
         big,
         true,
         {600, 514}},
        {"in a shape", "\\*\\shppict{\\pict\\pngblip", png, true, {40, 20}},
        {"a metafile is left out",
         "\\pict\\wmetafile8\\picw100\\pich100",
         QByteArray("0100090000"),
         false,
         {}},
        {"damaged png left out", "\\pict\\pngblip", png.left(60), false, {}},
    };
    for (const PictureCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The \shppict case opens a second group around \pict and so needs one more closing brace;
        // without it the text that follows would stay inside the ignored group.
        const bool shape = c.pict.find("shppict") != std::string::npos;
        const std::string body = "\\'c1\\'f1\\'f7\\'de {" + c.pict + " " + c.data.toHex().toStdString() +
            (shape ? "}" : "") + "}{\\nonshppict{\\pict\\wmetafile8 0100}} \\'f4\\'dd\\'eb\\'ef\\'f2\\par";
        const QByteArray rtf = rtfOf(body);
        QTextDocument doc;
        qsizetype textBytes = -1;
        ASSERT_TRUE(Rtf::read(rtf, doc, &textBytes));
        // The hex of the picture must not count as text, even when it is over two million digits,
        // while the rest of the RTF still does. TextFile::load compares this count with its limit
        // on text, so a large picture alone does not get a file refused.
        EXPECT_LT(textBytes, 400);
        EXPECT_GT(textBytes, 100);
        const std::vector<QTextImageFormat> images = imagesOf(doc);
        ASSERT_EQ(images.size(), c.shown ? 1u : 0u);
        QString text = blockTexts(doc);
        // A shown picture stands in the text as one replacement character. With it removed, shown
        // and left-out pictures give the same text, with the two spaces that stood on either side
        // of the group.
        text.remove(QChar::ObjectReplacementCharacter);
        EXPECT_EQ(text.toStdString(), QStringLiteral("Αρχή  τέλος").toStdString());
        if (c.shown) {
            EXPECT_EQ(QSize(qRound(images[0].width()), qRound(images[0].height())), c.size);
            // The format's name is the key under which the document keeps the picture, so the copy
            // read back below is looked up by its own name.
            const QImage image =
                doc.resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
            ASSERT_FALSE(image.isNull());
            // Saved, the picture comes back as it was, at the same size.
            QTextDocument back;
            ASSERT_TRUE(Rtf::read(Rtf::write(doc), back));
            const std::vector<QTextImageFormat> again = imagesOf(back);
            ASSERT_EQ(again.size(), 1u);
            EXPECT_EQ(QSize(qRound(again[0].width()), qRound(again[0].height())), c.size);
            const QImage backImage =
                back.resource(QTextDocument::ImageResource, QUrl(again[0].name())).value<QImage>();
            // QImage's comparison also looks at the pixel format, so both are brought to one
            // format and the pixels decide.
            EXPECT_EQ(backImage.convertToFormat(QImage::Format_RGB32),
                      image.convertToFormat(QImage::Format_RGB32));
            expectStableSave(doc);
        }
    }
}

TEST(WordRtf, FootnotesFollowTheTextUnderTheirRaisedNumbers)
{
    QTextDocument doc;
    // The first note lies inside the superscript group of its mark and has two paragraphs; the
    // second follows its mark's group. Both placings must give the same result.
    readInto("\\pard\\plain \\'c4\\'e7\\'eb\\'fe{\\super\\chftn{\\footnote\\pard\\plain{\\super\\chftn} "
             "\\'d0\\'f1\\'fe\\'f4\\'e7\\par\\pard \\'f3\\'e5\\'e9\\'f1\\'dc}} \\'ed\\'f9{\\super\\chftn}"
             "{\\footnote\\pard\\plain{\\super\\chftn} \\'c4\\'e5\\'fd\\'f4\\'e5\\'f1\\'e7} "
             "\\'f4\\'dd\\'eb\\'ef\\'f2\\par",
             doc);
    EXPECT_EQ(blockTexts(doc).toStdString(),
              QStringLiteral("Δηλώ1 νω2 τέλος\n1 Πρώτη\nσειρά\n2 Δεύτερη").toStdString());
    // Δηλώ fills positions 0 to 3, so the marks 1 and 2 are at 4 and 8. Position 5, the space
    // after the first mark, shows that the superscript ends with it.
    for (const int at : {4, 8}) {
        EXPECT_EQ(lookAt(doc, at).vertical, QTextCharFormat::AlignSuperScript) << at;
    }
    EXPECT_EQ(lookAt(doc, 0).vertical, QTextCharFormat::AlignNormal);
    EXPECT_EQ(lookAt(doc, 5).vertical, QTextCharFormat::AlignNormal);
}

struct CellLook
{
    QString text;
    int topBorder; // twips
    bool operator==(const CellLook &) const = default;
};

void PrintTo(const CellLook &c, std::ostream *os)
{
    *os << c.text.toStdString() << '/' << c.topBorder;
}

// Each table of the document as rows of cells.
std::vector<std::vector<std::vector<CellLook>>> tablesOf(const QTextDocument &doc)
{
    std::vector<std::vector<std::vector<CellLook>>> tables;
    // The root's direct child frames are the outer tables, in vectors of tables, rows and cells.
    // Frames of another kind fail the cast and are passed over.
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (table == nullptr)
            continue;
        auto &rows = tables.emplace_back();
        for (int r = 0; r < table->rows(); ++r) {
            auto &cells = rows.emplace_back();
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                // The cell's text is read by selecting from its first to its last cursor position.
                // Qt puts U+2029 between selected paragraphs, shown here as a bar, so "p|q|r" is a
                // cell of three paragraphs.
                QTextCursor cursor = cell.firstCursorPosition();
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                QString text = cursor.selectedText();
                text.replace(QChar::ParagraphSeparator, u'|');
                cells.push_back({text, qRound(cell.format().toTableCellFormat().topBorder() * 15)});
            }
        }
    }
    return tables;
}

struct TableCase
{
    const char *name;
    std::string body;
    QString outside; // the text of the paragraphs outside the tables
    std::vector<std::vector<std::vector<CellLook>>> tables;
};

TEST(WordRtf, TablesWithTheirCellsParagraphsAndBorders)
{
    // A cell's borders come before the \cellx that closes its definition, so the first cell has a
    // top border of 10 twips and the second one of 30.
    const std::string row1 = "\\trowd\\trgaph108\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\cellx3000"
                             "\\clbrdrt\\brdrdb\\brdrw30\\cellx6000 ";
    const TableCase cases[] = {
        {"two rows, a cell of two paragraphs",
         "\\'c1\\par " + row1 +
             "\\pard\\intbl \\'bc\\'ed\\'ef\\'ec\\'e1\\cell \\'c3\\'e9\\'fe\\'f1\\'e3\\'ef\\'f2\\par "
             "\\'d0\\'e1\\'f0\\'e1\\'e4\\'dc\\'ea\\'e7\\'f2\\cell\\row " +
             row1 + "\\intbl x\\cell y\\cell\\row\\pard \\'d4\\'dd\\'eb\\'ef\\'f2\\par",
         QStringLiteral("Α\nΤέλος"),
         {{{{QStringLiteral("Όνομα"), 10}, {QStringLiteral("Γιώργος|Παπαδάκης"), 30}},
           {{QStringLiteral("x"), 10}, {QStringLiteral("y"), 30}}}}},
        {"Word's row properties repeated before the row mark",
         "\\pard\\intbl a\\cell b\\cell\\pard\\intbl{" + row1 + "\\row}\\pard z\\par",
         QStringLiteral("z"),
         {{{{QStringLiteral("a"), 10}, {QStringLiteral("b"), 30}}}}},
        {"nested cells stay in the outer cell, their fallback is not shown",
         "\\trowd\\cellx5000\\pard\\intbl\\itap2 p\\nestcell "
         "q\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000"
         "\\cellx4000\\nestrow}{\\nonesttables p\\tab q\\par}\\pard\\intbl\\itap1 r\\cell\\row\\pard "
         "end\\par",
         QStringLiteral("end"),
         {{{{QStringLiteral("p|q|r"), 0}}}}},
        {"two tables apart",
         "\\intbl a\\cell\\row\\pard m\\par\\intbl b\\cell\\row\\pard",
         QStringLiteral("m"),
         {{{{QStringLiteral("a"), 0}}}, {{{QStringLiteral("b"), 0}}}}},
    };
    for (const TableCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        readInto(c.body, doc);
        EXPECT_EQ(tablesOf(doc), c.tables);
        QStringList outside;
        // The root frame's iterator gives either a block or a child frame; at a table the block is
        // invalid, which keeps cell texts out. Empty paragraphs are skipped because Qt keeps one
        // beside a table even where the RTF has none.
        for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
            if (it.currentBlock().isValid() && !it.currentBlock().text().isEmpty())
                outside.append(it.currentBlock().text());
        }
        EXPECT_EQ(outside.join(u'\n').toStdString(), c.outside.toStdString());
        expectStableSave(doc);
    }
}

TEST(WordRtf, TableColumnsKeepTheirWidthsThroughASave)
{
    QTextDocument doc;
    readInto("\\trowd\\cellx2000\\cellx7000\\intbl a\\cell b\\cell\\row\\pard\\par", doc);
    const QByteArray saved = Rtf::write(doc);
    // \cellx gives right edges, not widths: these columns are 2000 and 5000 twips wide. The uneven
    // pair would show up a save that shared the width out equally.
    EXPECT_TRUE(saved.contains("\\cellx2000\\cellx7000")) << saved.constData();
    QTextDocument back;
    ASSERT_TRUE(Rtf::read(saved, back));
    ASSERT_EQ(tablesOf(back).size(), 1u);
    EXPECT_EQ(tablesOf(back)[0][0].size(), 2u);

    // A later row of more cells than the first widens the table past the
    // 22 inches a reader takes; written, its edges stay within them.
    QTextDocument wide;
    // 31680 twips are 22 inches. The second row defines three cells, two of them ending at the
    // same edge, and then fills four.
    readInto(
        "\\trowd\\cellx6000\\cellx31680\\intbl a\\cell b\\cell\\row"
        "\\trowd\\cellx6000\\cellx31680\\cellx31680\\intbl a\\cell b\\cell c\\cell d\\cell\\row\\pard\\par",
        wide);
    expectStableSave(wide);
}

struct BulletCase
{
    const char *name;
    std::string body;
    QString text;
    bool list; // drawn by a list of the document
};

TEST(WordRtf, SymbolFontBulletsAndNumberingShow)
{
    const BulletCase cases[] = {
        {"Word's Symbol bullet", "{\\pntext\\f1\\'b7\\tab}\\f0 \\'ed\\'e1\\'e9", QStringLiteral("•\tναι"),
         false},
        {"as a private-use character", "\\u61623?\\tab x", QStringLiteral("•\tx"), false},
        {"negative, in the Symbol font", "{\\f1\\u-3913?}x", QStringLiteral("•x"), false},
        {"Wingdings square and arrow", "{\\f2 \\'a7\\'d8}", QStringLiteral("▪➢"), false},
        {"Symbol's Greek letters", "{\\f1 abg}", QStringLiteral("αβγ"), false},
        {"pn bullet without its text",
         "{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'b7}}\\fi-360\\li720 a\\par b\\par\\pard c",
         QStringLiteral("a\nb\nc"), true},
    };
    for (const BulletCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        readInto(c.body, doc);
        EXPECT_EQ(blockTexts(doc).toStdString(), c.text.toStdString());
        // The text's own font draws the bullet, not the symbol font.
        EXPECT_NE(lookAt(doc, 0).family, QStringLiteral("Symbol"));
        EXPECT_NE(lookAt(doc, 0).family, QStringLiteral("Wingdings"));
        QTextList *list = doc.begin().textList();
        ASSERT_EQ(list != nullptr, c.list);
        if (list != nullptr) {
            EXPECT_EQ(list->format().style(), QTextListFormat::ListDisc);
            // Both paragraphs must share one list rather than have one each, and "c", after \pard,
            // must be outside it.
            EXPECT_EQ(list->count(), 2);
            EXPECT_EQ(doc.lastBlock().textList(), nullptr);
            // Saved, the list is a list again.
            QTextDocument back;
            ASSERT_TRUE(Rtf::read(Rtf::write(doc), back));
            ASSERT_NE(back.begin().textList(), nullptr);
            EXPECT_EQ(back.begin().textList()->count(), 2);
            expectStableSave(doc);
        }
    }
}

TEST(WordRtf, NumberedPnParagraphsAreAList)
{
    QTextDocument doc;
    readInto("{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}a\\par b\\par", doc);
    QTextList *list = doc.begin().textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->format().style(), QTextListFormat::ListDecimal);
    // The full stop comes from \pntxta. Number 2 for the last block also shows that "b" continues
    // the list of "a" and that the closing \par adds no empty item.
    EXPECT_EQ(list->itemText(doc.lastBlock()).toStdString(), "2.");
}

TEST(WordRtf, StarInTheMiddleOfAGroupKeepsTheRestOfIt)
{
    QTextDocument doc;
    // In mid-group, \* drops the one unknown control word after it and Β is kept; at the start of
    // a group it drops the whole group, and Δ with it. Β at position 2 is still bold, and Γ at 3,
    // past the brace, is not.
    readInto("{\\b \\'c1 \\*\\pgdscno0 \\'c2}\\'c3{\\*\\unknown \\'c4}\\'c5", doc);
    EXPECT_EQ(blockTexts(doc).toStdString(), QStringLiteral("Α ΒΓΕ").toStdString());
    EXPECT_TRUE(lookAt(doc, 2).bold);
    EXPECT_FALSE(lookAt(doc, 3).bold);
}

} // namespace
