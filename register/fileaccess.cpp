// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the file access that are the same on every platform.
#include "fileaccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Register::Os {

QString SetAsideName(const QString &to, std::uint64_t n)
{
    return to + QStringLiteral(".~arkopel-%1-%2.old").arg(ProcessId()).arg(n);
}

QString SetAsidePattern(const QString &to)
{
    return QFileInfo(to).fileName() + QStringLiteral(".~arkopel-*.old");
}

bool RestoreSetAside(const QString &to)
{
    const QFileInfo target(to);
    if (target.exists() || target.isSymLink())
        return false;
    const QDir folder = target.absoluteDir();
    // Several only if the program was killed so more than once: the latest is
    // the register as it was last.
    const QFileInfoList setAside =
        folder.entryInfoList({SetAsidePattern(to)}, QDir::Files | QDir::Hidden | QDir::System, QDir::Time);
    // QFile::rename never renames over a file that appeared meanwhile.
    return !setAside.isEmpty() && QFile::rename(setAside.first().absoluteFilePath(), to);
}

} // namespace Register::Os
