// SPDX-License-Identifier: GPL-3.0-or-later
#include "composition.h"

#include "pagefont.h"
#include "picture.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMmPerUnit = 25.4 / 96.0;
constexpr double kMmPerPoint = 25.4 / 72.0;
// A line may reach this far below its box and still print.
constexpr double kLineToleranceMm = 0.1;

// A 1x1 image whose resolution stands for a device when only metrics are needed.
QImage metricsDevice(double dpi)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

const QImage &layoutDevice()
{
    static const QImage image = metricsDevice(96);
    return image;
}

bool isBreak(QChar c)
{
    return c == u' ' || c == u'-';
}

// A word runs up to and including the next space or hyphen.
QList<QStringView> words(QStringView line)
{
    QList<QStringView> out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (isBreak(line[i])) {
            out << line.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    if (start < line.size())
        out << line.mid(start);
    return out;
}

void wrapLine(QStringView line, double boxWidth, const TextWidth &width, QStringList &out)
{
    // Widths are text widths plus one unit.
    auto fits = [&](const QString &s) { return width(s) + 1 <= boxWidth; };
    const qsizetype before = out.size();
    QString current;
    bool started = false; // the output line holds at least one word
    for (QStringView word : words(line)) {
        QString candidate = current;
        candidate += word;
        if (fits(candidate)) {
            current = candidate;
            started = true;
            continue;
        }
        if (started) {
            out << current;
            current.clear();
            started = false;
            if (fits(word.toString())) {
                current = word.toString();
                started = true;
                continue;
            }
            // Too wide on its own: cut from its end until it fits; it keeps
            // a line to itself.
            QString cut = word.toString();
            while (!cut.isEmpty() && !fits(cut))
                cut.chop(1);
            out << cut;
            continue;
        }
        // The first word of a line is already too wide: take its characters
        // while the line stays narrower than the box, drop the rest.
        QString cut;
        for (QChar c : word) {
            if (width(cut + c) + 1 >= boxWidth)
                break;
            cut += c;
        }
        out << cut;
    }
    if (started || out.size() == before)
        out << current;
}

struct Composer
{
    const PageTemplate &page;
    const DeviceGeometry &device;
    PageComposition result;
    QImage deviceMetrics = metricsDevice(device.dpiY);

    QRect deviceRect(double leftMm, double topMm, double widthMm, double heightMm) const
    {
        const int l = device.x(leftMm);
        const int t = device.y(topMm);
        return QRect(l, t, device.x(leftMm + widthMm) - l, device.y(topMm + heightMm) - t);
    }

    // A box of layout units from its origin, in millimetres on the sheet.
    static QRectF boxMm(QPointF originMm, const LayoutBox &b)
    {
        return QRectF(originMm.x() + b.left * kMmPerUnit, originMm.y() + b.top * kMmPerUnit,
                      b.width * kMmPerUnit, b.height * kMmPerUnit);
    }

    QRect deviceRect(QPointF originMm, const LayoutBox &b) const
    {
        const QRectF mm = boxMm(originMm, b);
        return deviceRect(mm.left(), mm.top(), mm.width(), mm.height());
    }

    void label(QPointF originMm, const TemplateElement &e)
    {
        const QFont font = pageFont(e.pointSize, e.bold);
        const QStringList lines = labelOutputLines(e.caption, e.box.width, e.autoSize, layoutWidth(font));

        const QFontMetricsF metrics(font, &deviceMetrics);
        const double lineHeight = metrics.height(); // ascent plus descent
        const QRectF mm = boxMm(originMm, e.box);
        const double top = device.exactY(mm.top());
        const double limit = device.exactY(mm.bottom() + kLineToleranceMm);
        const double left = device.exactX(mm.left());
        const double boxWidth = device.exactX(mm.right()) - left;

        for (int i = 0; i < lines.size(); ++i) {
            const double lineTop = top + i * lineHeight;
            if (lineTop + lineHeight > limit + 1e-9)
                break;
            const QString &text = lines[i];
            if (text.isEmpty())
                continue;
            double x = left;
            if (e.centred)
                x = left + (boxWidth - metrics.horizontalAdvance(text)) / 2;
            const int cellTop = qRound(lineTop);
            TextOp op;
            op.element = e.name;
            op.text = text;
            op.font = font;
            op.baseline = QPointF(qRound(x), cellTop + metrics.ascent());
            op.cell = QRect(qRound(left), cellTop, qRound(boxWidth), qRound(lineHeight));
            result.ops.emplace_back(std::move(op));
        }
    }

    void shape(QPointF originMm, const TemplateElement &e)
    {
        const LayoutBox &b = e.box;
        const auto point = [&](double u, double v) {
            return QPoint(device.x(originMm.x() + u * kMmPerUnit), device.y(originMm.y() + v * kMmPerUnit));
        };
        switch (e.shape) {
        case ShapeKind::Rectangle: {
            const QRect r = deviceRect(originMm, b);
            if (e.whiteFill)
                result.ops.emplace_back(FillOp{e.name, r, Qt::white});
            result.ops.emplace_back(OutlineOp{e.name, r});
            break;
        }
        case ShapeKind::HorizontalLine: {
            const double mid = b.top + b.height / 2;
            result.ops.emplace_back(LineOp{e.name, point(b.left, mid), point(b.left + b.width, mid), e.pen});
            break;
        }
        case ShapeKind::VerticalLine: {
            const double mid = b.left + b.width / 2;
            result.ops.emplace_back(LineOp{e.name, point(mid, b.top), point(mid, b.top + b.height), e.pen});
            break;
        }
        }
    }

    void picture(QPointF originMm, const TemplateElement &e)
    {
        const QRectF box = boxMm(originMm, e.box);
        const double l = box.left() + (box.width() - e.naturalSizeMm.width()) / 2;
        const double t = box.top() + (box.height() - e.naturalSizeMm.height()) / 2;
        const QRectF target(
            QPointF(device.exactX(l), device.exactY(t)),
            QPointF(device.exactX(l + e.naturalSizeMm.width()), device.exactY(t + e.naturalSizeMm.height())));
        result.ops.emplace_back(PictureOp{e.name, e.resource, target, deviceRect(originMm, e.box)});
    }

    void richText(QPointF originMm, const TemplateElement &e, const QTextDocument *text)
    {
        if (!text)
            return;
        auto doc = std::shared_ptr<QTextDocument>(text->clone());
        // Laid out at 96 dpi like the labels, then scaled to the device.
        doc->documentLayout()->setPaintDevice(const_cast<QImage *>(&layoutDevice()));
        doc->setDocumentMargin(0);
        doc->setTextWidth(e.box.width);

        double bottom = 0;
        int drawn = 0;
        int total = 0;
        bool full = false;
        const QAbstractTextDocumentLayout *layout = doc->documentLayout();
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QTextLayout *lines = block.layout();
            const double blockTop = layout->blockBoundingRect(block).top();
            for (int i = 0; i < lines->lineCount(); ++i) {
                ++total;
                const QTextLine line = lines->lineAt(i);
                const double lineBottom = blockTop + line.y() + line.height();
                if (full || lineBottom > e.box.height) {
                    full = true;
                    continue;
                }
                bottom = std::max(bottom, lineBottom);
                ++drawn;
            }
        }

        DocumentOp op;
        op.element = e.name;
        op.document = std::move(doc);
        const QRectF mm = boxMm(originMm, e.box);
        op.topLeft = QPoint(device.x(mm.left()), device.y(mm.top()));
        op.scaleX = device.dpiX / 96.0;
        op.scaleY = device.dpiY / 96.0;
        op.clip = QRectF(0, 0, e.box.width, bottom);
        op.lineCount = drawn;
        op.totalLines = total;
        result.ops.emplace_back(std::move(op));
    }

    void element(QPointF originMm, const TemplateElement &e, const QTextDocument *text)
    {
        switch (e.kind) {
        case ElementKind::Label:
            label(originMm, e);
            break;
        case ElementKind::Shape:
            shape(originMm, e);
            break;
        case ElementKind::Picture:
            picture(originMm, e);
            break;
        case ElementKind::RichText:
            richText(originMm, e, text);
            break;
        }
    }

    void frame()
    {
        const PageSettings &s = page.page;
        const int l = device.x(s.leftMargin / 10.0);
        const int t = device.y(s.topMargin / 10.0);
        const int r = device.x((s.paperWidth - s.rightMargin) / 10.0);
        const int b = device.y((s.paperLength - s.bottomMargin) / 10.0);
        const double barMm = s.frameWidthPt * kMmPerPoint;
        const int bx = std::max(1, int(std::lround(barMm * device.dpiX / 25.4)));
        const int by = std::max(1, int(std::lround(barMm * device.dpiY / 25.4)));
        const QString name = QStringLiteral("frame");
        result.ops.emplace_back(FillOp{name, QRect(l, t, r - l, by), Qt::black});
        result.ops.emplace_back(FillOp{name, QRect(l, b - by, r - l, by), Qt::black});
        result.ops.emplace_back(FillOp{name, QRect(l, t, bx, b - t), Qt::black});
        result.ops.emplace_back(FillOp{name, QRect(r - bx, t, bx, b - t), Qt::black});
    }
};

} // namespace

int DeviceGeometry::x(double mm) const
{
    return int(std::lround(exactX(mm)));
}

int DeviceGeometry::y(double mm) const
{
    return int(std::lround(exactY(mm)));
}

DeviceGeometry DeviceGeometry::of(const QPaintDevice *device)
{
    DeviceGeometry g;
    g.dpiX = device->logicalDpiX();
    g.dpiY = device->logicalDpiY();
    if (const auto *paged = dynamic_cast<const QPagedPaintDevice *>(device)) {
        const QPageLayout layout = paged->pageLayout();
        g.offsetMm = layout.paintRect(QPageLayout::Millimeter).topLeft() -
            layout.fullRect(QPageLayout::Millimeter).topLeft();
    }
    return g;
}

QStringList labelOutputLines(QStringView caption, double boxWidth, bool autoSize, const TextWidth &width)
{
    QStringList out;
    for (QStringView part : caption.split(u'\r')) {
        QString line = part.toString();
        line.remove(u'\n');
        if (autoSize)
            out << line;
        else
            wrapLine(line, boxWidth, width, out);
    }
    return out;
}

TextWidth layoutWidth(const QFont &font)
{
    return [metrics = QFontMetricsF(font, &layoutDevice())](QStringView s) {
        return metrics.horizontalAdvance(s.toString());
    };
}

QPageLayout sheetLayout()
{
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

PageComposition composePage(const PageTemplate &page, const QTextDocument *text, const DeviceGeometry &device)
{
    Composer c{page, device, PageComposition{device, {}}};
    const QPointF bandOrigin(page.page.leftMargin / 10.0, page.page.topMargin / 10.0);
    c.result.ops.emplace_back(
        FillOp{page.band.name, c.deviceRect(bandOrigin, LayoutBox{0, 0, page.band.width, page.band.height}),
               page.band.colour});
    for (const TemplateElement &e : page.bandElements)
        c.element(bandOrigin, e, text);
    for (const TemplateElement &e : page.pageLabels)
        c.element(QPointF(0, 0), e, text);
    c.frame();
    return std::move(c.result);
}

namespace {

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
        if (op.pen == ShapePen::DottedSilver)
            p.setPen(QPen(QColor(192, 192, 192), 0, Qt::DotLine));
        else
            p.setPen(QPen(Qt::black, 0));
        p.drawLine(op.from, op.to);
    }

    void operator()(const TextOp &op) const
    {
        p.setPen(Qt::black);
        p.setFont(op.font);
        p.drawText(op.baseline, op.text);
    }

    void operator()(const PictureOp &op) const
    {
        p.save();
        p.setClipRect(op.clip, Qt::IntersectClip);
        Picture::draw(p, op.resource, op.target);
        p.restore();
    }

    void operator()(const DocumentOp &op) const
    {
        p.save();
        p.translate(op.topLeft);
        p.scale(op.scaleX, op.scaleY);
        p.setClipRect(op.clip, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = op.clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        op.document->documentLayout()->draw(&p, context);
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

bool writePagePdf(const QString &fileName, const PageTemplate &page, const QTextDocument *text)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(QStringLiteral("ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ"));
        writer.setPageLayout(sheetLayout());
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        paintPage(painter, page, text);
        if (!painter.end())
            return false;
    }
    return file.commit();
}
