// SPDX-License-Identifier: GPL-3.0-or-later
#include "processarguments.h"

namespace Platform {

// Decodes the argc entries of argv one by one, in order, the first entry staying first.
QStringList processArguments(int argc, char **argv)
{
    QStringList list;
    list.reserve(argc);
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

} // namespace Platform
