// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting the page on a device, in two steps. composePage() turns the
// template, its captions and the declaration text into device operations in
// drawing order (PageComposition), so that the rules can be checked without
// pixels; paintComposition() puts those operations on a QPainter.
// paintDeclaration() does both for the front and, when the text continues
// there, the back side, and is the path that the preview and printing take;
// a PDF (pdfwriter.h) paints the same compositions in their parts (PagePart);
// paintPage() paints one side, as the tests do.

#include "pagetemplate.h"

#include <QFont>
#include <QPageLayout>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextDocument;

// Resolution of a device and the printer's unprintable offset, so that every
// position is measured from the edge of the sheet.
struct DeviceGeometry
{
    double dpiX = 96;
    double dpiY = 96;
    QPointF offsetMm;

    // Resolution from the device; for a printer or PDF writer, the offset of
    // its paint rectangle from the sheet's corner.
    static DeviceGeometry of(const QPaintDevice *device);

    double exactX(double mm) const { return (mm - offsetMm.x()) * dpiX / 25.4; }
    double exactY(double mm) const { return (mm - offsetMm.y()) * dpiY / 25.4; }
    int x(double mm) const;
    int y(double mm) const;
};

// Width of a text in layout units.
using TextWidth = std::function<double(QStringView)>;

// The lines a label prints before the height of its box is considered: split
// at CR with LF removed, then, unless the label sizes itself, wrapped to
// boxWidth words at a time, with a word too wide for the box cut.
QStringList labelOutputLines(QStringView caption, double boxWidth, bool autoSize, const TextWidth &width);

// Text widths of the page's fonts at 96 dots per inch, whatever the device,
// so that a label breaks at the same word on screen, paper and PDF.
TextWidth layoutWidth(const QFont &font);

struct TextOp
{
    QString element;
    QString text;
    QFont font;
    QPointF baseline; // device pixels
    QRect cell;       // the line's place: box's left, line top, box's width, line height
};

struct FillOp
{
    QString element;
    QRect rect;
    QColor colour;
};

struct OutlineOp
{
    QString element;
    QRect rect; // edges drawn with a one-pixel black pen, right and bottom included
};

struct LineOp
{
    QString element;
    QPoint from;
    QPoint to;
    ShapePen pen;
    int width = 0; // device pixels; 0: one pixel whatever the device
};

struct PictureOp
{
    QString element;
    QString resource;
    QRectF target; // the natural size, centred on the box
    QRect clip;
};

// One line of the declaration text where it prints: standing on a rule of
// its side's text area.
struct TextLinePlace
{
    int block = 0;       // the block's number in the laid-out document
    int line = 0;        // the line within its block
    double baseline = 0; // layout units from the top of the text box
    int rule = 0;        // the rule it stands on, from the area's first
};

struct DocumentOp
{
    QString element;
    std::shared_ptr<QTextDocument> document; // laid out at 96 dpi for the box's width
    QPoint topLeft;
    double scaleX = 1;
    double scaleY = 1;
    std::vector<TextLinePlace> lines; // the lines drawn on this side
    int lineCount = 0;                // lines drawn
    int totalLines = 0;
};

using PageOp = std::variant<FillOp, OutlineOp, LineOp, TextOp, PictureOp, DocumentOp>;

struct PageComposition
{
    DeviceGeometry device;
    std::vector<PageOp> ops;
};

// A4 portrait with no margins of its own: every position is measured from
// the sheet's edge. The preview's printer and the PDF writer both use it.
QPageLayout sheetLayout();

// The declaration text laid out for the page's text area, front and back.
// Every line stands on a dotted rule, its baseline kBaselineAboveRule above
// it whatever its font; a line too tall for one pitch of the rules takes
// two or more. Lines that the front's rules do not hold continue on the back
// side's. It depends on neither the device nor the captions, so pages that
// print the same text share one.
struct TextAreaLayout
{
    std::shared_ptr<QTextDocument> document; // null without a text
    double width = 0;                        // layout units the lines were broken to
    std::vector<TextLinePlace> front;
    std::vector<TextLinePlace> back;
    int lineCount = 0; // lines on the front
    int totalLines = 0;

    // Sides the text needs: 1, or 2 when it continues on the back.
    int pageCount() const { return back.empty() ? 1 : 2; }
    // Lines that fit on neither side: a text with any must not be printed.
    int linesLeftOut() const { return totalLines - int(front.size() + back.size()); }
};

// Layout units between a line's baseline and the rule it stands on.
constexpr double kBaselineAboveRule = 1;

TextAreaLayout layOutTextArea(const PageTemplate &page, const QTextDocument *text);

// Lines of the text that the front's text area does not hold (one line for
// each ruled line of 8-point text); they continue on the back side.
int overflowLineCount(const PageTemplate &page, const QTextDocument *text);

enum class Side { Front, Back };

// A side as a whole, or one of the three parts that a PDF of many
// declarations draws it in: what every declaration shares, drawn once for
// all of them, below and above what is the declaration's own (its filled
// elements: TemplateElement::filled). A shared element drawn before the first
// filled one lies below them all; every later one lies above them all, as
// the dotted rules lie over the declaration text. Above is right for black
// on black too, the filled elements being black text with nothing behind it.
enum class PagePart { Whole, SharedBelow, Own, SharedAbove };

// The frame's operations are named "frame", the band's fill by the band.
// For the back, page is the back side's template (PageTemplate::backSide()).
PageComposition composePage(const PageTemplate &page, const QTextDocument *text,
                            const DeviceGeometry &device);
PageComposition composePage(const PageTemplate &page, const TextAreaLayout &text,
                            const DeviceGeometry &device, Side side = Side::Front,
                            PagePart part = PagePart::Whole);

void paintComposition(QPainter &painter, const PageComposition &composition);

// Composes the front for painter.device() and paints it. The painter must be active.
void paintPage(QPainter &painter, const PageTemplate &page, const QTextDocument *text);
// The same with the text laid out already: a window that paints one page
// again and again lays a long text out once.
void paintPage(QPainter &painter, const PageTemplate &page, const TextAreaLayout &text,
               Side side = Side::Front);

// Every side the text needs, the back after a new page of the device (a
// printer, a PDF writer, the preview), its template made from the filled
// front. False when the device takes no new page.
bool paintDeclaration(QPainter &painter, const PageTemplate &front, const TextAreaLayout &text);
