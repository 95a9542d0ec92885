// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modal print preview of the declaration page. It shows the page at
// whole-page or page-width zoom, prints it on A4 portrait to the printer
// chosen in the print dialog, and saves it as PDF. The print dialog, the file
// dialog and the error box go through PreviewDialogs, so that a test can
// answer them without a window blocking.

#include "report/pagetemplate.h"

#include <QString>

#include <functional>

class QPrinter;
class QTextDocument;
class QWidget;

struct PreviewDialogs
{
    // Lets the user choose the printer, copies and pages; false when cancelled.
    std::function<bool(QPrinter *printer, QWidget *parent)> choosePrinter;
    // The PDF file to write, or an empty text when the user cancels.
    std::function<QString(QWidget *parent)> choosePdfFile;
    std::function<void(QWidget *parent, const QString &message)> reportError;
};

// The dialogs in use; a test replaces their functions.
PreviewDialogs &previewDialogs();

// Opens the preview maximised and returns when the user closes it (Esc, the
// close button of the window or of the preview). The page is composed from
// the template's captions and the text document as they stand; neither is
// changed.
void showDeclarationPreview(QWidget *parent, const PageTemplate &page, const QTextDocument *text);
