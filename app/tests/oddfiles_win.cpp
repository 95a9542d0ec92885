// SPDX-License-Identifier: GPL-3.0-or-later
// Windows has no FIFO or device that a name in a folder can stand for.
#include "oddfiles.h"

#include <QDir>

#include <windows.h>

namespace OddFiles {

bool makeFifo(const QString &)
{
    return false;
}

bool makeDevice(const QString &)
{
    return false;
}

bool makeHardLink(const QString &existing, const QString &path)
{
    return ::CreateHardLinkW(QDir::toNativeSeparators(path).toStdWString().c_str(),
                             QDir::toNativeSeparators(existing).toStdWString().c_str(), nullptr) != 0;
}

} // namespace OddFiles
