// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modal print preview of the declaration page. It shows the page whole,
// at page width or at its actual size, zooms, prints it on A4 portrait to the
// printer chosen in the print dialog (kept for the next preview and the next
// run), and saves it as PDF. Every command has a shortcut, named in its
// button's tooltip, and every button takes the focus with Tab. When the text
// does not fit the page, a notice above the page says how many lines are left
// out. The file dialog and the error box go through the program's dialog
// layers (FileDialog, MessageBox); the print dialog, which has no layer of
// its own, through printerDialog(), so that a test can answer every one of
// them without a window blocking.

#include "report/pagetemplate.h"

#include <functional>

class QPrinter;
class QString;
class QTextDocument;
class QWidget;
struct TextAreaLayout;

// Lets the user choose the printer, copies and pages; false when cancelled.
using PrinterDialog = std::function<bool(QPrinter *printer, QWidget *parent)>;

// The print dialog in use; a test replaces it.
PrinterDialog &printerDialog();

// Opens the preview maximised and returns when the user closes it (Esc, the
// close button of the window or of the preview). The page is composed from
// the template's captions and the text document as they stand; neither is
// changed. pdfFileName is the name the PDF dialog proposes, in the folder of
// the last PDF saved.
void showDeclarationPreview(QWidget *parent, const PageTemplate &page, const QTextDocument *text,
                            const QString &pdfFileName);
// The same with the text laid out already for this page (layOutTextArea()),
// as the warning before the preview had it.
void showDeclarationPreview(QWidget *parent, const PageTemplate &page, const TextAreaLayout &text,
                            const QString &pdfFileName);
