// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's windows appear: centred on their screen with their
// whole frame, title bar included, as the main window and the records picker
// both are; and, on a screen too small for them (a small screen at a large
// scaling: 200 % on 1280×1024 leaves 640×512), made to fit it.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace WindowPlacement {

// The frame around the window's client area. Until the window system has
// told it (an X11 window reads none before it is first mapped), the frame of
// a window already shown stands in for it: the parent's window first, then
// any other, all decorated alike.
QMargins frameMargins(const QWidget *window);

// The largest client size, no larger than client, whose frame fits the
// available area.
QSize fitting(QSize client, QMargins frame, const QRect &available);

// The client geometry of a window of that size and frame: its frame centred
// on the available area; where the frame is wider or taller than the area,
// its left or top edge on the area's, so that the title bar, and with it the
// means to move the window, is never off the screen.
QRect placement(QSize client, QMargins frame, const QRect &available);

// Places the window on the available area of its screen, so that its first
// showing, before the frame is told, and every later one put it at the same
// place. A window that does not fit is first made to: a resizable one is made
// smaller, down to its minimum size; a fixed-size one keeps its layout and
// its contents scroll, in a scroll area that follows the keyboard focus.
void centreOnScreen(QWidget *window);

} // namespace WindowPlacement
