// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Declaration pages as PDF, through the one paint path (composition.h): a
// single page for the preview's "save as PDF", and many pages with one
// declaration text for the mail merge of the command line. Every write is
// atomic: a failure leaves no file and any earlier file as it was.

#include "pagetemplate.h"

#include <QString>

#include <functional>

class QPdfWriter;
class QTextDocument;
struct TextAreaLayout;

// Resolution, sheet and title of the PDFs written below.
void preparePdfWriter(QPdfWriter &writer);

// Writes the page as a one-page A4 PDF. Returns false when the file cannot
// be written.
bool writePagePdf(const QString &fileName, const PageTemplate &page, const QTextDocument *text);
// The same with the text laid out already for this page.
bool writePagePdf(const QString &fileName, const PageTemplate &page, const TextAreaLayout &text);

// Writes pageCount A4 pages into one PDF, page i being pageAt(i), all with
// the same declaration text. pageAt is asked on the calling thread, in
// order; what it gives is copied before it is asked again, so it may refill
// one template each time. Long runs are drawn on several threads, each into
// a part of its own, and the parts joined in order. Returns false when
// pageCount is below one, pageAt gives null or the file cannot be written.
bool writePagesPdf(const QString &fileName, const QTextDocument *text, qsizetype pageCount,
                   const std::function<const PageTemplate *(qsizetype index)> &pageAt);
