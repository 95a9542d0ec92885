// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileaccess.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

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
    status.folder = S_ISDIR(st.st_mode);
    status.link = S_ISLNK(st.st_mode);
    status.ownerMayWrite = (st.st_mode & S_IWUSR) != 0;
    status.size = st.st_size > 0 ? std::uint64_t(st.st_size) : 0;
    status.device = std::uint64_t(st.st_dev);
    status.inode = std::uint64_t(st.st_ino);
    status.owner = std::uint32_t(st.st_uid);
    status.group = std::uint32_t(st.st_gid);
    status.mode = std::uint32_t(st.st_mode & 07777);
}

// The names of a file's extended attributes; none where the file system
// keeps none.
int attributeNames(int file, std::vector<std::string> &names)
{
    names.clear();
    std::string buffer;
    for (;;) {
        const ssize_t size = ::flistxattr(file, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? 0 : errno;
        buffer.resize(std::size_t(size));
        const ssize_t got = ::flistxattr(file, buffer.data(), buffer.size());
        if (got < 0 && errno == ERANGE) // one was added meanwhile
            continue;
        if (got < 0)
            return errno;
        buffer.resize(std::size_t(got));
        break;
    }
    for (std::size_t at = 0; at < buffer.size();) {
        const std::size_t end = buffer.find('\0', at);
        const std::size_t stop = end == std::string::npos ? buffer.size() : end;
        if (stop > at)
            names.emplace_back(buffer, at, stop - at);
        at = stop + 1;
    }
    return 0;
}

// 0 with the value, ENODATA when the file has no such attribute, or the error.
int attributeValue(int file, const std::string &name, std::string &value)
{
    for (;;) {
        const ssize_t size = ::fgetxattr(file, name.c_str(), nullptr, 0);
        if (size < 0)
            return errno;
        value.resize(std::size_t(size));
        const ssize_t got = ::fgetxattr(file, name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return errno;
        value.resize(std::size_t(got));
        return 0;
    }
}

// The access control list a new file takes from its folder's default one.
constexpr const char *kAccessList = "system.posix_acl_access";

int copyAttributes(int to, int from)
{
    std::vector<std::string> names;
    if (const int error = attributeNames(from, names))
        return error;
    std::string value, present;
    for (const std::string &name : names) {
        const int error = attributeValue(from, name, value);
        if (error == ENODATA) // removed meanwhile
            continue;
        if (error != 0)
            return error;
        // What the system gave the new file already (a security label, say)
        // is not set again: setting it may need rights this user lacks.
        if (attributeValue(to, name, present) == 0 && present == value)
            continue;
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return errno;
    }
    // An access list inherited from the folder would give rights the file
    // being replaced did not give.
    if (std::find(names.begin(), names.end(), kAccessList) == names.end() &&
        ::fremovexattr(to, kAccessList) != 0 && errno != ENODATA && errno != ENOTSUP)
        return errno;
    return 0;
}

// An access control list as the system keeps it in kAccessList: a version,
// then entries ordered by tag and, within a tag, by id; little-endian.
struct AclEntry
{
    std::uint16_t tag = 0, perm = 0;
    std::uint32_t id = 0;
};
constexpr std::uint32_t kAclVersion = 2;
constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kGroup = 0x08, kMask = 0x10,
                        kOther = 0x20;
constexpr std::uint32_t kNoId = 0xFFFFFFFFu;

std::uint32_t little(const std::string &bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

void putLittle(std::string &bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i, value >>= 8)
        bytes += char(value & 0xFF);
}

bool parseAcl(const std::string &bytes, std::vector<AclEntry> &entries)
{
    if (bytes.size() < 4 || (bytes.size() - 4) % 8 != 0 || little(bytes, 0, 4) != kAclVersion)
        return false;
    for (std::size_t at = 4; at < bytes.size(); at += 8)
        entries.push_back(AclEntry{std::uint16_t(little(bytes, at, 2)),
                                   std::uint16_t(little(bytes, at + 2, 2)), little(bytes, at + 4, 4)});
    return true;
}

std::string composeAcl(std::vector<AclEntry> entries)
{
    std::sort(entries.begin(), entries.end(), [](const AclEntry &a, const AclEntry &b) {
        return a.tag != b.tag ? a.tag < b.tag : a.id < b.id;
    });
    std::string bytes;
    putLittle(bytes, kAclVersion, 4);
    for (const AclEntry &e : entries) {
        putLittle(bytes, e.tag, 2);
        putLittle(bytes, e.perm, 2);
        putLittle(bytes, e.id, 4);
    }
    return bytes;
}

AclEntry *entryOf(std::vector<AclEntry> &entries, std::uint16_t tag, std::uint32_t id = kNoId)
{
    for (AclEntry &e : entries) {
        if (e.tag == tag && (id == kNoId || e.id == id))
            return &e;
    }
    return nullptr;
}

// A file rewritten by a user who may not give it back to its owner, or to
// its group, becomes that user's and that user's group's: the two keep what
// they had by entries of their own in the access list, so that a second
// clerk's rewrite locks out neither the first clerk nor the group. Refused
// (EPERM) where the list's mask would have to grow over an entry it held
// back. mode becomes the mode that goes with the new list.
int keepFormerOwners(int to, int from, const struct stat &was, const struct stat &now, mode_t &mode)
{
    std::vector<AclEntry> entries;
    std::string value;
    if (attributeValue(from, kAccessList, value) == 0) {
        if (!parseAcl(value, entries))
            return EINVAL;
    } else {
        entries = {AclEntry{kUserObj, std::uint16_t((was.st_mode >> 6) & 7), kNoId},
                   AclEntry{kGroupObj, std::uint16_t((was.st_mode >> 3) & 7), kNoId},
                   AclEntry{kOther, std::uint16_t(was.st_mode & 7), kNoId}};
    }
    AclEntry *const userObj = entryOf(entries, kUserObj);
    AclEntry *const groupObj = entryOf(entries, kGroupObj);
    if (!userObj || !groupObj || !entryOf(entries, kOther))
        return EINVAL;
    const AclEntry *const maskEntry = entryOf(entries, kMask);
    const std::uint16_t oldMask = maskEntry ? maskEntry->perm : groupObj->perm;
    // What each entry of the group class gives now, to be kept.
    std::vector<std::uint16_t> effective;
    for (const AclEntry &e : entries)
        effective.push_back(e.tag == kUser || e.tag == kGroup || e.tag == kGroupObj ? e.perm & oldMask
                                                                                    : e.perm);

    std::uint16_t needed = 0;
    if (now.st_uid != was.st_uid) {
        const std::uint16_t ownerPerm = userObj->perm;
        if (AclEntry *const named = entryOf(entries, kUser, was.st_uid))
            named->perm = ownerPerm;
        else
            entries.push_back(AclEntry{kUser, ownerPerm, std::uint32_t(was.st_uid)});
        needed |= ownerPerm;
    }
    if (now.st_gid != was.st_gid) {
        AclEntry *const group = entryOf(entries, kGroupObj);
        const std::uint16_t groupPerm = std::uint16_t(group->perm & oldMask);
        // The new group gives only what a named entry of its own gave.
        const AclEntry *const newGroup = entryOf(entries, kGroup, std::uint32_t(now.st_gid));
        group->perm = newGroup ? newGroup->perm : 0;
        if (AclEntry *const named = entryOf(entries, kGroup, std::uint32_t(was.st_gid)))
            named->perm = groupPerm;
        else
            entries.push_back(AclEntry{kGroup, groupPerm, std::uint32_t(was.st_gid)});
        needed |= groupPerm;
    }
    const std::uint16_t newMask = std::uint16_t(oldMask | needed);
    const auto setHere = [&](const AclEntry &e) {
        return (e.tag == kUser && e.id == std::uint32_t(was.st_uid) && now.st_uid != was.st_uid) ||
            ((e.tag == kGroupObj || (e.tag == kGroup && e.id == std::uint32_t(was.st_gid))) &&
             now.st_gid != was.st_gid);
    };
    for (std::size_t i = 0; i < effective.size(); ++i) {
        const AclEntry &e = entries[i];
        const bool groupClass = e.tag == kUser || e.tag == kGroup || e.tag == kGroupObj;
        if (groupClass && !setHere(e) && (e.perm & newMask) != effective[i])
            return EPERM;
    }
    if (AclEntry *const m = entryOf(entries, kMask))
        m->perm = newMask;
    else
        entries.push_back(AclEntry{kMask, newMask, kNoId});

    const std::string bytes = composeAcl(entries);
    if (::fsetxattr(to, kAccessList, bytes.data(), bytes.size(), 0) != 0)
        return errno;
    mode = mode_t((mode & 07000) | (mode_t(entryOf(entries, kUserObj)->perm) << 6) | (mode_t(newMask) << 3) |
                  mode_t(entryOf(entries, kOther)->perm));
    return 0;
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

int LinkStatusOf(const QString &path, Status &status)
{
    struct stat st
    { };
    if (::lstat(nativePath(path).constData(), &st) != 0)
        return errno;
    fill(st, status);
    return 0;
}

int MakeFolder(const QString &path, std::uint32_t mode)
{
    return ::mkdir(nativePath(path).constData(), mode_t(mode & 0777)) == 0 ? 0 : errno;
}

int NarrowFolder(const QString &path, std::uint32_t mode)
{
    const int dir = ::open(nativePath(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return errno;
    struct stat st
    { };
    int error = ::fstat(dir, &st) == 0 ? 0 : errno;
    const mode_t narrowed = st.st_mode & 07777 & ~(0777 & ~mode_t(mode));
    if (error == 0 && narrowed != (st.st_mode & 07777) && ::fchmod(dir, narrowed) != 0)
        error = errno;
    ::close(dir);
    return error;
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
    // A signal that comes before anything is written interrupts the call
    // without writing: nothing went wrong, so it goes again.
    for (;;) {
        const ssize_t n = ::write(fd(file), data, size);
        if (n >= 0)
            return Io{n, 0};
        if (errno != EINTR)
            return Io{-1, errno};
    }
}

int Truncate(const File &file, std::uint64_t size)
{
    for (;;) {
        if (::ftruncate(fd(file), off_t(size)) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

int Sync(const File &file)
{
    return ::fsync(fd(file)) == 0 ? 0 : errno;
}

int CopyAccessRights(const File &to, const File &from)
{
    struct stat st
    { };
    if (::fstat(fd(from), &st) != 0)
        return errno;
    // Only the superuser gives a file to another user, and a user may give
    // only a group of its own: what cannot be given back is made good by the
    // access list (keepFormerOwners). First, since a change of owner clears
    // the set-id bits that the mode below gives back.
    if (::fchown(fd(to), st.st_uid, st.st_gid) != 0 && ::fchown(fd(to), uid_t(-1), st.st_gid) != 0) {
        // the user's own group stays
    }
    if (const int error = copyAttributes(fd(to), fd(from)))
        return error;
    mode_t mode = st.st_mode & 07777;
    struct stat given
    { };
    if (::fstat(fd(to), &given) != 0)
        return errno;
    if (given.st_uid != st.st_uid || given.st_gid != st.st_gid) {
        // A file system without access lists cannot do better: the file is
        // the new owner's, as any file saved there would be.
        const int error = keepFormerOwners(fd(to), fd(from), st, given, mode);
        if (error != 0 && error != ENOTSUP)
            return error;
    }
    // After the access list, whose mask follows the group bits, as on from.
    if (::fchmod(fd(to), mode) != 0)
        return errno;
    struct stat now
    { };
    if (::fstat(fd(to), &now) != 0)
        return errno;
    // The system drops a set-group-id bit that this user may not give.
    return (now.st_mode & 07777) == mode ? 0 : EPERM;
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

bool IsRefusal(int error)
{
    // EPERM is what an immutable mark answers, even the superuser.
    return error == EACCES || error == EPERM || error == EROFS;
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
