// SPDX-License-Identifier: GPL-3.0-or-later
#include "registerlock.h"

#include "journal.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include <thread>

namespace Register {

namespace {

enum class Taken { Held, Busy, Unavailable };

// The lock on one file, taken only while the file is still the one the path
// names: a lock file removed by its last holder, or a register renamed over
// by a rewrite, would otherwise be held by two programs at once.
Taken lockNamedFile(const QString &path, bool create, Os::File &held, int &error)
{
    Os::Opened opened = Os::OpenExisting(path, create ? Os::Access::ReadWrite : Os::Access::Read);
    if (create && opened.error != 0) {
        opened = Os::CreateNew(path);
        if (opened.error != 0) // made by another user, or by another program just now
            opened = Os::OpenExisting(path, Os::Access::Read);
    }
    if (opened.error != 0) {
        error = opened.error;
        return Taken::Unavailable;
    }
    Os::Status mine, named;
    if (const int e = Os::StatusOf(opened.file, mine)) {
        error = e;
        return Taken::Unavailable;
    }
    if (!mine.regular) {
        error = Os::AccessDeniedError();
        return Taken::Unavailable;
    }
    switch (Os::TryLock(opened.file, error)) {
    case Os::Lock::Busy:
        return Taken::Busy;
    case Os::Lock::Failed:
        return Taken::Unavailable;
    case Os::Lock::Held:
        break;
    }
    if (Os::StatusOf(path, named) != 0 || named.device != mine.device || named.inode != mine.inode)
        return Taken::Busy; // replaced meanwhile: try the new one
    held = std::move(opened.file);
    return Taken::Held;
}

// A rewrite killed before its rename left its new file behind (or, killed
// after it, the old register set aside), and an older lock its removal mark;
// no one else writes one while the lock is held.
void removeLeftovers(const QString &path, const QString &lockPath)
{
    const QDir folder = QFileInfo(RewriteTarget(path)).absoluteDir();
    const QStringList patterns{TemporaryFilePattern(path), Os::SetAsidePattern(RewriteTarget(path)),
                               QFileInfo(lockPath).fileName() + QStringLiteral(".rmlock")};
    for (const QString &name : folder.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System))
        Os::Remove(folder.filePath(name));
    // The journal's, beside the register's own name.
    const QDir beside = QFileInfo(path).absoluteDir();
    for (const QString &name :
         beside.entryList({Journal::TemporaryPattern(path)}, QDir::Files | QDir::Hidden | QDir::System))
        Os::Remove(beside.filePath(name));
}

} // namespace

struct RegisterLock::Private
{
    QString lockPath;
    Os::File lockFile, registerFile;

    ~Private()
    {
        // Removed while still held, so that no program takes the lock of a
        // file that is no longer there (lockNamedFile looks again).
        if (lockFile.isOpen())
            Os::Remove(lockPath);
    }
};

RegisterLock::RegisterLock(const QString &path, const FileAccess &access)
{
    if (!access.lock)
        return;
    d = std::make_unique<Private>();
    d->lockPath = path + QStringLiteral(".lock");
    const QDeadlineTimer deadline(access.lockWait);
    QDeadlineTimer nextCall(0);
    bool useLockFile = true;
    // Short polling: the user should not wait long after the other program is done.
    for (;;) {
        int error = 0;
        Taken taken = Taken::Held;
        if (useLockFile && !d->lockFile.isOpen()) {
            taken = lockNamedFile(d->lockPath, true, d->lockFile, error);
            if (taken == Taken::Unavailable) {
                // A folder that refuses the lock file still has the register's own lock.
                useLockFile = false;
                taken = Taken::Held;
            }
        }
        if (taken != Taken::Busy) {
            taken = lockNamedFile(path, false, d->registerFile, error);
            if (taken == Taken::Held) {
                removeLeftovers(path, d->lockPath);
                return;
            }
            // A rewrite killed between its two renames (see Os::Replace) left
            // no register but the one it set aside: that one comes back.
            if (taken == Taken::Unavailable && Os::RestoreSetAside(RewriteTarget(path)))
                continue;
            if (taken == Taken::Unavailable) {
                d.reset();
                m_failure = FailureText(error, path);
                return;
            }
        }
        if (deadline.hasExpired()) {
            d.reset();
            m_failure = FailureText(Os::LockBusyError(), path);
            return;
        }
        if (access.waiting && nextCall.hasExpired()) {
            access.waiting();
            nextCall.setRemainingTime(20);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

RegisterLock::~RegisterLock() = default;

bool RecoverSetAside(const QString &path)
{
    if (QFileInfo::exists(path))
        return true;
    const QFileInfo target(RewriteTarget(path));
    if (target.absoluteDir()
            .entryList({Os::SetAsidePattern(target.filePath())}, QDir::Files | QDir::Hidden)
            .isEmpty())
        return false;
    const RegisterLock lock(path, FileAccess{}); // puts it back
    return QFileInfo::exists(path);
}

LockedRegister::LockedRegister(const QString &path, WriteKind kind, const FileAccess &access)
    : lock(path, access)
{
    if ((failure = lock.failure()))
        return;
    if ((failure = CheckWritable(path, kind)))
        return;
    if (kind == WriteKind::Rewrite) {
        content = ReadWholeFile(path);
        failure = content.failure;
    }
}

} // namespace Register
