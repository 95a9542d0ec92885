// SPDX-License-Identifier: GPL-3.0-or-later
// Word's .docx and ODF's .odt read as declaration texts: the fixtures that
// LibreOffice made from one source (fixtures/declaration.fodt) in all three
// formats, documents made here for what the fixtures do not show, and the
// damaged and hostile archives that must be refused.
#include "docdescription.h"
#include "rtf/office.h"
#include "rtf/rtf.h"
#include "testzip.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

// Checks that .rtf, .docx and .odt files are read into the same QTextDocument content, and that
// damaged archives are turned down with the right message. Fixtures come from Qt resources, while
// smaller archives are built in memory from XML snippets. A typical test reads the bytes, reduces
// the document to text, looks or a table layout, and compares that with an expected value. Several
// tests then write the result as RTF and read it again, to show that saving loses nothing.
QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(":/fixtures/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// The family differs from the Liberation fonts in the fixtures, so a test can tell a format that
// came from the file from one that was left at the default.
QTextCharFormat defaultFormat()
{
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("DejaVu Sans")});
    f.setFontPointSize(11);
    return f;
}

// %1 takes the footnote mark that follows the word in the text. U+2028 is how Qt keeps a line
// break inside a paragraph, so the break does not start a new block.
const QString kBodyText = QStringLiteral(
    "Με ατομική μου ευθύνη και γνωρίζοντας τις κυρώσεις%1, δηλώνω ότι έντονα, πλάγια, υπογραμμισμένα, "
    "διαγραμμένα, την 1η Μαΐου, H2O, κόκκινα,\u2028νέα γραμμή και ΚΕΦΑΛΑΙΑ ΤΣΑΪ, μικρα κεφαλαια.");

struct FixtureCase
{
    const char *file;
    Rtf::TextFormat format;
};

// Lets GoogleTest show a failing parameter by its file name instead of as raw bytes.
void PrintTo(const FixtureCase &c, std::ostream *os)
{
    *os << c.file;
}

class Fixture : public testing::TestWithParam<FixtureCase>
{ };

// One set of expectations serves all three formats, so a reader that departs from the others fails
// here. Checks that later lines depend on use ASSERT, since going on would index or dereference
// something that is not there.
TEST_P(Fixture, ReadsTheDeclarationWithItsFormat)
{
    const FixtureCase &c = GetParam();
    const QByteArray bytes = fixture(c.file);
    ASSERT_EQ(Rtf::formatOf(bytes), c.format);
    QTextDocument doc;
    QString error;
    ASSERT_TRUE(Rtf::readDocument(bytes, doc, defaultFormat(), &error)) << error.toStdString();

    // Headers, footers, comments and deleted text are not part of it; the
    // table's cells are paragraphs of their own, after the lists; the
    // footnote follows the text.
    QString expected = QStringLiteral("ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ\nΟνοματεπώνυμο:\tΓεώργιος Παπαδόπουλος\t1\n") +
        kBodyText.arg(QStringLiteral("1")) +
        QStringLiteral("\n•\tπρώτο σημείο\n•\tδεύτερο σημείο\n1.\tπρώτο βήμα\n2.\tδεύτερο βήμα\n"
                       "Όνομα\nΓεώργιος\nΠαπαδόπουλος\nΠόλη\nΑθήνα\nΤέλος δήλωσης.\n"
                       "1Άρθρο 22 του νόμου.");
    // List labels are expected as plain text in the paragraph, each followed by a tab, and the
    // footnote's text comes last, after its own mark.
    EXPECT_EQ(blockTexts(doc).toStdString(), expected.toStdString());

    const std::vector<BlockLook> blocks = describe(doc);
    ASSERT_GE(blocks.size(), 3u);
    // The title: centred, bold, 14 points, in capitals.
    EXPECT_EQ(blocks[0].alignment, int(Qt::AlignHCenter));
    // 4 mm is 4 / 25.4 × 1440 = 226.8, rounded to 227 twips.
    EXPECT_EQ(blocks[0].after, 227);
    ASSERT_EQ(blocks[0].runs.size(), 1u);
    EXPECT_TRUE(blocks[0].runs[0].look.bold);
    EXPECT_EQ(blocks[0].runs[0].look.halfPoints, 28);
    EXPECT_TRUE(blocks[0].runs[0].look.caps);
    EXPECT_EQ(blocks[0].runs[0].look.family.toStdString(), "Liberation Serif");

    // The form's line: a stop at 4 cm, a dotted one right at 16 cm.
    const QTextBlockFormat tabs = doc.findBlockByNumber(1).blockFormat();
    ASSERT_EQ(tabs.tabPositions().size(), 2);
    // Positions are in pixels, hence the factor 15: 4 cm is 2267.7 twips, rounded to 2268. The 16
    // cm stop below comes to 9070.9 and is allowed a twip either way.
    EXPECT_EQ(qRound(tabs.tabPositions()[0].position * 15), 2268);
    EXPECT_EQ(tabs.tabPositions()[1].type, QTextOption::RightTab);
    EXPECT_NEAR(tabs.tabPositions()[1].position * 15, 9071, 1);
    // One digit per stop: no leader for the first, dots for the second.
    EXPECT_EQ(tabs.stringProperty(Rtf::kTabLeadersProperty).toStdString(), "01");

    // The body: justified, indented, one and a half lines, each run as written.
    EXPECT_EQ(blocks[2].alignment, int(Qt::AlignJustify));
    // 1 cm is 567 twips, and the first-line indent of 283 is half of that.
    EXPECT_EQ(blocks[2].left, 567);
    EXPECT_EQ(blocks[2].first, 283);
    EXPECT_EQ(blocks[2].lineHeightType, int(QTextBlockFormat::ProportionalHeight));
    EXPECT_EQ(blocks[2].lineHeight, 150);
    const QString text = blockTexts(doc);
    // Returns the look at the first place where the given words occur. An index into the joined
    // text can serve as a document position because each block ends in one separator, just as the
    // join puts one '\n' between blocks. The search words must therefore begin at the very
    // character to be tested, and be long enough not to match earlier.
    const auto at = [&](const QString &word) {
        const qsizetype i = text.indexOf(word);
        EXPECT_GE(i, 0) << word.toStdString();
        return lookAt(doc, int(i));
    };
    EXPECT_TRUE(at(QStringLiteral("έντονα")).bold);
    EXPECT_TRUE(at(QStringLiteral("πλάγια")).italic);
    EXPECT_EQ(at(QStringLiteral("υπογραμμισμένα")).underline, int(QTextCharFormat::SingleUnderline));
    EXPECT_TRUE(at(QStringLiteral("διαγραμμένα,")).strike);
    // The search starts at the raised letter η; "Μαΐου" is there only to single out this η from
    // the many others.
    EXPECT_EQ(at(QStringLiteral("η Μαΐου")).vertical, int(QTextCharFormat::AlignSuperScript));
    EXPECT_EQ(at(QStringLiteral("2O")).vertical, int(QTextCharFormat::AlignSubScript));
    const CharLook red = at(QStringLiteral("κόκκινα"));
    // The expected value has no alpha byte because the look drops it.
    EXPECT_EQ(red.color, std::optional<QRgb>(0xC00000));
    EXPECT_EQ(red.family.toStdString(), "Liberation Sans");
    EXPECT_EQ(red.halfPoints, 20);
    EXPECT_TRUE(at(QStringLiteral("ΚΕΦΑΛΑΙΑ")).caps);
    EXPECT_TRUE(at(QStringLiteral("μικρα")).smallCaps);
    // A word between formatted runs, to show that bold does not spread beyond its own run.
    EXPECT_FALSE(at(QStringLiteral("δηλώνω")).bold);
    // The footnote mark in the text and the one before the note are both a "1"; the words after
    // them tell them apart from each other and from the other ones in the document.
    EXPECT_EQ(at(QStringLiteral("1, δηλώνω")).vertical, int(QTextCharFormat::AlignSuperScript));
    EXPECT_EQ(at(QStringLiteral("1Άρθρο")).vertical, int(QTextCharFormat::AlignSuperScript));

    // The table: two columns of 4 and 8 cm, ruled, a cell of two paragraphs.
    QTextTable *table = nullptr;
    // Keeps the first table and passes over frames that are not tables, for which the cast gives
    // null.
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        table = table != nullptr ? table : qobject_cast<QTextTable *>(frame);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    ASSERT_EQ(table->columns(), 2);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // Widths are in pixels too. 4 and 8 cm are 2268 and 4535 twips, and the tolerance of 2 allows
    // for each format's own rounding of units.
    EXPECT_NEAR(widths[0].rawValue() * 15, 2268, 2);
    EXPECT_NEAR(widths[1].rawValue() * 15, 4535, 2);
    const QTextTableCellFormat cell = table->cellAt(1, 1).format().toTableCellFormat();
    EXPECT_GT(cell.topBorder(), 0);
    EXPECT_GT(cell.leftBorder(), 0);
    EXPECT_NE(cell.topBorderStyle(), QTextFrameFormat::BorderStyle_None);
    // First and last position one block apart means exactly two paragraphs in the cell: Γεώργιος
    // and Παπαδόπουλος.
    EXPECT_EQ(table->cellAt(0, 1).lastCursorPosition().blockNumber() -
                  table->cellAt(0, 1).firstCursorPosition().blockNumber(),
              1);
}

INSTANTIATE_TEST_SUITE_P(LibreOffice, Fixture,
                         testing::Values(FixtureCase{"declaration.rtf", Rtf::TextFormat::Rtf},
                                         FixtureCase{"declaration.docx", Rtf::TextFormat::Docx},
                                         FixtureCase{"declaration.odt", Rtf::TextFormat::Odt}));

// What a file of the program saved from a .docx reads back as.
TEST(OfficeDocuments, SavedAsRtfTheTextComesBackTheSame)
{
    // The RTF fixture is not in this list, as the point is the step from another format to RTF.
    for (const char *file : {"declaration.docx", "declaration.odt"}) {
        SCOPED_TRACE(file);
        QTextDocument doc;
        ASSERT_TRUE(Rtf::readDocument(fixture(file), doc, defaultFormat()));
        const QByteArray saved = Rtf::write(doc);
        QTextDocument back;
        // No default format is passed here, so the fonts and sizes compared below must come from
        // the saved bytes themselves.
        ASSERT_TRUE(Rtf::read(saved, back));
        EXPECT_EQ(describe(back), describe(doc));
        // Writing the reread document must give the same bytes, which also catches changes that
        // the description does not record, and files that would drift a little with every save.
        EXPECT_EQ(Rtf::write(back).toStdString(), saved.toStdString());
    }
}

// The body, styles and numbering are XML snippets handed to makeDocx; text is what blockTexts()
// must return for the document read from them.
struct DocxCase
{
    const char *name;
    QString body;
    QString styles;
    QString numbering;
    QString text;
};

TEST(OfficeDocuments, WordPartsThatLibreOfficeDoesNotWrite)
{
    // A paragraph names w:num 7, which in turn points to abstract list 3. Level 0 is a bullet at
    // U+F0B7 in Symbol, and level 1 counts in lower-case roman numerals. In "(%2)" the number
    // after the percent sign counts levels from one, so it means w:ilvl 1. That level ends its
    // label with a space, while level 0 names no suffix and gets a tab.
    const QString bulletList =
        QStringLiteral("<w:abstractNum w:abstractNumId=\"3\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
                       "<w:lvlText w:val=\"\uF0B7\"/><w:rPr><w:rFonts w:ascii=\"Symbol\" "
                       "w:hAnsi=\"Symbol\"/></w:rPr></w:lvl>"
                       "<w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"lowerRoman\"/><w:lvlText "
                       "w:val=\"(%2)\"/><w:suff w:val=\"space\"/>"
                       "</w:lvl></w:abstractNum><w:num w:numId=\"7\"><w:abstractNumId w:val=\"3\"/></w:num>");
    // In the symbol-font case § is code 0xA7, which Wingdings shows as ▪, and U+F0FC gives ✓. The
    // last run there names no font of its own, yet its U+F0B7 must still come out as a bullet. The
    // style based on itself is there to prove that following w:basedOn comes to an end. Cells of a
    // nested table are expected in reading order, before the paragraph after the table.
    const DocxCase cases[] = {
        {"tracked deletion left out, insertion kept",
         QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">Δηλώνω </w:t></w:r><w:del w:id=\"1\"><w:r>"
                        "<w:delText>όχι </w:delText></w:r></w:del><w:ins "
                        "w:id=\"2\"><w:r><w:t>ότι</w:t></w:r></w:ins></w:p>"),
         {},
         {},
         QStringLiteral("Δηλώνω ότι")},
        {"Symbol bullets and roman numbers of a Word list",
         QStringLiteral("<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"7\"/></w:numPr></w:pPr>"
                        "<w:r><w:t>α</w:t></w:r></w:p>"
                        "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"7\"/></w:numPr></w:pPr>"
                        "<w:r><w:t>β</w:t></w:r></w:p>"
                        "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"7\"/></w:numPr></w:pPr>"
                        "<w:r><w:t>γ</w:t></w:r></w:p>"),
         {},
         bulletList,
         QStringLiteral("•\tα\n(i) β\n(ii) γ")},
        {"symbol characters, tabs, breaks and hidden text",
         QStringLiteral("<w:p><w:r><w:sym w:font=\"Wingdings\" w:char=\"F0FC\"/><w:tab/><w:t>ναι</w:t><w:br/>"
                        "<w:t>δύο</w:t></w:r><w:r><w:rPr><w:vanish/></w:rPr><w:t>κρυφό</w:t></w:r>"
                        "<w:commentRangeStart w:id=\"0\"/><w:r><w:commentReference w:id=\"0\"/></w:r></w:p>"),
         {},
         {},
         QStringLiteral("✓\tναι\u2028δύο")},
        {"symbol-font text and private-use characters",
         QStringLiteral("<w:p><w:pPr><w:rPr><w:rFonts w:ascii=\"Symbol\"/></w:rPr></w:pPr>"
                        "<w:r><w:rPr><w:rFonts w:ascii=\"Wingdings\"/></w:rPr><w:t>\uF0FC§</w:t></w:r>"
                        "<w:r><w:t>\uF0B7</w:t></w:r></w:p>"),
         {},
         {},
         QStringLiteral("✓▪•")},
        {"a style's capitals, from the style it is based on",
         QStringLiteral(
             "<w:p><w:pPr><w:pStyle w:val=\"Heading\"/></w:pPr><w:r><w:t>υπεύθυνη</w:t></w:r></w:p>"),
         QStringLiteral(
             "<w:style w:type=\"paragraph\" w:styleId=\"Base\"><w:rPr><w:caps/></w:rPr></w:style>"
             "<w:style w:type=\"paragraph\" w:styleId=\"Heading\"><w:basedOn w:val=\"Base\"/></w:style>"),
         {},
         QStringLiteral("ΥΠΕΥΘΥΝΗ")},
        {"a style based on itself ends",
         QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"Loop\"/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>"),
         QStringLiteral(
             "<w:style w:type=\"paragraph\" w:styleId=\"Loop\"><w:basedOn w:val=\"Loop\"/></w:style>"),
         {},
         QStringLiteral("x")},
        {"content controls and nested tables",
         QStringLiteral("<w:sdt><w:sdtContent><w:p><w:r><w:t>α</w:t></w:r></w:p></w:sdtContent></w:sdt>"
                        "<w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc><w:p><w:r><w:t>β</w:t></w:r></w:p></w:tc>"
                        "<w:tc><w:p><w:r><w:t>γ</w:t></w:r></w:p></w:tc></w:tr></w:tbl></w:tc></w:tr></w:tbl>"
                        "<w:p><w:r><w:t>δ</w:t></w:r></w:p>"),
         {},
         {},
         QStringLiteral("α\nβ\nγ\nδ")},
    };
    for (const DocxCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        QString error;
        // The error text is streamed into the assertion, so a failing case tells why the reader
        // refused it.
        ASSERT_TRUE(Rtf::readDocx(makeDocx(c.body, c.styles, c.numbering), doc, defaultFormat(), &error))
            << error.toStdString();
        EXPECT_EQ(blockTexts(doc).toStdString(), c.text.toStdString());
        // Every run keeps the text's default format under its own.
        EXPECT_EQ(lookAt(doc, 0).family.toStdString(), "DejaVu Sans");
        // Saved and read back, it saves the same.
        const QByteArray saved = Rtf::write(doc);
        QTextDocument back;
        ASSERT_TRUE(Rtf::read(saved, back));
        // Compares bytes of the first and second save, not looks, so the case covers everything
        // the writer puts out.
        EXPECT_EQ(Rtf::write(back).toStdString(), saved.toStdString());
    }
}

// The expected error matters as much as the refusal: a damaged file, one that is too large and one
// that is no document each have their own message.
struct RefusedCase
{
    const char *name;
    QByteArray bytes;
    QString error;
};

TEST(OfficeDocuments, DamagedAndHostileArchivesAreRefused)
{
    // Both fixtures are whole and readable, as the tests above show, so a refusal below comes from
    // the damage done to them here.
    const QByteArray good = fixture("declaration.docx");
    const QByteArray odt = fixture("declaration.odt");
    const QByteArray xml =
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body><w:p><w:r><w:t>x</w:t></w:r></w:p></w:body></w:document>";
    // Fills in the part's name, so the cases leave it empty and give only the contents and what is
    // odd about them. The archive has just the content types and the main document.
    const auto docx = [&](ZipEntry document) {
        document.name = QStringLiteral("word/document.xml");
        return makeZip({{QStringLiteral("[Content_Types].xml"), "<Types/>"}, document});
    };
    // A copy, so good stays whole for the other cases. XOR with 0x55 flips four bits, so the byte
    // is sure to change whatever its value was.
    QByteArray flipped = good;
    // A byte in the middle of the compressed parts.
    flipped[flipped.size() / 3] = char(flipped[flipped.size() / 3] ^ 0x55);
    // 32 MiB of one repeated character compress to very little, so a small archive unpacks to far
    // more than the 1000 bytes its entry declares.
    QByteArray bomb(32 * 1024 * 1024, ' ');
    // The case that uses replace() alters the signature of the end-of-central-directory record, so
    // the record can no longer be found by it. The size over the limit is one byte too many, with
    // the cast made first so that the addition is done in 64 bits. The 5000 opening tags are never
    // closed. The last archive is intact but holds no document, so it must not be called damaged.
    const RefusedCase cases[] = {
        {"cut in half", good.left(good.size() / 2), Rtf::Messages::damaged()},
        {"cut in half, an odt", odt.left(odt.size() / 2), Rtf::Messages::damaged()},
        {"a byte changed", flipped, Rtf::Messages::damaged()},
        {"only a header", QByteArray("PK\x03\x04", 4), Rtf::Messages::damaged()},
        {"the directory pointing outside",
         docx({{}, xml}).replace(QByteArray("PK\x05\x06"), QByteArray("PK\x05\x07")),
         Rtf::Messages::damaged()},
        {"a wrong checksum", docx({{}, xml, true, -1, true}), Rtf::Messages::damaged()},
        {"more data than its size says", docx({{}, bomb, true, 1000}), Rtf::Messages::damaged()},
        {"a size over the limit", docx({{}, xml, true, qint64(Rtf::kMaxXmlBytes) + 1}),
         Rtf::Messages::tooLarge()},
        {"a stored part of the wrong size", docx({{}, xml, false, 5}), Rtf::Messages::damaged()},
        {"XML that is not", docx({{}, "<w:document><w:body><w:p>"}), Rtf::Messages::damaged()},
        {"XML nested without end", docx({{}, QByteArray("<a>").repeated(5000)}), Rtf::Messages::damaged()},
        {"a zip of other files", makeZip({{QStringLiteral("readme.txt"), "hello"}}),
         Rtf::Messages::notADocument()},
    };
    // Each case gets a new document and an empty error, so a message cannot be left over from the
    // case before.
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        QString error;
        EXPECT_FALSE(Rtf::readDocument(c.bytes, doc, defaultFormat(), &error));
        EXPECT_EQ(error.toStdString(), c.error.toStdString());
    }
}

TEST(OfficeDocuments, TheKindIsToldByTheContentNotTheName)
{
    // The leading bytes decide for RTF; whatever carries no known signature counts as plain text,
    // and so does empty input.
    EXPECT_EQ(Rtf::formatOf("{\\rtf1 x}"), Rtf::TextFormat::Rtf);
    EXPECT_EQ(Rtf::formatOf("Ονοματεπώνυμο"), Rtf::TextFormat::PlainText);
    EXPECT_EQ(Rtf::formatOf(QByteArray()), Rtf::TextFormat::PlainText);
    EXPECT_EQ(Rtf::formatOf(fixture("declaration.docx")), Rtf::TextFormat::Docx);
    EXPECT_EQ(Rtf::formatOf(fixture("declaration.odt")), Rtf::TextFormat::Odt);
    // Plain text that merely begins like a zip archive is no text of ours to show.
    QTextDocument doc;
    QString error;
    // The bytes start with the signature of a zip entry, but no archive follows. Only the presence
    // of a message is checked, not which one.
    EXPECT_FALSE(Rtf::readDocument("PK\x03\x04 and more", doc, defaultFormat(), &error));
    EXPECT_FALSE(error.isEmpty());
    // RTF and text read as before.
    ASSERT_TRUE(Rtf::readDocument("\xc1\xe8\xde\xed\xe1", doc, defaultFormat(), &error));
    // The five bytes are Greek in Windows-1253 and not valid UTF-8, so they only give this word
    // when read in the Greek code page. The document is the one used for the refused input above,
    // and the exact match shows that nothing else is in it.
    EXPECT_EQ(blockTexts(doc).toStdString(), "Αθήνα");
}

// Every cell of the first table once, where it starts and what it spans:
// "row,column rows×columns text".
QString tableLayout(const QTextDocument &doc)
{
    QTextTable *table = nullptr;
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        table = table != nullptr ? table : qobject_cast<QTextTable *>(frame);
    // A plain text result makes the caller's comparison fail with a readable message, where going
    // on would dereference null.
    if (table == nullptr)
        return QStringLiteral("no table");
    QStringList cells;
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // cellAt() returns the same merged cell for every grid place it covers. Only the place
            // where the cell starts matches its own row and column: Β spans columns 1 and 2 of row
            // 0, so the visit to 0,2 reports column 1 and is skipped.
            if (cell.row() != r || cell.column() != c)
                continue;
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            // The cell's text is filled in last, so a percent sign in it cannot be taken for a
            // placeholder by a later arg().
            cells << QStringLiteral("%1,%2 %3x%4 %5")
                         .arg(r)
                         .arg(c)
                         .arg(cell.rowSpan())
                         .arg(cell.columnSpan())
                         .arg(cursor.selectedText());
        }
    }
    return cells.join(QStringLiteral(" | "));
}

// Wraps the body in a minimal .odt archive. The mimetype entry comes first and is stored without
// compression, as ODF packages require, so the type can be read from the start of the file. The
// root declares the office, text and table prefixes; a body that uses another one would not be
// well-formed.
QByteArray makeOdt(const QString &body)
{
    const QString content =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" office:version=\"1.2\">"
            "<office:body><office:text>%1</office:text></office:body></office:document-content>")
            .arg(body);
    return makeZip({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text", false},
                    {QStringLiteral("content.xml"), content.toUtf8()}});
}

// Three columns: [Α][Β across two], [Χ across two][Γ], [Ψ down two][Ζ][Ω],
// [under Ψ][Θ across two].
const QString kMergedLayout = QStringLiteral("0,0 1x1 Α | 0,1 1x2 Β | 1,0 1x2 Χ | 1,2 1x1 Γ | 2,0 2x1 Ψ | "
                                             "2,1 1x1 Ζ | 2,2 1x1 Ω | 3,1 1x2 Θ");

struct MergedCase
{
    const char *name;
    QByteArray bytes;
};

// The same grid of four rows and three columns is written in each format's own way of merging and
// must give one layout. Its eight cells cover all twelve places: five spans of one or two places
// in the first three rows' singles and pairs, and Θ beside the lower half of Ψ.
TEST(OfficeDocuments, MergedCellsKeepTheirPlaceInTheGrid)
{
    // An empty text still yields a paragraph, because a Word cell must contain one. The
    // two-argument arg() fills both places in one pass, so nothing inside props is taken for a
    // placeholder.
    const auto docxCell = [](const QString &props, const QString &text) {
        return QStringLiteral("<w:tc><w:tcPr>%1</w:tcPr><w:p>%2</w:p></w:tc>")
            .arg(props, text.isEmpty() ? QString() : QStringLiteral("<w:r><w:t>%1</w:t></w:r>").arg(text));
    };
    const QString span = QStringLiteral("<w:gridSpan w:val=\"2\"/>");
    // A horizontal span is a single cell with w:gridSpan, so the first row has only two cells. A
    // vertical one needs a cell in each row: "restart" opens it, and a bare w:vMerge continues it.
    // Without that empty continuation cell in the last row, Θ would start at column 0 instead of
    // 1.
    const QString docx = QStringLiteral("<w:tbl><w:tblGrid><w:gridCol w:w=\"1000\"/><w:gridCol w:w=\"1000\"/>"
                                        "<w:gridCol w:w=\"1000\"/></w:tblGrid><w:tr>") +
        docxCell({}, QStringLiteral("Α")) + docxCell(span, QStringLiteral("Β")) +
        QStringLiteral("</w:tr><w:tr>") + docxCell(span, QStringLiteral("Χ")) +
        docxCell({}, QStringLiteral("Γ")) + QStringLiteral("</w:tr><w:tr>") +
        docxCell(QStringLiteral("<w:vMerge w:val=\"restart\"/>"), QStringLiteral("Ψ")) +
        docxCell({}, QStringLiteral("Ζ")) + docxCell({}, QStringLiteral("Ω")) +
        QStringLiteral("</w:tr><w:tr>") + docxCell(QStringLiteral("<w:vMerge/>"), {}) +
        docxCell(span, QStringLiteral("Θ")) + QStringLiteral("</w:tr></w:tbl><w:p/>");

    // ODF states the span on the first cell and marks every place it covers with a
    // covered-table-cell, so each row accounts for three places. The last row starts with the one
    // under Ψ.
    const QString odt = QStringLiteral(
        "<table:table><table:table-column table:number-columns-repeated=\"3\"/>"
        "<table:table-row><table:table-cell><text:p>Α</text:p></table:table-cell>"
        "<table:table-cell table:number-columns-spanned=\"2\"><text:p>Β</text:p></table:table-cell>"
        "<table:covered-table-cell/></table:table-row>"
        "<table:table-row><table:table-cell table:number-columns-spanned=\"2\"><text:p>Χ</text:p>"
        "</table:table-cell><table:covered-table-cell/><table:table-cell><text:p>Γ</text:p></"
        "table:table-cell>"
        "</table:table-row>"
        "<table:table-row><table:table-cell "
        "table:number-rows-spanned=\"2\"><text:p>Ψ</text:p></table:table-cell>"
        "<table:table-cell><text:p>Ζ</text:p></table:table-cell><table:table-cell><text:p>Ω</text:p>"
        "</table:table-cell></table:table-row>"
        "<table:table-row><table:covered-table-cell/><table:table-cell table:number-columns-spanned=\"2\">"
        "<text:p>Θ</text:p></table:table-cell><table:covered-table-cell/></table:table-row>"
        "</table:table><text:p/>");

    // RTF keeps all three cells in every row, merged or not, so each row has three \cellx and
    // three \cell. \clmgf and \clvmgf start a merge across and down, and \clmrg and \clvmrg
    // continue it with an empty cell. The letters are Windows-1253 codes, as \ansicpg1253 says:
    // \'c1 is Α.
    const QByteArray rtf =
        QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fcharset161 Arial;}}\n"
                          "\\trowd\\cellx1000\\clmgf\\cellx2000\\clmrg\\cellx3000\\pard\\intbl \\'c1\\cell "
                          "\\'c2\\cell \\cell\\row\n"
                          "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\pard\\intbl \\'d7\\cell "
                          "\\cell \\'c3\\cell\\row\n"
                          "\\trowd\\clvmgf\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl \\'d8\\cell "
                          "\\'c6\\cell \\'d9\\cell\\row\n"
                          "\\trowd\\clvmrg\\cellx1000\\clmgf\\cellx2000\\clmrg\\cellx3000\\pard\\intbl "
                          "\\cell \\'c8\\cell \\cell\\row\n"
                          "\\pard\\par}");

    const MergedCase cases[] = {
        {"docx", makeDocx(docx)},
        {"odt", makeOdt(odt)},
        {"rtf", rtf},
    };
    // The layout is compared twice, first as read from the format and then after a save to RTF, so
    // a failure tells whether the reader or the round trip lost a merge.
    for (const MergedCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        QString error;
        ASSERT_TRUE(Rtf::readDocument(c.bytes, doc, defaultFormat(), &error)) << error.toStdString();
        EXPECT_EQ(tableLayout(doc).toStdString(), kMergedLayout.toStdString());

        // Saved as RTF, the merges are written and read back.
        QTextDocument again;
        ASSERT_TRUE(Rtf::read(Rtf::write(doc), again));
        EXPECT_EQ(tableLayout(again).toStdString(), kMergedLayout.toStdString());
    }
}

} // namespace
