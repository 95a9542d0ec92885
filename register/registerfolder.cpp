// SPDX-License-Identifier: GPL-3.0-or-later
#include "registerfolder.h"

#include "fileaccess.h"
#include "registerfile.h"
#include "registerlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

#include <utility>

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

QString registerIn(const QString &folder)
{
    return QDir(folder).filePath(kRegisterFileName);
}

struct Settled
{
    QString folder;
    bool readOnly = false;
};

Settled &settled()
{
    static Settled run;
    return run;
}

bool readOnly(const QString &folder)
{
    return holdsRegister(folder) && !RegisterChangeable(folder);
}

FolderChoice choiceOf(const QString &folder, FolderSource source)
{
    FolderChoice choice;
    choice.folder = absolute(folder);
    choice.source = source;
    return choice;
}

// The copy is written beside its name and renamed into place, so that a
// failure part-way leaves no register half copied; it is the user's own,
// writable whatever the rights of the one it copies.
bool copyRegister(const QString &from, const QString &to)
{
    QFile source(from);
    QSaveFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    for (;;) {
        const QByteArray piece = source.read(kPieceSize);
        if (piece.isEmpty())
            break;
        if (target.write(piece) != piece.size())
            return false;
    }
    return source.error() == QFileDevice::NoError && target.commit();
}

} // namespace

bool RegisterChangeable(const QString &folder)
{
    const QString file = RewriteTarget(registerIn(folder));
    Os::Status status;
    if (Os::StatusOf(file, status) != 0)
        return false;
    if (status.regular && !status.ownerMayWrite)
        return false;
    if (const Os::Opened opened = Os::OpenExisting(file, Os::Access::ReadWrite); Os::IsRefusal(opened.error))
        return false;
    // Named as the new file of a rewrite is, so that the lock's clean-up
    // takes it should the program be killed before it goes.
    const QString probe = QFileInfo(file).absoluteDir().filePath(
        TemporaryFilePattern(file).replace(u'*',
                                           QStringLiteral("%1-probe%2")
                                               .arg(Os::ProcessId())
                                               .arg(QRandomGenerator::global()->generate(), 0, 36)));
    Os::Opened made = Os::CreateNew(probe);
    if (made.error != 0)
        return !Os::IsRefusal(made.error);
    made.file.close();
    Os::Remove(probe);
    return true;
}

FolderChoice ChooseFolder(const FolderCandidates &candidates)
{
    if (!candidates.commandLine.isEmpty()) {
        FolderChoice choice = choiceOf(candidates.commandLine, FolderSource::CommandLine);
        choice.readOnly = readOnly(candidates.commandLine);
        return choice;
    }
    // A register that cannot be changed would refuse every add: the start
    // folder's (a copy unpacked into Program Files and started from there)
    // and the program's own (installed under /usr/bin or Program Files) are
    // taken only when the user can change them.
    QString passedOver;
    for (const auto &[folder, source] : {std::pair{candidates.startFolder, FolderSource::StartFolder},
                                         std::pair{candidates.programFolder, FolderSource::ProgramFolder}}) {
        if (!holdsRegister(folder))
            continue;
        if (RegisterChangeable(folder))
            return choiceOf(folder, source);
        if (passedOver.isEmpty())
            passedOver = absolute(folder);
    }
    FolderChoice choice = choiceOf(candidates.dataFolder, FolderSource::DataFolder);
    choice.readOnly = readOnly(candidates.dataFolder);
    choice.passedOver = passedOver;
    return choice;
}

QString CommandLineRegister(const FolderCandidates &candidates)
{
    const FolderChoice choice = ChooseFolder(candidates);
    if (!choice.passedOver.isEmpty() && !holdsRegister(choice.folder))
        return registerIn(choice.passedOver);
    return registerIn(choice.folder);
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

FolderChoice SettleFolder(const FolderCandidates &candidates, const CopyOffer &offerCopy)
{
    FolderChoice choice = ChooseFolder(candidates);
    // No data folder is known without a home folder: nothing is made then.
    if (choice.source == FolderSource::DataFolder && !candidates.dataFolder.isEmpty() &&
        !QFileInfo::exists(registerIn(choice.folder))) {
        // The first start: the register the program never creates otherwise.
        // A folder that cannot be made leaves the register missing, which
        // every operation then reports.
        QDir().mkpath(choice.folder);
        const QString found = choice.passedOver.isEmpty() ? QString() : registerIn(choice.passedOver);
        if (!found.isEmpty() && offerCopy && offerCopy(found)) {
            if (!copyRegister(found, registerIn(choice.folder)))
                choice.copyFailure =
                    QStringLiteral("Δεν ήταν δυνατό να αντιγραφεί το μητρώο «%1» στον "
                                   "φάκελο «%2».")
                        .arg(QDir::toNativeSeparators(found), QDir::toNativeSeparators(choice.folder));
        } else {
            QFile(registerIn(choice.folder)).open(QIODevice::WriteOnly | QIODevice::NewOnly);
        }
        choice.readOnly = readOnly(choice.folder);
    }
    UseFolder(choice.folder, choice.readOnly);
    return choice;
}

void UseFolder(const QString &folder, bool readOnly)
{
    settled() = Settled{absolute(folder), readOnly};
    QDir::setCurrent(settled().folder);
}

QString Folder()
{
    if (settled().folder.isEmpty())
        settled().folder = absolute(QDir::currentPath());
    return settled().folder;
}

bool FolderReadOnly()
{
    return settled().readOnly;
}

QString FolderRegisterFile()
{
    return QDir(Folder()).filePath(kRegisterFileName);
}

} // namespace Register
