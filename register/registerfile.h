// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// people.txt on disk, as the register operations reach it: read whole or in
// pieces of whole lines, appended to, rewritten safely, and locked against a
// second program. The lines of what is read are taken apart by linescan.h;
// the rewrite keeps its own lines by the same LineReader, so a line the
// search found is the line removed. FileAccess is how the operations write;
// tests replace its writer to fail part-way, the defaults are the real disk.

#include "linescan.h"

#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace Register {

// The failure texts of the register, Windows-1253 bytes. FailureText maps a
// system error (errno) met on path; a missing folder on the path reads as
// "Invalid filename", a missing file in an existing folder as "File not found".
std::string FailureText(int error, const QString &path);
std::string CannotCreateText(const QString &path);

// The whole file in one buffer.
struct FileContent
{
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::optional<std::string> failure;

    std::string_view view() const { return {data.get(), size}; }
};

FileContent ReadWholeFile(const QString &path);

// Reads the file front to back in pieces of whole lines and hands each to
// visit, which returns true to stop. Every piece but the last ends with LF,
// so the lines of a piece, as LineReader or LineAround read them, are the
// file's own lines; a line longer than pieceSize comes whole in a larger
// piece. For a search that keeps nothing of the text: the bytes are read
// into a small buffer that stays in the processor's cache, which costs less
// than filling memory with the whole file. Fails as ReadWholeFile does.
using PieceVisitor = std::function<bool(std::string_view piece)>;
constexpr std::size_t kPieceSize = 256 * 1024;
std::optional<std::string> ScanWholeLines(const QString &path, const PieceVisitor &visit,
                                          std::size_t pieceSize = kPieceSize);

struct FileAccess
{
    // Writes size bytes to the open file fd: the register opened for
    // appending, or the new file of a rewrite. Returns the bytes written, or
    // -1 with errno set. Empty means the system's write().
    using Writer = std::function<ssize_t(int fd, const char *data, std::size_t size)>;
    Writer write;
    // Hold "<register>.lock" from the search to the end of the write.
    bool lock = true;
    // How long to wait for another program's lock before giving up.
    std::chrono::milliseconds lockWait{10000};
};

// Held for the length of one operation. Where the folder refuses the lock
// file the operation goes on without it: a single user is still served.
class RegisterLock
{
public:
    RegisterLock(const QString &path, const FileAccess &access);
    ~RegisterLock();
    RegisterLock(const RegisterLock &) = delete;
    RegisterLock &operator=(const RegisterLock &) = delete;

    // Set when another program kept its lock past access.lockWait.
    const std::optional<std::string> &failure() const { return m_failure; }

private:
    struct Private;
    std::unique_ptr<Private> d;
    std::optional<std::string> m_failure;
};

// Appends line and CR LF to the existing file, first closing a last line left
// without a line end. Never creates the file. On a failure part-way the file
// is cut back to its earlier length.
std::optional<std::string> AppendLine(const QString &path, std::string_view line, const FileAccess &access);

// Replaces the file with content minus the line at removed, plus appended (when
// given) as the new last line; every line is written with CR LF. Goes through a
// new file renamed over the old one, so a failure leaves the old file as it was.
std::optional<std::string> RewriteWithout(const QString &path, std::string_view content,
                                          const LineSpan &removed, std::optional<std::string_view> appended,
                                          const FileAccess &access);

} // namespace Register
