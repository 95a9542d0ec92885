// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How to put the register back as it was before each of its last changes:
// people.txt.journal beside it. Every add, update, delete, import and
// restore records, under the register's lock and before it writes the
// register, what it is about to replace, as pieces: bytes of the register
// as the change leaves it, and the bytes the change takes away. Each entry
// carries the fingerprints of the register before and after the change, so
// that an undo can tell the register it left from one another program has
// changed since, and an entry whose change never happened (the program
// killed before it wrote the register) or was already undone (killed before
// its entry went) from the last real one. The file is always replaced whole
// through a new file renamed over it, so it is the old journal or the new,
// never half of one (not synced to the disk: a power cut may lose its
// newest text, and with it an undo); a damaged record and all after it are
// ignored, which loses undo at worst and never touches the register.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Journal {

enum class Kind : std::uint8_t { Add = 1, Update, Delete, Import, Restore };

// What a change was, as its undo question names it: the person's surname
// and name, the CSV file's name, or the backup's date and time.
struct Change
{
    Kind kind = Kind::Add;
    QString subject;
    int persons = 0; // for an import: how many it added
};

// The register's bytes told apart from any other: their size and a fast
// 64-bit hash (a check against other programs' changes, not against
// forgery).
struct Fingerprint
{
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const Fingerprint &) const = default;
};
Fingerprint FingerprintOf(std::string_view bytes);

// A piece of the register before the change: copy takes length bytes of the
// register after it from offset; otherwise bytes are the piece.
struct Piece
{
    bool copy = true;
    std::uint64_t offset = 0, length = 0;
    std::string bytes;
};

struct Entry
{
    Change change;
    QDateTime when; // UTC
    Fingerprint before, after;
    std::vector<Piece> pieces;
};

// The last changes kept, and the most the journal may hold: the oldest go
// first, the newest always stays.
constexpr int kKept = 100;
constexpr std::uint64_t kMaxBytes = 64ull * 1024 * 1024;

// "<register>.journal", beside the register's own name.
QString Path(const QString &registerPath);
// The names of the journal's new files, as a QDir filter: what a program
// killed while it wrote the journal leaves, and the register's lock removes.
QString TemporaryPattern(const QString &registerPath);

// The pieces that rebuild before from after, few and small for the
// register's own changes (a line gone, moved to the end or added). Rebuild
// checks what they make against the entry's fingerprint of before.
std::vector<Piece> PiecesBetween(std::string_view before, std::string_view after);
// before rebuilt from after; nothing when the pieces do not fit after or the
// result is not the register the entry says it replaced.
std::optional<std::string> Rebuild(const Entry &entry, std::string_view after);

// The entries, oldest first; none for a missing journal, a link by its name
// or anything but a file; a damaged record ends the reading there.
std::vector<Entry> Read(const QString &registerPath);

// Takes off the end the entries of changes that did not happen or were
// undone (the register is as before them), then says whether the last entry
// left is the change that made the register as it is now.
enum class Chain { Empty, Current, ChangedSince };
Chain TrimToRegister(std::vector<Entry> &entries, const Fingerprint &now);

// Replaces the journal with entries (the newest kKept within kMaxBytes),
// the register's access rights given to it. The Greek failure text.
std::optional<QString> Write(const QString &registerPath, std::vector<Entry> entries);

// Under the register's lock, before the register goes from before to after:
// records the change. Nothing is recorded when the two are one. Entries that
// no longer lead to the register (another program changed it) are dropped,
// since none of them can be undone any more. Where the journal cannot be
// written it is emptied, and the change goes ahead without its undo; the
// failure's text is returned.
std::optional<QString> Record(const QString &registerPath, const Change &change, std::string_view before,
                              std::string_view after,
                              const QDateTime &when = QDateTime::currentDateTimeUtc());
// The same for a register that becomes before and added after it, without
// the two joined in memory.
std::optional<QString> RecordAppend(const QString &registerPath, const Change &change,
                                    std::string_view before, std::string_view added,
                                    const QDateTime &when = QDateTime::currentDateTimeUtc());

} // namespace Journal
