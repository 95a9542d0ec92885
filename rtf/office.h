// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts kept as word-processor documents: Word's .docx and ODF's .odt, both
// zip archives of XML, read into a declaration text with their paragraph
// and character formatting, their lists (as the bullets and numbers they
// show), tables, and footnotes (after the text, as the RTF reader puts
// them). Headers, footers, comments, endnotes, pictures and tracked
// deletions are left out. Saving stays RTF.

#include <QByteArrayView>
#include <QString>

class QTextCharFormat;
class QTextDocument;

namespace Rtf {

enum class TextFormat { Rtf, Docx, Odt, PlainText };

// What the bytes are, by their content, whatever the file's name: an RTF
// header; a zip archive holding a Word document ([Content_Types].xml and
// word/document.xml) or an ODF text (its mimetype entry). Anything else,
// including other zip archives, is plain text; readDocument() refuses a zip
// archive that is not a text document rather than show its bytes.
TextFormat formatOf(QByteArrayView bytes);

// Limits of what a document may hold: its archive, the XML of its text, and
// the text itself. A picture or font inside the archive counts only in the
// first.
inline constexpr qsizetype kMaxArchiveBytes = 64 * 1024 * 1024;
inline constexpr qsizetype kMaxXmlBytes = 64 * 1024 * 1024;

// Replace the document's content with the .docx (.odt) in bytes, each run
// taking defaultFormat under its own. False, with the reason in Greek in
// *error when given, for a damaged archive, one that is not such a document,
// or one over the limits. What the document holds after a failure is not
// fixed (a loader reads into a document of its own first): the archive is
// checked before the document is touched, its XML only as it is read.
bool readDocx(QByteArrayView bytes, QTextDocument &doc, const QTextCharFormat &defaultFormat,
              QString *error = nullptr);
bool readOdt(QByteArrayView bytes, QTextDocument &doc, const QTextCharFormat &defaultFormat,
             QString *error = nullptr);

// Any of the four by formatOf(): RTF, .docx, .odt or plain text (load()).
// False only when a .docx, an .odt or another zip archive cannot be read.
bool readDocument(QByteArrayView bytes, QTextDocument &doc, const QTextCharFormat &defaultFormat,
                  QString *error = nullptr);

namespace Messages {
// The reasons readDocx, readOdt and readDocument give.
QString damaged();
QString tooLarge();
QString notADocument();
} // namespace Messages

} // namespace Rtf
