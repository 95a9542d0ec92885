// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modal print preview of the declaration page. It shows the page at
// whole-page or page-width zoom, prints it on A4 portrait to the printer
// chosen in the print dialog, and saves it as PDF. The file dialog and the
// error box go through the program's dialog layers (FileDialog, MessageBox);
// the print dialog, which has no layer of its own, through printerDialog(),
// so that a test can answer every one of them without a window blocking.

#include "report/pagetemplate.h"

#include <functional>

class QPrinter;
class QTextDocument;
class QWidget;

// Lets the user choose the printer, copies and pages; false when cancelled.
using PrinterDialog = std::function<bool(QPrinter *printer, QWidget *parent)>;

// The print dialog in use; a test replaces it.
PrinterDialog &printerDialog();

// Opens the preview maximised and returns when the user closes it (Esc, the
// close button of the window or of the preview). The page is composed from
// the template's captions and the text document as they stand; neither is
// changed.
void showDeclarationPreview(QWidget *parent, const PageTemplate &page, const QTextDocument *text);
