// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfread.h"
#include "report/composition.h"
#include "report/pdfwriter.h"
#include "samplepage.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// A layout unit is 1/96 inch, about 0.265 mm. The band's 718 units make 190 mm, the sheet's 210 mm
// less two margins of 10 mm.
constexpr double kMmPerUnit = 25.4 / 96;
const QColor kBackground(128, 160, 192); // neither white nor dark: shows what was painted

QImage blankPage(int dpi, QColor background = kBackground)
{
    QImage image = sheetImage(dpi);
    image.fill(background);
    return image;
}

// Paints a whole page at the given resolution over the coloured background, so that a pixel nobody
// painted can be told from one painted white. A null text leaves the declaration area without a
// document.
QImage render(const PageTemplate &page, const QTextDocument *text, int dpi)
{
    QImage image = blankPage(dpi);
    QPainter painter;
    EXPECT_TRUE(painter.begin(&image));
    paintPage(painter, page, text);
    // Ended by hand because the image is returned while the painter still exists, and a painter
    // must not be active on an image that is handed on.
    painter.end();
    return image;
}

// The limit lies below the background, whose grey is 154, and below the silver of the dotted
// rules, 192. Black rules and the core of letters count as dark; silver dots do not.
bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 100;
}

// The labels that a declaration fills in. The declaration text, qrrichtext1, is not among them,
// since it is drawn from a document and not from a caption.
const QStringList &filledLabels()
{
    // The first piece of the literal ends in a blank, which keeps odos and arithmos apart when the
    // compiler joins the pieces; split() cuts at single blanks.
    static const QStringList names =
        QStringLiteral(
            "pros onoma eponymo pateras mitera imerominia toposgennisis adat1 tilefono katoikia odos "
            "arithmos tk fax email QRLabel27 QRLabel28")
            .split(u' ');
    return names;
}

// The parameter is the resolution in dots per inch. The helpers turn template coordinates into
// pixels with the same DeviceGeometry that composes the page, so expected and painted positions
// are rounded alike.
class PageRenderTest : public testing::TestWithParam<int>
{
protected:
    int dpi() const { return GetParam(); }
    // No printer offset: the image stands for the whole sheet and its first pixel is the sheet's
    // corner.
    DeviceGeometry geometry() const { return DeviceGeometry{double(dpi()), double(dpi()), {}}; }
    // Device position of a band coordinate in layout units.
    int bandX(double u) const { return geometry().x(10 + u * kMmPerUnit); }
    // The 10 is the top margin in millimetres. At 96 dpi a unit is one pixel, so 211.5 lies at
    // 37.8 + 211.5 = 249.3, in row 249.
    int bandY(double u) const { return geometry().y(10 + u * kMmPerUnit); }
};

// The right and bottom limits are exclusive: the last dark column is r - 1 and the last dark row b
// - 1, while column r and row b are already outside the frame.
TEST_P(PageRenderTest, FrameBarsLieInsideTheFrameRectangle)
{
    const QImage image = render(PageTemplate::declaration(), nullptr, dpi());
    const DeviceGeometry g = geometry();
    const int l = g.x(10), t = g.y(10), r = g.x(200), b = g.y(287);
    // One point, rounded to whole pixels and at least one: 96 / 72 = 1.33 gives 1 pixel, 300 / 72
    // = 4.17 gives 4.
    const int bar = std::max(1, int(std::lround(25.4 / 72 * dpi() / 25.4)));
    const int midX = l + (r - l) / 4;
    const int midY = (t + b) / 2;
    for (int i = 0; i < bar; ++i) {
        EXPECT_TRUE(dark(image, midX, t + i)) << "top " << i;
        EXPECT_TRUE(dark(image, midX, b - 1 - i)) << "bottom " << i;
        EXPECT_TRUE(dark(image, l + i, midY)) << "left " << i;
        EXPECT_TRUE(dark(image, r - 1 - i, midY)) << "right " << i;
    }
    // The pixels just inside and just outside each bar must be light. Together with the loop this
    // fixes the bar's exact thickness and place, not just a minimum.
    EXPECT_FALSE(dark(image, midX, t + bar));
    EXPECT_FALSE(dark(image, midX, b - 1 - bar));
    EXPECT_FALSE(dark(image, l + bar, midY));
    EXPECT_FALSE(dark(image, r - 1 - bar, midY));
    EXPECT_FALSE(dark(image, midX, t - 1));
    EXPECT_FALSE(dark(image, midX, b));
    EXPECT_FALSE(dark(image, l - 1, midY));
    EXPECT_FALSE(dark(image, r, midY));
}

TEST_P(PageRenderTest, GridRowRulesAtMidHeight)
{
    const QImage image = render(PageTemplate::declaration(), nullptr, dpi());
    const int x = bandX(701); // right of every value box, left of the grid's edge
    for (int k = 0; k <= 7; ++k) {
        // Eight rules 35 units apart, from 211.5 to 456.5. Each lies in the middle of its shape's
        // box: QRShape9 starts at 448 and is 17 high, so its rule is at 448 + 8.5 = 456.5.
        const int y = bandY(211.5 + 35 * k);
        EXPECT_TRUE(dark(image, x, y)) << k;
        EXPECT_FALSE(dark(image, x, y - 1)) << k;
        EXPECT_FALSE(dark(image, x, y + 1)) << k;
    }
    // A vertical rule at its Left plus 4.5.
    const int vx = bandX(181 + 4.5);
    // Row 300 lies between the rules at 281.5 and 316.5, so no horizontal rule can darken the
    // pixels beside the vertical one.
    EXPECT_TRUE(dark(image, vx, bandY(300)));
    EXPECT_FALSE(dark(image, vx - 1, bandY(300)));
    EXPECT_FALSE(dark(image, vx + 1, bandY(300)));
}

TEST_P(PageRenderTest, RectanglesAreFilledWhite)
{
    // With the band left unfilled only the rectangles can whiten the page.
    PageTemplate page = PageTemplate::declaration();
    // The band is otherwise white and would hide whether a rectangle has a fill of its own.
    page.band.colour = Qt::transparent;
    const QImage image = render(page, nullptr, dpi());
    // The sample points lie inside a box and off its edges: QRShape14 spans 106.25 to 141.25, so
    // 108 is within it and 160 is below it, where the background has to show through.
    EXPECT_EQ(QColor(image.pixel(bandX(20), bandY(108))), QColor(Qt::white));  // QRShape14
    EXPECT_EQ(QColor(image.pixel(bandX(701), bandY(300))), QColor(Qt::white)); // QRShape1
    EXPECT_EQ(QColor(image.pixel(bandX(701), bandY(160))), kBackground);       // between them
    EXPECT_TRUE(dark(image, bandX(16.25), bandY(120)));                        // QRShape14's left edge
    EXPECT_TRUE(dark(image, bandX(16), bandY(400)));                           // QRShape1's left edge
}

// Each element is painted alone on a white sheet, so whatever is not white is its own ink. The
// bounding rectangle of that ink is then held against the element's box and against the rules of
// its row.
TEST_P(PageRenderTest, FilledLabelsInkStaysInTheirBoxesAndRows)
{
    const PageTemplate page = filledPage();
    const PageComposition comp = composePage(page, nullptr, geometry());
    // Heights of the horizontal rules in layout units. They must stay in ascending order, as the
    // binary search below relies on it.
    const std::vector<double> rowRules = {176, 211.5, 246.5, 281.5, 316.5, 351.5, 386.5, 421.5, 456.5, 505};

    QStringList elements = filledLabels();
    elements << QStringLiteral("QRImage1");
    for (const QString &name : elements) {
        SCOPED_TRACE(name.toStdString());
        // Keeps the device of the full composition, so the chosen operations land where they do on
        // the complete page.
        PageComposition only{comp.device, {}};
        for (const PageOp &op : comp.ops) {
            const QString element = std::visit([](const auto &o) { return o.element; }, op);
            if (element == name)
                only.ops.push_back(op);
        }
        QImage image = blankPage(dpi(), Qt::white);
        QPainter painter;
        ASSERT_TRUE(painter.begin(&image));
        paintComposition(painter, only);
        painter.end();

        QRect ink;
        // Reads the scan lines directly, since pixel() for each point of a 300 dpi sheet is slow;
        // this needs 32 bits a pixel. The mask drops the alpha byte, and uniting with the empty
        // starting rectangle gives the first pixel found.
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0xffffff) != 0xffffff)
                    ink |= QRect(x, y, 1, 1);
        }
        // Without ink the limits below would be compared with an empty rectangle and say nothing
        // about the element.
        ASSERT_FALSE(ink.isEmpty());

        const LayoutBox &box = page.find(name)->box;
        // A tenth of a millimetre in pixels, about 0.4 at 96 dpi and 1.2 at 300. It is granted at
        // the bottom only; the single pixel on each side is for rounding.
        const double tolerance = 0.1 * dpi() / 25.4;
        EXPECT_GE(ink.left(), bandX(box.left) - 1);
        EXPECT_LE(ink.right(), bandX(box.left + box.width) + 1);
        EXPECT_GE(ink.top(), bandY(box.top) - 1);
        EXPECT_LE(ink.bottom(), bandY(box.top + box.height) + tolerance + 1);
        // Boxes from 505 down, such as QRLabel28 at 836.25, belong to no row. For tk, whose top is
        // 432, upper_bound gives 456.5 and the rule before it is 421.5, so its ink must stay
        // between those two. The condition also keeps the search from reaching the end.
        if (box.top < rowRules.back()) {
            // The row the box starts in; a box above the first rule has no rule above it.
            const auto below = std::upper_bound(rowRules.begin(), rowRules.end(), box.top);
            if (below != rowRules.begin()) {
                EXPECT_GT(ink.top(), bandY(*std::prev(below)));
            }
            EXPECT_LT(ink.bottom(), bandY(*below));
        }
    }
}

TEST_P(PageRenderTest, LongDeclarationTextPrintsOnlyWholeLines)
{
    const auto doc = longText(60);
    const PageTemplate page = PageTemplate::declaration();
    const PageComposition comp = composePage(page, doc.get(), geometry());
    // Points into comp.ops, so comp must stay alive and unchanged for as long as text is used.
    const DocumentOp *text = nullptr;
    for (const PageOp &op : comp.ops)
        if (const auto *d = std::get_if<DocumentOp>(&op))
            text = d;
    ASSERT_NE(text, nullptr);
    // Proves that the sample is too long for the area; otherwise there would be no cut to look at.
    EXPECT_LT(text->lineCount, text->totalLines);
    EXPECT_EQ(text->lineCount, 20); // one on each rule

    const QImage image = render(page, doc.get(), dpi());
    // The last line's baseline, and its descent below it.
    const int clipBottom = text->topLeft.y() + int(std::ceil((text->lines.back().baseline + 3) * dpi() / 96));
    // Looks for dark pixels from row from up to, but not including, row to. Columns stop at 690
    // units, short of the area's right end at 705. The silver dotted rules are too light to count,
    // so only letters are found here.
    auto darkInRows = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = bandX(16); x < bandX(690); ++x)
                if (dark(image, x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE(darkInRows(clipBottom - int(4 * dpi() / 96.0), clipBottom)); // the last whole line
    EXPECT_FALSE(darkInRows(clipBottom + 1, bandY(560 + 265)));              // nothing of the next
    // The footnotes stay where they are.
    EXPECT_TRUE(darkInRows(geometry().y(264.5), geometry().y(267)));
}

// A document with a known number of lines and how many of them the page cannot take: 26 lines less
// the 20 that fit leave 6.
struct OverflowCase
{
    const char *name;
    int paragraphs; // of one short line each; -1: no text at all
    int leftOut;
};

class OverflowLineCountTest : public testing::TestWithParam<OverflowCase>
{ };

// The text area holds one line for each of its twenty ruled lines.
TEST_P(OverflowLineCountTest, CountsTheLinesThePageLeavesOut)
{
    const OverflowCase &c = GetParam();
    QTextDocument doc;
    // Family and size are set so that the height of a line, and with it the count, does not hang
    // on the application's default font.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    doc.setDefaultFont(font);
    QStringList lines;
    // Runs no time for 0 and for -1. The first then passes a document with empty text, the second
    // passes a null pointer, and both must count nothing.
    for (int i = 1; i <= c.paragraphs; ++i)
        lines << QStringLiteral("Γραμμή %1").arg(i);
    doc.setPlainText(lines.join(u'\n'));
    const PageTemplate page = PageTemplate::declaration();
    EXPECT_EQ(overflowLineCount(page, c.paragraphs < 0 ? nullptr : &doc), c.leftOut);
}

INSTANTIATE_TEST_SUITE_P(Texts, OverflowLineCountTest,
                         testing::Values(OverflowCase{"NoText", -1, 0}, OverflowCase{"EmptyText", 0, 0},
                                         OverflowCase{"OneLine", 1, 0}, OverflowCase{"TwentyLines", 20, 0},
                                         OverflowCase{"TwentyOneLines", 21, 1},
                                         OverflowCase{"TwentySixLines", 26, 6}),
                         [](const testing::TestParamInfo<OverflowCase> &info) { return info.param.name; });

TEST(OverflowLineCount, WrappedLinesCountAsTheyPrint)
{
    // Sentences that wrap: what is left out is what the composed page drops.
    const auto doc = longText(60);
    const PageTemplate page = PageTemplate::declaration();
    // overflowLineCount() takes no device, so its answer is held against a composition at 96 dpi,
    // the resolution whose pixels are the layout units.
    const PageComposition comp = composePage(page, doc.get(), DeviceGeometry{96, 96, {}});
    for (const PageOp &op : comp.ops)
        if (const auto *d = std::get_if<DocumentOp>(&op)) {
            EXPECT_EQ(d->lineCount, 20);
            EXPECT_EQ(overflowLineCount(page, doc.get()), d->totalLines - 20);
            // Makes sure that the text does overflow, so the equality above is not met by zero
            // lines left out.
            EXPECT_GT(d->totalLines, 20);
        }
}

TEST_P(PageRenderTest, EveryFixedTextPrintsWhole)
{
    PageTemplate page = PageTemplate::declaration();
    // An emptied caption must print nothing at all, so these names may not turn up among the
    // printed texts.
    for (const QString &name : filledLabels())
        page.setCaption(name, QString());
    const PageComposition comp = composePage(page, nullptr, geometry());

    // A label that wraps gives several text operations. Joined in drawing order they must equal
    // the caption to the letter, so a blank or a word dropped at a line break is noticed.
    QHash<QString, QString> printed;
    for (const PageOp &op : comp.ops)
        if (const auto *t = std::get_if<TextOp>(&op))
            printed[t->element] += t->text;
    for (const QString &name : page.drawingOrder()) {
        const TemplateElement *e = page.find(name);
        if (e->kind != ElementKind::Label)
            continue;
        if (filledLabels().contains(name))
            EXPECT_FALSE(printed.contains(name)) << name.toStdString();
        else
            EXPECT_EQ(printed.value(name), e->caption) << name.toStdString();
    }
}

// Both renders share one document and one template, so painting must not leave behind a change
// that alters the next page. The images are compared pixel by pixel.
TEST_P(PageRenderTest, ComposingTwiceGivesTheSamePage)
{
    const auto doc = longText(5);
    const PageTemplate page = filledPage(true);
    EXPECT_EQ(render(page, doc.get(), dpi()), render(page, doc.get(), dpi()));
}

INSTANTIATE_TEST_SUITE_P(Resolutions, PageRenderTest, testing::Values(96, 300),
                         [](const testing::TestParamInfo<int> &info) {
                             return std::to_string(info.param) + "dpi";
                         });

// The emblem keeps its size and place whatever the resolution: the picture's
// own scaling to the device is not added to the page's.
TEST(EmblemOnPaper, SameSizeAndPlaceAtEveryResolution)
{
    // Paints only the picture operations and returns the bounds of their dark pixels in
    // millimetres, which makes resolutions comparable.
    const auto emblemInk = [](int dpi) {
        const DeviceGeometry g{double(dpi), double(dpi), {}};
        PageComposition only{g, {}};
        // The range is a member of a temporary, which the loop keeps alive to its end; that would
        // not hold for a reference returned by a function called on it.
        for (const PageOp &op : composePage(PageTemplate::declaration(), nullptr, g).ops)
            if (std::holds_alternative<PictureOp>(op))
                only.ops.push_back(op);
        QImage image = blankPage(dpi, Qt::white);
        QPainter painter(&image);
        paintComposition(painter, only);
        painter.end();
        QRect ink;
        // The top eighth of the sheet is 37 mm high. The emblem's box ends at 60 units in the
        // band, about 26 mm down the sheet, so the search covers it without scanning the rest.
        for (int y = 0; y < image.height() / 8; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
        // In millimetres on the sheet.
        return QRectF(ink.left() * 25.4 / dpi, ink.top() * 25.4 / dpi, ink.width() * 25.4 / dpi,
                      ink.height() * 25.4 / dpi);
    };
    const QRectF screen = emblemInk(96);
    ASSERT_GT(screen.width(), 8); // most of its 14 mm
    for (const int dpi : {150, 300, 600}) {
        SCOPED_TRACE(dpi);
        const QRectF paper = emblemInk(dpi);
        // 0.3 mm is a little more than one pixel at 96 dpi, 0.265 mm, the coarsest step in the
        // comparison.
        EXPECT_NEAR(paper.left(), screen.left(), 0.3);
        EXPECT_NEAR(paper.top(), screen.top(), 0.3);
        EXPECT_NEAR(paper.right(), screen.right(), 0.3);
        EXPECT_NEAR(paper.bottom(), screen.bottom(), 0.3);
    }
}

TEST(FixedTextsOnPaper, PrintWholeAtPrinterResolution)
{
    // The same check as on screen, at 600 dpi: breaks come from 96-dpi widths.
    const PageTemplate page = PageTemplate::declaration();
    const PageComposition comp = composePage(page, nullptr, DeviceGeometry{600, 600, {}});
    QString footnote;
    // QRLabel19 is longer than one line, so its pieces are collected in drawing order and must add
    // up to the caption with nothing lost at the breaks.
    for (const PageOp &op : comp.ops)
        if (const auto *t = std::get_if<TextOp>(&op); t && t->element == u"QRLabel19")
            footnote += t->text;
    EXPECT_EQ(footnote, page.caption(u"QRLabel19"));
}

TEST(DeviceGeometryTest, PrinterOffsetIsSubtracted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPdfWriter writer(dir.filePath(QStringLiteral("offset.pdf")));
    writer.setResolution(300);
    // Left, top, right, bottom. The left and top margins differ so that exchanged axes would show.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 4, 5, 4),
                                     QPageLayout::Millimeter));
    const DeviceGeometry g = DeviceGeometry::of(&writer);
    EXPECT_EQ(g.dpiX, 300);
    EXPECT_NEAR(g.offsetMm.x(), 5, 1e-6);
    EXPECT_NEAR(g.offsetMm.y(), 4, 1e-6);
    // 10 mm on the sheet less the 5 mm offset are 59.06 pixels at 300 dpi, so 59; in height 10 - 4
    // = 6 mm give 70.87, so 71.
    EXPECT_EQ(g.x(10), qRound(5 * 300 / 25.4)); // the frame's left edge, measured from the sheet
    EXPECT_EQ(g.y(10), qRound(6 * 300 / 25.4));

    const PageComposition comp = composePage(PageTemplate::declaration(), nullptr, g);
    // The band's fill is the first operation, and std::get throws if another kind stands there.
    // Its corner shows that composing applies the offset too.
    const auto &band = std::get<FillOp>(comp.ops.front());
    EXPECT_EQ(band.rect.topLeft(), QPoint(g.x(10), g.y(10)));
}

TEST(PagePdfTest, WritesOneA4Page)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("declaration.pdf"));
    const auto doc = longText(38); // the front full, nothing for the back
    ASSERT_TRUE(writePagePdf(path, filledPage(), doc.get()));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
    // The header alone says little about the rest, so the file is parsed again and its pages are
    // counted and measured.
    const std::unique_ptr<PdfRead::Document> read = PdfRead::open(path);
    ASSERT_TRUE(read);
    const std::vector<QPDFPageObjectHelper> pages = read->pages();
    ASSERT_EQ(pages.size(), 1u);
    const QSizeF size = PdfRead::pageSizePt(pages.front());
    EXPECT_NEAR(size.width(), 595.3, 0.6);  // 210 mm in points
    EXPECT_NEAR(size.height(), 841.9, 0.6); // 297 mm
}

// The folders in the path do not exist. Writing has to report that by its result, and no file may
// appear at the path afterwards.
TEST(PagePdfTest, UnwritablePathFailsAndLeavesNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("missing/folder/declaration.pdf"));
    EXPECT_FALSE(writePagePdf(path, PageTemplate::declaration(), nullptr));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace

namespace {

// The text area's dotted rules print dots and gaps of about a quarter of a
// millimetre whatever the resolution, not one device pixel each.
class DottedRuleTest : public testing::TestWithParam<int>
{ };

// Paints one rule alone, measures its thickness across and then its runs of ink and paper along
// it. Each is compared with a quarter of a millimetre in pixels, give or take one.
TEST_P(DottedRuleTest, DotsAndGapsAreAQuarterMillimetre)
{
    const int dpi = GetParam();
    const DeviceGeometry g{double(dpi), double(dpi), {}};
    const PageComposition comp = composePage(PageTemplate::declaration(), nullptr, g);
    PageComposition rule{g, {}};
    for (const PageOp &op : comp.ops)
        if (const auto *line = std::get_if<LineOp>(&op); line && line->element == u"QRShape22")
            rule.ops.push_back(op);
    // QRShape22 must come as a single line operation, as the strip and the counts below are made
    // for one rule.
    ASSERT_EQ(rule.ops.size(), 1u);
    const LineOp &line = std::get<LineOp>(rule.ops.front());

    // Only the strip around the rule is painted.
    const int top = line.from.y() - dpi / 10;
    // As wide as the sheet, so columns need no shift, but only a fifth of an inch high. At 600 dpi
    // that is 120 rows with the rule at row 60.
    QImage strip(sheetImage(dpi).width(), dpi / 5, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter;
    ASSERT_TRUE(painter.begin(&strip));
    // Moves device row top to row 0 of the strip; the rule's own coordinates remain those of the
    // page.
    painter.translate(0, -top);
    paintComposition(painter, rule);
    painter.end();

    const double pixelsPerMm = dpi / 25.4;
    // 0.25 mm is 0.94 pixels at 96 dpi, 2.95 at 300 and 5.9 at 600, hence 1, 3 and 6. The lower
    // limit of 1 keeps a dot from vanishing at coarse resolutions.
    const double expected = std::max(1.0, std::round(0.25 * pixelsPerMm));
    auto inked = [&](int x, int y) { return (strip.pixel(x, y) & 0xffffff) != 0xffffff; };

    // Thickness, across the rule at its first dot.
    const int y = line.from.y() - top;
    const int x0 = line.from.x();
    int thickness = 0;
    for (int yy = 0; yy < strip.height(); ++yy)
        thickness += inked(x0, yy) ? 1 : 0;
    EXPECT_NEAR(thickness, expected, 1);

    // Along it: the runs of ink and of paper between its ends.
    std::vector<int> dots, gaps;
    // A run is stored when the colour changes. The last one, which the end of the rule may cut
    // short, is therefore never stored and not held to the expected length.
    int run = 0;
    bool ink = inked(x0, y);
    for (int x = x0; x < line.to.x(); ++x) {
        if (inked(x, y) == ink) {
            ++run;
            continue;
        }
        (ink ? dots : gaps).push_back(run);
        ink = !ink;
        run = 1;
    }
    // The whole 182 mm of the rule is dots and gaps.
    ASSERT_NEAR(double(dots.size()), (line.to.x() - x0) / (2 * expected), 2);
    // A failed length ends the test at once, as one wrong pattern would otherwise report hundreds
    // of runs.
    for (const std::vector<int> *runs : {&dots, &gaps})
        for (const int length : *runs)
            ASSERT_NEAR(length, expected, 1);
    // The pixel must be pure silver: a dot blended with the white paper would be lighter.
    EXPECT_EQ(QColor(strip.pixel(x0, y)), QColor(192, 192, 192));
}

INSTANTIATE_TEST_SUITE_P(Resolutions, DottedRuleTest, testing::Values(96, 300, 600),
                         [](const testing::TestParamInfo<int> &info) {
                             return std::to_string(info.param) + "dpi";
                         });

TEST(DottedRulePdf, PenIsAQuarterMillimetre)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Comes before DeviceGeometry::of(), which reads resolution and margins from the writer as
    // they are at that moment.
    preparePdfWriter(writer);
    const DeviceGeometry g = DeviceGeometry::of(&writer);
    int dotted = 0;
    for (const PageOp &op : composePage(PageTemplate::declaration(), nullptr, g).ops)
        if (const auto *line = std::get_if<LineOp>(&op); line && line->pen == ShapePen::DottedSilver) {
            ++dotted;
            // The width is in device pixels; dividing by the resolution gives inches and 25.4
            // turns them into millimetres. The tolerance allows for rounding to whole pixels.
            EXPECT_NEAR(line->width * 25.4 / g.dpiY, 0.25, 0.03) << line->element.toStdString();
        }
    // One rule for each of the twenty lines the text area holds. The count also keeps the loop
    // from passing without having met a dotted rule.
    EXPECT_EQ(dotted, 20);
}

} // namespace
