// SPDX-License-Identifier: GPL-3.0-or-later
// The register's calls to Windows. Every handle shares reading, writing and
// deleting, as the POSIX calls do: a rewrite puts its new file in the place of
// a register that the lock still holds open, and a lock file is removed while
// held. Error numbers are the system's own (GetLastError).
#include "fileaccess.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include <aclapi.h>

namespace Register::Os {
namespace {

std::wstring nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

HANDLE handle(const File &file)
{
    return reinterpret_cast<HANDLE>(file.native());
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The byte that the register's lock covers: far past any end of file, since
// a lock of Windows keeps every other handle, even our own, from the bytes
// it covers, and the register is read and written while locked.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;
constexpr DWORD kLockOffsetLow = 0;

OVERLAPPED at(std::uint64_t offset)
{
    OVERLAPPED o{};
    o.Offset = DWORD(offset & 0xFFFFFFFFu);
    o.OffsetHigh = DWORD(offset >> 32);
    return o;
}

int fill(HANDLE h, Status &status)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info))
        return int(::GetLastError());
    // A console, a pipe or a device by the register's name is not a file.
    const bool disk = ::GetFileType(h) == FILE_TYPE_DISK;
    status.regular = disk && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    status.folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    status.link = false;
    status.ownerMayWrite = !(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    status.size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    status.device = info.dwVolumeSerialNumber;
    status.inode = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    status.owner = status.group = status.mode = 0;
    return 0;
}

bool isFolder(const QString &path)
{
    const DWORD attributes = ::GetFileAttributesW(nativePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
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
    const BOOL closed = ::CloseHandle(reinterpret_cast<HANDLE>(m_native));
    m_native = -1;
    return closed ? 0 : int(::GetLastError());
}

Opened OpenExisting(const QString &path, Access access)
{
    const DWORD wanted = access == Access::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    Opened result;
    const HANDLE h = ::CreateFileW(nativePath(path).c_str(), wanted, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        result.error = int(::GetLastError());
        return result;
    }
    result.file = File(reinterpret_cast<std::intptr_t>(h));
    // Appending writes at the end, as O_APPEND does; ReadAt keeps the position.
    if (access == Access::Append) {
        LARGE_INTEGER zero{};
        if (!::SetFilePointerEx(h, zero, nullptr, FILE_END)) {
            result.error = int(::GetLastError());
            result.file = File();
        }
    }
    return result;
}

Opened CreateNew(const QString &path)
{
    Opened result;
    // WRITE_DAC for CopyAccessRights: a new file gives its creator what was
    // asked, whatever the entries its folder passes on would give.
    const HANDLE h = ::CreateFileW(nativePath(path).c_str(), GENERIC_READ | GENERIC_WRITE | WRITE_DAC,
                                   kShareAll, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        result.error = int(::GetLastError());
    else
        result.file = File(reinterpret_cast<std::intptr_t>(h));
    return result;
}

int StatusOf(const File &file, Status &status)
{
    return fill(handle(file), status);
}

int StatusOf(const QString &path, Status &status)
{
    // No access asked, only the file's particulars; folders open only so.
    const HANDLE h = ::CreateFileW(nativePath(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return int(::GetLastError());
    const int error = fill(h, status);
    ::CloseHandle(h);
    return error;
}

int LinkStatusOf(const QString &path, Status &status)
{
    // A symbolic link or a junction is opened itself, not what it names.
    const HANDLE h = ::CreateFileW(nativePath(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return int(::GetLastError());
    int error = fill(h, status);
    // Symbolic links and junctions lead elsewhere; other reparse points (a
    // file kept in the cloud, say) are the file itself.
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (error == 0 && !::GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag))
        error = int(::GetLastError());
    if (error == 0 && (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        status.link =
            tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT;
        if (status.link)
            status.regular = status.folder = false;
    }
    ::CloseHandle(h);
    return error;
}

int MakeFolder(const QString &path, std::uint32_t)
{
    // A new folder takes the permissions its parent passes on, as the
    // register did.
    return ::CreateDirectoryW(nativePath(path).c_str(), nullptr) ? 0 : int(::GetLastError());
}

int NarrowFolder(const QString &, std::uint32_t)
{
    // Permissions come from the parent folder here; there are no mode bits.
    return 0;
}

bool MayWrite(const QString &path)
{
    // Windows' own answer, from the file's permissions and read-only mark:
    // opening it for writing, which changes nothing. A file that another
    // program holds for itself alone is left to the steps that follow.
    const HANDLE h = ::CreateFileW(nativePath(path).c_str(), FILE_WRITE_DATA, kShareAll, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return ::GetLastError() != ERROR_ACCESS_DENIED;
    ::CloseHandle(h);
    return true;
}

Io Read(const File &file, char *data, std::size_t size)
{
    DWORD got = 0;
    const DWORD want = DWORD(std::min<std::size_t>(size, 1u << 30));
    if (!::ReadFile(handle(file), data, want, &got, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE)
            return Io{0, 0};
        return Io{-1, int(error)};
    }
    return Io{std::ptrdiff_t(got), 0};
}

Io ReadAt(const File &file, char *data, std::size_t size, std::uint64_t offset)
{
    // A read at an offset moves a handle's position on Windows; pread does not.
    const HANDLE h = handle(file);
    LARGE_INTEGER zero{}, position{};
    if (!::SetFilePointerEx(h, zero, &position, FILE_CURRENT))
        return Io{-1, int(::GetLastError())};
    OVERLAPPED o = at(offset);
    DWORD got = 0;
    Io result{0, 0};
    if (::ReadFile(h, data, DWORD(std::min<std::size_t>(size, 1u << 30)), &got, &o)) {
        result.bytes = std::ptrdiff_t(got);
    } else if (const DWORD error = ::GetLastError(); error != ERROR_HANDLE_EOF) {
        result = Io{-1, int(error)};
    }
    ::SetFilePointerEx(h, position, nullptr, FILE_BEGIN);
    return result;
}

Io Write(const File &file, const char *data, std::size_t size)
{
    DWORD written = 0;
    if (!::WriteFile(handle(file), data, DWORD(std::min<std::size_t>(size, 1u << 30)), &written, nullptr))
        return Io{-1, int(::GetLastError())};
    return Io{std::ptrdiff_t(written), 0};
}

int Truncate(const File &file, std::uint64_t size)
{
    const HANDLE h = handle(file);
    LARGE_INTEGER to{};
    to.QuadPart = LONGLONG(size);
    if (!::SetFilePointerEx(h, to, nullptr, FILE_BEGIN) || !::SetEndOfFile(h))
        return int(::GetLastError());
    return 0;
}

int Sync(const File &file)
{
    return ::FlushFileBuffers(handle(file)) ? 0 : int(::GetLastError());
}

namespace {

struct LocalFreed
{
    void operator()(void *memory) const { ::LocalFree(memory); }
};
using SecurityDescriptor = std::unique_ptr<void, LocalFreed>;

// The access list of an open file (null for one that lets everyone in) and
// its descriptor, which holds it. 0, or the error number.
DWORD accessListOf(HANDLE h, PACL &list, SecurityDescriptor &descriptor)
{
    PSECURITY_DESCRIPTOR got = nullptr;
    list = nullptr;
    const DWORD error = ::GetSecurityInfo(h, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                          &list, nullptr, &got);
    descriptor.reset(got);
    return error;
}

// The entries of list marked inherited, or those not, in their order.
// 0, or the error number.
DWORD entriesOf(PACL list, bool inherited, std::vector<ACE_HEADER *> &entries)
{
    for (DWORD i = 0; list && i < list->AceCount; ++i) {
        void *entry = nullptr;
        if (!::GetAce(list, i, &entry))
            return ::GetLastError();
        auto *header = static_cast<ACE_HEADER *>(entry);
        if (((header->AceFlags & INHERITED_ACE) != 0) == inherited)
            entries.push_back(header);
    }
    return ERROR_SUCCESS;
}

bool keepsAccessLists(HANDLE h)
{
    DWORD flags = 0;
    // A system that cannot say is taken to keep them: the copy then tells.
    if (!::GetVolumeInformationByHandleW(h, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0))
        return true;
    return (flags & FILE_PERSISTENT_ACLS) != 0;
}

// A share that says it keeps access lists but takes none answers so; it is
// then a file system without them, not a refusal of every change.
DWORD unlessUnsupported(DWORD error)
{
    return error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION ? 0 : error;
}

} // namespace

int CopyAccessRights(const File &to, const File &from)
{
    // The owner stays the writing user, as on any file that user saves; the
    // read-only attribute is never copied, since only writable registers are
    // rewritten. A file system without access lists (FAT, some shares) gives
    // every file there the same access.
    if (!keepsAccessLists(handle(to)))
        return 0;
    PACL fromList = nullptr;
    SecurityDescriptor fromDescriptor;
    if (const DWORD error = accessListOf(handle(from), fromList, fromDescriptor))
        return int(unlessUnsupported(error));
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!::GetSecurityDescriptorControl(fromDescriptor.get(), &control, &revision))
        return int(::GetLastError());

    // A register that inherits nothing from its folder (inheritance switched
    // off) keeps its entries as they are, and inherits nothing either; one
    // without a list lets everyone in, and so does the new file.
    if ((control & SE_DACL_PROTECTED) || !fromList) {
        const SECURITY_INFORMATION what = DACL_SECURITY_INFORMATION |
            ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION
                                           : UNPROTECTED_DACL_SECURITY_INFORMATION);
        return int(unlessUnsupported(
            ::SetSecurityInfo(handle(to), SE_FILE_OBJECT, what, nullptr, nullptr, fromList, nullptr)));
    }

    // Otherwise its own entries, and what the folder passes on as to any file
    // there: the entries the new file inherited when it was made, never those
    // that from inherited, which may no longer be the folder's.
    PACL toList = nullptr;
    SecurityDescriptor toDescriptor;
    if (const DWORD error = accessListOf(handle(to), toList, toDescriptor))
        return int(error);
    std::vector<ACE_HEADER *> entries;
    if (const DWORD error = entriesOf(fromList, false, entries))
        return int(error);
    if (const DWORD error = entriesOf(toList, true, entries))
        return int(error);
    DWORD size = sizeof(ACL);
    for (const ACE_HEADER *entry : entries)
        size += entry->AceSize;
    const DWORD listRevision =
        std::max<DWORD>(fromList->AclRevision, toList ? toList->AclRevision : ACL_REVISION);
    std::vector<DWORD> storage((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    const auto list = reinterpret_cast<PACL>(storage.data());
    if (!::InitializeAcl(list, size, listRevision))
        return int(::GetLastError());
    for (ACE_HEADER *entry : entries) {
        if (!::AddAce(list, listRevision, MAXDWORD, entry, entry->AceSize))
            return int(::GetLastError());
    }
    return int(unlessUnsupported(::SetSecurityInfo(
        handle(to), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION,
        nullptr, nullptr, list, nullptr)));
}

namespace {

// A rename that replaces a file held open, as POSIX does: Windows 10 and
// later on NTFS. The names of the request are missing from older headers.
bool replaceAsPosixDoes(const std::wstring &source, const std::wstring &target)
{
    constexpr auto kRenameInfoEx = FILE_INFO_BY_HANDLE_CLASS(22);
    constexpr DWORD kReplaceIfExists = 0x1, kPosixSemantics = 0x2;
    const HANDLE h = ::CreateFileW(source.c_str(), DELETE | SYNCHRONIZE, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const DWORD nameBytes = DWORD(target.size() * sizeof(wchar_t));
    std::string request(sizeof(FILE_RENAME_INFO) + nameBytes, '\0');
    auto *info = reinterpret_cast<FILE_RENAME_INFO *>(request.data());
    const DWORD flags = kReplaceIfExists | kPosixSemantics; // in the place of ReplaceIfExists
    std::memcpy(&info->ReplaceIfExists, &flags, sizeof flags);
    info->RootDirectory = nullptr;
    info->FileNameLength = nameBytes;
    std::memcpy(info->FileName, target.c_str(), nameBytes);
    const BOOL renamed = ::SetFileInformationByHandle(h, kRenameInfoEx, info, DWORD(request.size()));
    ::CloseHandle(h);
    return renamed;
}

} // namespace

int Replace(const QString &from, const QString &to)
{
    const std::wstring source = nativePath(from), target = nativePath(to);
    if (replaceAsPosixDoes(source, target))
        return 0;
    if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    const DWORD error = ::GetLastError();
    if (error != ERROR_ACCESS_DENIED)
        return int(error);
    // Older systems (and Wine) rename nothing over a file that is open, and the
    // lock holds the register open. An open file may itself be renamed and
    // removed, though: the old register steps aside, the new one takes its
    // name, and the old one goes (for good when the lock lets go of it).
    const std::wstring aside = nativePath(SetAsideName(to, quint64(::GetTickCount64())));
    if (!::MoveFileExW(target.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH))
        return int(error);
    if (!::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD failed = ::GetLastError();
        ::MoveFileExW(aside.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        return int(failed);
    }
    ::DeleteFileW(aside.c_str());
    return 0;
}

int Remove(const QString &path)
{
    return ::DeleteFileW(nativePath(path).c_str()) ? 0 : int(::GetLastError());
}

void SyncFolder(const QString &)
{
    // MOVEFILE_WRITE_THROUGH has already put the rename on the disk.
}

Lock TryLock(const File &file, int &error)
{
    OVERLAPPED o{};
    o.Offset = kLockOffsetLow;
    o.OffsetHigh = kLockOffsetHigh;
    if (::LockFileEx(handle(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &o))
        return Lock::Held;
    error = int(::GetLastError());
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? Lock::Busy : Lock::Failed;
}

int LockBusyError()
{
    return ERROR_LOCK_VIOLATION;
}

std::int64_t ProcessId()
{
    return std::int64_t(::GetCurrentProcessId());
}

int AccessDeniedError()
{
    return ERROR_ACCESS_DENIED;
}

int DiskFullError()
{
    return ERROR_DISK_FULL;
}

bool IsRefusal(int error)
{
    // A sharing violation is another program's hold, which passes.
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

std::string FailureText(int error, const QString &path)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        // As on the other platforms: a missing folder on the path is the name's fault.
        return isFolder(QFileInfo(path).absolutePath()) ? "File not found" : "Invalid filename";
    case ERROR_PATH_NOT_FOUND:
        return "Invalid filename";
    case ERROR_TOO_MANY_OPEN_FILES:
        return "Too many open files";
    case ERROR_ACCESS_DENIED:
        return "File access denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(error);
    }
}

} // namespace Register::Os
