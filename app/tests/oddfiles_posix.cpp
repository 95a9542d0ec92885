// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddfiles.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace OddFiles {

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

bool makeDevice(const QString &path)
{
    // The numbers of /dev/null on Linux.
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        return true;
    // Another user may make no device, nor replace /dev/null: a link to it serves.
    return ::geteuid() != 0 && ::symlink("/dev/null", QFile::encodeName(path).constData()) == 0;
}

bool makeHardLink(const QString &existing, const QString &path)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(path).constData()) == 0;
}

} // namespace OddFiles
