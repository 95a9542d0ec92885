// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A declaration text kept in a file. Whatever the name, a saved file holds
// RTF; a loaded one may also be a .docx or an .odt, and a file that is none
// of these is read as plain Windows-1253 text. What the text
// looks like when the file gives no formatting is the caller's: the window
// and the command line pass in the field's own format. Failures are thrown
// as Failure (strman/failure.h) with the texts the user is shown.

#include "strman/failure.h"

#include <QString>
#include <QtGlobal>

class QSaveFile;
class QTextCharFormat;
class QTextDocument;

namespace TextFile {

// Writes the whole document as RTF. An existing file is replaced only once
// the new one is complete, so a failed save leaves it as it was.
// Throws "Cannot create file <name>" or "Failed to Save Stream".
void save(const QTextDocument &text, const QString &fullName);

// The same through a save file of the caller's, named for the file to
// write; a device that fails part-way shows what a full disk would do.
void save(const QTextDocument &text, QSaveFile &file);

// What a declaration text may hold: the page shows about twenty lines, and
// beyond these a text's layout would keep the program busy for minutes.
// The text's own bytes are limited, not the file's: a Word file made large
// by a letterhead picture or a scanned signature is still an ordinary text.
// kMaxFileBytes bounds the file as a whole, pictures and all.
inline constexpr qint64 kMaxTextBytes = 1024 * 1024;
inline constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
inline constexpr int kMaxParagraphs = 10000;
inline constexpr int kMaxParagraphLength = 20000;

// Replaces the document's text and formatting with the file's content: RTF,
// Word's .docx, ODF's .odt or plain text, told apart by what the file holds,
// whatever its name; the text of a plain-text file takes defaultFormat.
// Throws "Cannot open file <name>" or "Failed to Load Stream", leaving the
// document untouched; a file beyond the limits above is refused with the
// second, a damaged .docx or .odt with the reason in Greek.
void load(QTextDocument &text, const QString &fullName, const QTextCharFormat &defaultFormat);

} // namespace TextFile
