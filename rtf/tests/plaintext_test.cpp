// SPDX-License-Identifier: GPL-3.0-or-later
#include "docdescription.h"
#include "rtf/rtf.h"
#include "strman/cp1253.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

namespace {

QTextCharFormat fieldFormat()
{
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Liberation Sans")});
    f.setFontPointSize(8);
    return f;
}

struct PlainCase
{
    const char *name;
    std::string bytes;
    QStringList paragraphs;
};

void PrintTo(const PlainCase &c, std::ostream *os)
{
    *os << c.name;
}

class PlainTextLoad : public testing::TestWithParam<PlainCase>
{ };

TEST_P(PlainTextLoad, EachLineEndEndsAParagraph)
{
    const PlainCase &c = GetParam();
    QTextDocument doc;
    // What was there before, formatting included, goes entirely.
    doc.setHtml(QStringLiteral("<p align=right><i>παλιό</i></p><p>κείμενο</p>"));
    Rtf::load(QByteArrayView(c.bytes.data(), qsizetype(c.bytes.size())), doc, fieldFormat());

    const std::vector<BlockLook> blocks = describe(doc);
    CharLook field;
    field.family = QStringLiteral("Liberation Sans");
    field.halfPoints = 16;
    const QStringList expected = c.paragraphs.isEmpty() ? QStringList{QString()} : c.paragraphs;
    ASSERT_EQ(blocks.size(), std::size_t(expected.size()));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blocks[i].text.toStdString(), expected[qsizetype(i)].toStdString());
        EXPECT_EQ(blocks[i].alignment, int(Qt::AlignLeft));
        EXPECT_EQ(blocks[i].mark, field);
        for (const RunLook &r : blocks[i].runs)
            EXPECT_EQ(r.look, field);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlainTextLoad,
    testing::Values(
        PlainCase{"CrLf",
                  "\xC1\xE8\xE7\xED\xDC\r\n\xC2\r\ngamma",
                  {QStringLiteral("Αθηνά"), QStringLiteral("Β"), QStringLiteral("gamma")}},
        PlainCase{"CrAlone",
                  "one\rtwo\rthree",
                  {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}},
        PlainCase{"LfAlone",
                  "one\ntwo\nthree",
                  {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}},
        // LF CR is two line ends, CR LF one.
        PlainCase{"Mixed",
                  "a\r\nb\rc\nd\n\re",
                  {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                   QString(), QStringLiteral("e")}},
        PlainCase{"LastLineEndMakesNoEmptyLine", "a\r\nb\r\n", {QStringLiteral("a"), QStringLiteral("b")}},
        PlainCase{"EmptyLinesKept",
                  "a\r\n\r\n\r\nb",
                  {QStringLiteral("a"), QString(), QString(), QStringLiteral("b")}},
        PlainCase{"OnlyALineEnd", "\r\n", {QString()}}, PlainCase{"EmptyFile", "", {}},
        PlainCase{"TabsAndEuro", "\t\x80 5", {QStringLiteral("\t€ 5")}},
        // Not at the first byte, an RTF header is text like any other.
        PlainCase{"HeaderNotAtTheStart", " {\\rtf1 x}", {QStringLiteral(" {\\rtf1 x}")}},
        PlainCase{"NulBytesDropped", std::string("a\0b", 3), {QStringLiteral("ab")}},
        PlainCase{"Utf8Greek",
                  "\xCE\x91\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xAC\r\n\xE2\x82\xAC 5",
                  {QStringLiteral("Αθηνά"), QStringLiteral("€ 5")}},
        PlainCase{"Utf8WithByteOrderMark",
                  "\xEF\xBB\xBF"
                  "abc\nd",
                  {QStringLiteral("abc"), QStringLiteral("d")}},
        PlainCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", {}},
        // As typing keeps it: composed, the Greek question mark mapped, Cyrillic dropped.
        PlainCase{"Utf8KeepsWhatTheCodePageHolds",
                  "\xCE\xB5\xCC\x81\xCD\xBE \xD0\x96"
                  "x",
                  {QStringLiteral("έ; x")}},
        // Windows-1253 bytes that by chance are valid UTF-8 stay Windows-1253
        // only when all of them are ASCII; a lone high byte is no UTF-8.
        PlainCase{"HighByteNotUtf8", "\xE1 \xE2", {QStringLiteral("α β")}}),
    [](const testing::TestParamInfo<PlainCase> &info) { return std::string(info.param.name); });

TEST(RtfLoad, RtfIsReadWithItsOwnFormat)
{
    QTextDocument doc;
    Rtf::load("{\\rtf1{\\fonttbl{\\f0\\fcharset161 Tahoma;}}\\f0\\fs20\\b \\'c1}", doc, fieldFormat());
    ASSERT_EQ(blockTexts(doc), QStringLiteral("Α"));
    const CharLook look = lookAt(doc, 0);
    EXPECT_EQ(look.family, QStringLiteral("Tahoma"));
    EXPECT_EQ(look.halfPoints, 20);
    EXPECT_TRUE(look.bold);
}

TEST(RtfLoad, PlainTextIsKeptByteForByteThroughASave)
{
    // Every byte but the line ends comes back after a plain text is loaded,
    // saved as RTF and loaded again, control characters and the code page's
    // holes included.
    std::string bytes;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes += char(b);
    }
    QTextDocument plain;
    Rtf::load(QByteArrayView(bytes.data(), qsizetype(bytes.size())), plain, fieldFormat());
    QTextDocument back;
    Rtf::load(Rtf::write(plain), back, QTextCharFormat());
    EXPECT_EQ(describe(back), describe(plain));
    EXPECT_EQ(back.begin().text().size(), qsizetype(bytes.size()));
}

TEST(RtfLoad, CodePageHolesStayTheirOwnBytes)
{
    // The two bytes that Windows-1253 leaves unassigned read as the program's
    // codec reads them everywhere else, and are saved as the same bytes.
    const QString holes = Cp1253::decode("\xAA\xD2");
    QTextDocument plain;
    Rtf::load("\xAA\xD2", plain, fieldFormat());
    EXPECT_EQ(blockTexts(plain), holes);
    const QByteArray saved = Rtf::write(plain);
    EXPECT_TRUE(saved.contains("\\'aa\\'d2")) << saved.constData();
    QTextDocument back;
    Rtf::load(saved, back, QTextCharFormat());
    EXPECT_EQ(blockTexts(back), holes);
}

} // namespace
