// SPDX-License-Identifier: GPL-3.0-or-later
#include "office.h"

#include "rtf.h"
#include "zip.h"

#include <QTextDocument>

namespace Rtf {

TextFormat formatOf(QByteArrayView bytes)
{
    if (bytes.startsWith("{\\rtf"))
        return TextFormat::Rtf;
    if (!Zip::looksLikeZip(bytes))
        return TextFormat::PlainText;
    const Zip::Archive zip(bytes);
    if (zip.contains(u"[Content_Types].xml") && zip.contains(u"word/document.xml"))
        return TextFormat::Docx;
    // An ODF package names its kind in its first entry, stored uncompressed;
    // a text's template (.ott) is a text too.
    if (const auto mimetype = zip.read(u"mimetype", 256)) {
        if (mimetype->trimmed().startsWith("application/vnd.oasis.opendocument.text"))
            return TextFormat::Odt;
    }
    // A zip archive that is neither, or one too damaged to tell: as a zip
    // archive it is still refused, not read as text.
    return zip.contains(u"content.xml") ? TextFormat::Odt : TextFormat::Docx;
}

bool readDocument(QByteArrayView bytes, QTextDocument &doc, const QTextCharFormat &defaultFormat,
                  QString *error)
{
    switch (formatOf(bytes)) {
    case TextFormat::Docx:
        return readDocx(bytes, doc, defaultFormat, error);
    case TextFormat::Odt:
        return readOdt(bytes, doc, defaultFormat, error);
    case TextFormat::Rtf:
    case TextFormat::PlainText:
        break;
    }
    load(bytes, doc, defaultFormat);
    return true;
}

} // namespace Rtf
