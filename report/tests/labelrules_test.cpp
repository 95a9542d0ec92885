// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/composition.h"
#include "report/pagefont.h"

#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// ---- Breaking a caption into lines, with a fixed monospaced test font ----

struct WrapCase
{
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char *name;
    const char16_t *caption;
    int fitChars; // the box holds exactly this many characters, plus one unit
    double delta; // added to that box width
    // When set, the width plays no part: eleven characters stay on one line in a box for three,
    // and only a carriage return splits.
    bool autoSize;
    std::vector<const char16_t *> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WrapCase; failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const WrapCase &c, std::ostream *os)
{
    *os << c.name;
}

class LabelWrapTest : public testing::TestWithParam<WrapCase>
{
protected:
    // Box widths are given in characters, which works only while each character has the same
    // advance; a proportional substitute font would upset the table.
    static QFont testFont()
    {
        QFont f(QStringLiteral("Liberation Mono"));
        f.setPixelSize(10);
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }
};

TEST_P(LabelWrapTest, GivesLines)
{
    const WrapCase &c = GetParam();
    // The same measure sizes the box and is handed to the wrapping code, so the result depends on
    // character counts and not on the font's actual advance.
    const TextWidth width = layoutWidth(testFont());
    // With an advance of w, seven characters and a delta of 0 give 7w + 1, where "abc def" just
    // fits; a delta of -0.01 gives 7w + 0.99 and the line breaks after the space.
    const double box = width(QString(c.fitChars, u'x')) + 1 + c.delta;
    QStringList expected;
    for (const char16_t *line : c.expected)
        expected << QString::fromUtf16(line);
    EXPECT_EQ(labelOutputLines(QString::fromUtf16(c.caption), box, c.autoSize, width), expected);
}

// A space or hyphen at a break stays on the line it ends. A word wider than the box is cut and its
// remainder dropped, but the limit differs: at a box of 5w + 1, a word that follows another line
// keeps five characters, while one that opens the caption must stay narrower than the box and
// keeps four. Half a unit more gives it five as well.
INSTANTIATE_TEST_SUITE_P(
    Rules, LabelWrapTest,
    testing::Values(
        WrapCase{"FitsOnOneLine", u"ab cd", 10, 0.5, false, {u"ab cd"}},
        WrapCase{"ExactFitCountsThePlusOne", u"abc def", 7, 0, false, {u"abc def"}},
        WrapCase{"JustTooWideWraps", u"abc def", 7, -0.01, false, {u"abc ", u"def"}},
        WrapCase{"BreaksAfterSpaceKeepingIt", u"aaa bbb ccc", 8, 0.5, false, {u"aaa bbb ", u"ccc"}},
        WrapCase{"BreaksAfterHyphen", u"aaaa-bbbb", 5, 0.5, false, {u"aaaa-", u"bbbb"}},
        WrapCase{"WordTooWideAfterALineIsCutToFitOnItsOwnLine",
                 u"aa bbbbbbbbbb cc",
                 5,
                 0,
                 false,
                 {u"aa ", u"bbbbb", u"cc"}},
        WrapCase{"FirstWordTooWideKeepsLineNarrowerThanBox", u"bbbbbbbbbb", 5, 0, false, {u"bbbb"}},
        WrapCase{"FirstWordTooWideLosesTheRestOnly", u"bbbbbbbbbb cc", 5, 0.5, false, {u"bbbbb", u"cc"}},
        WrapCase{"LongEmailCutAfterLastFittingCharacter",
                 u"someone.with.a.long@address.gr",
                 12,
                 0.5,
                 false,
                 {u"someone.with"}},
        WrapCase{"CrLfSplitsLines", u"aa\r\nbb", 10, 0.5, false, {u"aa", u"bb"}},
        WrapCase{"LoneLineFeedRemoved", u"aa\nbb", 10, 0.5, false, {u"aabb"}},
        WrapCase{"EmptyLineBetweenBreaksKept", u"aa\r\n\r\nbb", 10, 0.5, false, {u"aa", u"", u"bb"}},
        WrapCase{"EachCrLineWrapsOnItsOwn", u"aaa bbb\r\nccc", 4, 0.5, false, {u"aaa ", u"bbb", u"ccc"}},
        WrapCase{"AutoSizeNeverWraps", u"aaa bbb ccc", 3, 0, true, {u"aaa bbb ccc"}},
        WrapCase{"AutoSizeSplitsAtCr", u"aa\rbb", 1, 0, true, {u"aa", u"bb"}}),
    [](const testing::TestParamInfo<WrapCase> &info) { return std::string(info.param.name); });

// ---- A label placed on a device: line height, box height, alignment ----

struct PlacedCase
{
    const char *name;
    // Left, top, width and height in units of 1/96 inch, measured from a point 10 mm in from the
    // sheet's left and top edges.
    LayoutBox box;
    const char16_t *caption;
    bool centred;
    // Lines expected on the device; those that do not fit the box's height are dropped, not
    // squeezed in.
    int printedLines;
    std::vector<const char16_t *> texts; // empty: only a prefix of the caption is checked
};

void PrintTo(const PlacedCase &c, std::ostream *os)
{
    *os << c.name;
}

class LabelPlacementTest : public testing::TestWithParam<std::tuple<PlacedCase, int>>
{
protected:
    // Composes a page to which this label alone is added, with no text document, and returns its
    // text operations in drawing order, so that their number is the number of printed lines.
    static std::vector<TextOp> place(const PlacedCase &c, int dpi)
    {
        PageTemplate page;
        TemplateElement e;
        e.kind = ElementKind::Label;
        e.name = QStringLiteral("value");
        e.box = c.box;
        e.caption = QString::fromUtf16(c.caption);
        e.centred = c.centred;
        page.bandElements.push_back(e);
        const PageComposition comp = composePage(page, nullptr, DeviceGeometry{double(dpi), double(dpi), {}});
        std::vector<TextOp> runs;
        for (const PageOp &op : comp.ops)
            if (const auto *t = std::get_if<TextOp>(&op))
                runs.push_back(*t);
        return runs;
    }
};

// Works out the box's edges and the line height separately from the composition, then checks each
// run against them.
TEST_P(LabelPlacementTest, PrintsWholeLinesThatFit)
{
    const auto &[c, dpi] = GetParam();
    const std::vector<TextOp> runs = place(c, dpi);
    // Must stop the test on a mismatch: the loop below indexes the expected texts by run number.
    ASSERT_EQ(int(runs.size()), c.printedLines);

    const DeviceGeometry g{double(dpi), double(dpi), {}};
    // One unit is about 0.2646 mm, so a left of 192 units lies 50.8 mm from the origin and 60.8 mm
    // from the sheet's edge.
    const double mmPerUnit = 25.4 / 96;
    const double boxLeft = g.exactX(10 + c.box.left * mmPerUnit);
    const double boxRight = g.exactX(10 + (c.box.left + c.box.width) * mmPerUnit);
    const double boxTop = g.exactY(10 + c.box.top * mmPerUnit);
    const double boxBottom = g.exactY(10 + (c.box.top + c.box.height) * mmPerUnit);
    // A tenth of a millimetre in device pixels: 0.378 at 96 dpi, 1.181 at 300 dpi. A line may
    // reach this far below its box and still print.
    const double tolerance = 0.1 * dpi / 25.4;

    const QFont font = pageFont(8);
    // Nothing is painted here; the image only lends its resolution to the font metrics, which
    // would otherwise be those of the screen.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(dpi / 0.0254));
    device.setDotsPerMeterY(qRound(dpi / 0.0254));
    const QFontMetricsF metrics(font, &device);

    for (size_t i = 0; i < runs.size(); ++i) {
        const TextOp &run = runs[i];
        const double lineTop = run.baseline.y() - metrics.ascent();
        // Lines follow each other at exactly the font's height, with no extra leading; one pixel
        // is allowed for rounding.
        EXPECT_NEAR(lineTop, boxTop + i * metrics.height(), 1.0) << i;
        EXPECT_LE(lineTop + metrics.height(), boxBottom + tolerance + 1.0) << i;
        if (c.centred) {
            const double centre = run.baseline.x() + metrics.horizontalAdvance(run.text) / 2;
            EXPECT_NEAR(centre, (boxLeft + boxRight) / 2, 1.0);
        } else {
            EXPECT_NEAR(run.baseline.x(), boxLeft, 0.5);
        }
        // Where a wrapped line breaks depends on the font's widths, so such a case leaves the
        // texts empty. The prefix check suits a single printed line only, since a second one would
        // not start the caption.
        if (c.texts.empty()) {
            EXPECT_TRUE(QString::fromUtf16(c.caption).startsWith(run.text)) << run.text.toStdString();
        } else {
            EXPECT_EQ(run.text, QString::fromUtf16(c.texts[i]));
        }
    }
    // The next line would have reached below the box.
    const double nextBottom = boxTop + (runs.size() + 1) * metrics.height();
    // Together with the bottom check in the loop this pins the count from both sides. For one line
    // in a 17 unit box at 96 dpi, two line heights must exceed 17 + 0.378 - 1 = 16.378 pixels.
    EXPECT_GT(nextBottom, boxBottom + tolerance - 1.0);
}

// Must be defined before the instantiation below, which copies the cases during static
// initialisation.
const std::vector<PlacedCase> kPlacedCases = {
    {"OneLineInA17UnitBox", {192, 397, 177, 17}, u"ΑΒ123456", false, 1, {u"ΑΒ123456"}},
    {"SecondLineDroppedInA17UnitBox",
     {192, 256, 505, 17},
     u"Πρώτη γραμμή\r\nδεύτερη γραμμή",
     false,
     1,
     {u"Πρώτη γραμμή"}},
    {"WrappedValueShowsItsFirstLineOnly",
     {128, 432, 137, 17},
     u"Άγιος Κωνσταντίνος Λοκρίδος Φθιώτιδας Ελλάδα",
     false,
     1,
     {}},
    {"TwoLinesInPros",
     {120, 181, 577, 28},
     u"ΔΗΜΟ ΑΘΗΝΑΙΩΝ\r\nΔιεύθυνση Δημοτικής Κατάστασης\r\nΤμήμα Γ",
     false,
     2,
     {u"ΔΗΜΟ ΑΘΗΝΑΙΩΝ", u"Διεύθυνση Δημοτικής Κατάστασης"}},
    {"CrLfInRecipient", {120, 181, 577, 28}, u"Α\r\nΒ", false, 2, {u"Α", u"Β"}},
    {"CentredLine", {608.75, 856.25, 82.5, 17.5}, u"Η Δηλούσα", true, 1, {u"Η Δηλούσα"}},
    {"CentredShorterLine", {608.75, 856.25, 82.5, 17.5}, u"Ο Δηλών", true, 1, {u"Ο Δηλών"}},
};

// Runs every case at both resolutions; the dpi suffix keeps the two names apart, as in
// CentredLine_96dpi and CentredLine_300dpi.
INSTANTIATE_TEST_SUITE_P(Placement, LabelPlacementTest,
                         testing::Combine(testing::ValuesIn(kPlacedCases), testing::Values(96, 300)),
                         [](const testing::TestParamInfo<std::tuple<PlacedCase, int>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                 std::to_string(std::get<1>(info.param)) + "dpi";
                         });

// At 3780 dots per metre, about 96 dpi, a layout unit is one pixel, and 0.378 is the tenth of a
// millimetre allowed above. The four bounds together leave a line height over 9.46 and up to
// 14.128 pixels; a font outside that range changes how many lines the boxes print.
TEST(LabelFontTest, EightPointLineFitsOneLineIn17UnitsAndTwoInPros)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    const double h = QFontMetricsF(pageFont(8), &device).height();
    EXPECT_LE(h, 13.75 + 0.378); // the lowest box, QRLabel19, keeps its line
    EXPECT_GT(2 * h, 17 + 0.378);
    EXPECT_LE(2 * h, 28 + 0.378);
    EXPECT_GT(3 * h, 28 + 0.378);
}

} // namespace
