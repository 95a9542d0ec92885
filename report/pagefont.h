// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one font of the windows and the page. The page names Tahoma; where it
// is missing or lacks Greek (as Wine's own Tahoma does), Liberation Sans
// stands in, chosen explicitly so that the page comes out the same on every
// machine. The Windows program carries it in fonts/ beside itself.

#include <QFont>
#include <QString>

// Whether the font database has family and the font itself draws every Greek
// letter of Windows-1253. Needs a QGuiApplication.
bool coversGreek(const QString &family);

// "Tahoma" when it covers Greek, otherwise "Liberation Sans" (first adding
// the fonts in the program's fonts/ folder, where there is one). Decided once
// per run. Needs a QGuiApplication.
QString uiFontFamily();

// A font of the page at the given size. The stand-in runs about 2 % wider
// than Tahoma at 8 points, enough to cost the longest footnote its last word,
// so it is drawn slightly condensed. Hinting is off so that advances scale
// with the resolution.
QFont pageFont(double pointSize, bool bold = false);
