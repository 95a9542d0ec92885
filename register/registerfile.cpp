// SPDX-License-Identifier: GPL-3.0-or-later
#include "registerfile.h"

#include "strman/cp1253.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Register {

// ---------------------------------------------------------------- failures

std::string FailureText(int error, const QString &path)
{
    return Os::FailureText(error, path);
}

std::string CannotCreateText(const QString &path)
{
    return "Cannot create file " + Cp1253::encode(QDir::toNativeSeparators(path));
}

std::optional<QString> FailureAsText(const std::optional<std::string> &failure)
{
    if (!failure)
        return std::nullopt;
    return Cp1253::decode(*failure);
}

namespace {

std::atomic<std::uint64_t> sizeLimit{kMaxRegisterBytes};

std::string accessDenied(const QString &path)
{
    return Os::FailureText(Os::AccessDeniedError(), path);
}

// The register opened for reading: a regular file within the size limit.
struct OpenedRegister
{
    Os::File file;
    Os::Status status;
    std::optional<std::string> failure;
};

OpenedRegister openForReading(const QString &path)
{
    OpenedRegister result;
    Os::Opened opened = Os::OpenExisting(path, Os::Access::Read);
    if (opened.error != 0) {
        result.failure = FailureText(opened.error, path);
        return result;
    }
    if (const int error = Os::StatusOf(opened.file, result.status)) {
        result.failure = FailureText(error, path);
        return result;
    }
    // A FIFO, a device or a socket by the register's name: never read.
    if (!result.status.regular) {
        result.failure = accessDenied(path);
        return result;
    }
    if (result.status.size > RegisterReadLimit()) {
        result.failure = TooLargeText(path);
        return result;
    }
    result.file = std::move(opened.file);
    return result;
}

std::string shownPath(const QString &path)
{
    return Cp1253::encode(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

// The rewrite stops rather than leave a register that others may no longer
// reach, or that more may read than before.
std::string rightsNotKept(const QString &path, int error)
{
    return Cp1253::encode(
        QStringLiteral("Τα δικαιώματα πρόσβασης του αρχείου %1 δεν ήταν δυνατό να διατηρηθούν (%2). "
                       "Η αλλαγή δεν έγινε.")
            .arg(Cp1253::decode(shownPath(path)), Cp1253::decode(Os::FailureText(error, path))));
}

} // namespace

std::uint64_t RegisterSizeLimit()
{
    return sizeLimit.load(std::memory_order_relaxed);
}

std::uint64_t RegisterReadLimit()
{
    return 2 * RegisterSizeLimit();
}

void SetRegisterSizeLimitForTesting(std::uint64_t bytes)
{
    sizeLimit.store(bytes == 0 ? kMaxRegisterBytes : bytes, std::memory_order_relaxed);
}

namespace {

QString amountOf(std::uint64_t bytes)
{
    return bytes >= 1024 * 1024 ? QString::number(bytes / (1024 * 1024)) + QStringLiteral(" MiB")
                                : QString::number(bytes) + QStringLiteral(" bytes");
}

} // namespace

std::string TooLargeText(const QString &path)
{
    return Cp1253::encode(QStringLiteral("Το αρχείο %1 είναι μεγαλύτερο από %2 και δεν διαβάζεται ως μητρώο.")
                              .arg(Cp1253::decode(shownPath(path)), amountOf(RegisterReadLimit())));
}

std::string WouldPassLimitText(const QString &path)
{
    return Cp1253::encode(QStringLiteral("Με την αλλαγή το αρχείο %1 θα ξεπερνούσε το μέγιστο μέγεθος του "
                                         "μητρώου (%2)· η αλλαγή δεν έγινε.")
                              .arg(Cp1253::decode(shownPath(path)), amountOf(RegisterSizeLimit())));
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

// The rest of an open register, from where it stands, into result.
void readRest(const Os::File &file, std::uint64_t expected, const QString &path, FileContent &result)
{
    // One byte more than the file so that the end shows as a short read, not
    // as another round trip through a grown buffer.
    std::size_t capacity = std::size_t(expected) + 1;
    result.data = std::make_unique_for_overwrite<char[]>(capacity);
    for (;;) {
        if (result.size == capacity) { // the file grew while it was read
            if (result.size >= RegisterReadLimit()) {
                result.failure = TooLargeText(path);
                break;
            }
            doubleBuffer(result.data, capacity);
        }
        const Os::Io n = Os::Read(file, result.data.get() + result.size, capacity - result.size);
        if (n.bytes < 0) {
            result.failure = FailureText(n.error, path);
            break;
        }
        if (n.bytes == 0)
            break;
        result.size += std::size_t(n.bytes);
    }
    if (result.size > RegisterReadLimit())
        result.failure = TooLargeText(path);
    if (result.failure) {
        result.data.reset();
        result.size = 0;
    }
}

} // namespace

FileContent ReadWholeFile(const QString &path)
{
    FileContent result;
    OpenedRegister reg = openForReading(path);
    if (reg.failure) {
        result.failure = std::move(reg.failure);
        return result;
    }
    readRest(reg.file, reg.status.size, path, result);
    return result;
}

namespace {

// Where the last whole line of buffer[from, filled) ends: one past its LF,
// or past a CR that is not the last byte read (the LF of a CR LF may come
// with the next read). 0 when there is none.
std::size_t wholeLinesEnd(const char *buffer, std::size_t from, std::size_t filled)
{
    for (std::size_t i = filled; i > from; --i) {
        const char c = buffer[i - 1];
        if (c == '\n' || (c == '\r' && i < filled))
            return i;
    }
    return 0;
}

} // namespace

std::optional<std::string> ScanWholeLines(const QString &path, const PieceVisitor &visit,
                                          std::size_t pieceSize)
{
    OpenedRegister reg = openForReading(path);
    if (reg.failure)
        return reg.failure;

    char head[4];
    const Os::Io got = Os::ReadAt(reg.file, head, sizeof head, 0);
    if (got.bytes < 0)
        return FailureText(got.error, path);
    if (const auto mark = FindByteOrderMark(std::string_view(head, std::size_t(got.bytes)))) {
        // Another encoding: taken whole and read in Windows-1253 as far as it goes.
        FileContent whole;
        readRest(reg.file, reg.status.size, path, whole);
        if (whole.failure)
            return whole.failure;
        const std::string text = ToWindows1253(whole.view(), *mark);
        if (!text.empty())
            visit(text);
        return std::nullopt;
    }

    std::size_t capacity = std::max<std::size_t>(pieceSize, 1);
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t held = 0; // the start of a line that the previous read cut
    std::uint64_t total = 0;
    for (;;) {
        if (held == capacity) // one line fills the buffer: make room for the rest of it
            doubleBuffer(buffer, capacity);
        const Os::Io n = Os::Read(reg.file, buffer.get() + held, capacity - held);
        if (n.bytes < 0)
            return FailureText(n.error, path);
        if (n.bytes == 0) {
            if (held > 0)
                visit(std::string_view(buffer.get(), held));
            return std::nullopt;
        }
        total += std::uint64_t(n.bytes);
        if (total > RegisterReadLimit()) // it grew past the limit while it was read
            return TooLargeText(path);
        const std::size_t filled = held + std::size_t(n.bytes);
        // Only the bytes just read, and a CR held back at the end, can end a line.
        const std::size_t whole = wholeLinesEnd(buffer.get(), held > 0 ? held - 1 : 0, filled);
        if (whole == 0) {
            held = filled;
            continue;
        }
        if (visit(std::string_view(buffer.get(), whole)))
            return std::nullopt;
        held = filled - whole;
        std::memmove(buffer.get(), buffer.get() + whole, held);
    }
}

// ---------------------------------------------------------------- writing

namespace {

// Writes everything or stops at the first failure, whose error it returns.
bool writeAll(const Os::File &file, const char *data, std::size_t size, const FileAccess &access, int &error)
{
    while (size > 0) {
        const Os::Io n = access.write ? access.write(file, data, size) : Os::Write(file, data, size);
        if (n.bytes < 0) {
            error = n.error;
            return false;
        }
        if (n.bytes == 0) {
            error = Os::DiskFullError();
            return false;
        }
        data += n.bytes;
        size -= std::size_t(n.bytes);
    }
    return true;
}

// Gathers the many short pieces of a rewrite into few writes, and passes
// long runs of untouched lines straight through.
class Output
{
public:
    Output(const Os::File &file, const FileAccess &access)
        : m_file(file)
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
            return writeAll(m_file, piece.data(), piece.size(), m_access, m_error);
        m_buffer.append(piece);
        return true;
    }

    bool flush()
    {
        if (m_buffer.empty())
            return true;
        const bool ok = writeAll(m_file, m_buffer.data(), m_buffer.size(), m_access, m_error);
        m_buffer.clear();
        return ok;
    }

    int error() const { return m_error; }

private:
    static constexpr std::size_t kBuffer = 64 * 1024;
    const Os::File &m_file;
    const FileAccess &m_access;
    std::string m_buffer;
    int m_error = 0;
};

// Collects what a rewrite would write, in memory.
struct TextOutput
{
    std::string &text;
    bool put(std::string_view piece)
    {
        text.append(piece);
        return true;
    }
};

// Copies the whole lines of text[from, to) with every line ended by CR LF;
// runs of lines that already end so go out as they are.
template<class Out>
bool putLines(Out &out, std::string_view text, std::size_t from, std::size_t to)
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

} // namespace

QString RewriteTarget(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty())
            return target;
    }
    return path;
}

namespace {

QString temporaryPrefix(const QString &target)
{
    return QFileInfo(target).fileName() + QStringLiteral(".~arkopel-");
}

const QString kTemporarySuffix = QStringLiteral(".tmp");

// A system writes a page of a file at a time, and a process that is killed
// stops only between pages: bytes that all fall in one page of the file are
// written whole or not at all. Pages are at least this large everywhere.
constexpr std::uint64_t kPage = 4096;

} // namespace

QString TemporaryFilePattern(const QString &path)
{
    return temporaryPrefix(RewriteTarget(path)) + QStringLiteral("*") + kTemporarySuffix;
}

std::optional<std::string> CheckWritable(const QString &path, WriteKind kind)
{
    OpenedRegister reg = openForReading(path);
    if (reg.failure)
        return reg.failure;
    // As the platform the program was made for does, a file whose owner may
    // not write it is not written, whoever runs the program.
    if (!reg.status.ownerMayWrite)
        return kind == WriteKind::Append ? accessDenied(path) : CannotCreateText(path);
    char head[4];
    const Os::Io got = Os::ReadAt(reg.file, head, sizeof head, 0);
    if (got.bytes < 0)
        return FailureText(got.error, path);
    if (const auto mark = FindByteOrderMark(std::string_view(head, std::size_t(got.bytes))))
        return OtherEncodingText(path, mark->encoding);
    return std::nullopt;
}

bool AppendsInPlace(std::uint64_t size, std::size_t bytes)
{
    return size % kPage + bytes <= kPage;
}

std::string AppendedBytes(std::string_view content, std::string_view line)
{
    std::string bytes;
    bytes.reserve(line.size() + 4);
    if (!content.empty() && content.back() != '\n' && content.back() != '\r')
        bytes += "\r\n";
    bytes.append(line);
    bytes += "\r\n";
    return bytes;
}

std::string RewrittenContent(std::string_view content, const std::optional<LineSpan> &removed,
                             std::optional<std::string_view> appended)
{
    std::string text;
    text.reserve(content.size() + (appended ? appended->size() + 2 : 0) + 64);
    TextOutput out{text};
    const std::size_t cutFrom = removed ? removed->begin : content.size();
    putLines(out, content, 0, cutFrom);
    if (removed)
        putLines(out, content, removed->next, content.size());
    if (appended) {
        out.put(*appended);
        out.put("\r\n");
    }
    return text;
}

std::optional<std::string> AppendLine(const QString &path, std::string_view line, const FileAccess &access)
{
    // Read access too, for the last byte; the search has just read the file.
    Os::Opened opened = Os::OpenExisting(path, Os::Access::Append);
    if (opened.error != 0)
        return FailureText(opened.error, path);
    const Os::File &file = opened.file;
    Os::Status st;
    if (const int error = Os::StatusOf(file, st))
        return FailureText(error, path);
    if (!st.regular)
        return accessDenied(path);
    const std::uint64_t before = st.size;
    char last = '\n';
    if (before > 0 && Os::ReadAt(file, &last, 1, before - 1).bytes != 1)
        last = '\n';

    // A last line left without its line end (edited by hand, or by another
    // program) would otherwise run into the new person's line.
    const std::string bytes = AppendedBytes(std::string_view(&last, before > 0 ? 1 : 0), line);
    if (before + bytes.size() > RegisterSizeLimit())
        return WouldPassLimitText(path);

    if (!AppendsInPlace(before, bytes.size())) {
        // Killed between two pages, the write would leave half a person.
        opened.file.close();
        FileContent content = ReadWholeFile(path);
        if (content.failure)
            return content.failure;
        return RewriteWithout(path, content.view(), std::nullopt, line, access);
    }

    // One unbuffered write hands the line to the system at once. No sync to
    // disk: an append that a power cut loses leaves the earlier lines whole,
    // while the rewrite below must sync before its rename.
    int error = 0;
    if (!writeAll(file, bytes.data(), bytes.size(), access, error)) {
        // Leave no half line behind; should even this fail, the error below
        // is still what the user must hear.
        Os::Truncate(file, before);
        return FailureText(error, path);
    }
    if (const int closing = opened.file.close())
        return FailureText(closing, path);
    return std::nullopt;
}

namespace {

// The safe rewrite of the register, its new text written by body.
std::optional<std::string> rewrite(const QString &path, const FileAccess &access,
                                   const std::function<bool(Output &)> &body)
{
    const QString target = RewriteTarget(path);
    // Held open for its access rights, which the new file takes.
    const Os::Opened current = Os::OpenExisting(target, Os::Access::Read);
    if (current.error != 0)
        return FailureText(current.error, path);
    Os::Status st;
    if (const int error = Os::StatusOf(current.file, st))
        return FailureText(error, path);
    if (!st.regular)
        return accessDenied(path);
    // Renamed over, a register this user may not write would still change:
    // refused as the platform refuses to save over it.
    if (!st.ownerMayWrite || !Os::MayWrite(target))
        return CannotCreateText(path);

    const QFileInfo info(target);
    const QString temporary = info.absolutePath() + QLatin1Char('/') + temporaryPrefix(target) +
        QString::number(Os::ProcessId()) + QLatin1Char('-') +
        QString::number(QRandomGenerator::global()->generate(), 36) + kTemporarySuffix;
    Os::Opened created = Os::CreateNew(temporary);
    if (created.error != 0)
        return CannotCreateText(path); // never written in place instead
    const Os::File &file = created.file;

    const auto fail = [&](int error) {
        created.file.close();
        Os::Remove(temporary);
        return FailureText(error, path);
    };
    // Before the persons are written, so that a refusal costs no writing;
    // until then the new file is this user's alone.
    if (const int error = access.copyRights ? access.copyRights(file, current.file)
                                            : Os::CopyAccessRights(file, current.file)) {
        fail(error);
        return rightsNotKept(path, error);
    }
    Output out(file, access);
    if (!body(out) || !out.flush())
        return fail(out.error());
    // On the disk before it takes the register's place, so that a power cut
    // leaves the old register or the new one.
    if (const int error = Os::Sync(file))
        return fail(error);
    if (const int error = created.file.close()) {
        Os::Remove(temporary);
        return FailureText(error, path);
    }
    if (Os::Replace(temporary, target) != 0) {
        Os::Remove(temporary);
        return CannotCreateText(path);
    }
    Os::SyncFolder(info.absolutePath());
    return std::nullopt;
}

} // namespace

std::optional<std::string> RewriteWithout(const QString &path, std::string_view content,
                                          const std::optional<LineSpan> &removed,
                                          std::optional<std::string_view> appended, const FileAccess &access)
{
    // A change that adds a line must leave the register within its limit; a
    // delete may always shrink it. Line ends that the rewrite completes to
    // CR LF are not counted: a byte each at most.
    if (appended) {
        const std::size_t cut = removed ? removed->next - removed->begin : 0;
        if (content.size() - cut + appended->size() + 2 > RegisterSizeLimit())
            return WouldPassLimitText(path);
    }
    return rewrite(path, access, [&](Output &out) {
        const std::size_t cutFrom = removed ? removed->begin : content.size();
        bool ok = putLines(out, content, 0, cutFrom);
        if (ok && removed)
            ok = putLines(out, content, removed->next, content.size());
        if (ok && appended)
            ok = out.put(*appended) && out.put("\r\n");
        return ok;
    });
}

std::optional<std::string> RewriteAs(const QString &path, std::string_view content, const FileAccess &access)
{
    return rewrite(path, access, [&](Output &out) { return out.put(content); });
}

} // namespace Register
