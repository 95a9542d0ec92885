// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one look: Qt's Fusion style under a calm palette of our own,
// the window font, and the button pictures drawn from our picture resources.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QString>

class QApplication;

namespace Look {

// Tahoma where the machine has it, Liberation Sans otherwise, 11 pixels high
// (8 points at 96 dpi); in pixels so that text keeps to the fixed pixel boxes
// of the windows on any screen.
QFont windowFont();

// The windows' palette: the desktop's own when it is dark or asks for high
// contrast, so that a palette chosen for the eyes' sake is kept; the
// program's calm light one otherwise.
QPalette palette(const QPalette &system);

// The window font at the size of the desktop's text when that is larger:
// for the windows whose layout makes room for it.
QFont scaledFont(const QFont &system);

// Style, palette, font and the application's icon, for every window and dialog.
void apply(QApplication &app);

// The maroon of the identity-number label and field; 9:1 against the
// window's face, lightened on a dark palette (Accessibility::readableOn).
inline constexpr QColor kMaroon{0x80, 0x00, 0x00};

// A picture of ours from ":/icons/<name>.pic" (drawn from icons/<name>.svg at
// build time), drawn at size × size pixels for screens of the given pixel
// ratio (the application's highest when none is given), so that it is sharp
// on high-density screens too; drawn once for each, then kept.
QPixmap image(const QString &name, int size);
QPixmap image(const QString &name, int size, qreal ratio);

} // namespace Look
