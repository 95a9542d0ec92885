// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader says of the windows, and colours that everyone can
// read. The names and descriptions set here are what Qt's accessibility
// interfaces hand on to the screen reader (AT-SPI on Linux, UI Automation on
// Windows); the contrast is WCAG 2.1's, computed from relative luminance.

#include <QColor>
#include <QString>

class QDateTimeEdit;
class QLabel;
class QPalette;
class QWidget;

namespace Accessibility {

// WCAG 2.1 asks 4.5:1 for text of ordinary size (success criterion 1.4.3).
inline constexpr double kMinimumContrast = 4.5;

// WCAG 2.1's relative luminance of an sRGB colour: 0 for black, 1 for white.
double relativeLuminance(const QColor &colour);
// (lighter + 0.05) / (darker + 0.05), from 1 (none) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// The colour itself when it reads on background; otherwise the same hue and
// saturation, darker on a light background or lighter on a dark one, only
// as far as it takes to reach the minimum.
QColor readableOn(const QColor &colour, const QColor &background, double minimum = kMinimumContrast);

// Windows text lighter than the windows: a dark or inverted high-contrast palette.
bool isDark(const QPalette &palette);
// Whether the windows take the desktop's own palette instead of the
// program's: when it is dark, when the desktop asks for high contrast, or
// when it is pure black on pure white, as light high-contrast themes are.
bool followsSystemPalette(const QPalette &system);

// The label's text names the field for a screen reader, whatever the frame
// around them is titled. A label with an Alt-letter also moves the focus there.
void nameAfter(QLabel *label, QWidget *field);

// How a date field is typed, its parts in the order of the date format.
QString dateFieldDescription(const QDateTimeEdit *field);

// The rows a list shows: "Καμία εγγραφή", "1 εγγραφή", "3 εγγραφές", and
// while a search narrows them, "2 από τις 10 εγγραφές".
QString recordCount(int shown, int total);

// One person of the register as a screen reader reads its row:
// "Γεωργίου Κώστας, Α.Δ.Α.Τ. ΑΓ3".
QString personRow(const QString &surname, const QString &name, const QString &idNumber);

} // namespace Accessibility
