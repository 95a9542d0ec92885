// SPDX-License-Identifier: GPL-3.0-or-later
#include "composition.h"

#include "pagefont.h"
#include "picture.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <optional>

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

// Room between a footnote marker and the text on either side of it.
constexpr double kMarkerGapUnits = 1;
// The dots of the text area's rules and the gaps between them, in page units
// so that screen, paper and PDF show the same dots.
constexpr double kDotMm = 0.25;

qsizetype leadingSpaces(QStringView s)
{
    qsizetype n = 0;
    while (n < s.size() && s[n] == u' ')
        ++n;
    return n;
}

struct Composer
{
    Composer(const PageTemplate &page, const DeviceGeometry &device)
        : page(page)
        , device(device)
        , result{device, {}}
        , deviceMetrics(metricsDevice(device.dpiY))
    {
    }

    const PageTemplate &page;
    const DeviceGeometry &device;
    PageComposition result;
    QImage deviceMetrics;
    // Markers placed by their anchor's text: name, then the top-left of
    // their line in device pixels.
    std::vector<std::pair<QString, QPointF>> markerPlaces;

    static QPointF bandOrigin(const PageTemplate &page)
    {
        return QPointF(page.page.leftMargin / 10.0, page.page.topMargin / 10.0);
    }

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

    // The marker that stands after a text of this label, with its origin.
    std::pair<const TemplateElement *, QPointF> markerOn(const QString &label) const
    {
        for (const TemplateElement &e : page.bandElements)
            if (e.anchor == label && !e.anchorText.isEmpty())
                return {&e, bandOrigin(page)};
        for (const TemplateElement &e : page.pageLabels)
            if (e.anchor == label && !e.anchorText.isEmpty())
                return {&e, QPointF(0, 0)};
        return {nullptr, QPointF()};
    }

    void text(const QString &element, const QString &text, const QFont &font, const QFontMetricsF &metrics,
              double x, int top, QRect cell)
    {
        TextOp op;
        op.element = element;
        op.text = text;
        op.font = font;
        op.baseline = QPointF(qRound(x), top + metrics.ascent());
        op.cell = cell;
        result.ops.emplace_back(std::move(op));
    }

    // Room that a marker needs beyond the spaces the caption leaves after
    // its anchor, in layout units.
    static double markerRoom(const TemplateElement &marker, const TemplateElement &host,
                             const TextWidth &width)
    {
        const qsizetype at = host.caption.indexOf(marker.anchorText);
        if (at < 0)
            return 0;
        const QStringView after = QStringView(host.caption).mid(at + marker.anchorText.size());
        const double spaces = width(after.left(leadingSpaces(after)));
        const double needed =
            layoutWidth(pageFont(marker.pointSize, marker.bold))(marker.caption) + 2 * kMarkerGapUnits;
        return std::max(0.0, needed - spaces);
    }

    void label(QPointF originMm, const TemplateElement &e)
    {
        for (const auto &[name, place] : markerPlaces)
            if (name == e.name)
                return placedMarker(e, place);

        const QFont font = pageFont(e.pointSize, e.bold);
        const auto [marker, markerOrigin] = markerOn(e.name);
        TextWidth width = layoutWidth(font);
        if (marker && marker->makesRoom) {
            // The line that carries the marker breaks as if the marker stood in it.
            const double room = markerRoom(*marker, e, width);
            width = [base = std::move(width), room, anchor = marker->anchorText](QStringView s) {
                return base(s) + (s.contains(anchor) ? room : 0);
            };
        }
        const QStringList lines = labelOutputLines(e.caption, e.box.width, e.autoSize, width);

        const QFontMetricsF metrics(font, &deviceMetrics);
        const double lineHeight = metrics.height(); // ascent plus descent
        const QRectF mm = boxMm(originMm, e.box);
        const double top = device.exactY(mm.top());
        const double limit = device.exactY(mm.bottom() + kLineToleranceMm);
        const double left = device.exactX(mm.left());
        const double boxWidth = device.exactX(mm.right()) - left;

        bool markerPlaced = false;
        for (int i = 0; i < lines.size(); ++i) {
            const double lineTop = top + i * lineHeight;
            if (lineTop + lineHeight > limit + 1e-9)
                break;
            const QString &line = lines[i];
            if (line.isEmpty())
                continue;
            double x = left;
            if (e.centred)
                x = left + (boxWidth - metrics.horizontalAdvance(line)) / 2;
            const int cellTop = qRound(lineTop);
            const QRect cell(qRound(left), cellTop, qRound(boxWidth), qRound(lineHeight));
            const qsizetype at = marker && !markerPlaced ? line.indexOf(marker->anchorText) : -1;
            if (at < 0) {
                text(e.name, line, font, metrics, x, cellTop, cell);
                continue;
            }
            markerPlaced = true;
            const qsizetype end = at + marker->anchorText.size();
            const double anchorEnd = qRound(x) + metrics.horizontalAdvance(line.left(end));
            const double gap = kMarkerGapUnits * device.dpiX / 96;
            const double markerLeft = anchorEnd + gap;
            // Raised as far above the anchor's line as the template has it above the anchor's box.
            const double raise =
                device.exactY(mm.top()) - device.exactY(boxMm(markerOrigin, marker->box).top());
            markerPlaces.emplace_back(marker->name, QPointF(markerLeft, lineTop - raise));
            if (!marker->makesRoom) {
                text(e.name, line, font, metrics, x, cellTop, cell);
                continue;
            }
            const QFontMetricsF markerMetrics(pageFont(marker->pointSize, marker->bold), &deviceMetrics);
            const QString rest = line.mid(end);
            const double restInk = anchorEnd + metrics.horizontalAdvance(rest.left(leadingSpaces(rest)));
            const double markerRight = markerLeft + markerMetrics.horizontalAdvance(marker->caption);
            const double shift = std::max(0.0, markerRight + gap - restInk);
            text(e.name, line.left(end), font, metrics, x, cellTop, cell);
            text(e.name, rest, font, metrics, anchorEnd + shift, cellTop, cell);
        }
    }

    void placedMarker(const TemplateElement &e, QPointF place)
    {
        const QFont font = pageFont(e.pointSize, e.bold);
        const QFontMetricsF metrics(font, &deviceMetrics);
        const int top = qRound(place.y());
        text(e.name, e.caption, font, metrics, place.x(), top,
             QRect(qRound(place.x()), top, qRound(metrics.horizontalAdvance(e.caption)),
                   qRound(metrics.height())));
    }

    void shape(QPointF originMm, const TemplateElement &e)
    {
        const LayoutBox &b = e.box;
        const auto point = [&](double u, double v) {
            return QPoint(device.x(originMm.x() + u * kMmPerUnit), device.y(originMm.y() + v * kMmPerUnit));
        };
        const int width =
            e.pen == ShapePen::DottedSilver ? std::max(1, int(std::lround(kDotMm * device.dpiY / 25.4))) : 0;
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
            result.ops.emplace_back(
                LineOp{e.name, point(b.left, mid), point(b.left + b.width, mid), e.pen, width});
            break;
        }
        case ShapeKind::VerticalLine: {
            const double mid = b.left + b.width / 2;
            result.ops.emplace_back(
                LineOp{e.name, point(mid, b.top), point(mid, b.top + b.height), e.pen, width});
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

    void richText(QPointF originMm, const TemplateElement &e, const TextAreaLayout &text, Side side)
    {
        if (!text.document)
            return;
        DocumentOp op;
        op.element = e.name;
        op.document = text.document;
        const QRectF mm = boxMm(originMm, e.box);
        op.topLeft = QPoint(device.x(mm.left()), device.y(mm.top()));
        op.scaleX = device.dpiX / 96.0;
        op.scaleY = device.dpiY / 96.0;
        op.lines = side == Side::Front ? text.front : text.back;
        op.lineCount = int(op.lines.size());
        op.totalLines = text.totalLines;
        result.ops.emplace_back(std::move(op));
    }

    void element(QPointF originMm, const TemplateElement &e, const TextAreaLayout &text, Side side)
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
            richText(originMm, e, text, side);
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
    // Measuring is most of composing, and pages share most of their texts
    // (the fixed ones, and every candidate line of them): what one page
    // measured serves the next. Per thread, so that pages may be composed
    // in any.
    struct Widths
    {
        QFontMetricsF metrics;
        QHash<QString, double> known;
    };
    constexpr qsizetype kMaxKnown = 100000;
    thread_local QHash<QFont, std::shared_ptr<Widths>> byFont;
    std::shared_ptr<Widths> &widths = byFont[font];
    if (!widths)
        widths = std::make_shared<Widths>(Widths{QFontMetricsF(font, &layoutDevice()), {}});
    return [widths](QStringView s) {
        QString text = s.toString();
        const auto known = widths->known.constFind(text);
        if (known != widths->known.constEnd())
            return *known;
        if (widths->known.size() >= kMaxKnown)
            widths->known.clear();
        const double width = widths->metrics.horizontalAdvance(text);
        widths->known.insert(std::move(text), width);
        return width;
    };
}

QPageLayout sheetLayout()
{
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

namespace {

const TemplateElement *textBox(const PageTemplate &page)
{
    const auto box = std::find_if(page.bandElements.begin(), page.bandElements.end(),
                                  [](const TemplateElement &e) { return e.kind == ElementKind::RichText; });
    return box == page.bandElements.end() ? nullptr : &*box;
}

// Where the dotted rules cross the text box: their middles, from the box's
// top, in layout units, top to bottom.
std::vector<double> rulesAcross(const PageTemplate &page, const TemplateElement &box)
{
    std::vector<double> rules;
    for (const TemplateElement &e : page.bandElements) {
        if (e.kind != ElementKind::Shape || e.shape != ShapeKind::HorizontalLine ||
            e.pen != ShapePen::DottedSilver)
            continue;
        const double mid = e.box.top + e.box.height / 2 - box.box.top;
        if (mid >= 0 && mid <= box.box.height)
            rules.push_back(mid);
    }
    std::sort(rules.begin(), rules.end());
    return rules;
}

// How far a line's ascent may reach above the rule of the line before it:
// font ascents hold some room above the tallest letter, and rounding.
constexpr double kAscentAllowance = 0.5;

// Puts lines on the rules of one side's text area, top to bottom.
class RuledArea
{
public:
    RuledArea(std::vector<double> rules, double height)
        : m_rules(std::move(rules))
        , m_height(height)
    {
    }

    // The baseline and rule of the next line, or nothing when the area holds
    // no more. naturalTop is where the document's own layout puts the line,
    // for an area without rules.
    std::optional<std::pair<double, int>> place(double ascent, double descent, double naturalTop)
    {
        const double fits = m_height + kLineToleranceMm / kMmPerUnit;
        if (m_rules.empty()) {
            if (naturalTop + ascent + descent > fits)
                return std::nullopt;
            return std::pair(naturalTop + ascent, 0);
        }
        // Its top no higher than the rule the line before stands on (the
        // box's top for the first), or it would cross it.
        const double limit = m_next == 0 ? 0 : m_rules[std::size_t(m_next - 1)];
        for (int k = m_next; k < int(m_rules.size()); ++k) {
            const double baseline = m_rules[std::size_t(k)] - kBaselineAboveRule;
            if (baseline + descent > fits)
                return std::nullopt;
            if (baseline - ascent >= limit - kAscentAllowance) {
                m_next = k + 1;
                return std::pair(baseline, k);
            }
        }
        return std::nullopt;
    }

private:
    std::vector<double> m_rules;
    double m_height;
    int m_next = 0;
};

} // namespace

namespace {

// A copy of the text to lay out for the page. clone() takes the whole text
// with a cursor that asks the text's own layout where its last line lies: a
// field that lays a long text out as it shows (the rest when idle) would
// lay all of it out at once. Inside an edit block the cursor does not ask;
// the block changes nothing, and says nothing to the field.
std::shared_ptr<QTextDocument> copyOf(const QTextDocument &text)
{
    auto &source = const_cast<QTextDocument &>(text);
    const QSignalBlocker quiet(source);
    QTextCursor block(&source);
    block.beginEditBlock();
    std::shared_ptr<QTextDocument> copy(text.clone());
    block.endEditBlock();
    return copy;
}

} // namespace

namespace {

// A text of formatted paragraphs only, which can be laid out in parts: no
// table or other frame, no list, no picture or other object.
bool onlyParagraphs(const QTextDocument &text)
{
    if (!text.rootFrame()->childFrames().isEmpty())
        return false;
    const QList<QTextFormat> formats = text.allFormats();
    return std::none_of(formats.begin(), formats.end(), [](const QTextFormat &f) {
        return f.isListFormat() || f.isTableFormat() || f.isTableCellFormat() || f.isImageFormat() ||
            f.objectType() != QTextFormat::NoObject;
    });
}

// A format of its own, shared with no other: Qt keeps a format's font in
// its shared data, and documents in other threads must not fill it at once.
template<typename Format>
Format ownCopy(const Format &format)
{
    constexpr int kUnused = QTextFormat::UserProperty + 0x2800;
    Format own = format;
    own.setProperty(kUnused, true); // copies the shared data
    own.clearProperty(kUnused);
    return own;
}

// Paragraphs of a text as data, to be made a document of their own in
// another thread: their texts, their formats and the runs of characters in
// each format.
struct Paragraphs
{
    struct Paragraph
    {
        QString text;
        int format = 0;                        // of the block, in blockFormats
        int charFormat = 0;                    // of the block's end, in charFormats
        std::vector<std::pair<int, int>> runs; // length, format in charFormats
    };
    std::vector<Paragraph> paragraphs;
    std::vector<QTextBlockFormat> blockFormats;
    std::vector<QTextCharFormat> charFormats;
    QFont font;
    QTextOption option;
    QTextFrameFormat frame;
    qreal indentWidth = 0;
    bool designMetrics = false;
    double width = 0;
};

Paragraphs paragraphsOf(const QTextDocument &text, QTextBlock from, const QTextBlock &to, double width)
{
    Paragraphs part;
    std::map<int, int> blockFormats; // the text's format index, the part's
    std::map<int, int> charFormats;
    const auto add = [](auto &known, auto &formats, int index, const auto &format) {
        const auto [at, added] = known.emplace(index, int(formats.size()));
        if (added)
            formats.push_back(ownCopy(format));
        return at->second;
    };
    for (QTextBlock block = from; block.isValid() && block != to; block = block.next()) {
        Paragraphs::Paragraph p;
        p.text = block.text();
        p.format = add(blockFormats, part.blockFormats, block.blockFormatIndex(), block.blockFormat());
        p.charFormat = add(charFormats, part.charFormats, block.charFormatIndex(), block.charFormat());
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            p.runs.emplace_back(
                fragment.length(),
                add(charFormats, part.charFormats, fragment.charFormatIndex(), fragment.charFormat()));
        }
        part.paragraphs.push_back(std::move(p));
    }
    part.font = text.defaultFont();
    part.option = text.defaultTextOption();
    part.frame = ownCopy(text.rootFrame()->frameFormat());
    part.indentWidth = text.indentWidth();
    part.designMetrics = text.useDesignMetrics();
    part.width = width;
    return part;
}

// Gives doc the text's defaults, with font as its font.
void takeDefaults(QTextDocument &doc, const Paragraphs &part, const QFont &font)
{
    doc.setUndoRedoEnabled(false);
    doc.setDefaultFont(font);
    doc.setDefaultTextOption(part.option);
    doc.setIndentWidth(part.indentWidth);
    doc.setUseDesignMetrics(part.designMetrics);
    doc.rootFrame()->setFrameFormat(part.frame);
}

// Appends paragraph i of the part to doc, whose first paragraph it is when
// i is 0: in one change, so that a document laid out lays it out once.
void append(QTextDocument &doc, const Paragraphs &part, std::size_t i)
{
    const Paragraphs::Paragraph &p = part.paragraphs[i];
    const QTextBlockFormat &format = part.blockFormats[std::size_t(p.format)];
    const QTextCharFormat &end = part.charFormats[std::size_t(p.charFormat)];
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    if (i == 0) {
        cursor.setBlockFormat(format);
        cursor.setBlockCharFormat(end);
    } else {
        cursor.insertBlock(format, end);
    }
    int at = 0;
    for (const auto &[length, run] : p.runs) {
        cursor.insertText(p.text.mid(at, length), part.charFormats[std::size_t(run)]);
        at += length;
    }
    cursor.endEditBlock();
}

// The document that layOutTextArea lays out: at 96 dpi like the labels,
// then scaled to the device, without margins.
void prepareForTheArea(QTextDocument &doc, const QPaintDevice *device, double width)
{
    // Every setting below would lay the whole text out anew (a long
    // paragraph unbroken, while no width is set): without a page size
    // nothing is laid out until the width is set, last.
    doc.setPageSize(QSizeF(0, 0));
    doc.documentLayout()->setPaintDevice(const_cast<QPaintDevice *>(device));
    doc.setDocumentMargin(0);
    // A run with no break in it (a row of dots to fill in by hand, a long
    // address) breaks where it must rather than run past the box.
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(option);
    doc.setTextWidth(width);
}

// The lines of a part laid out as layOutTextArea lays out the whole text.
// Runs in a thread of its own: everything it uses is its own.
int linesOf(const Paragraphs &part)
{
    const QImage device = metricsDevice(96);
    QTextDocument doc;
    takeDefaults(doc, part, QFont(part.font, &device));
    for (std::size_t i = 0; i < part.paragraphs.size(); ++i)
        append(doc, part, i);
    prepareForTheArea(doc, &device, part.width);
    // Block by block: asked for the last block at once, the layout would
    // go to it in steps of characters, a long paragraph laid out again at
    // every step.
    const QAbstractTextDocumentLayout *layout = doc.documentLayout();
    int lines = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block);
        lines += block.layout()->lineCount();
    }
    return lines;
}

// The lines of the text from block from on, laid out for the area; in
// parts, side by side.
int linesFrom(const QTextDocument &text, const QTextBlock &from, double width)
{
    const int threads = std::clamp(QThread::idealThreadCount(), 1, 8);
    const int characters = text.characterCount() - from.position();
    const int each = std::max(1, characters / threads + 1);
    std::vector<Paragraphs> parts;
    QTextBlock start = from;
    while (start.isValid()) {
        QTextBlock end = start;
        while (end.isValid() && end.position() - start.position() < each)
            end = end.next();
        parts.push_back(paragraphsOf(text, start, end, width));
        start = end;
    }
    std::vector<int> counts(parts.size(), 0);
    std::vector<std::unique_ptr<QThread>> running;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        running.emplace_back(QThread::create([&parts, &counts, i] { counts[i] = linesOf(parts[i]); }));
        running.back()->start();
    }
    if (!parts.empty())
        counts[0] = linesOf(parts[0]);
    for (const auto &thread : running)
        thread->wait();
    return std::accumulate(counts.begin(), counts.end(), 0);
}

// Lines that the front's and the back's rules hold at most, each line on
// one rule at least; none when an area has no rules.
std::optional<int> ruledLines(const std::vector<double> &front, const std::vector<double> &back)
{
    if (front.empty() || back.empty())
        return std::nullopt;
    return int(front.size() + back.size());
}

} // namespace

TextAreaLayout layOutTextArea(const PageTemplate &page, const QTextDocument *text)
{
    TextAreaLayout result;
    const TemplateElement *box = textBox(page);
    if (!text || !box)
        return result;
    // A marker beside the box keeps its place; the lines stop short of it.
    result.width = box->box.width;
    for (const TemplateElement &e : page.bandElements)
        if (e.anchor == box->name && e.anchorText.isEmpty())
            result.width = std::min(result.width, e.box.left - kMarkerGapUnits - box->box.left);

    // The front's rules, then the back side's: the same pitch, more of them.
    const PageTemplate back = page.backSide();
    const TemplateElement *backBox = textBox(back);
    std::vector<double> frontRules = rulesAcross(page, *box);
    std::vector<double> backRules = backBox ? rulesAcross(back, *backBox) : std::vector<double>{};
    const std::optional<int> held = backBox ? ruledLines(frontRules, backRules) : std::nullopt;

    RuledArea areas[] = {RuledArea(std::move(frontRules), box->box.height),
                         backBox ? RuledArea(std::move(backRules), backBox->box.height) : RuledArea({}, 0)};
    std::vector<TextLinePlace> *sides[] = {&result.front, &result.back};
    std::size_t side = 0;
    // Puts the block's lines on the sides while they hold them, and counts them.
    const auto place = [&](const QTextBlock &block) {
        QTextLayout *lines = block.layout();
        const double blockTop = block.document()->documentLayout()->blockBoundingRect(block).top();
        // Every page of a PDF draws the same lines: shaped for the first, kept.
        lines->setCacheEnabled(true);
        for (int i = 0; i < lines->lineCount(); ++i) {
            ++result.totalLines;
            const QTextLine line = lines->lineAt(i);
            // Once a line does not fit, no later one goes before it.
            while (side < std::size(areas)) {
                const auto placed = areas[side].place(line.ascent(), line.descent(), blockTop + line.y());
                if (placed) {
                    sides[side]->push_back(
                        TextLinePlace{block.blockNumber(), i, placed->first, placed->second});
                    break;
                }
                ++side;
            }
        }
    };

    if (!held || !onlyParagraphs(*text)) {
        result.document = copyOf(*text);
        for (QTextBlock block = result.document->begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
        prepareForTheArea(*result.document, &layoutDevice(), result.width);
        for (QTextBlock block = result.document->begin(); block.isValid(); block = block.next())
            place(block);
    } else {
        // The sides hold so many lines, and every paragraph takes one at
        // least: only the paragraphs before the sides are full are laid out
        // for them, one by one; the lines of the rest are counted in parts
        // of their own, side by side.
        const Paragraphs shown =
            paragraphsOf(*text, text->begin(), text->findBlockByNumber(*held), result.width);
        result.document = std::make_shared<QTextDocument>();
        QTextDocument &doc = *result.document;
        takeDefaults(doc, shown, text->defaultFont());
        prepareForTheArea(doc, &layoutDevice(), result.width);
        std::size_t next = 0;
        for (; next < shown.paragraphs.size() && side < std::size(areas); ++next) {
            append(doc, shown, next);
            place(doc.lastBlock());
        }
        const QTextBlock rest = text->findBlockByNumber(int(next));
        if (rest.isValid())
            result.totalLines += linesFrom(*text, rest, result.width);
    }
    result.lineCount = int(result.front.size());
    return result;
}

int overflowLineCount(const PageTemplate &page, const QTextDocument *text)
{
    const TextAreaLayout layout = layOutTextArea(page, text);
    return layout.totalLines - layout.lineCount;
}

PageComposition composePage(const PageTemplate &page, const TextAreaLayout &text,
                            const DeviceGeometry &device, Side side, PagePart part)
{
    Composer c(page, device);
    // Every element is composed whatever the part, since a marker is placed
    // by where its anchor printed; only the part's operations are kept.
    bool filledSeen = false;
    const auto in = [&](bool filled, const auto &compose) {
        filledSeen = filledSeen || filled;
        const PagePart its = filled ? PagePart::Own
            : filledSeen            ? PagePart::SharedAbove
                                    : PagePart::SharedBelow;
        const std::size_t before = c.result.ops.size();
        compose();
        if (part != PagePart::Whole && its != part)
            c.result.ops.erase(c.result.ops.begin() + std::ptrdiff_t(before), c.result.ops.end());
    };
    const QPointF bandOrigin = Composer::bandOrigin(page);
    in(false, [&] {
        c.result.ops.emplace_back(FillOp{
            page.band.name, c.deviceRect(bandOrigin, LayoutBox{0, 0, page.band.width, page.band.height}),
            page.band.colour});
    });
    for (const TemplateElement &e : page.bandElements)
        in(e.filled, [&] { c.element(bandOrigin, e, text, side); });
    for (const TemplateElement &e : page.pageLabels)
        in(e.filled, [&] { c.element(QPointF(0, 0), e, text, side); });
    in(false, [&] { c.frame(); });
    return std::move(c.result);
}

PageComposition composePage(const PageTemplate &page, const QTextDocument *text, const DeviceGeometry &device)
{
    return composePage(page, layOutTextArea(page, text), device);
}
