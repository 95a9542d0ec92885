// SPDX-License-Identifier: GPL-3.0-or-later
// Letters larger than the raster engine's glyph cache holds (the page's
// text at 600 dpi) are drawn from images of their outlines: the page must
// look as it does when Qt fills every outline itself, and at 300 dpi, where
// the cache holds every letter of the page, it must not change at all.

#include "report/composition.h"
#include "samplepage.h"

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <variant>

namespace {

PageComposition sampleComposition(const QImage &image, const QTextDocument *text)
{
    return composePage(filledPage(), text, DeviceGeometry::of(&image));
}

QImage paintedPage(int dpi, const QTextDocument *text)
{
    QImage image = sheetImage(dpi);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintComposition(painter, sampleComposition(image, text));
    return image;
}

// The same page with every text drawn by Qt itself: each operation in its
// order, the texts as plainly as Qt draws a line of text.
QImage paintedByQt(int dpi, const QTextDocument *text)
{
    QImage image = sheetImage(dpi);
    image.fill(Qt::white);
    const PageComposition composed = sampleComposition(image, text);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PageOp &op : composed.ops) {
        if (const auto *t = std::get_if<TextOp>(&op)) {
            QTextLayout layout(t->text, t->font, &image);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            p.setPen(Qt::black);
            line.draw(&p, t->baseline - QPointF(0, line.ascent()));
        } else if (const auto *d = std::get_if<DocumentOp>(&op)) {
            p.save();
            p.translate(d->topLeft);
            p.scale(d->scaleX, d->scaleY);
            p.setPen(Qt::black);
            for (const TextLinePlace &place : d->lines) {
                const QTextLayout *layout = d->document->findBlockByNumber(place.block).layout();
                const QTextLine line = layout->lineAt(place.line);
                line.draw(&p, QPointF(layout->position().x(), place.baseline - line.y() - line.ascent()));
            }
            p.restore();
        } else {
            paintComposition(p, PageComposition{composed.device, {op}});
        }
    }
    return image;
}

// A text of the declaration field as a clerk formats one: bold, italic, a
// coloured word, a larger heading.
std::unique_ptr<QTextDocument> formattedText()
{
    auto doc = longText(30);
    doc->setHtml(QStringLiteral("<p style='font-size:14pt'><b>Θέμα: βεβαίωση</b></p>"
                                "<p style='font-size:8pt'>Δηλώνω <i>υπεύθυνα</i> ότι τα "
                                "<span style='color:#a00000'>στοιχεία</span> που αναφέρω είναι "
                                "αληθή και πλήρη. %1</p>")
                     .arg(QStringLiteral("Δηλώνω υπεύθυνα ότι τα στοιχεία είναι αληθή. ").repeated(25)));
    return doc;
}

struct Difference
{
    int worstCell = 0;   // grey levels, of the cells of 4 x 4 pixels
    double inkRatio = 0; // ink of the first over the second
};

// Cached glyphs stand on whole pixels, outlines where the layout puts them;
// compared in cells of 4 x 4 pixels (0.17 mm at 600 dpi), a letter moved by
// a fraction of a pixel changes a cell by little.
Difference difference(const QImage &a, const QImage &b)
{
    constexpr int kCell = 4;
    Difference d;
    long long inkA = 0;
    long long inkB = 0;
    for (int y = 0; y + kCell <= a.height(); y += kCell) {
        for (int x = 0; x + kCell <= a.width(); x += kCell) {
            int cellA = 0;
            int cellB = 0;
            for (int dy = 0; dy < kCell; ++dy) {
                for (int dx = 0; dx < kCell; ++dx) {
                    cellA += 255 - qGray(a.pixel(x + dx, y + dy));
                    cellB += 255 - qGray(b.pixel(x + dx, y + dy));
                }
            }
            inkA += cellA;
            inkB += cellB;
            d.worstCell = std::max(d.worstCell, std::abs(cellA - cellB) / (kCell * kCell));
        }
    }
    d.inkRatio = inkB > 0 ? double(inkA) / double(inkB) : 0;
    return d;
}

TEST(GlyphImagesTest, AtThreeHundredDpiThePageIsUnchanged)
{
    const auto text = longText(38); // the front's text area full
    EXPECT_TRUE(paintedPage(300, text.get()) == paintedByQt(300, text.get()));
}

TEST(GlyphImagesTest, AtSixHundredDpiTheLettersLookAsTheirOutlines)
{
    const std::unique_ptr<QTextDocument> texts[] = {longText(38), formattedText()};
    for (const auto &text : texts) {
        const QImage byQt = paintedByQt(600, text.get());
        const QImage page = paintedPage(600, text.get());
        ASSERT_EQ(page.size(), byQt.size());
        const Difference d = difference(page, byQt);
        EXPECT_LE(d.worstCell, 40) << text->toPlainText().left(40).toStdString();
        EXPECT_NEAR(d.inkRatio, 1.0, 0.005) << text->toPlainText().left(40).toStdString();
    }
}

} // namespace
