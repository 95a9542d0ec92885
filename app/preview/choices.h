// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the preview proposes and keeps from one run to the next: the name and
// folder of the PDF, and the printer last chosen. Both live in the program's
// settings (QSettings), beside the rest of what the user's desktop keeps.

#include <QDate>
#include <QString>
#include <QStringList>

namespace PreviewChoices {

// "Υπεύθυνη δήλωση - <Surname> <Name> - dd-MM-yyyy.pdf". A name left blank
// on the form (empty or "-") is left out; characters that Windows or Linux
// refuse in a file name become "_", and the declarant's part is shortened
// when the whole name would pass 255 bytes, the longest that Linux allows.
QString pdfFileName(const QString &surname, const QString &name, QDate declarationDate);

// "Υπεύθυνες δηλώσεις - <count> άτομα - dd-MM-yyyy.pdf", for the
// declarations of several persons at once.
QString batchPdfFileName(qsizetype count, QDate declarationDate);

// fileName in the folder of the last PDF written, or in the user's documents
// folder when none was written yet or that folder is gone.
QString proposedPdfPath(const QString &fileName);

// Keeps the folder of a PDF just written for the next proposal.
void rememberPdfFolder(const QString &writtenFile);

// The printer to preselect: the one last chosen in the print dialog when it
// is still among the available ones; otherwise empty, for the default.
QString printerToUse(const QStringList &available);

// Keeps the printer chosen in the print dialog; an empty name (the dialog
// printed to a file) keeps the earlier choice.
void rememberPrinter(const QString &printerName);

} // namespace PreviewChoices
