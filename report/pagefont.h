// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one font of the windows and the page. The page names Tahoma; where it
// is missing, Liberation Sans stands in, chosen explicitly so that the page
// comes out the same on every machine.

#include <QFont>
#include <QString>

// "Tahoma" when the font database has it, otherwise "Liberation Sans".
// Needs a QGuiApplication.
QString uiFontFamily();

// A font of the page at the given size. The stand-in runs about 2 % wider
// than Tahoma at 8 points, enough to cost the longest footnote its last word,
// so it is drawn slightly condensed. Hinting is off so that advances scale
// with the resolution.
QFont pageFont(double pointSize, bool bold = false);
