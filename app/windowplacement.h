// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's windows appear: centred on their screen with their
// whole frame, title bar included, as the main window and the records picker
// both are.

#include <QMargins>

class QWidget;

namespace WindowPlacement {

// The frame around the window's client area. Until the window system has
// told it (an X11 window reads none before it is first mapped), the frame of
// a window already shown stands in for it: the parent's window first, then
// any other, all decorated alike.
QMargins frameMargins(const QWidget *window);

// Centres the window's frame on the available area of its screen, so that
// its first showing, before the frame is told, and every later one put it
// at the same place.
void centreOnScreen(QWidget *window);

} // namespace WindowPlacement
