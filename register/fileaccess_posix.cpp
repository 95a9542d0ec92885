// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileaccess.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Register::Os {
namespace {

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

int fd(const File &file)
{
    return int(file.native());
}

void fill(const struct stat &st, Status &status)
{
    status.regular = S_ISREG(st.st_mode);
    status.ownerMayWrite = (st.st_mode & S_IWUSR) != 0;
    status.size = st.st_size > 0 ? std::uint64_t(st.st_size) : 0;
    status.device = std::uint64_t(st.st_dev);
    status.inode = std::uint64_t(st.st_ino);
    status.owner = std::uint32_t(st.st_uid);
    status.group = std::uint32_t(st.st_gid);
    status.mode = std::uint32_t(st.st_mode & 07777);
}

} // namespace

File &File::operator=(File &&other) noexcept
{
    if (this != &other) {
        close();
        m_native = other.m_native;
        other.m_native = -1;
    }
    return *this;
}

int File::close()
{
    if (m_native == -1)
        return 0;
    const int result = ::close(int(m_native));
    m_native = -1;
    return result == 0 ? 0 : errno;
}

Opened OpenExisting(const QString &path, Access access)
{
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    switch (access) {
    case Access::Read:
        flags |= O_RDONLY;
        break;
    case Access::ReadWrite:
        flags |= O_RDWR;
        break;
    case Access::Append:
        flags |= O_RDWR | O_APPEND;
        break;
    }
    Opened result;
    const int opened = ::open(nativePath(path).constData(), flags);
    if (opened < 0) {
        result.error = errno;
        return result;
    }
    result.file = File(opened);
    // Without a writer a FIFO would have kept open() waiting; what is read
    // from a regular file never waits anyway, so the flag goes again.
    const int now = ::fcntl(opened, F_GETFL);
    if (now != -1)
        ::fcntl(opened, F_SETFL, now & ~O_NONBLOCK);
    return result;
}

Opened CreateNew(const QString &path)
{
    Opened result;
    const int opened = ::open(nativePath(path).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (opened < 0)
        result.error = errno;
    else
        result.file = File(opened);
    return result;
}

int StatusOf(const File &file, Status &status)
{
    struct stat st
    { };
    if (::fstat(fd(file), &st) != 0)
        return errno;
    fill(st, status);
    return 0;
}

int StatusOf(const QString &path, Status &status)
{
    struct stat st
    { };
    if (::stat(nativePath(path).constData(), &st) != 0)
        return errno;
    fill(st, status);
    return 0;
}

bool MayWrite(const QString &path)
{
    return ::faccessat(AT_FDCWD, nativePath(path).constData(), W_OK, AT_EACCESS) == 0;
}

Io Read(const File &file, char *data, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::read(fd(file), data, size);
        if (n >= 0)
            return Io{n, 0};
        if (errno != EINTR)
            return Io{-1, errno};
    }
}

Io ReadAt(const File &file, char *data, std::size_t size, std::uint64_t offset)
{
    for (;;) {
        const ssize_t n = ::pread(fd(file), data, size, off_t(offset));
        if (n >= 0)
            return Io{n, 0};
        if (errno != EINTR)
            return Io{-1, errno};
    }
}

Io Write(const File &file, const char *data, std::size_t size)
{
    const ssize_t n = ::write(fd(file), data, size);
    return n >= 0 ? Io{n, 0} : Io{-1, errno};
}

int Truncate(const File &file, std::uint64_t size)
{
    return ::ftruncate(fd(file), off_t(size)) == 0 ? 0 : errno;
}

int Sync(const File &file)
{
    return ::fsync(fd(file)) == 0 ? 0 : errno;
}

void CopyOwnership(const File &to, const Status &from)
{
    // A user other than the superuser may give only a group of its own;
    // whatever the system refuses stays as created.
    if (::fchown(fd(to), uid_t(from.owner), gid_t(from.group)) != 0 &&
        ::fchown(fd(to), uid_t(-1), gid_t(from.group)) != 0) {
        // the user's own group stays
    }
    if (::fchmod(fd(to), mode_t(from.mode)) != 0) {
        // the mode of a new file stays
    }
}

int Replace(const QString &from, const QString &to)
{
    return ::rename(nativePath(from).constData(), nativePath(to).constData()) == 0 ? 0 : errno;
}

int Remove(const QString &path)
{
    return ::unlink(nativePath(path).constData()) == 0 ? 0 : errno;
}

void SyncFolder(const QString &folder)
{
    const int dir = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    ::fsync(dir);
    ::close(dir);
}

Lock TryLock(const File &file, int &error)
{
    for (;;) {
        if (::flock(fd(file), LOCK_EX | LOCK_NB) == 0)
            return Lock::Held;
        if (errno == EINTR)
            continue;
        error = errno;
        return errno == EWOULDBLOCK ? Lock::Busy : Lock::Failed;
    }
}

int LockBusyError()
{
    return EWOULDBLOCK;
}

std::int64_t ProcessId()
{
    return std::int64_t(::getpid());
}

int AccessDeniedError()
{
    return EACCES;
}

int DiskFullError()
{
    return ENOSPC;
}

std::string FailureText(int error, const QString &path)
{
    switch (error) {
    case ENOENT:
        return QFileInfo(QFileInfo(path).absolutePath()).isDir() ? "File not found" : "Invalid filename";
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: // opening a folder by the register's name is refused as access
    case ENXIO:  // a device or socket that cannot be opened
        return "File access denied";
    case ENOSPC:
    case EDQUOT:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(error);
    }
}

} // namespace Register::Os
