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
#include <QPainterPath>
#include <QPalette>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <variant>
#include <vector>

namespace {

// Qt's raster engine keeps glyphs up to a size in its glyph cache and fills
// larger ones as outlines, letter by letter, every time: at 600 dpi the
// page's 8-point text is 67 pixels, and an image of the page took sixty
// times as long as at 300 dpi. Larger letters are drawn here from images of
// their outlines instead, each filled once per position within a quarter
// pixel and kept for the next page: the same outlines filled by the same
// engine, so the page looks as it did.
int rasterGlyphLimit()
{
    static const int limit = [] {
        const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE"); // Qt's own setting
        return set > 0 ? set : 64;
    }();
    return limit;
}

constexpr int kSubpixels = 4;

struct GlyphKey
{
    QRawFont font;
    quint32 glyph = 0;
    int scaleX = 0; // thousandths
    int scaleY = 0;
    int subX = 0; // the origin's fraction of a pixel, in quarters
    int subY = 0;
    QRgb colour = 0;
    bool operator==(const GlyphKey &) const = default;
};

size_t qHash(const GlyphKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.glyph, k.scaleX, k.scaleY, k.subX, k.subY, k.colour);
}

struct GlyphImage
{
    QImage image;  // premultiplied: the colour with the outline's coverage
    QPoint offset; // of the image from the origin's whole pixel
};

const GlyphImage &glyphImage(const GlyphKey &key)
{
    constexpr qsizetype kMaxGlyphs = 20000;
    thread_local QHash<GlyphKey, GlyphImage> glyphs;
    auto found = glyphs.constFind(key);
    if (found != glyphs.constEnd())
        return *found;
    if (glyphs.size() >= kMaxGlyphs)
        glyphs.clear();
    QTransform place;
    place.translate(double(key.subX) / kSubpixels, double(key.subY) / kSubpixels);
    place.scale(key.scaleX / 1000.0, key.scaleY / 1000.0);
    const QPainterPath outline = place.map(key.font.pathForGlyph(key.glyph));
    GlyphImage made;
    const QRect box = outline.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    made.offset = box.topLeft();
    if (!outline.isEmpty()) {
        made.image = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
        made.image.fill(Qt::transparent);
        QPainter painter(&made.image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-box.topLeft());
        painter.fillPath(outline, QColor::fromRgba(key.colour));
    }
    return *glyphs.insert(key, std::move(made));
}

// Whether the raster engine would fill this run's letters as outlines.
bool drawnAsOutlines(const QPainter &p, const QGlyphRun &run)
{
    if (p.paintEngine()->type() != QPaintEngine::Raster || p.deviceTransform().type() > QTransform::TxScale)
        return false;
    const double pixels = run.rawFont().pixelSize() * std::sqrt(std::abs(p.deviceTransform().determinant()));
    return pixels > rasterGlyphLimit();
}

// The run's letters from their images, in colour, at origin (the painter's
// coordinates), as drawGlyphRun(origin, run) would put them.
void drawGlyphImages(QPainter &p, QPointF origin, const QGlyphRun &run, QColor colour)
{
    const QTransform device = p.deviceTransform();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    GlyphKey key;
    key.font = run.rawFont();
    key.scaleX = int(std::lround(device.m11() * 1000));
    key.scaleY = int(std::lround(device.m22() * 1000));
    key.colour = colour.rgba();
    p.save();
    p.resetTransform();
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QPointF at = device.map(origin + positions[i]);
        const double wholeX = std::floor(at.x());
        const double wholeY = std::floor(at.y());
        key.glyph = glyphs[i];
        key.subX = int(std::lround((at.x() - wholeX) * kSubpixels));
        key.subY = int(std::lround((at.y() - wholeY) * kSubpixels));
        const GlyphImage &image = glyphImage(key);
        if (!image.image.isNull())
            p.drawImage(QPoint(int(wholeX), int(wholeY)) + image.offset, image.image);
    }
    p.restore();
}

bool decorated(const QGlyphRun &run)
{
    return run.overline() || run.underline() || run.strikeOut();
}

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
        const QPointF origin = op.baseline - QPointF(0, shaped->ascent);
        for (const QGlyphRun &run : std::as_const(shaped->runs)) {
            if (!decorated(run) && drawnAsOutlines(p, run))
                drawGlyphImages(p, origin, run, Qt::black);
            else
                p.drawGlyphRun(origin, run);
        }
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
            const QTextBlock block = op.document->findBlockByNumber(place.block);
            const QTextLayout *layout = block.layout();
            const QTextLine line = layout->lineAt(place.line);
            const QPointF at(layout->position().x(), place.baseline - line.y() - line.ascent());
            if (!drawLineFromImages(block, line, at))
                line.draw(&p, at);
        }
        p.restore();
    }

    // A line whose letters the raster engine would fill as outlines, drawn
    // from their images: when every run of it is plain text in one colour
    // (no background, no line through or under it, no picture), which is
    // what a declaration's text is; false, with nothing drawn, otherwise.
    bool drawLineFromImages(const QTextBlock &block, const QTextLine &line, QPointF at) const
    {
        const int from = line.textStart();
        const int to = from + line.textLength();
        struct Part
        {
            QList<QGlyphRun> runs;
            QColor colour;
        };
        std::vector<Part> parts;
        bool outlines = false;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(from, fragment.position() - block.position());
            const int end = std::min(to, fragment.position() - block.position() + fragment.length());
            if (start >= end)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QBrush foreground = format.foreground();
            if (format.isImageFormat() || format.objectType() != QTextFormat::NoObject ||
                format.background().style() != Qt::NoBrush || format.fontUnderline() ||
                format.fontStrikeOut() || format.fontOverline() ||
                format.underlineStyle() != QTextCharFormat::NoUnderline ||
                format.verticalAlignment() != QTextCharFormat::AlignNormal ||
                format.textOutline().style() != Qt::NoPen ||
                (foreground.style() != Qt::NoBrush && foreground.style() != Qt::SolidPattern))
                return false;
            Part part{line.glyphRuns(start, end - start),
                      foreground.style() == Qt::SolidPattern ? foreground.color() : QColor(Qt::black)};
            for (const QGlyphRun &run : std::as_const(part.runs)) {
                if (decorated(run))
                    return false;
                outlines = outlines || drawnAsOutlines(p, run);
            }
            parts.push_back(std::move(part));
        }
        if (!outlines)
            return false;
        for (const Part &part : parts)
            for (const QGlyphRun &run : part.runs)
                drawGlyphImages(p, at, run, part.colour);
        return true;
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
