// SPDX-License-Identifier: GPL-3.0-or-later
#include "registerfolder.h"

#include "registerlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Register {

namespace {

QString absolute(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// A register that a rewrite cut short left set aside is put back first, so
// that the folder is still the register's and no empty one is made instead.
bool recover(const QString &folder)
{
    return !folder.isEmpty() && RecoverSetAside(QDir(folder).filePath(kRegisterFileName));
}

bool holdsRegister(const QString &folder)
{
    return recover(folder) && QFileInfo(QDir(folder).filePath(kRegisterFileName)).isFile();
}

QString &settled()
{
    static QString folder;
    return folder;
}

} // namespace

FolderChoice ChooseFolder(const FolderCandidates &candidates)
{
    if (!candidates.commandLine.isEmpty()) {
        recover(candidates.commandLine);
        return {absolute(candidates.commandLine), FolderSource::CommandLine};
    }
    if (holdsRegister(candidates.startFolder))
        return {absolute(candidates.startFolder), FolderSource::StartFolder};
    // Installed under /usr/bin or Program Files, the program's folder is not
    // the user's: a register there is taken only from a copy the user may write.
    if (holdsRegister(candidates.programFolder) && QFileInfo(candidates.programFolder).isWritable())
        return {absolute(candidates.programFolder), FolderSource::ProgramFolder};
    recover(candidates.dataFolder);
    return {absolute(candidates.dataFolder), FolderSource::DataFolder};
}

QString CommandLineFolderProblem(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("Ο φάκελος «%1» δεν υπάρχει").arg(folder);
    if (!info.isDir())
        return QStringLiteral("Το «%1» δεν είναι φάκελος").arg(folder);
    return QString();
}

FolderCandidates StartCandidates(const QString &commandLineFolder)
{
    return {commandLineFolder, QDir::currentPath(), QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

FolderChoice SettleFolder(const FolderCandidates &candidates)
{
    const FolderChoice choice = ChooseFolder(candidates);
    // No data folder is known without a home folder: nothing is made then.
    if (choice.source == FolderSource::DataFolder && !candidates.dataFolder.isEmpty()) {
        // The first start: the register the program never creates otherwise.
        // A folder that cannot be made leaves the register missing, which
        // every operation then reports.
        QDir().mkpath(choice.folder);
        QFile file(QDir(choice.folder).filePath(kRegisterFileName));
        if (!file.exists())
            file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    UseFolder(choice.folder);
    return choice;
}

void UseFolder(const QString &folder)
{
    settled() = absolute(folder);
    QDir::setCurrent(settled());
}

QString Folder()
{
    if (settled().isEmpty())
        settled() = absolute(QDir::currentPath());
    return settled();
}

QString FolderRegisterFile()
{
    return QDir(Folder()).filePath(kRegisterFileName);
}

} // namespace Register
