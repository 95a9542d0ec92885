// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, loaded as a declaration text is: RTF or plain text. Beyond not
// crashing, what was read must save as RTF and read back to a document that
// saves to the very same bytes.
#include "rtf/rtf.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextCharFormat>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Qt must not see libFuzzer's arguments; fonts resolve as in the program.
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QTextCharFormat field = [] {
        QTextCharFormat f;
        f.setFontFamilies({QStringLiteral("Liberation Sans")});
        f.setFontPointSize(8);
        return f;
    }();
    QTextDocument doc;
    Rtf::load(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), doc, field);

    const QByteArray saved = Rtf::write(doc);
    QTextDocument again;
    if (!saved.startsWith("{\\rtf1") || !Rtf::read(saved, again)) {
        std::fprintf(stderr, "saved text is no RTF:\n%s\n", saved.constData());
        std::abort();
    }
    const QByteArray savedAgain = Rtf::write(again);
    if (savedAgain != saved) {
        std::fprintf(stderr, "read back differently:\n%s\n----\n%s\n", saved.constData(),
                     savedAgain.constData());
        std::abort();
    }
    return 0;
}
