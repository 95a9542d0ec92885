// SPDX-License-Identifier: GPL-3.0-or-later
#include "registerfile.h"

#include "strman/cp1253.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Register {

// ---------------------------------------------------------------- failures

namespace {

bool folderExists(const QString &path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

std::string FailureText(int error, const QString &path)
{
    switch (error) {
    case ENOENT:
        return folderExists(path) ? "File not found" : "Invalid filename";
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
        return "File access denied";
    case ENOSPC:
    case EDQUOT:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(error);
    }
}

std::string CannotCreateText(const QString &path)
{
    return "Cannot create file " + Cp1253::encode(QDir::toNativeSeparators(path));
}

// ---------------------------------------------------------------- reading

namespace {

// Doubles a full buffer, keeping all it holds.
void doubleBuffer(std::unique_ptr<char[]> &buffer, std::size_t &capacity)
{
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity * 2);
    std::memcpy(bigger.get(), buffer.get(), capacity);
    buffer = std::move(bigger);
    capacity *= 2;
}

} // namespace

FileContent ReadWholeFile(const QString &path)
{
    FileContent result;
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.failure = FailureText(errno, path);
        return result;
    }
    struct stat st
    { };
    std::size_t capacity = 0;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        capacity = std::size_t(st.st_size);
    // One byte more than the file so that the end shows as a short read, not
    // as another round trip through a grown buffer.
    capacity += 1;
    result.data = std::make_unique_for_overwrite<char[]>(capacity);
    for (;;) {
        if (result.size == capacity) // the file grew while it was read
            doubleBuffer(result.data, capacity);
        const ssize_t n = ::read(fd, result.data.get() + result.size, capacity - result.size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.failure = FailureText(errno, path);
            break;
        }
        if (n == 0)
            break;
        result.size += std::size_t(n);
    }
    ::close(fd);
    if (result.failure) {
        result.data.reset();
        result.size = 0;
    }
    return result;
}

std::optional<std::string> ScanWholeLines(const QString &path, const PieceVisitor &visit,
                                          std::size_t pieceSize)
{
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FailureText(errno, path);
    std::size_t capacity = std::max<std::size_t>(pieceSize, 1);
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t held = 0; // the start of a line that the previous read cut
    std::optional<std::string> failure;
    for (;;) {
        if (held == capacity) // one line fills the buffer: make room for the rest of it
            doubleBuffer(buffer, capacity);
        const ssize_t n = ::read(fd, buffer.get() + held, capacity - held);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failure = FailureText(errno, path);
            break;
        }
        if (n == 0) {
            if (held > 0)
                visit(std::string_view(buffer.get(), held));
            break;
        }
        const std::size_t filled = held + std::size_t(n);
        // Only the bytes just read can hold a new line end.
        const void *lf = ::memrchr(buffer.get() + held, '\n', std::size_t(n));
        if (!lf) {
            held = filled;
            continue;
        }
        const std::size_t whole = std::size_t(static_cast<const char *>(lf) - buffer.get()) + 1;
        if (visit(std::string_view(buffer.get(), whole)))
            break;
        held = filled - whole;
        std::memmove(buffer.get(), buffer.get() + whole, held);
    }
    ::close(fd);
    return failure;
}

// ---------------------------------------------------------------- writing

namespace {

// Writes everything or stops at the first failure with errno set.
bool writeAll(int fd, const char *data, std::size_t size, const FileAccess &access)
{
    while (size > 0) {
        const ssize_t n = access.write ? access.write(fd, data, size) : ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// Gathers the many short pieces of a rewrite into few writes, and passes
// long runs of untouched lines straight through.
class Output
{
public:
    Output(int fd, const FileAccess &access)
        : m_fd(fd)
        , m_access(access)
    {
        m_buffer.reserve(kBuffer);
    }

    bool put(std::string_view piece)
    {
        if (m_buffer.size() + piece.size() <= kBuffer) {
            m_buffer.append(piece);
            return true;
        }
        if (!flush())
            return false;
        if (piece.size() >= kBuffer)
            return writeAll(m_fd, piece.data(), piece.size(), m_access);
        m_buffer.append(piece);
        return true;
    }

    bool flush()
    {
        if (m_buffer.empty())
            return true;
        const bool ok = writeAll(m_fd, m_buffer.data(), m_buffer.size(), m_access);
        m_buffer.clear();
        return ok;
    }

private:
    static constexpr std::size_t kBuffer = 64 * 1024;
    int m_fd;
    const FileAccess &m_access;
    std::string m_buffer;
};

// Copies the whole lines of text[from, to) with every line ended by CR LF;
// runs of lines that already end so go out as they are.
bool putLines(Output &out, std::string_view text, std::size_t from, std::size_t to)
{
    const std::string_view region = text.substr(from, to - from);
    LineReader reader(region);
    std::string_view line;
    std::size_t run = 0;
    while (reader.next(line)) {
        if (reader.endsWithCrLf())
            continue;
        if (!out.put(region.substr(run, reader.span().end - run)) || !out.put("\r\n"))
            return false;
        run = reader.span().next;
    }
    return out.put(region.substr(run));
}

bool sameFile(int fd, const QString &path)
{
    struct stat a
    {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::stat(nativePath(path).constData(), &b) == 0 && a.st_dev == b.st_dev &&
        a.st_ino == b.st_ino;
}

// After a failure while writing straight over the register (a folder that
// refuses a new file), put the old content back as well as we can.
void restore(int fd, std::string_view content)
{
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
        return;
    writeAll(fd, content.data(), content.size(), FileAccess{});
}

} // namespace

std::optional<std::string> AppendLine(const QString &path, std::string_view line, const FileAccess &access)
{
    // Read access too, for the last byte; the search has just read the file.
    const int fd = ::open(nativePath(path).constData(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return FailureText(errno, path);

    struct stat st
    { };
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return FailureText(error, path);
    }
    const off_t before = st.st_size;
    char last = '\n';
    if (before > 0 && ::pread(fd, &last, 1, before - 1) != 1)
        last = '\n';

    // A last line left without its line end (edited by hand, or by another
    // program) would otherwise run into the new person's line.
    std::string bytes;
    bytes.reserve(line.size() + 4);
    if (last != '\n')
        bytes += "\r\n";
    bytes.append(line);
    bytes += "\r\n";

    // One unbuffered write hands the line to the system at once. No sync to
    // disk: an append that a power cut loses leaves the earlier lines whole,
    // while the rewrite below must sync before its rename (QSaveFile does).
    if (!writeAll(fd, bytes.data(), bytes.size(), access)) {
        const int error = errno;
        // Leave no half line behind; should even this fail, the error below
        // is still what the user must hear.
        [[maybe_unused]] const int cut = ::ftruncate(fd, before);
        ::close(fd);
        return FailureText(error, path);
    }
    if (::close(fd) != 0)
        return FailureText(errno, path);
    return std::nullopt;
}

std::optional<std::string> RewriteWithout(const QString &path, std::string_view content,
                                          const LineSpan &removed, std::optional<std::string_view> appended,
                                          const FileAccess &access)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return CannotCreateText(path);

    // Every byte goes through the writer on the descriptor, so that the system's
    // error number is the one the failure reports; Qt's own buffer stays empty.
    const int fd = file.handle();
    const bool direct = sameFile(fd, path);
    Output out(fd, access);
    bool ok =
        putLines(out, content, 0, removed.begin) && putLines(out, content, removed.next, content.size());
    if (ok && appended)
        ok = out.put(*appended) && out.put("\r\n");
    if (ok)
        ok = out.flush();

    if (!ok) {
        const int error = errno;
        if (direct)
            restore(fd, content);
        file.cancelWriting();
        // commit() closes the file; destroying an open QSaveFile would remove
        // the register itself when it is written directly.
        file.commit();
        return FailureText(error, path);
    }
    if (!file.commit())
        return CannotCreateText(path);
    return std::nullopt;
}

// ---------------------------------------------------------------- locking

struct RegisterLock::Private
{
    explicit Private(const QString &lockPath)
        : file(lockPath)
    {
    }
    QLockFile file;
};

RegisterLock::RegisterLock(const QString &path, const FileAccess &access)
{
    if (!access.lock)
        return;
    d = std::make_unique<Private>(path + QStringLiteral(".lock"));
    const QDeadlineTimer deadline(access.lockWait);
    // Our own short polling: QLockFile's wait doubles its sleep from 100 ms,
    // which would leave the user waiting long after the other program is done.
    for (;;) {
        if (d->file.tryLock(0))
            return;
        if (d->file.error() != QLockFile::LockFailedError) {
            // The folder does not allow the lock file: go on without it.
            d.reset();
            return;
        }
        if (deadline.hasExpired()) {
            d.reset();
            m_failure = FailureText(EWOULDBLOCK, path);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

RegisterLock::~RegisterLock() = default;

} // namespace Register
