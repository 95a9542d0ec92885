// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzzers of the readers share: Qt started as the program starts
// it, the format of the text field that a declaration text is loaded with,
// and the check that what was read saves as RTF and reads back to a
// document that saves to the very same bytes.
#include "rtf/rtf.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextCharFormat>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

namespace Fuzzing {

// For LLVMFuzzerInitialize. Qt must not see libFuzzer's arguments; fonts
// resolve as in the program.
inline void startQt(const char *program)
{
    static QByteArray name(program);
    static int argc = 1;
    static char *argv[] = {name.data(), nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

inline const QTextCharFormat &fieldFormat()
{
    static const QTextCharFormat field = [] {
        QTextCharFormat f;
        f.setFontFamilies({QStringLiteral("Liberation Sans")});
        f.setFontPointSize(8);
        return f;
    }();
    return field;
}

// Aborts, showing the RTF, when doc does not save and read back unchanged.
inline void checkSavedAgain(const QTextDocument &doc)
{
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
}

} // namespace Fuzzing
