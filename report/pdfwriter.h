// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Declarations as PDF, through the one paint path (composition.h): one
// declaration for the preview's "save as PDF", and many with one declaration
// text for the mail merge of the command line. Each declaration takes the
// sides its text needs: the front, and the back when the text continues
// there. A text that does not fit even the back (TextAreaLayout::
// linesLeftOut()) prints cut: refuse it before writing. Every write is
// atomic: a failure leaves no file and any earlier file as it was.
//
// What every declaration shares (PagePart, TemplateElement::filled) is in
// the file once, a form XObject of each side that every page of that side
// draws; each page holds only its own part. Qt's PDF writer draws both, and
// libqpdf makes the forms of the shared parts and writes the file with
// object streams.

#include "pagetemplate.h"

#include <QString>

#include <functional>

class QPdfWriter;
class QTextDocument;
struct TextAreaLayout;

// Resolution, sheet and title of the PDFs written below.
void preparePdfWriter(QPdfWriter &writer);

// Writes the declaration as an A4 PDF of its one or two sides. Returns
// false when the file cannot be written, with the reason in failure when
// given: the system's own for the file, ours for the drawing, without a
// final full stop, for the caller's sentence to end.
bool writePagePdf(const QString &fileName, const PageTemplate &page, const QTextDocument *text,
                  QString *failure = nullptr);
// The same with the text laid out already for this page.
bool writePagePdf(const QString &fileName, const PageTemplate &page, const TextAreaLayout &text,
                  QString *failure = nullptr);

// Writes pageCount declarations into one PDF, the front of declaration i
// being pageAt(i), all with the same declaration text, each followed by its
// back side when the text continues there. pageAt is asked in order, once
// the declaration before is drawn, so it may refill one template each time.
// The text is laid out once for all. Returns false when pageCount is below
// one, pageAt gives null or the file cannot be written, with the reason in
// failure as above.
bool writePagesPdf(const QString &fileName, const QTextDocument *text, qsizetype pageCount,
                   const std::function<const PageTemplate *(qsizetype index)> &pageAt,
                   QString *failure = nullptr);
// The same with the text laid out already for these pages' text box.
bool writePagesPdf(const QString &fileName, const TextAreaLayout &text, qsizetype pageCount,
                   const std::function<const PageTemplate *(qsizetype index)> &pageAt,
                   QString *failure = nullptr);
