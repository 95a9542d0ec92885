// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Our pictures (the page's emblem, the windows' icons) as the build leaves
// them: each SVG drawn once on the build machine into a QPicture resource
// (cmake/svgpicture), so that no platform needs Qt SVG and the emblem stays
// vector on paper and in a PDF.

#include <QPicture>
#include <QRectF>
#include <QString>

class QPainter;

namespace Picture {

// The picture of a resource (":/report/emblem.pic"); a null picture when
// there is none. Its bounding rectangle is the drawing's view box, from (0, 0).
// Each call gives a picture of its own: playing one moves its read position,
// and the preview composes in a thread of its own.
QPicture load(const QString &resource);

// Draws the picture scaled into target; nothing when there is none.
// Returns whether it drew.
bool draw(QPainter &painter, const QString &resource, const QRectF &target);
bool draw(QPainter &painter, const QPicture &picture, const QRectF &target);

} // namespace Picture
