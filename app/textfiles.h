// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The declaration text kept in a file: what the save and load buttons ask
// of their dialogs, and the writing and reading itself. Whatever the name,
// the file holds RTF; a file that is not RTF is read as plain Windows-1253
// text. Failures are thrown as Failure with the texts the user is shown.

#include "app/dialogs/filedialog.h"

#include <QFont>
#include <QString>
#include <QStringView>

class QSaveFile;
class QTextCharFormat;
class QTextDocument;

namespace DeclarationTextFile {

// The dialogs' file-type list: description and pattern pairs, each part
// ended by "|"; an empty part after the last separator adds no entry.
inline const QString kFilter =
    QStringLiteral("Data File (*.txt)|*.txt|Έγγραφο RTF (*.rtf)|*.rtf|Όλα τα αρχεία (*)|*|");
inline const QString kDefaultSuffix = QStringLiteral("txt");
inline const QString kSaveTitle = QStringLiteral("Αποθήκευση κειμένου");
inline const QString kLoadTitle = QStringLiteral("Φόρτωμα κειμένου");

// The file-type list as Qt name filters joined by ";;": a description that
// already names its patterns in brackets is kept as it is, so that the entry
// reads exactly as the list gives it.
QString nameFilters(QStringView filter);

// Save asks before it replaces an existing file, as the platform's dialog asks.
FileDialog::Request saveRequest();
FileDialog::Request loadRequest();

// A declaration text is never saved over the register: the dialog opens
// where people.txt lives and lists it. Throws the refusal when fullName is
// registerFile, whether it exists or not.
void refuseRegister(const QString &fullName, const QString &registerFile);
QString registerRefusal(const QString &fullName);

// The one size of the declaration text: what is typed, what a plain-text
// file takes, and what RTF keeps exactly (\fs16), so that a text saved and
// loaded comes back at the size it had. The window's 11 pixels are
// 8.25 points, which RTF's half points cannot hold.
inline constexpr int kTextPointSize = 8;

// The field's own font: the window's family at kTextPointSize.
QFont defaultFont();
// The text a plain-text file takes: the field's own font.
QTextCharFormat defaultFormat();

// Writes the whole document as RTF. An existing file is replaced only once
// the new one is complete, so a failed save leaves it as it was.
// Throws "Cannot create file <name>" or "Failed to Save Stream".
void save(const QTextDocument &text, const QString &fullName);

// The same through a save file of the caller's, named for the file to
// write; a device that fails part-way shows what a full disk would do.
void save(const QTextDocument &text, QSaveFile &file);

// What a declaration text may hold: the page shows about twenty lines, and
// beyond these a text's layout would keep the program busy for minutes.
inline constexpr qint64 kMaxFileBytes = 1024 * 1024;
inline constexpr int kMaxParagraphs = 10000;
inline constexpr int kMaxParagraphLength = 20000;

// Replaces the document's text and formatting with the file's content.
// Throws "Cannot open file <name>" or "Failed to Load Stream", leaving the
// document untouched; a file beyond the limits above is refused with the
// second.
void load(QTextDocument &text, const QString &fullName, const QTextCharFormat &defaultFormat);

} // namespace DeclarationTextFile
