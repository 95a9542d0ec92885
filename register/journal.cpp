// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal.h"

#include "fileaccess.h"
#include "registerfile.h"
#include "strman/cp1253.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <bit>
#include <cstring>

namespace Journal {
namespace {

namespace Os = Register::Os;

// ---------------------------------------------------------------- fingerprint

constexpr std::uint64_t kP0 = 0xa0761d6478bd642full, kP1 = 0xe7037ed1a0b428dbull, kP2 = 0x8ebc6af09c88c6e3ull;

// __extension__ lets a pedantic build accept the compiler's own 128-bit integer, which standard
// C++ does not have.
__extension__ typedef unsigned __int128 Wide;

// Multiplies to the full 128 bits and folds the high half onto the low one by xor. A zero operand
// makes the result zero whatever the other holds, so callers xor a constant into each operand
// first.
std::uint64_t mum(std::uint64_t a, std::uint64_t b)
{
    // One operand is widened before the multiplication; two 64-bit operands would lose the high
    // half.
    const Wide r = static_cast<Wide>(a) * b;
    return std::uint64_t(r) ^ std::uint64_t(r >> 64);
}

// Little-endian words, read the same on every machine the program runs on,
// so that a journal on a shared folder means the same to each of them.
std::uint64_t word(const char *p, std::size_t n)
{
    std::uint64_t v = 0;
    // n must not pass 8, since a shift by 64 bits is undefined; with n of 0 the word is 0. The
    // cast to unsigned char keeps a byte above 0x7f from spreading its sign over the higher bits.
    // Bytes 01 02 give 0x0201, or 513.
    for (std::size_t i = 0; i < n; ++i)
        v |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

// The hash of bytes given in pieces, as of the pieces joined.
class Hasher
{
public:
    // Between calls m_held stays below 16: full blocks are hashed at once and the remainder waits
    // in m_pending. Ten bytes and then ten more fill the pending block with six of the second
    // piece, hash it, and hold four.
    void feed(std::string_view bytes)
    {
        m_total += bytes.size();
        if (m_held > 0) {
            const std::size_t take = std::min(bytes.size(), sizeof m_pending - m_held);
            std::memcpy(m_pending + m_held, bytes.data(), take);
            m_held += take;
            bytes.remove_prefix(take);
            if (m_held < sizeof m_pending)
                return;
            block(m_pending);
            m_held = 0;
        }
        for (; bytes.size() >= 16; bytes.remove_prefix(16))
            block(bytes.data());
        std::memcpy(m_pending, bytes.data(), bytes.size());
        m_held = bytes.size();
    }

    // Changes no state, so a caller may take the hash so far and go on feeding, as RecordAppend
    // does.
    std::uint64_t value() const
    {
        // Only the first m_held bytes of m_pending count; what an earlier block left behind them
        // is not read. With 11 held, a takes 8 and b the other 3.
        const std::uint64_t a = word(m_pending, std::min<std::size_t>(m_held, 8));
        const std::uint64_t b = m_held > 8 ? word(m_pending + 8, m_held - 8) : 0;
        const std::uint64_t h = mum(a ^ kP1, b ^ m_h ^ kP2);
        // The total length tells apart tails that word reads alike: one byte, and the same byte
        // followed by a zero, give equal a and b.
        return mum(h ^ kP0, m_total ^ kP1);
    }

private:
    void block(const char *p)
    {
        // memcpy, because p may point anywhere into the caller's text and need not be aligned. A
        // big-endian machine reads the words again through word, so the hash stays the same there.
        std::uint64_t a, b;
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + 8, 8);
        if constexpr (std::endian::native == std::endian::big) {
            a = word(p, 8);
            b = word(p + 8, 8);
        }
        // The previous m_h goes into each new one, so the order of the blocks matters as well as
        // their content.
        m_h = mum(a ^ kP1, b ^ m_h ^ kP2);
    }

    std::uint64_t m_h = kP0;
    std::uint64_t m_total = 0;
    char m_pending[16] = {};
    std::size_t m_held = 0;
};

std::uint64_t hashOf(std::string_view bytes)
{
    Hasher h;
    h.feed(bytes);
    return h.value();
}

// ---------------------------------------------------------------- file format

const std::string_view kMagic = "ARKOPEL-JOURNAL 1\n";

// The counterpart of word: lowest byte first, bits beyond the given width dropped. 513 in two
// bytes is written 01 02.
void put(std::string &out, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((v >> (8 * i)) & 0xff);
}

void putText(std::string &out, std::string_view text)
{
    // The length goes first, so the text may hold any byte, line ends and zeros included, without
    // escaping.
    put(out, text.size(), 8);
    out.append(text);
}

// Reads back what put and putText wrote. m_at never passes the end of m_bytes, which keeps the
// subtractions in number and text from wrapping around.
class Reader
{
public:
    explicit Reader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }
    bool number(std::uint64_t &v, int bytes)
    {
        if (m_bytes.size() - m_at < std::size_t(bytes))
            return false;
        v = word(m_bytes.data() + m_at, std::size_t(bytes));
        m_at += std::size_t(bytes);
        return true;
    }
    bool text(std::string &out)
    {
        std::uint64_t n = 0;
        // The length is compared with what is left before it is used, so a damaged one cannot
        // reach past the payload. A failure here may leave m_at behind the length already read;
        // the caller has to give up the whole entry.
        if (!number(n, 8) || n > m_bytes.size() - m_at)
            return false;
        out.assign(m_bytes.substr(m_at, std::size_t(n)));
        m_at += std::size_t(n);
        return true;
    }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

// entryOf reads these fields back in the same order and widths, so the two must change together. A
// new layout also needs a new kMagic, or Read would take old records for new ones.
std::string payloadOf(const Entry &e)
{
    std::string out;
    put(out, std::uint64_t(e.change.kind), 1);
    put(out, std::uint64_t(e.when.toMSecsSinceEpoch()), 8);
    putText(out, e.change.subject.toStdString());
    put(out, std::uint64_t(std::uint32_t(e.change.persons)), 4);
    for (const Fingerprint &f : {e.before, e.after}) {
        put(out, f.size, 8);
        put(out, f.hash, 8);
    }
    put(out, e.pieces.size(), 8);
    for (const Piece &p : e.pieces) {
        // A flag byte says which form follows: 1 for an offset and a length, 0 for a text with its
        // length before it.
        put(out, p.copy ? 1 : 0, 1);
        if (p.copy) {
            put(out, p.offset, 8);
            put(out, p.length, 8);
        } else {
            putText(out, p.bytes);
        }
    }
    return out;
}

std::optional<Entry> entryOf(std::string_view payload)
{
    Reader in(payload);
    Entry e;
    std::uint64_t kind = 0, when = 0, persons = 0, count = 0;
    std::string subject;
    // The conditions run left to right and so read the fields in payload order. Restore is the
    // upper bound as the last Kind; one added after it would be refused until the bound moves.
    if (!in.number(kind, 1) || kind < 1 || kind > std::uint64_t(Kind::Restore) || !in.number(when, 8) ||
        !in.text(subject) || !in.number(persons, 4))
        return std::nullopt;
    e.change = Change{Kind(kind), QString::fromStdString(subject), int(std::uint32_t(persons))};
    e.when = QDateTime::fromMSecsSinceEpoch(qint64(when), Qt::UTC);
    for (Fingerprint *f : {&e.before, &e.after})
        if (!in.number(f->size, 8) || !in.number(f->hash, 8))
            return std::nullopt;
    // A piece takes at least its flag byte, so a count above the payload's size cannot be true.
    if (!in.number(count, 8) || count > payload.size())
        return std::nullopt;
    for (std::uint64_t i = 0; i < count; ++i) {
        Piece p;
        std::uint64_t copy = 0;
        if (!in.number(copy, 1) || copy > 1)
            return std::nullopt;
        p.copy = copy == 1;
        // Offsets are not checked here, as the register they point into is not at hand; Rebuild
        // does that.
        if (p.copy ? !in.number(p.offset, 8) || !in.number(p.length, 8) : !in.text(p.bytes))
            return std::nullopt;
        e.pieces.push_back(std::move(p));
    }
    // Bytes left over mean the payload is not what payloadOf writes, so the entry is refused.
    if (!in.atEnd())
        return std::nullopt;
    return e;
}

// A record: the payload's length, its hash and the payload.
std::string recordOf(const Entry &e)
{
    const std::string payload = payloadOf(e);
    std::string out;
    put(out, payload.size(), 8);
    put(out, hashOf(payload), 8);
    out += payload;
    return out;
}

// ---------------------------------------------------------------- writing

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString writeFailed(const QString &journal, const QString &reason)
{
    return QStringLiteral("Δεν ήταν δυνατό να γραφτεί το αρχείο αναίρεσης «%1» (%2).")
        .arg(shown(journal), reason);
}

QString systemText(int error, const QString &path)
{
    return Cp1253::decode(Os::FailureText(error, path));
}

// Shared by Write, which names its new file with it, and TemporaryPattern, which must match those
// names.
const QString kTemporaryInfix = QStringLiteral(".~arkopel-");

// A single Os::Write may take only part of the bytes, so the rest is offered again until none is
// left. error is set only when the result is false.
bool writeAll(const Os::File &file, std::string_view bytes, int &error)
{
    while (!bytes.empty()) {
        const Os::Io n = Os::Write(file, bytes.data(), bytes.size());
        // A write that takes nothing counts as a full disk; going on would loop for ever.
        if (n.bytes <= 0) {
            error = n.bytes < 0 ? n.error : Os::DiskFullError();
            return false;
        }
        bytes.remove_prefix(std::size_t(n.bytes));
    }
    return true;
}

// A journal that could not be replaced would name changes the register no
// longer has: removed, or where the folder keeps it, emptied in place (the
// very file looked at, never one a link leads to).
void forget(const QString &journal)
{
    Os::Status named;
    if (Os::LinkStatusOf(journal, named) != 0 || Os::Remove(journal) == 0 || !named.regular)
        return;
    // Reached when the removal failed. The file opened must have the device and inode seen under
    // the name before it is cut to nothing. An empty journal lacks kMagic, so Read finds no
    // entries in it.
    const Os::Opened opened = Os::OpenExisting(journal, Os::Access::ReadWrite);
    Os::Status st;
    if (opened.error == 0 && Os::StatusOf(opened.file, st) == 0 && st.device == named.device &&
        st.inode == named.inode)
        Os::Truncate(opened.file, 0);
}

// How many bytes a and b share at their start: a page at a time, then byte by byte.
std::size_t sharedStart(std::string_view a, std::string_view b)
{
    constexpr std::size_t kBlock = 4096;
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t p = 0;
    // With 5000 bytes each and the first difference at 4500, one page is passed whole and the byte
    // loop walks from 4096 to 4500.
    while (p + kBlock <= n && std::memcmp(a.data() + p, b.data() + p, kBlock) == 0)
        p += kBlock;
    while (p < n && a[p] == b[p])
        ++p;
    return p;
}

} // namespace

Fingerprint FingerprintOf(std::string_view bytes)
{
    return Fingerprint{bytes.size(), hashOf(bytes)};
}

QString Path(const QString &registerPath)
{
    return registerPath + QStringLiteral(".journal");
}

QString TemporaryPattern(const QString &registerPath)
{
    return QFileInfo(Path(registerPath)).fileName() + kTemporaryInfix + QStringLiteral("*.tmp");
}

// ---------------------------------------------------------------- pieces

std::vector<Piece> PiecesBetween(std::string_view before, std::string_view after)
{
    // Offsets of copies count in after, not in before. Before "A\nB\nC\n" and after "A\nC\nB2\n"
    // give copy(0, 2), the bytes "B\n" and copy(2, 2), which join to before again.
    std::vector<Piece> pieces;
    const auto copy = [&](std::size_t offset, std::size_t length) {
        if (length > 0)
            pieces.push_back(Piece{true, offset, length, {}});
    };
    const auto insert = [&](std::string_view bytes) {
        if (!bytes.empty())
            pieces.push_back(Piece{false, 0, 0, std::string(bytes)});
    };
    // What the two share at the start, back to the start of a line, since
    // the line that changed may begin as the next one does.
    std::size_t p = sharedStart(before, after);
    // From "12\n13\n" to "13\n" the two share the "1", yet the line that went starts at 0.
    // Stepping back to there lets the deletion be seen as one whole line.
    while (p > 0 && before[p - 1] != '\n')
        --p;
    copy(0, p);
    const std::string_view rest = before.substr(p), later = after.substr(p);
    // The line of before that went (a delete) or moved to the end (an
    // update), with what followed it going on unchanged.
    const std::size_t lf = rest.find('\n');
    // A last line without a line end is taken whole. When the register only grew by whole lines,
    // rest is empty, and the one piece is the copy of the shared start.
    const std::string_view line = rest.substr(0, lf == std::string_view::npos ? rest.size() : lf + 1);
    const std::string_view following = rest.substr(line.size());
    if (later.substr(0, following.size()) == following) {
        insert(line);
        copy(p, following.size());
    } else {
        // Anything else: what the two share at the end.
        std::size_t s = 0;
        // s stays within rest and later, so the shared end cannot overlap the shared start. From
        // "A\nB\nC\n" to "A\nX\nC\n", p is 2 and s is 3: the pieces are copy(0, 2), the byte "B"
        // and copy(3, 3).
        while (s < rest.size() && s < later.size() &&
               rest[rest.size() - 1 - s] == later[later.size() - 1 - s])
            ++s;
        insert(rest.substr(0, rest.size() - s));
        copy(after.size() - s, s);
    }
    return pieces;
}

std::optional<std::string> Rebuild(const Entry &entry, std::string_view after)
{
    std::string out;
    // The size was read from a file, so the reservation is capped; it affects speed only, not the
    // result.
    out.reserve(std::size_t(std::min<std::uint64_t>(entry.before.size, Register::kMaxRegisterBytes)));
    for (const Piece &p : entry.pieces) {
        if (!p.copy) {
            out += p.bytes;
            continue;
        }
        // The offset is tested first so that the subtraction cannot wrap; adding offset and length
        // could overflow.
        if (p.offset > after.size() || p.length > after.size() - p.offset)
            return std::nullopt;
        out.append(after.substr(std::size_t(p.offset), std::size_t(p.length)));
    }
    // Pieces may fit inside a register they were not made for, so the result itself has to match
    // before.
    if (FingerprintOf(out) != entry.before)
        return std::nullopt;
    return out;
}

// ---------------------------------------------------------------- the file

std::vector<Entry> Read(const QString &registerPath)
{
    std::vector<Entry> entries;
    const QString journal = Path(registerPath);
    Os::Status st;
    // Write keeps the newest record even when it alone passes kMaxBytes, so a file above that
    // bound is still read, up to twice its size.
    if (Os::LinkStatusOf(journal, st) != 0 || !st.regular || st.link || st.size > 2 * kMaxBytes)
        return entries;
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QByteArray all = file.readAll();
    std::string_view bytes(all.constData(), std::size_t(all.size()));
    if (bytes.substr(0, kMagic.size()) != kMagic)
        return entries;
    bytes.remove_prefix(kMagic.size());
    while (bytes.size() >= 16) {
        const std::uint64_t length = word(bytes.data(), 8), hash = word(bytes.data() + 8, 8);
        // The loop condition leaves at least 16 bytes, so this cannot wrap. A record cut short
        // ends the reading, since the next one is found only through this length.
        if (length > bytes.size() - 16)
            break;
        const std::string_view payload = bytes.substr(16, std::size_t(length));
        if (hashOf(payload) != hash)
            break;
        auto entry = entryOf(payload);
        if (!entry)
            break;
        entries.push_back(std::move(*entry));
        bytes.remove_prefix(16 + std::size_t(length));
    }
    return entries;
}

Chain TrimToRegister(std::vector<Entry> &entries, const Fingerprint &now)
{
    // With entries A to B and B to C and the register at B, the second is dropped and the first is
    // Current. With the register at some D, nothing is dropped and the answer is ChangedSince.
    while (!entries.empty() && entries.back().after != now && entries.back().before == now)
        entries.pop_back();
    if (entries.empty())
        return Chain::Empty;
    return entries.back().after == now ? Chain::Current : Chain::ChangedSince;
}

std::optional<QString> Write(const QString &registerPath, std::vector<Entry> entries)
{
    const QString journal = Path(registerPath);
    std::vector<std::string> records;
    for (const Entry &e : entries)
        records.push_back(recordOf(e));
    // The newest kept, within the bounds; the newest of all always.
    std::size_t first = records.size() > std::size_t(kKept) ? records.size() - std::size_t(kKept) : 0;
    std::uint64_t total = 0;
    // Counts sizes from the newest back; the test on i exempts the newest. Three records of 30 MiB
    // reach 60 with two and 90 with the third, so first becomes 1 and the last two stay.
    for (std::size_t i = records.size(); i > first; --i) {
        total += records[i - 1].size();
        if (total > kMaxBytes && i < records.size()) {
            first = i;
            break;
        }
    }
    std::string bytes(kMagic);
    for (std::size_t i = first; i < records.size(); ++i)
        bytes += records[i];

    // The register's rights, since the journal holds the persons it held.
    const Os::Opened source = Os::OpenExisting(Register::RewriteTarget(registerPath), Os::Access::Read);
    if (source.error != 0)
        return writeFailed(journal, systemText(source.error, registerPath));
    // Made in the journal's own folder, so that Os::Replace can rename within one file system. The
    // process id and random number keep writers from choosing the same name.
    const QString temporary = journal + kTemporaryInfix + QString::number(Os::ProcessId()) +
        QLatin1Char('-') + QString::number(QRandomGenerator::global()->generate(), 36) +
        QStringLiteral(".tmp");
    Os::Opened created = Os::CreateNew(temporary);
    if (created.error != 0)
        return writeFailed(journal, systemText(created.error, temporary));
    const auto fail = [&](const QString &reason) {
        // Closed before it is removed, as some systems refuse to delete an open file.
        created.file.close();
        Os::Remove(temporary);
        return std::optional<QString>(writeFailed(journal, reason));
    };
    // The rights are set while the file is still empty, so no person's data lies in it under other
    // rights.
    if (const int error = Os::CopyAccessRights(created.file, source.file))
        return fail(QStringLiteral("τα δικαιώματα πρόσβασης του μητρώου δεν μεταφέρονται: %1")
                        .arg(systemText(error, temporary)));
    int error = 0;
    if (!writeAll(created.file, bytes, error))
        return fail(systemText(error, temporary));
    // Not synced: a power cut that loses the journal's newest text costs an
    // undo, never the register, and every add would otherwise wait for the disk.
    if (const int e = created.file.close()) {
        Os::Remove(temporary);
        return writeFailed(journal, systemText(e, temporary));
    }
    // Until this succeeds the old journal stands untouched under its name.
    if (const int e = Os::Replace(temporary, journal)) {
        Os::Remove(temporary);
        return writeFailed(journal, systemText(e, journal));
    }
    return std::nullopt;
}

namespace {

std::optional<QString> record(const QString &registerPath, Entry entry)
{
    if (entry.before == entry.after)
        return std::nullopt;
    std::vector<Entry> entries = Read(registerPath);
    // entry.before is the register as it stands now, so entries of changes that never happened go
    // first, and the new entry then follows one that leads to it.
    if (TrimToRegister(entries, entry.before) == Chain::ChangedSince)
        entries.clear();
    entries.push_back(std::move(entry));
    auto failure = Write(registerPath, std::move(entries));
    if (failure)
        forget(Path(registerPath));
    return failure;
}

Entry entryFor(const Change &change, const QDateTime &when)
{
    Entry entry;
    entry.change = change;
    entry.when = when.toUTC();
    return entry;
}

} // namespace

std::optional<QString> Record(const QString &registerPath, const Change &change, std::string_view before,
                              std::string_view after, const QDateTime &when)
{
    Entry entry = entryFor(change, when);
    entry.before = FingerprintOf(before);
    entry.after = FingerprintOf(after);
    // Equal fingerprints make record return without writing, so the pieces would be wasted work.
    if (entry.before != entry.after)
        entry.pieces = PiecesBetween(before, after);
    return record(registerPath, std::move(entry));
}

std::optional<QString> RecordAppend(const QString &registerPath, const Change &change,
                                    std::string_view before, std::string_view added, const QDateTime &when)
{
    // One pass over the register for both fingerprints: the text after is
    // the text before and what is added.
    Entry entry = entryFor(change, when);
    // value is taken between the two feeds and again after them; the second result equals the hash
    // of the joined text, so it matches a later FingerprintOf of the whole register.
    Hasher hash;
    hash.feed(before);
    entry.before = Fingerprint{before.size(), hash.value()};
    hash.feed(added);
    entry.after = Fingerprint{before.size() + added.size(), hash.value()};
    // The old register is the first before.size() bytes of the new one. An empty one needs no
    // piece: Rebuild joins nothing and gets the empty text.
    if (!before.empty())
        entry.pieces.push_back(Piece{true, 0, before.size(), {}});
    return record(registerPath, std::move(entry));
}

} // namespace Journal
