// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a composed page: each operation onto the painter, with the texts
// shaped once per device and kept for the next page.
#include "composition.h"

#include "picture.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <map>
#include <tuple>
#include <variant>

namespace {

// A text shaped for a device: its glyphs and where they go.
struct ShapeKey
{
    QString text;
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    bool operator==(const ShapeKey &) const = default;
};

size_t qHash(const ShapeKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.dpiX, k.dpiY);
}

struct Shaped
{
    QList<QGlyphRun> runs;
    double ascent = 0;
};

struct Painter
{
    QPainter &p;

    void operator()(const FillOp &op) const { p.fillRect(op.rect, op.colour); }

    void operator()(const OutlineOp &op) const
    {
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(op.rect);
    }

    void operator()(const LineOp &op) const
    {
        if (op.pen == ShapePen::DottedSilver) {
            // Square dots as long as the gaps between them.
            QPen pen(QColor(192, 192, 192), op.width, Qt::CustomDashLine, Qt::FlatCap);
            pen.setDashPattern({1, 1});
            p.setPen(pen);
        } else {
            p.setPen(QPen(Qt::black, op.width));
        }
        p.drawLine(op.from, op.to);
    }

    void operator()(const TextOp &op) const
    {
        // Shaped once per thread and device resolution: the fixed texts are
        // the same on every page of a long PDF.
        constexpr qsizetype kMaxShaped = 20000;
        thread_local QHash<ShapeKey, Shaped> shapedTexts;
        QPaintDevice *device = p.device();
        const ShapeKey key{op.text, op.font, device->logicalDpiX(), device->logicalDpiY()};
        auto shaped = shapedTexts.find(key);
        if (shaped == shapedTexts.end()) {
            if (shapedTexts.size() >= kMaxShaped)
                shapedTexts.clear();
            QTextLayout layout(op.text, op.font, device);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            shaped = shapedTexts.insert(key, Shaped{layout.glyphRuns(), line.ascent()});
        }
        p.setPen(Qt::black);
        for (const QGlyphRun &run : std::as_const(shaped->runs))
            p.drawGlyphRun(op.baseline - QPointF(0, shaped->ascent), run);
    }

    void operator()(const PictureOp &op) const
    {
        // Read once per thread: a page of a thousand-page PDF must not read it again.
        thread_local std::map<QString, QPicture> pictures;
        auto it = pictures.find(op.resource);
        if (it == pictures.end())
            it = pictures.emplace(op.resource, Picture::load(op.resource)).first;
        p.save();
        p.setClipRect(op.clip, Qt::IntersectClip);
        if (p.paintEngine()->type() == QPaintEngine::Pdf)
            drawAsImage(op, it->second);
        else
            Picture::draw(p, it->second, op.target);
        p.restore();
    }

    // A PDF draws the picture's paths anew on every page, five kilobytes a
    // page for the emblem; an image at the PDF's own resolution is embedded
    // once and only named on every further page.
    void drawAsImage(const PictureOp &op, const QPicture &picture) const
    {
        const QRect target = op.target.toAlignedRect();
        thread_local std::map<std::tuple<QString, int, int>, QImage> images;
        const auto key = std::make_tuple(op.resource, target.width(), target.height());
        auto it = images.find(key);
        if (it == images.end()) {
            QImage image(target.size(), QImage::Format_RGB32);
            image.fill(Qt::white); // the band's colour behind it
            image.setDevicePixelRatio(1);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            Picture::draw(painter, picture, QRectF(op.target.topLeft() - target.topLeft(), op.target.size()));
            painter.end();
            it = images.emplace(key, image).first;
        }
        p.drawImage(target.topLeft(), it->second);
    }

    void operator()(const DocumentOp &op) const
    {
        p.save();
        p.translate(op.topLeft);
        p.scale(op.scaleX, op.scaleY);
        p.setPen(Qt::black); // text of no colour of its own
        // Line by line, each on its rule rather than where the document's
        // own layout stacks it.
        for (const TextLinePlace &place : op.lines) {
            const QTextLayout *layout = op.document->findBlockByNumber(place.block).layout();
            const QTextLine line = layout->lineAt(place.line);
            line.draw(&p, QPointF(layout->position().x(), place.baseline - line.y() - line.ascent()));
        }
        p.restore();
    }
};

} // namespace

void paintComposition(QPainter &painter, const PageComposition &composition)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const Painter paint{painter};
    for (const PageOp &op : composition.ops)
        std::visit(paint, op);
    painter.restore();
}

void paintPage(QPainter &painter, const PageTemplate &page, const QTextDocument *text)
{
    paintComposition(painter, composePage(page, text, DeviceGeometry::of(painter.device())));
}

void paintPage(QPainter &painter, const PageTemplate &page, const TextAreaLayout &text, Side side)
{
    paintComposition(painter, composePage(page, text, DeviceGeometry::of(painter.device()), side));
}

bool paintDeclaration(QPainter &painter, const PageTemplate &front, const TextAreaLayout &text)
{
    const DeviceGeometry device = DeviceGeometry::of(painter.device());
    paintComposition(painter, composePage(front, text, device, Side::Front));
    if (text.pageCount() < 2)
        return true;
    auto *paged = dynamic_cast<QPagedPaintDevice *>(painter.device());
    if (!paged || !paged->newPage())
        return false;
    paintComposition(painter, composePage(front.backSide(), text, device, Side::Back));
    return true;
}
