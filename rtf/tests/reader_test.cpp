// SPDX-License-Identifier: GPL-3.0-or-later
#include "docdescription.h"
#include "rtf/rtf.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace {

// What one word of the text is expected to look like.
struct Probe
{
    // Looked up by its first occurrence in the whole text, so it must not appear earlier in
    // another format. "Α" in the Word case works because no capital alpha comes before the table's
    // first cell.
    QString word;
    // Here and below, an empty optional means the property is not checked. A default is compared
    // only when a probe writes it out, so a row can stop at the last property it cares about.
    std::optional<QString> family = {};
    // The unit of \fs: 22 stands for 11 points. Rows whose RTF sets no size, such as
    // MinimalConverter, expect 24, which is 12 points.
    std::optional<int> halfPoints = {};
    std::optional<bool> bold = {};
    std::optional<bool> italic = {};
    std::optional<int> underline = {};
    std::optional<bool> strike = {};
    // Two levels, because having no colour is itself a result. With the outer optional empty
    // nothing is checked; with the outer set and the inner empty the text must carry no colour, as
    // after \cf0. Values are written as 0xRRGGBB without alpha bits.
    std::optional<std::optional<QRgb>> color = {};
    std::optional<int> alignment = {};
    // This and the next three are in twips, the unit of \li, \fi, \sb and \sa, so the numbers can
    // be compared directly with those in the RTF.
    std::optional<int> left = {};
    // Counted from the left margin, so a negative value is a hanging indent: \li567\fi-567 puts
    // the first line back at zero and the following lines at 567.
    std::optional<int> first = {};
    std::optional<int> before = {};
    std::optional<int> after = {};
};

// One document with the text it must give. The text is compared as a whole, while formatting is
// sampled through the probes; a row with no probes tests the text alone.
struct ForeignCase
{
    // Becomes part of the googletest name through the generator at the end of the table, so it has
    // to be unique there and hold only letters, digits and underscores.
    const char *name;
    std::string rtf;
    // Paragraphs are separated by \n. A \line inside a paragraph is expected as
    // QChar::LineSeparator instead, which keeps the two kinds of break apart.
    QString text;
    std::vector<Probe> probes;
};

// Found by googletest through argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failure would print the raw bytes of the struct instead of the case's label.
void PrintTo(const ForeignCase &c, std::ostream *os)
{
    *os << c.name;
}

// Holds no state: the test body builds its own document, so cases cannot influence one another.
// The class exists to tie the test to its parameter type and table.
class ForeignRtf : public testing::TestWithParam<ForeignCase>
{ };

// Reads the document once, compares its whole text, then samples the format at the start of each
// probe's word. Mismatches are EXPECTs, so one run reports all differing properties; a failed read
// or a missing word ends the case, since what follows would have nothing to look at.
TEST_P(ForeignRtf, ReadsTextAndFormat)
{
    const ForeignCase &c = GetParam();
    QTextDocument doc;
    // The length is passed explicitly, so the view covers the whole string and does not depend on
    // a terminating NUL.
    ASSERT_TRUE(Rtf::read(QByteArrayView(c.rtf.data(), qsizetype(c.rtf.size())), doc));
    // Also serves as a map of positions: a paragraph break takes one character here and one
    // position in the document, so an index in this string can be used as a document position. In
    // the WordPad case "café" is at 20 in both, counting the break at 15.
    const QString text = blockTexts(doc);
    // Compared as UTF-8 std::string so that a failure prints readable Greek.
    EXPECT_EQ(text.toStdString(), c.text.toStdString());
    for (const Probe &p : c.probes) {
        SCOPED_TRACE(p.word.toStdString());
        const qsizetype at = text.indexOf(p.word);
        // indexOf gives -1 for a word that is not there, and that must not go on as a document
        // position.
        ASSERT_GE(at, 0);
        // Only the position of the word's first character is passed on; a format change later in
        // the word would go unnoticed by the probe.
        const CharLook look = lookAt(doc, int(at));
        if (p.family) {
            EXPECT_EQ(look.family.toStdString(), p.family->toStdString());
        }
        if (p.halfPoints) {
            EXPECT_EQ(look.halfPoints, *p.halfPoints);
        }
        if (p.bold) {
            EXPECT_EQ(look.bold, *p.bold);
        }
        if (p.italic) {
            EXPECT_EQ(look.italic, *p.italic);
        }
        if (p.underline) {
            EXPECT_EQ(look.underline, *p.underline);
        }
        if (p.strike) {
            EXPECT_EQ(look.strike, *p.strike);
        }
        if (p.color) {
            // Both sides are optionals, so this compares presence as well as value: an expected
            // empty colour fails if the text has one.
            EXPECT_EQ(look.color, *p.color);
        }
        // Margins and alignment belong to the paragraph, so they are taken from the block that
        // contains the word's position.
        const QTextBlockFormat block = doc.findBlock(int(at)).blockFormat();
        if (p.alignment) {
            // The mask leaves out the vertical alignment bits, which the probes say nothing about.
            EXPECT_EQ(int(block.alignment() & Qt::AlignHorizontal_Mask), *p.alignment);
        }
        if (p.left) {
            // Block formats hold pixels. At 96 pixels and 1440 twips to the inch, one pixel is 15
            // twips: \li567 is stored as 37.8 and comes back as 567. Rounding is needed because
            // such fractions are not exact in floating point.
            EXPECT_EQ(qRound(block.leftMargin() * 15), *p.left);
        }
        if (p.first) {
            EXPECT_EQ(qRound(block.textIndent() * 15), *p.first);
        }
        if (p.before) {
            EXPECT_EQ(qRound(block.topMargin() * 15), *p.before);
        }
        if (p.after) {
            // \sa200 is 13.33 pixels, so this is a value that would not return to 200 if the
            // margin were cut to whole pixels.
            EXPECT_EQ(qRound(block.bottomMargin() * 15), *p.after);
        }
    }
}

constexpr int kSingle = QTextCharFormat::SingleUnderline;
// Not the same as leaving the field out: this demands that there is no underline, while an empty
// optional skips the check.
constexpr int kNone = QTextCharFormat::NoUnderline;

// Small documents made by hand in the manner of each program's output.
INSTANTIATE_TEST_SUITE_P(
    Table, ForeignRtf,
    testing::Values(
        ForeignCase{
            "WordPad",
            "{\\rtf1\\ansi\\ansicpg1253\\deff0\\nouicompat\\deflang1032{\\fonttbl{\\f0\\fnil\\fcharset161 "
            "Calibri;}{\\f1\\fnil\\fcharset0 Calibri;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
            "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n\\pard\\sa200\\sl276\\slmult1\\qc"
            "\\cf1\\b\\f0\\fs22\\lang8 \\'d5\\'d0\\'c5\\'d5\\'c8\\'d5\\'cd\\'c7 \\'c4\\'c7\\'cb\\'d9\\'d3"
            "\\'c7\\cf0\\b0\\par\r\n\\pard\\sa200\\sl276\\slmult1\\'c5\\'e3\\'fe \\i\\f1 caf\\'e9\\i0\\f0"
            "\\par\r\n}\r\n",
            QStringLiteral("ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ\nΕγώ café"),
            {Probe{QStringLiteral("ΥΠΕΥΘΥΝΗ"),
                   QStringLiteral("Calibri"),
                   22,
                   true,
                   false,
                   kNone,
                   false,
                   std::optional<QRgb>(0xFF0000),
                   Qt::AlignHCenter,
                   {},
                   {},
                   {},
                   200},
             // A Western font's bytes are read in the Western code page.
             Probe{QStringLiteral("café"),
                   QStringLiteral("Calibri"),
                   22,
                   false,
                   true,
                   {},
                   {},
                   std::optional<QRgb>(),
                   Qt::AlignLeft}}},
        ForeignCase{
            "Word",
            "{\\rtf1\\adeflang1025\\ansi\\ansicpg1253\\uc1\\adeff31507\\deff0\\stshfdbch31505\\deflang1032"
            "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New "
            "Roman;}"
            "{\\f40\\fbidi \\froman\\fcharset161\\fprq2 Times New Roman Greek;}}\r\n"
            "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
            "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af0\\afs24 "
            "\\ltrch\\fcs0 "
            "\\fs24\\lang1032 \\snext0 \\sqformat \\spriority0 Normal;}}\r\n"
            "{\\*\\rsidtbl \\rsid1}{\\*\\generator Microsoft Word 11.0.8169;}{\\info{\\title Title}{\\author "
            "Someone}"
            "{\\creatim\\yr2024\\mo1\\dy2\\hr3\\min4}}\r\n"
            "\\paperw11906\\paperh16838\\margl1800\\margr1800\\widowctrl\\ftnbj\\sectd \\ltrsect\\linex0\r\n"
            "{\\header \\pard\\plain \\ql \\f40 HEADER\\par}{\\footer \\pard\\plain FOOTER\\par}\r\n"
            "\\pard\\plain \\ltrpar\\qj \\li0\\ri0\\sa160\\widctlpar\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af0 "
            "\\ltrch"
            "\\fcs0 \\fs24\\lang1032 {\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\f40\\insrsid1 "
            "\\'c4\\'e7\\'eb\\'fe\\'ed"
            "\\'e5\\'e9 }{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\b\\f40\\insrsid1 "
            "\\'ee\\'dd\\'ed\\'ef}{\\rtlch\\fcs1 "
            "\\af0 \\ltrch\\fcs0 \\f40\\insrsid1  \\u8364\\'80 5.}{\\*\\bkmkstart here}{\\*\\bkmkend here}"
            "{\\field{\\*\\fldinst {\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid1  HYPERLINK "
            "\"http://example.gr/\" }}"
            "{\\fldrslt {\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\ul\\cf2\\insrsid1 link}}}{\\footnote "
            "\\pard\\plain NOTE}"
            "{\\*\\shppict{\\pict\\pngblip\\picw10\\pich10 "
            "89504e470d0a1a0a}}{\\nonshppict{\\pict\\wmetafile8 "
            "0100090000}}\\par\r\n"
            "\\pard \\ltrpar\\qc{\\f40 \\'c1}\\cell{\\f40 \\'c2}\\cell\\row\r\n}",
            // The table's cells are paragraphs of their own; the note follows the text.
            QStringLiteral("Δηλώνει ξένο € 5.link\nΑ\nΒ\nNOTE"),
            {Probe{QStringLiteral("Δηλώνει"),
                   QStringLiteral("Times New Roman"),
                   24,
                   false,
                   false,
                   kNone,
                   {},
                   {},
                   Qt::AlignJustify,
                   0,
                   {},
                   {},
                   160},
             Probe{QStringLiteral("ξένο"), QStringLiteral("Times New Roman"), 24, true},
             Probe{QStringLiteral("link"),
                   QStringLiteral("Times New Roman"),
                   24,
                   false,
                   false,
                   kSingle,
                   {},
                   std::optional<QRgb>(0x0000FF)},
             Probe{QStringLiteral("Α"), {}, {}, {}, {}, {}, {}, {}, Qt::AlignHCenter}}},
        ForeignCase{
            "LibreOffice",
            "{\\rtf1\\ansi\\deff4\\adeflang1025\r\n{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New "
            "Roman;}"
            "{\\f1\\froman\\fprq2\\fcharset2 Symbol;}{\\f4\\fswiss\\fprq2\\fcharset0 Liberation Sans;}"
            "{\\f5\\fnil\\fprq2\\fcharset0 Noto Sans CJK SC;}}\r\n"
            "{\\colortbl;\\red0\\green0\\blue0;\\red201\\green33\\blue30;}\r\n"
            "{\\stylesheet{\\s0\\snext0\\hich\\af5\\dbch\\af5\\afs24\\alang1081\\loch\\f4\\fs24\\lang1032 "
            "Default "
            "Paragraph Style;}\r\n}{\\*\\generator LibreOffice/7.4.7.2$Linux_X86_64 "
            "LibreOffice_project/40$Build-2}"
            "{\\info{\\creatim\\yr2024\\mo3\\dy1\\hr10\\min0}{\\revtim\\yr2024\\mo3\\dy1\\hr10\\min5}}"
            "{\\*\\userprops}\\deftab709\r\n\\hyphauto1\\viewscale100\r\n{\\*\\pgdsctbl\r\n{"
            "\\pgdsc0\\pgdscuse451"
            "\\pgwsxn11906\\pghsxn16838\\pgdscnxt0 Default Page Style;}}\r\n\\formshade{\\*\\pgdscno0}"
            "\\paperh16838\\paperw11906\\margl1134\\margr1134\\sectd\\sbknone\\pgndec\\sftnnar\\ftnbj\\aenddo"
            "c\r\n"
            "{\\*\\ftnsep\\chftnsep}\\pgndec\\pard\\plain "
            "\\s0\\hich\\af5\\dbch\\af5\\afs24\\alang1081\\loch\\f4"
            "\\fs24\\lang1032\\ri0\\li567\\fi-567\\sb120\\sa240{\\cf2\\b\\i\\ul\\ulc0\\strike\\rtlch "
            "\\ltrch\\loch"
            "\\fs28\\lang1032\r\n\\u915\\'c3\\u949\\'e5\\u953\\'e9\\u940\\'dc}{\\rtlch \\ltrch\\loch\r\n"
            " \\u963\\'f3\\u959\\'ef\\u965\\'f5}\r\n\\par \\pard\\plain "
            "\\s0\\hich\\af5\\dbch\\af5\\afs24\\loch\\f4"
            "\\fs24\\lang1032\\qr{\\rtlch \\ltrch\\loch\r\n\\u8470\\'3f 5}\r\n\\par }",
            QStringLiteral("Γειά σου\n№ 5"),
            {Probe{QStringLiteral("Γειά"), QStringLiteral("Liberation Sans"), 28, true, true, kSingle, true,
                   std::optional<QRgb>(0xC9211E), Qt::AlignLeft, 567, -567, 120, 240},
             Probe{QStringLiteral("σου"), QStringLiteral("Liberation Sans"), 24, false, false, kNone, false,
                   std::optional<QRgb>()},
             Probe{QStringLiteral("№"), {}, {}, {}, {}, {}, {}, {}, Qt::AlignRight}}},
        ForeignCase{
            "TextEdit",
            "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n\\cocoatextscaling0\\cocoaplatform0{\\fonttbl"
            "\\f0\\fswiss\\fcharset0 Helvetica;}\n{\\colortbl;\\red255\\green255\\blue255;}\n"
            "{\\*\\expandedcolortbl;;}\n\\paperw11900\\paperh16840\\vieww11520\\viewh8400\\viewkind0\n"
            "\\pard\\tx566\\tx1133\\pardirnatural\\partightenfactor0\n\n\\f0\\fs24 \\cf0 Caf\\'e9 "
            "\\uc0\\u945 \\u946 \\\nnext}",
            QStringLiteral("Café αβ\nnext"),
            {Probe{QStringLiteral("Café"), QStringLiteral("Helvetica"), 24, false}}},
        ForeignCase{
            "MinimalConverter",
            "{\\rtf1 Hello {\\b world}\\par second}",
            QStringLiteral("Hello world\nsecond"),
            {Probe{QStringLiteral("world"), {}, 24, true}, Probe{QStringLiteral("second"), {}, 24, false}}},
        ForeignCase{
            "CharsetPerFont",
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fcharset204 Arial Cyr;}{\\f1\\fcharset161 "
            "Arial Greek;}}\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\f1 \\'e3\\'e5\\'e9\\'dc}",
            QStringLiteral("Привет γειά"),
            {Probe{QStringLiteral("Привет"), QStringLiteral("Arial")},
             Probe{QStringLiteral("γειά"), QStringLiteral("Arial")}}},
        ForeignCase{
            "DoubleByteCodePage",
            "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'93\\'fa\\'96\\'7b}",
            QStringLiteral("日本"),
            {}},
        ForeignCase{
            "UnicodeSkipCounts",
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\uc2\\u26085\\'93\\'fa x{\\uc0\\u945}y\\u946\\'e2\\'e2"
            "\\u-3913 ??}",
            // U+F0B7 is Symbol's bullet as Word writes it.
            QStringLiteral("日 xαyβ•"),
            {}},
        ForeignCase{
            "NumberingTextKeptHiddenTextDropped",
            "{\\rtf1\\ansi\\ansicpg1253{\\fonttbl{\\f0\\fcharset161 Tahoma;}}{\\pntext\\f0 1.\\tab}"
            "{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}{\\pn\\pnlvlblt{\\pntxtb \\'b7}}\\f0 first{\\v hidden}"
            "\\par}",
            QStringLiteral("1.\tfirst"),
            {}},
        ForeignCase{
            "SymbolsAndEscapes",
            "{\\rtf1 a\\~b\\_c\\emdash d\\lquote e\\rquote\\ldblquote f\\rdblquote\\{\\}\\\\\\line g\\tab "
            "h\\bullet}",
            QStringLiteral("a") + QChar(0xA0) + QStringLiteral("b") + QChar(0x2011) +
                QStringLiteral("c—d‘e’“f”{}\\") + QChar(QChar::LineSeparator) + QStringLiteral("g\th•"),
            {}},
        ForeignCase{"BinaryPictureDataSkippedByLength",
                    "{\\rtf1 a{\\pict\\wmetafile8\\bin6 }}{{\\}}b}",
                    QStringLiteral("ab"),
                    {}},
        ForeignCase{
            "NoCodePageIsGreek", "{\\rtf1\\ansi \\'c1\\'e8\\'e7\\'ed\\'dc}", QStringLiteral("Αθηνά"), {}},
        ForeignCase{"DefaultFontAndPlain",
                    "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset161 Tahoma;}}\\f0\\fs40\\b a"
                    "\\plain b}",
                    QStringLiteral("ab"),
                    {Probe{QStringLiteral("a"), QStringLiteral("Arial"), 40, true},
                     Probe{QStringLiteral("b"), QStringLiteral("Tahoma"), 24, false}}}),
    [](const testing::TestParamInfo<ForeignCase> &info) { return std::string(info.param.name); });

// Hostile input: each must read with bounded work and give what it holds
// up to the point where it stops making sense.
struct HostileCase
{
    const char *name;
    // A std::string and not a C string because the random input may contain NUL bytes, and because
    // many of the inputs are put together with repeat().
    std::string rtf;
    // Empty for the random inputs, whose right text nobody can write down; they are held to the
    // general checks only. An empty QString is different: it demands that no text was read.
    std::optional<QString> text;
};

// Prints the label alone, which matters here because some inputs are a million bytes long.
void PrintTo(const HostileCase &c, std::ostream *os)
{
    *os << c.name;
}

// Builds the long inputs of the table. The count must not be negative: the cast to size_t would
// turn it into an enormous reservation.
std::string repeat(const std::string &s, int times)
{
    std::string out;
    // One allocation for the final size, so the million-brace input does not grow step by step.
    out.reserve(s.size() * std::size_t(times));
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

// Puts noise behind a valid header, without which read() would refuse the input at once and
// exercise nothing. The result has exactly the given size, or six bytes if less is asked for.
std::string randomBytes(std::size_t size, unsigned seed)
{
    // A constant seed repeats the same input from run to run. The distribution's algorithm is left
    // to the standard library, so another library may produce other bytes, one more reason for
    // these cases to expect no particular text.
    std::mt19937 gen(seed);
    // The distribution is not defined for char types, hence int and the cast below. The range
    // takes in 0 and 255, so NULs and high bytes occur.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s = "{\\rtf1";
    while (s.size() < size)
        s += char(byte(gen));
    return s;
}

// Random text biased towards RTF's own characters and words.
std::string randomRtf(std::size_t size, unsigned seed)
{
    // Words and their numbers are separate pieces so that chance joins them: "\\fs", "12", "9"
    // gives \fs129, and "\\bin", "-", "9" a negative length. A bare "\\'" is often followed by
    // something that is not two hex digits, and braces come without regard to balance.
    static const char *const pieces[] = {
        "{",     "}",         "\\",         "\\'",    "\\u",  "\\uc", "\\bin",      "\\par", "\\*",
        "\\f",   "\\fonttbl", "\\colortbl", ";",      "-",    "9",    "12",         " ",     "a",
        "\\'e1", "\\pict",    "\\plain",    "\\pard", "\\fs", "\\cf", "\\fcharset", "\xE1"};
    std::mt19937 gen(seed);
    // Both ends are inclusive, so the upper one is the last index, 25 for the 26 pieces.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::string s = "{\\rtf1";
    // Whole pieces are added, so the result may run past the size, by at most 8 bytes with the
    // longest piece of 9.
    while (s.size() < size)
        s += pieces[pick(gen)];
    return s;
}

class HostileRtf : public testing::TestWithParam<HostileCase>
{ };

// Damage behind the header is no failure: read() must return true and keep what it could make out.
// The length check allows one character more than there are bytes because characterCount() is 1
// even for an empty document, counting the final paragraph separator.
TEST_P(HostileRtf, ReadsWithoutHarm)
{
    const HostileCase &c = GetParam();
    QTextDocument doc;
    ASSERT_TRUE(Rtf::read(QByteArrayView(c.rtf.data(), qsizetype(c.rtf.size())), doc));
    if (c.text) {
        EXPECT_EQ(blockTexts(doc).toStdString(), c.text->toStdString());
    }
    // Nothing read can be more text than there were bytes.
    EXPECT_LE(doc.characterCount(), qsizetype(c.rtf.size()) + 1);
    // What was read can be saved and read again.
    QTextDocument again;
    // Takes the salvaged content through the writer and the reader once more. Equal descriptions
    // show that whatever was kept, limited values included, is something the writer can express
    // and the reader accepts unchanged.
    ASSERT_TRUE(Rtf::read(Rtf::write(doc), again));
    EXPECT_EQ(describe(again), describe(doc));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileRtf,
    testing::Values(
        HostileCase{"DeepNestingDropsTheDeepPart",
                    "{\\rtf1 " + repeat("{", 100000) + "x" + repeat("}", 100000) + "after}",
                    QStringLiteral("after")},
        HostileCase{"NestingWithinTheLimitIsRead",
                    "{\\rtf1 " + repeat("{\\b ", 150) + "x" + repeat("}", 150) + "y}", QStringLiteral("xy")},
        HostileCase{"DeepNestingTruncated", "{\\rtf1 a" + repeat("{", 1000000), QStringLiteral("a")},
        HostileCase{"HugeBin", "{\\rtf1 a\\bin2147483647 {}}}}b", QStringLiteral("a")},
        HostileCase{"BinNumberTooLong", "{\\rtf1 a\\bin99999999999999999999999 x}", QStringLiteral("a")},
        HostileCase{"NegativeBin", "{\\rtf1 a\\bin-5 b}", QStringLiteral("ab")},
        HostileCase{"HugeUnicodeSkip", "{\\rtf1 \\uc2147483647\\u945 abc\\par def{x}y}",
                    QStringLiteral("αxy")},
        HostileCase{"NegativeUnicodeSkip", "{\\rtf1 \\uc-7\\u945 b}", QStringLiteral("αb")},
        HostileCase{"TruncatedInHexEscape",
                    "{\\rtf1\\ansi\\ansicpg1253{\\fonttbl{\\f0\\fcharset161 Tahoma;}}\\f0 \\'c1\\'e2\\'",
                    QStringLiteral("Αβ")},
        HostileCase{"TruncatedAfterBackslash", "{\\rtf1 ab\\", QStringLiteral("ab")},
        HostileCase{"TruncatedInFontTable", "{\\rtf1{\\fonttbl{\\f0 Tah", QString()},
        HostileCase{"TruncatedInControlWord", "{\\rtf1 ab\\fs12345", QStringLiteral("ab")},
        HostileCase{"HeaderOnly", "{\\rtf", QString()},
        HostileCase{"ExtraClosingBracesEndTheDocument", "{\\rtf1 a}}}}b", QStringLiteral("a")},
        HostileCase{"LongControlWord", "{\\rtf1 \\" + std::string(1000000, 'a') + " x}", QStringLiteral("x")},
        HostileCase{"LongNumber",
                    "{\\rtf1 \\fs" + std::string(100000, '9') + " x\\li-" + std::string(100, '9') + " y}",
                    QStringLiteral("xy")},
        // Characters that would cut a document's frames apart if taken as text.
        HostileCase{"StructureMarksAsCharacters",
                    "{\\rtf1\\uc0 a\\u-560\\u-559\\u-4 b\\u8233 c\\'00\\'0dd\\u10 e}",
                    QStringLiteral("ab") + QChar(QChar::LineSeparator) + QStringLiteral("cd") +
                        QChar(QChar::LineSeparator) + QStringLiteral("e")},
        HostileCase{"ManyFontsAndColours",
                    "{\\rtf1{\\fonttbl" + repeat("{\\f2147483647\\fcharset999999 ;}", 10000) +
                        "}{\\colortbl" + repeat("\\red999;", 10000) + "}\\f2147483647\\cf9999 x}",
                    QStringLiteral("x")},
        HostileCase{"HugeSizesAndIndents",
                    "{\\rtf1 \\fs2147483647\\li2147483647\\fi-2147483647\\sb2147483647 x}",
                    QStringLiteral("x")},
        HostileCase{"IgnorableMarkerAlone", "{\\rtf1 \\*x\\* {\\*}y}", QStringLiteral("x y")},
        HostileCase{"RandomBytes", randomBytes(200000, 1), std::nullopt},
        HostileCase{"RandomRtfWords", randomRtf(200000, 2), std::nullopt}),
    [](const testing::TestParamInfo<HostileCase> &info) { return std::string(info.param.name); });

// Marks a declaration may carry, as Word and WordPad write them.
struct MarkCase
{
    // Shown through SCOPED_TRACE only and not used as a test name, so blanks and apostrophes are
    // allowed.
    const char *name;
    // Placed inside the outer group, whose closing brace the test adds; the body must therefore be
    // balanced in itself.
    const char *body; // after a colour table of red (1) and yellow (2)
    // Found by first occurrence, like a probe's word, and must be NUL-terminated for
    // QString::fromUtf16.
    const char16_t *word;
    int vertical;
    // Unlike in Probe, empty is a demand here: the word must have no highlight.
    std::optional<QRgb> highlight;
    bool smallCaps;
    // A QTextBlockFormat::LineHeightTypes value; it decides how the next field is to be read.
    int lineHeightType;
    int lineHeight; // per cent when proportional, else twips
};

// Every row is checked for all its marks, not just the one it is about, so a \super that also
// changed the line spacing would show up. The rows with "after" test the ways a mark ends:
// \nosupersub, \super0 and \plain.
TEST(RtfReadMarks, SuperscriptHighlightSmallCapsAndLineSpacing)
{
    constexpr int kNormal = QTextCharFormat::AlignNormal;
    constexpr int kSuper = QTextCharFormat::AlignSuperScript;
    constexpr int kSub = QTextCharFormat::AlignSubScript;
    // What a paragraph without \sl has, together with a height of 0.
    constexpr int kSingleLine = QTextBlockFormat::SingleHeight;
    // Line spacing follows \sl and \slmult. With \slmult1 the number is in 240ths of a line: 360 /
    // 240 is 150 per cent. With \slmult0 it is in twips, and the sign chooses the kind: 320 is a
    // minimum of 16 points, -240 an exact 12 points, stored as 240. In the \nosupersub row the
    // first blank ends the control word and the second is text, so "after" is at index 5 of "1ord
    // after".
    const MarkCase cases[] = {
        {"ordinal raised", "1{\\super ord}", u"ord", kSuper, {}, false, kSingleLine, 0},
        {"raised until nosupersub",
         "1\\super ord\\nosupersub  after",
         u"after",
         kNormal,
         {},
         false,
         kSingleLine,
         0},
        {"super0 ends it", "\\super a\\super0 after", u"after", kNormal, {}, false, kSingleLine, 0},
        {"index lowered", "H{\\sub idx}O", u"idx", kSub, {}, false, kSingleLine, 0},
        {"plain ends every mark",
         "\\super\\highlight2\\scaps a\\plain after",
         u"after",
         kNormal,
         {},
         false,
         kSingleLine,
         0},
        {"WordPad's highlight", "{\\highlight2 marked}", u"marked", kNormal, 0xFFFF00, false, kSingleLine, 0},
        {"Word's character shading", "{\\chcbpat1\\cb1 shaded}", u"shaded", kNormal, 0xFF0000, false,
         kSingleLine, 0},
        {"highlight0 is none", "{\\highlight0 plain}", u"plain", kNormal, {}, false, kSingleLine, 0},
        {"small capitals", "{\\scaps caps}", u"caps", kNormal, {}, true, kSingleLine, 0},
        {"one and a half lines",
         "\\sl360\\slmult1 spaced",
         u"spaced",
         kNormal,
         {},
         false,
         QTextBlockFormat::ProportionalHeight,
         150},
        {"at least 16 points",
         "\\sl320\\slmult0 spaced",
         u"spaced",
         kNormal,
         {},
         false,
         QTextBlockFormat::MinimumHeight,
         320},
        {"exactly 12 points",
         "\\sl-240\\slmult0 spaced",
         u"spaced",
         kNormal,
         {},
         false,
         QTextBlockFormat::FixedHeight,
         240},
        {"pard resets the spacing",
         "\\sl360\\slmult1 a\\par\\pard spaced",
         u"spaced",
         kNormal,
         {},
         false,
         kSingleLine,
         0},
    };
    for (const MarkCase &c : cases) {
        // All rows share one test, so the label is the only thing that tells which row a failure
        // belongs to.
        SCOPED_TRACE(c.name);
        // The lone semicolon at the start of the colour table is entry 0, the one without a
        // colour; red and yellow are therefore 1 and 2, and \highlight0 means none.
        const std::string rtf =
            std::string("{\\rtf1\\ansi{\\colortbl ;\\red255\\green0\\blue0;\\red255\\green255\\blue0;}") +
            c.body + "}";
        QTextDocument doc;
        // A failed ASSERT leaves the whole test, so later rows are then not run; the EXPECTs below
        // let the loop go on.
        ASSERT_TRUE(Rtf::read(QByteArrayView(rtf.data(), qsizetype(rtf.size())), doc));
        const qsizetype at = blockTexts(doc).indexOf(QString::fromUtf16(c.word));
        ASSERT_GE(at, 0);
        const CharLook look = lookAt(doc, int(at));
        EXPECT_EQ(look.vertical, c.vertical);
        EXPECT_EQ(look.highlight, c.highlight);
        EXPECT_EQ(look.smallCaps, c.smallCaps);
        // Picks the description of the block that holds the word, which in the \pard row is the
        // second one, number 1. It is kept by value because the vector from describe() is gone at
        // the end of the statement.
        const BlockLook block = describe(doc).at(std::size_t(doc.findBlock(int(at)).blockNumber()));
        EXPECT_EQ(block.lineHeightType, c.lineHeightType);
        EXPECT_EQ(block.lineHeight, c.lineHeight);
    }
}

// The same input as the HugeSizesAndIndents row, which checks the text; here the limits themselves
// are pinned down.
TEST(RtfReadLimits, SizesAndIndentsAreBounded)
{
    QTextDocument doc;
    ASSERT_TRUE(Rtf::read("{\\rtf1 \\fs2147483647\\li2147483647\\fi-2147483647\\sb2147483647 x}", doc));
    const QTextBlockFormat block = doc.begin().blockFormat();
    // 3276 half-points are 1638 points.
    EXPECT_EQ(lookAt(doc, 0).halfPoints, 3276);
    // 31680 twips are 22 inches, or 2112 pixels in the block format.
    EXPECT_EQ(qRound(block.leftMargin() * 15), 31680);
    // The limit is symmetrical: a huge negative indent stops at -31680 and keeps its sign.
    EXPECT_EQ(qRound(block.textIndent() * 15), -31680);
    EXPECT_EQ(qRound(block.topMargin() * 15), 31680);
}

// Refusal must come before anything is cleared, so that a caller who gets false still has the old
// content.
TEST(RtfReadHeader, NotRtfLeavesTheDocumentUntouched)
{
    // The signature has to stand at the very first byte, complete and in lower case. "{\\rt" is
    // one character short, while the HeaderOnly row above shows that "{\\rtf" is already enough.
    for (const char *notRtf : {"", "{\\rt", " {\\rtf1 x}", "plain {\\rtf1 x}", "{\\RTF1 x}"}) {
        SCOPED_TRACE(notRtf);
        QTextDocument doc;
        // Some content is needed here, since an emptied document could not be told from an
        // untouched empty one.
        doc.setPlainText(QStringLiteral("παλιό"));
        EXPECT_FALSE(Rtf::read(notRtf, doc));
        EXPECT_EQ(blockTexts(doc), QStringLiteral("παλιό"));
    }
}

TEST(RtfReadHeader, RtfReplacesEverything)
{
    QTextDocument doc;
    // Set before reading and different from anything in the RTF, so the check at the end can tell
    // whether read() replaced it.
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // Each trait of the old content would be visible if it survived: the second paragraph in the
    // block count, the bold in the character look, the centring in the alignment.
    doc.setHtml(QStringLiteral("<p align=center><b>παλιό</b></p><p>δεύτερο</p>"));
    ASSERT_TRUE(Rtf::read("{\\rtf1 new}", doc));
    ASSERT_EQ(doc.blockCount(), 1);
    EXPECT_EQ(blockTexts(doc), QStringLiteral("new"));
    EXPECT_FALSE(lookAt(doc, 0).bold);
    // "{\\rtf1 new}" has neither \pard nor \ql, so left alignment must come from the reader's own
    // start state and not from the paragraph that was there.
    EXPECT_EQ(int(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignLeft));
    // The document's own settings belong to the field, not to the file.
    EXPECT_EQ(doc.defaultFont().family(), QStringLiteral("Liberation Sans"));
    // Reading must leave no undo step, or undo could bring back the replaced content.
    EXPECT_FALSE(doc.isUndoAvailable());
}

} // namespace
