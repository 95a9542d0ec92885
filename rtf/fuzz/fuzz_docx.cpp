// SPDX-License-Identifier: GPL-3.0-or-later
// The .docx and .odt readers: the input's first byte says what the rest is,
// a whole archive (zip parser and all), or the XML of a Word document, of its
// styles or lists, or of an ODF text, put into an archive of its own. Beyond
// not crashing, what was read must save as RTF and read back to a document
// that saves to the very same bytes.
#include "rtf/fuzz/fuzzing.h"
#include "rtf/office.h"
#include "rtf/tests/testzip.h"

#include <QByteArray>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const char *const kWord = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

QByteArray archiveOf(std::uint8_t kind, const QByteArray &xml)
{
    const QByteArray types = "<Types/>";
    const QByteArray document = QByteArray("<w:document ") + kWord +
        "><w:body><w:p><w:pPr><w:pStyle w:val=\"a\"/>"
        "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr><w:r><w:t>α</w:t></w:r></w:p>"
        "</w:body></w:document>";
    switch (kind % 4) {
    case 0:
        return makeZip(
            {{QStringLiteral("[Content_Types].xml"), types}, {QStringLiteral("word/document.xml"), xml}});
    case 1:
        return makeZip({{QStringLiteral("[Content_Types].xml"), types},
                        {QStringLiteral("word/document.xml"), document},
                        {QStringLiteral("word/styles.xml"), xml},
                        {QStringLiteral("word/numbering.xml"), xml}});
    case 2:
        return makeZip({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text", false},
                        {QStringLiteral("content.xml"), xml}});
    default:
        return makeZip({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text", false},
                        {QStringLiteral("styles.xml"), xml},
                        {QStringLiteral("content.xml"), xml}});
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzzing::startQt("fuzz_docx");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QByteArray bytes = data[0] >= 0x80 ? rest : archiveOf(data[0], rest);
    QTextDocument doc;
    QString error;
    if (!Rtf::readDocument(bytes, doc, Fuzzing::fieldFormat(), &error)) {
        if (error.isEmpty()) {
            std::fprintf(stderr, "refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    Fuzzing::checkSavedAgain(doc);
    return 0;
}
