// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every call the register makes to the operating system about people.txt,
// its lock file and the new file of a rewrite, as small functions with one
// implementation per platform (fileaccess_posix.cpp, fileaccess_win.cpp).
// Errors are the platform's own numbers; FailureText turns them into the
// register's texts.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

namespace Register::Os {

// An open file, closed when it goes.
class File
{
public:
    File() = default;
    explicit File(std::intptr_t native)
        : m_native(native)
    {
    }
    ~File() { close(); }
    File(File &&other) noexcept
        : m_native(other.m_native)
    {
        other.m_native = -1;
    }
    File &operator=(File &&other) noexcept;
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    bool isOpen() const { return m_native != -1; }
    std::intptr_t native() const { return m_native; }
    // Closes now; the error number of the close, 0 when it went well.
    int close();

private:
    std::intptr_t m_native = -1;
};

struct Opened
{
    File file;
    int error = 0;
};

enum class Access { Read, ReadWrite, Append };

// Opens a file that exists, never creating it and never waiting for a
// writer (a FIFO by the register's name opens at once).
Opened OpenExisting(const QString &path, Access access);

// Creates a file that did not exist, for reading and writing by this user
// alone (on Windows, with what its folder passes on to new files) until
// CopyAccessRights says otherwise. Never through a link by the name: a link
// planted there makes it fail.
Opened CreateNew(const QString &path);

struct Status
{
    bool regular = false;
    bool folder = false;
    bool link = false; // only LinkStatusOf sees links
    bool ownerMayWrite = false;
    std::uint64_t size = 0;
    std::uint64_t device = 0, inode = 0; // which file it is
    std::uint32_t owner = 0, group = 0, mode = 0;
};

// 0, or the error number.
int StatusOf(const File &file, Status &status);
int StatusOf(const QString &path, Status &status); // follows links
// The name itself: a link by it is a link, whatever it names.
int LinkStatusOf(const QString &path, Status &status);

// Makes a folder whose rights are no wider than mode's (Status::mode; the
// system's own mask may narrow them further). 0, or the error number.
int MakeFolder(const QString &path, std::uint32_t mode);
// Takes from a folder every right beyond mode's; never through a link by its
// name. 0, or the error number.
int NarrowFolder(const QString &path, std::uint32_t mode);

// Whether this process may write the file by its permissions (the
// superuser may write any); the owner-write bit is Status::ownerMayWrite.
bool MayWrite(const QString &path);

// Bytes moved, or -1 with error set.
struct Io
{
    std::ptrdiff_t bytes = -1;
    int error = 0;
};
Io Read(const File &file, char *data, std::size_t size);
Io ReadAt(const File &file, char *data, std::size_t size, std::uint64_t offset);
Io Write(const File &file, const char *data, std::size_t size);

int Truncate(const File &file, std::uint64_t size);
int Sync(const File &file);
// Gives a new file the access rights of from, the file it stands in for:
// the permission bits and every extended attribute (the access control list
// is one) exactly, and the owner and group as far as the system lets this
// user give them away (only the superuser gives a file to another user).
// Where it does not, the owner and group of from keep what they had by
// entries of the access control list of their own, the new owner taking the
// owner's rights and the new group only what an entry of its own gave it
// (on a file system without such lists, the file is the new owner's, as any
// file saved there by that user). On Windows: the entries of from's access
// control list that are its own, and whether it inherits from its folder;
// if it does, the new file takes what the folder passes on as inherited
// entries, never from's inherited ones as its own; the new file is the
// writing user's, as any file that user saves. 0, or the error number of the
// first right that could not be given.
int CopyAccessRights(const File &to, const File &from);
// Puts from in the place of to in one step. On a Windows that cannot rename
// over a file held open (the lock holds the register open), in two renames:
// to steps aside under SetAsideName, from takes its name, and the one set
// aside goes; the first is undone should the second fail. A program killed
// between the two leaves only the one set aside, which RestoreSetAside puts
// back.
int Replace(const QString &from, const QString &to);
// "<to>.~arkopel-<pid>-<n>.old", and the QDir filter that finds such names.
QString SetAsideName(const QString &to, std::uint64_t n);
QString SetAsidePattern(const QString &to);
// Puts the register set aside last by Replace back in the place of to, when
// to is missing; never over a file. Whether one was put back.
bool RestoreSetAside(const QString &to);
int Remove(const QString &path);
// Makes a Replace in the folder last through a power cut.
void SyncFolder(const QString &folder);

enum class Lock { Held, Busy, Failed };
// An exclusive lock on the whole file that ends when the file is closed or
// the process ends, however it ends; never waits.
Lock TryLock(const File &file, int &error);

// What "I/O error %d" names when another program keeps its lock too long.
int LockBusyError();
// The number of this process, for unmistakable file names.
std::int64_t ProcessId();

// The register's text for a system error met on path; a missing folder on
// the path reads as "Invalid filename", a missing file in an existing folder
// as "File not found". Windows-1253 bytes.
std::string FailureText(int error, const QString &path);
// The errors FailureText reads as "File access denied" and "Disk full".
int AccessDeniedError();
int DiskFullError();
// Whether error says that this user may not make the change at all (the
// permissions, an access control list, an immutable mark, a read-only disk),
// rather than that it could not be made this time (a file another program
// holds, a full disk).
bool IsRefusal(int error);

} // namespace Register::Os
