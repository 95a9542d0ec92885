// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The declaration text that does not fit the front of the page: it
// continues on the back side, which the preview shows and the printer and
// the PDF get; the main window says so before opening the preview. A text
// that does not fit even the back is refused before anything is shown.

#include "report/textsides.h"

class QWidget;
struct TextAreaLayout;

// The notice of the text that continues on the back; empty for a text that
// fits the front.
QString textLeftOutNotice(const TextAreaLayout &text);

// A warning box over owner when the text continues on the back; the user
// goes on to the preview from it. Given the layout that the preview then
// shows, so that the text is laid out once for both.
void warnOfTextLeftOut(QWidget *owner, const TextAreaLayout &text);

// An error box over owner, and true, when some lines fit on neither side:
// such a declaration must be neither previewed nor printed.
bool refuseTextTooLong(QWidget *owner, const TextAreaLayout &text);
