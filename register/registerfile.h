// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// people.txt as the register operations reach it: read whole, walked line by
// line, appended to, rewritten safely, and locked against a second program.
// LineReader is the one line splitter: the search, the listing, the fill and
// the rewrite all go through it, so a line number means the same to each.
// FileAccess is how the operations write; tests replace its writer to fail
// part-way, the defaults are the real disk.

#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace Register {

// Where one line lies in the text it was read from.
struct LineSpan
{
    std::size_t begin = 0; // first byte of the line
    std::size_t end = 0;   // one past its last byte; the CR LF or LF is not part of it
    std::size_t next = 0;  // first byte of the following line
};

// A line ends at LF; a CR just before the LF is dropped, a CR anywhere else
// stays inside the line. A last line without LF is still a line, and nothing
// follows a final LF. Empty lines are lines and are counted.
class LineReader
{
public:
    explicit LineReader(std::string_view text)
        : m_text(text)
    {
    }

    // The following line, or false at the end of the text.
    bool next(std::string_view &line);
    const LineSpan &span() const { return m_span; }
    int number() const { return m_number; } // of the line last read, from 1

    // True when the line last read already ends with CR LF in the text.
    bool endsWithCrLf() const;

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    LineSpan m_span;
    int m_number = 0;
};

std::vector<std::string_view> SplitLines(std::string_view text);

// The line of text that holds the byte at pos, exactly as LineReader reads
// it; lets a search jump to a hit instead of walking every line.
LineSpan LineAround(std::string_view text, std::size_t pos);

// Field n of a line, read exactly as WordAt(n, line, {";"}), without a copy.
std::string_view FieldView(int n, std::string_view line);

// Fields 1 to count of a line in one pass, each as FieldView reads it.
void LeadingFields(std::string_view line, std::string_view *fields, int count);

// Where needle first occurs in text, or std::string_view::npos; an empty
// needle is at 0. The search's scan for its anchor: comparing a needle's
// first and last bytes sixteen places at a time runs several times faster
// than memmem over a register.
std::size_t FindBytes(std::string_view text, std::string_view needle);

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
    bool held() const;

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
