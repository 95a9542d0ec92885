// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The declaration text kept in a file, as the save and load buttons see it:
// what they ask of their dialogs, the refusal to write over the register,
// and the writing and reading (rtf/textfile.h) in the field's own font.
// Failures are thrown as Failure with the texts the user is shown.

#include "app/declarationfont.h"
#include "app/dialogs/filedialog.h"
#include "rtf/textfile.h"

#include <QString>
#include <QStringView>

class QTextCharFormat;
class QTextDocument;

namespace DeclarationTextFile {

// The dialogs' file-type list: description and pattern pairs, each part
// ended by "|"; an empty part after the last separator adds no entry.
inline const QString kFilter =
    QStringLiteral("Data File (*.txt)|*.txt|Έγγραφα RTF (*.rtf)|*.rtf|Όλα τα αρχεία (*)|*|");
// Loading also takes the word processors' own files; saving stays RTF, so the
// save dialog does not offer names that Word would then find damaged.
inline const QString kLoadFilter = QStringLiteral("Data File (*.txt)|*.txt|Έγγραφα RTF (*.rtf)|*.rtf|"
                                                  "Έγγραφα Word (*.docx)|*.docx|Έγγραφα ODF (*.odt)|*.odt|"
                                                  "Όλα τα αρχεία (*)|*|");
inline const QString kDefaultSuffix = QStringLiteral("txt");
inline const QString kSaveTitle = QStringLiteral("Αποθήκευση κειμένου");
inline const QString kLoadTitle = QStringLiteral("Φόρτωμα κειμένου");

// The file-type list as Qt name filters joined by ";;": a description that
// already names its patterns in brackets is kept as it is, so that the entry
// reads exactly as the list gives it.
QString nameFilters(QStringView filter);

// Save asks before it replaces an existing file, as the platform's dialog asks.
// Both open in startFolder() and list none of the register's files (TextNames).
FileDialog::Request saveRequest();
FileDialog::Request loadRequest();

// The folder last used for a text, else the documents folder; never the
// register's folder, where texts would be hard to find again among its files.
QString startFolder();
// Keeps the folder of a text just saved or loaded for the next dialog.
void rememberFolder(const QString &fullName);

// Throws the refusal when fullName is the register or one of its files
// (TextNames), which are never loaded as a declaration text.
void refuseRegisterAsText(const QString &fullName, const QString &registerFile);

// A declaration text is never saved over the register, which the platform's
// dialog lists where it opens in the register's folder. Throws the refusal
// when fullName is registerFile, whether it exists or not, or a file of the
// register's own (OutputGuard), and "Cannot create file" when it is no plain file.
void refuseRegister(const QString &fullName, const QString &registerFile);
QString registerRefusal(const QString &fullName);

// Writes the whole document as RTF; throws Failure.
using TextFile::save;

// What a declaration text may hold (TextFile::load refuses more).
using TextFile::kMaxFileBytes;
using TextFile::kMaxParagraphLength;
using TextFile::kMaxParagraphs;
using TextFile::kMaxTextBytes;

// Reads the file into the document; throws Failure.
using TextFile::load;

} // namespace DeclarationTextFile
