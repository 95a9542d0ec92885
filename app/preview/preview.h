// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modal print preview of the declaration page. It shows the page whole,
// at page width or at its actual size, zooms, prints it on A4 portrait to the
// printer chosen in the print dialog (kept for the next preview and the next
// run), on one side or both as the dialog says, and saves it as PDF. A text
// longer than the front continues on a back side, which the preview shows as
// the next page; below the page, «Σελίδα 1 από 2» and the buttons that go
// from page to page. Every command has a shortcut, named in its
// button's tooltip, and every button takes the focus with Tab. When the text
// continues on the back, a notice above the page says how many lines go
// there. The file dialog and the error box go through the program's dialog
// layers (FileDialog, MessageBox); the print dialog, which has no layer of
// its own, through printerDialog(), so that a test can answer every one of
// them without a window blocking.

#include "report/pagetemplate.h"

#include <functional>
#include <span>

class QPrinter;
class QString;
class QWidget;
struct TextAreaLayout;

// Lets the user choose the printer, copies and pages; false when cancelled.
using PrinterDialog = std::function<bool(QPrinter *printer, QWidget *parent)>;

// The print dialog in use; a test replaces it.
PrinterDialog &printerDialog();

// What the preview and the printer get: the declarations in order, each on
// the sides its text needs, on A4 portrait whatever the print dialog chose.
// twoSided (the printer prints on both sides of the sheet) gives each
// one-sided declaration of several a blank back. False when the printer
// cannot be painted on.
bool paintDeclarationsOn(QPrinter *printer, std::span<const PageTemplate> pages, const TextAreaLayout &text,
                         bool twoSided);

// The preview's "Αποθήκευση PDF": asks for the file, proposing pdfFileName
// in the folder of the last PDF, and writes the declarations into it, each
// on its sides; a file that cannot be written is reported over parent.
// False when cancelled or not written.
bool saveDeclarationsPdf(QWidget *parent, std::span<const PageTemplate> pages, const TextAreaLayout &text,
                         const QString &pdfFileName);
// The same with the front of declaration i given by pageAt(i), asked in
// order (writePagesPdf()), so that a long batch needs one template, not one
// for each page.
bool saveDeclarationsPdf(QWidget *parent, qsizetype count,
                         const std::function<const PageTemplate *(qsizetype index)> &pageAt,
                         const TextAreaLayout &text, const QString &pdfFileName);

// Opens the preview maximised and returns when the user closes it (Esc, the
// close button of the window or of the preview). The page is composed from
// the template's captions and the text laid out for it (layOutTextArea()),
// front and back when the text continues there; neither is changed.
// pdfFileName is the name the PDF dialog proposes, in the folder of the last
// PDF saved.
void showDeclarationPreview(QWidget *parent, const PageTemplate &page, const TextAreaLayout &text,
                            const QString &pdfFileName);
// The same for several declarations of one text, in the order given: the
// preview, the printer and the PDF take them all, each on its sides.
void showDeclarationsPreview(QWidget *parent, std::span<const PageTemplate> pages, const TextAreaLayout &text,
                             const QString &pdfFileName);
