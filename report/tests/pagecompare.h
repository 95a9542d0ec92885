// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two renderings of one declaration page compared region by region: the
// page painted into an image by the program, and the same page as a PDF
// reader or a printer shows it. Small differences of antialiasing and glyph
// rasterising are allowed; a missing or misplaced part is not.

#include <QImage>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace PageCompare {

struct Region
{
    const char *name;
    QRectF mm; // on the sheet
};

// The parts of the front that a reader looks for, in millimetres from the
// sheet's corner.
inline const std::vector<Region> &frontRegions()
{
    static const std::vector<Region> regions = {
        {"emblem", QRectF(96, 11, 18, 16)},      {"title", QRectF(60, 26.5, 90, 11.5)},
        {"grid", QRectF(13, 56, 184, 88)},       {"text area", QRectF(13, 157, 184, 72)},
        {"footnotes", QRectF(20, 264, 178, 22)},
    };
    return regions;
}

// The same for a back side.
inline const std::vector<Region> &backRegions()
{
    static const std::vector<Region> regions = {
        {"heading", QRectF(40, 15, 130, 12)},
        {"text area", QRectF(13, 27, 184, 200)},
        {"signature", QRectF(145, 230, 52, 30)},
    };
    return regions;
}

struct Difference
{
    double meanInk = 0; // of the expected region, 0 (paper) to 255 (black)
    double mean = 0;    // mean difference of the cells' inks, 0 to 255
    double largest = 0; // of one cell
};

// Sums of ink (255 less the grey) over any rectangle of an image.
class InkSums
{
public:
    explicit InkSums(const QImage &image)
        : m_width(image.width() + 1)
        , m_height(image.height() + 1)
        , m_sums(std::size_t(m_width) * std::size_t(m_height), 0)
    {
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < grey.height(); ++y) {
            const uchar *line = grey.constScanLine(y);
            double row = 0;
            for (int x = 0; x < grey.width(); ++x) {
                row += 255 - line[x];
                at(x + 1, y + 1) = at(x + 1, y) + row;
            }
        }
    }

    // Pixels [x0, x1) by [y0, y1), clamped to the image.
    double sum(int x0, int y0, int x1, int y1) const
    {
        x0 = std::clamp(x0, 0, m_width - 1);
        x1 = std::clamp(x1, 0, m_width - 1);
        y0 = std::clamp(y0, 0, m_height - 1);
        y1 = std::clamp(y1, 0, m_height - 1);
        return value(x1, y1) - value(x0, y1) - value(x1, y0) + value(x0, y0);
    }

private:
    double &at(int x, int y) { return m_sums[std::size_t(y) * std::size_t(m_width) + std::size_t(x)]; }
    double value(int x, int y) const
    {
        return m_sums[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
    }

    int m_width;
    int m_height;
    std::vector<double> m_sums;
};

// The region cut into cells of cellMm square; each cell of the expected
// image against the best-matching cell of the actual one within shiftMm,
// since text rasterised at a screen's resolution runs a little wider or
// narrower along a line than the same text in a PDF.
inline Difference difference(const QImage &expected, const QImage &actual, const QRectF &mm, int dpi,
                             double cellMm = 2, double shiftMm = 1)
{
    const InkSums a(expected);
    const InkSums b(actual);
    const auto px = [dpi](double v) { return int(std::lround(v * dpi / 25.4)); };
    const int shift = px(shiftMm);
    Difference d;
    int cells = 0;
    for (double y = mm.top(); y + cellMm <= mm.bottom() + 1e-9; y += cellMm)
        for (double x = mm.left(); x + cellMm <= mm.right() + 1e-9; x += cellMm) {
            const int x0 = px(x), y0 = px(y), x1 = px(x + cellMm), y1 = px(y + cellMm);
            const double n = double(x1 - x0) * (y1 - y0);
            const double inkA = a.sum(x0, y0, x1, y1) / n;
            double best = 255;
            for (int dy = -shift; dy <= shift; ++dy)
                for (int dx = -shift; dx <= shift; ++dx)
                    best = std::min(best, std::abs(inkA - b.sum(x0 + dx, y0 + dy, x1 + dx, y1 + dy) / n));
            d.mean += best;
            d.largest = std::max(d.largest, best);
            d.meanInk += inkA;
            ++cells;
        }
    d.mean /= cells;
    d.meanInk /= cells;
    return d;
}

} // namespace PageCompare
