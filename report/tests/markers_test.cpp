// SPDX-License-Identifier: GPL-3.0-or-later
// The footnote markers (1) to (4) clear of every other text on the page, on
// screen, on paper and in the PDF: the marker stands after the words it
// annotates where the composed text really lands, and no glyph of another
// element reaches into it; and every fixed text still prints whole.
#include "report/composition.h"
#include "report/pdfwriter.h"
#include "samplepage.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Surface
{
    const char *name;
    int dpi; // 0: the PDF writer itself
};

// Where each marker stands: after which text of which label.
struct Marker
{
    const char *name;
    const char *anchor;
    const char16_t *anchorText;
};
constexpr Marker kMarkers[] = {
    {"QRLabel30", "QRLabel4", u"ΠΡΟΣ :"},
    {"QRLabel31", "QRLabel8", u"Ημερομηνία γέννησης :"},
    {"QRLabel32", "QRLabel18", u"κυρώσεις"},
    {"QRLabel33", "qrrichtext1", u""},
};

const QStringList &filledLabels()
{
    static const QStringList names =
        QStringLiteral(
            "pros onoma eponymo pateras mitera imerominia toposgennisis adat1 tilefono katoikia odos "
            "arithmos tk fax email QRLabel27 QRLabel28")
            .split(u' ');
    return names;
}

// A text that fills the text area to its last line, with runs that no space
// breaks, so that lines reach the right end of the area.
std::unique_ptr<QTextDocument> fullText()
{
    auto doc = longText(40);
    QTextCursor cursor(doc.get());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(QStringLiteral("Παράρτημα: ") + QString(400, u'.') + QStringLiteral(" τέλος.\n"));
    return doc;
}

class MarkerTest : public testing::TestWithParam<Surface>
{
protected:
    void SetUp() override
    {
        if (GetParam().dpi == 0) {
            buffer.open(QIODevice::WriteOnly);
            writer = std::make_unique<QPdfWriter>(&buffer);
            preparePdfWriter(*writer);
            metricsDevice = writer.get();
        } else {
            image = sheetImage(GetParam().dpi);
            metricsDevice = &image;
        }
    }

    PageComposition compose(const PageTemplate &page, const QTextDocument *text) const
    {
        return composePage(page, text, DeviceGeometry::of(metricsDevice));
    }

    // The ink of a text op, in device pixels, measured as the device draws it.
    QRectF ink(const TextOp &op) const
    {
        const QFontMetricsF metrics(op.font, metricsDevice);
        return metrics.tightBoundingRect(op.text).translated(op.baseline);
    }

    // The ink of each glyph of a text op, as the painter places them.
    std::vector<QRectF> glyphInk(const TextOp &op) const
    {
        QTextLayout layout(op.text, op.font, const_cast<QPaintDevice *>(metricsDevice));
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QPointF origin = op.baseline - QPointF(0, line.ascent());
        std::vector<QRectF> glyphs;
        for (const QGlyphRun &run : layout.glyphRuns()) {
            const QRawFont font = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < indexes.size(); ++i) {
                const QRectF box = font.boundingRect(indexes[i]);
                if (!box.isEmpty())
                    glyphs.push_back(box.translated(origin + positions[i]));
            }
        }
        return glyphs;
    }

    // The ink of every line the text box draws, in device pixels.
    std::vector<QRectF> ink(const DocumentOp &op) const
    {
        std::vector<QRectF> lines;
        for (const TextLinePlace &place : op.lines) {
            const QTextLayout *layout = op.document->findBlockByNumber(place.block).layout();
            const QTextLine line = layout->lineAt(place.line);
            if (line.naturalTextWidth() <= 0)
                continue;
            const QRectF r(layout->position().x() + line.naturalTextRect().left(),
                           place.baseline - line.ascent(), line.naturalTextWidth(), line.height());
            lines.push_back(QRectF(op.topLeft.x() + r.left() * op.scaleX,
                                   op.topLeft.y() + r.top() * op.scaleY, r.width() * op.scaleX,
                                   r.height() * op.scaleY));
        }
        return lines;
    }

    QBuffer buffer;
    std::unique_ptr<QPdfWriter> writer;
    QImage image;
    const QPaintDevice *metricsDevice = nullptr;
};

TEST_P(MarkerTest, NoMarkerTouchesAnotherElementsText)
{
    const auto text = fullText();
    const PageTemplate page = filledPage();
    const PageComposition comp = compose(page, text.get());

    std::vector<std::pair<QString, QRectF>> others;
    std::map<QString, QRectF> markers;
    for (const PageOp &op : comp.ops) {
        if (const auto *t = std::get_if<TextOp>(&op)) {
            const bool isMarker = std::any_of(std::begin(kMarkers), std::end(kMarkers), [&](const Marker &m) {
                return t->element == QLatin1StringView(m.name);
            });
            if (isMarker)
                markers[t->element] = ink(*t);
            else
                for (const QRectF &glyph : glyphInk(*t))
                    others.emplace_back(t->element, glyph);
        } else if (const auto *d = std::get_if<DocumentOp>(&op)) {
            EXPECT_GE(d->lineCount, 19);
            for (const QRectF &line : ink(*d))
                others.emplace_back(d->element, line);
        }
    }
    ASSERT_EQ(markers.size(), std::size(kMarkers));
    for (const auto &[name, box] : markers) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(box.isEmpty());
        for (const auto &[other, otherBox] : others)
            EXPECT_FALSE(box.intersects(otherBox))
                << other.toStdString() << " marker " << box.x() << "," << box.y() << " " << box.width() << "x"
                << box.height() << " text " << otherBox.x() << "," << otherBox.y() << " " << otherBox.width()
                << "x" << otherBox.height();
    }
}

TEST_P(MarkerTest, EachMarkerStandsRaisedJustAfterItsWords)
{
    const auto text = fullText();
    const PageTemplate page = filledPage();
    const PageComposition comp = compose(page, text.get());
    const double unit = DeviceGeometry::of(metricsDevice).dpiX / 96; // device pixels a layout unit

    for (const Marker &m : kMarkers) {
        SCOPED_TRACE(m.name);
        const TextOp *marker = nullptr;
        const TextOp *anchor = nullptr;
        const DocumentOp *box = nullptr;
        for (const PageOp &op : comp.ops) {
            if (const auto *t = std::get_if<TextOp>(&op)) {
                if (t->element == QLatin1StringView(m.name))
                    marker = t;
                // The op whose text ends with the words, or holds them first.
                if (!anchor && t->element == QLatin1StringView(m.anchor) && *m.anchorText &&
                    t->text.contains(QString::fromUtf16(m.anchorText)))
                    anchor = t;
            } else if (const auto *d = std::get_if<DocumentOp>(&op);
                       d && d->element == QLatin1StringView(m.anchor)) {
                box = d;
            }
        }
        ASSERT_NE(marker, nullptr);
        const QRectF markerInk = ink(*marker);
        if (box) {
            // Beside the last ruled line, right of every line of text.
            for (const QRectF &line : ink(*box))
                EXPECT_LT(line.right(), markerInk.left());
            continue;
        }
        ASSERT_NE(anchor, nullptr);
        const QString words = QString::fromUtf16(m.anchorText);
        const QFontMetricsF metrics(anchor->font, metricsDevice);
        const QString upTo = anchor->text.left(anchor->text.indexOf(words) + words.size());
        const QRectF wordsInk = metrics.tightBoundingRect(upTo).translated(anchor->baseline);
        // Just after the words: clear of them, and no more than a few units on.
        EXPECT_GT(markerInk.left(), wordsInk.right());
        EXPECT_LT(markerInk.left() - wordsInk.right(), 4 * unit);
        // Raised: its baseline above the words' baseline, its top above theirs.
        EXPECT_LT(marker->baseline.y(), anchor->baseline.y() - unit);
        EXPECT_LT(markerInk.top(), wordsInk.top());
    }
}

TEST_P(MarkerTest, EveryFixedTextPrintsWhole)
{
    PageTemplate page = PageTemplate::declaration();
    for (const QString &name : filledLabels())
        page.setCaption(name, QString());
    const PageComposition comp = compose(page, nullptr);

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

INSTANTIATE_TEST_SUITE_P(Surfaces, MarkerTest,
                         testing::Values(Surface{"Screen96dpi", 96}, Surface{"Printer300dpi", 300},
                                         Surface{"Printer600dpi", 600}, Surface{"Pdf", 0}),
                         [](const testing::TestParamInfo<Surface> &info) { return info.param.name; });

} // namespace
