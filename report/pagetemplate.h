// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The declaration page as data. PageTemplate holds the page settings, the one
// band with its elements in drawing order, and the labels that belong to the
// page itself; composition.h turns it into device positions, filling.h sets
// the seventeen value labels by name.

#include <QColor>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Left, top, width, height in layout units of 1/96 inch.
struct LayoutBox
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const LayoutBox &) const = default;
};

enum class ElementKind { Label, Shape, Picture, RichText };
enum class ShapeKind { Rectangle, HorizontalLine, VerticalLine };
enum class ShapePen { SolidBlack, DottedSilver };

// One element of the page; the fields that do not belong to its kind stay at
// their defaults.
struct TemplateElement
{
    ElementKind kind = ElementKind::Label;
    QString name;
    LayoutBox box;

    // Label
    QString caption;
    double pointSize = 8;
    bool bold = false;
    bool centred = false;
    bool autoSize = false;
    bool autoStretch = false;

    // Shape
    ShapeKind shape = ShapeKind::Rectangle;
    ShapePen pen = ShapePen::SolidBlack;
    bool whiteFill = false;

    // Picture: a Qt resource drawn at its natural size, centred, clipped to the box.
    QString resource;
    QSizeF naturalSizeMm;

    // Footnote marker: stands just after anchorText where the label `anchor`
    // actually prints it, raised as far above that line as its box stands
    // above the anchor's box; makesRoom moves the rest of that line right to
    // clear it. A marker beside a text box keeps its own box, and the text is
    // laid out to stop short of it.
    QString anchor;
    QString anchorText;
    bool makesRoom = false;

    // What it shows is the declaration's own: a value label that filling
    // sets, the declaration text, the back side's heading that names the
    // declarant. Every other element is the same on every declaration, and a
    // PDF of many draws it once for all (pdfwriter.h).
    bool filled = false;

    bool operator==(const TemplateElement &) const = default;
};

// Page measures in tenths of a millimetre.
struct PageSettings
{
    int paperWidth = 2100;
    int paperLength = 2970;
    int topMargin = 100;
    int bottomMargin = 100;
    int leftMargin = 100;
    int rightMargin = 100;
    int columns = 1;
    int columnSpacing = 0;
    double frameWidthPt = 1.0; // all four sides, black, solid
    bool operator==(const PageSettings &) const = default;
};

struct BandSettings
{
    QString name;
    double width = 0; // layout units
    double height = 0;
    QColor colour = Qt::white; // filled before its elements are drawn
    bool operator==(const BandSettings &) const = default;
};

struct PageTemplate
{
    PageSettings page;
    BandSettings band;
    std::vector<TemplateElement> bandElements; // drawing order, boxes from the band's corner
    std::vector<TemplateElement> pageLabels;   // drawn after the band, boxes from the sheet's corner

    // The declaration of article 8 of Law 1599/1986, with the placeholders
    // of its value labels.
    static PageTemplate declaration();

    // The back side of this filled front, for a text that continues there:
    // headed "ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ (συνέχεια) — <surname> <name>" so that a loose
    // sheet is still known, its text area ruled at the front's pitch from
    // under the heading down to where the front's ends, then the front's
    // date and signature block, within the same frame.
    PageTemplate backSide() const;

    // Whether the two differ in their filled elements' captions alone, so
    // that what every declaration shares looks the same on both.
    bool sharesFixedPart(const PageTemplate &other) const;

    // Replaces a label's whole caption. Returns false, changing nothing, when
    // no label has that name.
    bool setCaption(QStringView name, const QString &text);

    const TemplateElement *find(QStringView name) const;
    TemplateElement *find(QStringView name);
    QString caption(QStringView name) const;

    // Band elements, then page-level labels, by name.
    QStringList drawingOrder() const;
};
