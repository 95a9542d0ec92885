// SPDX-License-Identifier: GPL-3.0-or-later
#include "processarguments.h"

#include <windows.h>

#include <shellapi.h>

namespace Platform {

// Splits the process's whole command line into words, and decodes argv instead when the split
// gives null.
QStringList processArguments(int argc, char **argv)
{
    QStringList list;
    int count = 0;
    if (LPWSTR *words = CommandLineToArgvW(GetCommandLineW(), &count)) {
        list.reserve(count);
        for (int i = 0; i < count; ++i)
            list.append(QString::fromWCharArray(words[i]));
        // The array and its strings are one block, freed once, after each word is copied.
        LocalFree(words);
        return list;
    }
    list.reserve(argc);
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

} // namespace Platform
