// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// people.txt on disk, as the register operations reach it: read whole or in
// pieces of whole lines, appended to, rewritten safely, and locked against a
// second program (registerlock.h). The lines of what is read are taken apart by linescan.h;
// the rewrite keeps its own lines by the same LineReader, so a line the
// search found is the line removed. Every call to the system goes through
// fileaccess.h. FileAccess is how the operations write; tests replace its
// writer to fail part-way, the defaults are the real disk.

#include "fileaccess.h"
#include "linescan.h"

#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Register {

// The failure texts of the register, Windows-1253 bytes. FailureText maps a
// system error met on path (Os::FailureText).
std::string FailureText(int error, const QString &path);
std::string CannotCreateText(const QString &path);
// A failure text of this layer as text, for the operations to hand on.
std::optional<QString> FailureAsText(const std::optional<std::string> &failure);

// The largest register a change may leave: some twenty times a register of
// a million persons, far below the memory of any machine the program runs
// on. An add, an update or an import that would make it larger is refused
// before anything is written (WouldPassLimitText). A register that grew past
// it by other means is still read, up to twice the limit, so that persons
// can be deleted from it and it can be exported; a device or a damaged file
// that goes on for ever stops there.
constexpr std::uint64_t kMaxRegisterBytes = 512ull * 1024 * 1024;
std::uint64_t RegisterSizeLimit();
std::uint64_t RegisterReadLimit(); // twice RegisterSizeLimit
// For tests; 0 puts back kMaxRegisterBytes.
void SetRegisterSizeLimitForTesting(std::uint64_t bytes);
// "Το αρχείο %1 είναι μεγαλύτερο από %2 MiB ...", for RegisterReadLimit.
std::string TooLargeText(const QString &path);
// The refusal of a change that would take the register past RegisterSizeLimit.
std::string WouldPassLimitText(const QString &path);

// A register saved by an editor in a Unicode encoding begins with its mark.
enum class Encoding { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };
struct ByteOrderMark
{
    Encoding encoding;
    std::size_t length;
};
std::optional<ByteOrderMark> FindByteOrderMark(std::string_view head);
// The Greek refusal of every write to such a register, naming file and encoding.
std::string OtherEncodingText(const QString &path, Encoding encoding);
// Its text in Windows-1253 as far as the code page goes, for reading only.
std::string ToWindows1253(std::string_view bytes, const ByteOrderMark &mark);

// The whole file in one buffer. Only a regular file within the size limit
// is read; anything else fails with "File access denied" or TooLargeText.
struct FileContent
{
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::optional<std::string> failure;

    std::string_view view() const { return {data.get(), size}; }
};

FileContent ReadWholeFile(const QString &path);

// Reads the file front to back in pieces of whole lines and hands each to
// visit, which returns true to stop. Every piece but the last ends with a
// line end (LF, or a CR not followed by LF), so the lines of a piece, as
// LineReader or LineAround read them, are the file's own lines; a line
// longer than pieceSize comes whole in a larger piece. For a search that
// keeps nothing of the text: the bytes are read into a small buffer that
// stays in the processor's cache, which costs less than filling memory with
// the whole file. A register with a byte-order mark comes as one piece, its
// text in Windows-1253 (ToWindows1253). Fails as ReadWholeFile does.
using PieceVisitor = std::function<bool(std::string_view piece)>;
constexpr std::size_t kPieceSize = 256 * 1024;
std::optional<std::string> ScanWholeLines(const QString &path, const PieceVisitor &visit,
                                          std::size_t pieceSize = kPieceSize);

// How long an operation waits for another program's lock: long enough for
// any operation of the other program, short enough for a user to wait.
constexpr std::chrono::milliseconds kLockWait{3000};

struct FileAccess
{
    // Writes size bytes to the open file: the register opened for
    // appending, or the new file of a rewrite. Empty means Os::Write.
    using Writer = std::function<Os::Io(const Os::File &file, const char *data, std::size_t size)>;
    Writer write;
    // Gives the new file of a rewrite the access rights of the register it
    // replaces; 0 or the error number. Empty means Os::CopyAccessRights.
    using RightsCopier = std::function<int(const Os::File &to, const Os::File &from)>;
    RightsCopier copyRights;
    // Hold the lock from the search to the end of the write.
    bool lock = true;
    // How long to wait for another program's lock before giving up.
    std::chrono::milliseconds lockWait = kLockWait;
    // Called every few hundredths of a second while another program holds
    // the lock: the window keeps itself painted and shows that it waits.
    std::function<void()> waiting;
};

// The names of a rewrite's new files beside people.txt, as a QDir filter;
// nothing else is named so.
QString TemporaryFilePattern(const QString &path);

// The file a rewrite replaces: the target of a link by the register's name,
// which stays a link.
QString RewriteTarget(const QString &path);

// Whether the register may be written at all, before anything is: a
// regular file within the size limit, without a byte-order mark, whose
// owner may write it (refused even for the superuser: "File access denied"
// for an append, CannotCreateText for a rewrite).
enum class WriteKind { Append, Rewrite };
std::optional<std::string> CheckWritable(const QString &path, WriteKind kind);

// Appends line and CR LF to the existing file, first closing a last line left
// without a line end. Never creates the file. All or nothing, even when the
// program is killed part-way: bytes that fit in the last page of the file go
// out in one write, which the system finishes once begun; more go through
// the rewrite below, and are refused where the folder refuses its new file.
// On a failure part-way the file is cut back to its earlier length.
std::optional<std::string> AppendLine(const QString &path, std::string_view line, const FileAccess &access);

// Whether AppendLine writes bytes after a register of size bytes in place;
// otherwise it rewrites the register (RewriteWithout) with the line added.
bool AppendsInPlace(std::uint64_t size, std::size_t bytes);

// What AppendLine writes after a register whose text is content: a CR LF
// closing a last line left without one, then line and its CR LF.
std::string AppendedBytes(std::string_view content, std::string_view line);

// The text RewriteWithout writes for the same arguments, in memory.
std::string RewrittenContent(std::string_view content, const std::optional<LineSpan> &removed,
                             std::optional<std::string_view> appended);

// Replaces the file with content minus the line at removed (when given), plus
// appended (when given) as the new last line; every line is written with CR
// LF. Goes through a new file beside it, given the register's access rights
// (Os::CopyAccessRights), and renamed over it, so a failure or a kill leaves
// the old file as it was. Where the folder refuses the new file nothing is
// written: CannotCreateText; where the rights cannot be kept nothing is
// either, and the message says so. A hard link to the register keeps the
// old content, as the rename leaves it the old file.
std::optional<std::string> RewriteWithout(const QString &path, std::string_view content,
                                          const std::optional<LineSpan> &removed,
                                          std::optional<std::string_view> appended, const FileAccess &access);

// The same safe rewrite with content exactly as given, line ends and all:
// how an undo or a restore puts back the bytes the register had.
std::optional<std::string> RewriteAs(const QString &path, std::string_view content, const FileAccess &access);

} // namespace Register
