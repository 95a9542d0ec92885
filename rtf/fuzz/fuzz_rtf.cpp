// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, loaded as a declaration text is: RTF or plain text. Beyond not
// crashing, what was read must save as RTF and read back to a document that
// saves to the very same bytes.
#include "rtf/fuzz/fuzzing.h"
#include "rtf/rtf.h"

#include <QByteArrayView>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzzing::startQt("fuzz_rtf");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTextDocument doc;
    Rtf::load(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), doc,
              Fuzzing::fieldFormat());
    Fuzzing::checkSavedAgain(doc);
    return 0;
}
