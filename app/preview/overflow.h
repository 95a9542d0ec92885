// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The declaration text that does not fit the page's text area. The page
// itself cuts it without a word (overflowLineCount() counts what it leaves
// out); the preview says so above the page, and the main window warns before
// opening the preview.

#include "report/pagetemplate.h"

#include <QString>

class QTextDocument;
class QWidget;
struct TextAreaLayout;

// "Το κείμενο δεν χωράει: λείπουν 6 γραμμές.", in the singular for one line;
// empty when nothing is left out.
QString textLeftOutNotice(int linesLeftOut);

// A warning box over owner when the text does not fit; the user goes on to
// the preview from it. Given the layout that the preview then shows, so
// that the text is laid out once for both.
void warnOfTextLeftOut(QWidget *owner, const TextAreaLayout &text);
// The same, laying the text out for the page first.
void warnOfTextLeftOut(QWidget *owner, const PageTemplate &page, const QTextDocument *text);
