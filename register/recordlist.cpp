// SPDX-License-Identifier: GPL-3.0-or-later
// How a listing goes: the file is read in pieces of whole lines; each line's
// surname is numbered by SurnameNumbers and the rest of its row kept by
// ListedLines. Then the distinct surnames get one collation key each, made
// and sorted in parts by the listing's own thread and by SortKeyMakers
// (threads started before the read); the sorted parts are merged into ranks
// (surnameRanks; these three in surnameranks.h), from which ListedLines
// builds the rows in surname order.
#include "recordlist.h"

#include "linescan.h"
#include "registerfile.h"
#include "shownvalue.h"
#include "strman/cp1253.h"
#include "surnameranks.h"

#include <QFileInfo>
#include <QLocale>

#include "fileaccess.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <latch>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace Register {

namespace {

using namespace Detail;

// A decimal integer: an optional sign and one or more digits, within int.
std::optional<int> decimalInteger(std::string_view text)
{
    // Nearly every line holds a single digit here.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9')
        return text[0] - '0';
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

std::string notAnInteger(std::string_view text)
{
    return "'" + ShownValue(text) + "' is not a valid integer value";
}

// The lines listed so far, before they are ordered: what a row shows of each
// line copied into one compact text (its name, identity number, father's name
// and birth date joined by ";", which no field holds), its surname, name and
// father's name by number and its icon. Built in file order while the line is
// at hand; the listing then orders these small entries, never the text.
class ListedLines
{
public:
    explicit ListedLines(std::size_t expected)
    {
        m_lines.reserve(expected);
        m_text.reserve(expected * 40);
    }

    void add(std::uint32_t surname, std::uint32_t nameNumber, std::uint32_t fatherNumber, int icon,
             std::string_view name, std::string_view id, std::string_view father, std::string_view born)
    {
        const std::size_t at = m_text.size();
        m_text.append(name);
        m_text += ';';
        m_text.append(id);
        m_text += ';';
        m_text.append(father);
        m_text += ';';
        m_text.append(born);
        // The text is a part of a file read whole, which the read limit keeps far below 4 GiB.
        m_lines.push_back(Line{std::uint32_t(at), std::uint32_t(m_text.size() - at), surname, nameNumber,
                               fatherNumber, std::uint8_t(icon)});
    }

    // The lines in surname order: a stable counting pass by surname rank
    // gives each line its place, so equal surnames keep the file's order
    // until their names and fathers' names order them.
    std::vector<std::uint32_t> bySurname(const SurnameNumbers &surnames, const SurnameNumbers &names,
                                         const SurnameNumbers &fathers, const QCollator &collator,
                                         SortKeyMakers &keyMakers) const
    {
        std::uint32_t ranks = 0;
        const std::vector<std::uint32_t> rank = surnameRanks(surnames, collator, keyMakers, ranks);
        std::vector<std::uint32_t> start(std::size_t(ranks) + 1, 0);
        for (const Line &line : m_lines)
            ++start[rank[line.surname] + 1];
        for (std::size_t r = 1; r < start.size(); ++r)
            start[r] += start[r - 1];
        std::vector<std::uint32_t> placed(m_lines.size());
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            placed[start[rank[m_lines[i].surname]]++] = std::uint32_t(i);
        // Each start is now the end of its surname's block.
        sortEqualSurnames(placed, start, rank, names, fathers, collator);
        return placed;
    }

    template<typename Entry>
    std::vector<Entry> entries(const std::vector<std::uint32_t> &placed) const
    {
        std::vector<Entry> out;
        out.reserve(placed.size());
        for (const std::uint32_t i : placed) {
            const Line &line = m_lines[i];
            Entry e;
            e.at = line.at;
            e.size = line.size;
            e.surname = line.surname;
            e.icon = line.icon;
            out.push_back(e);
        }
        return out;
    }

    std::string takeText() { return std::move(m_text); }

private:
    struct Line
    {
        std::uint32_t at, size;
        std::uint32_t surname, nameNumber, fatherNumber;
        std::uint8_t icon;
    };

    // Within each block of one surname (blockEnds[r] is where block r ends),
    // the lines by name, then by father's name; stable, so lines equal in
    // both stay in file order. Names are few: each distinct name of a block
    // of two or more lines gets one collation key. Father's names are nearly
    // all distinct and meet only within a block's equal names, a handful at
    // a time, so they are compared directly.
    void sortEqualSurnames(std::vector<std::uint32_t> &placed, const std::vector<std::uint32_t> &blockEnds,
                           const std::vector<std::uint32_t> &surnameRank, const SurnameNumbers &names,
                           const SurnameNumbers &fathers, const QCollator &collator) const
    {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> runs; // [begin, end) of two or more
        std::uint32_t begin = 0;
        for (std::size_t r = 0; r + 1 < blockEnds.size(); ++r) {
            if (blockEnds[r] - begin > 1)
                runs.emplace_back(begin, blockEnds[r]);
            begin = blockEnds[r];
        }
        if (runs.empty())
            return;

        // The ranks of the names that meet another line of their surname;
        // the lines are walked in file order, as they lie in memory.
        const auto blockSize = [&](std::uint32_t r) {
            return blockEnds[r] - (r == 0 ? 0 : blockEnds[r - 1]);
        };
        constexpr std::uint32_t kUnranked = std::numeric_limits<std::uint32_t>::max();
        std::vector<std::uint32_t> nameRank(names.count(), kUnranked);
        std::vector<std::uint32_t> wanted;
        for (const Line &line : m_lines) {
            if (blockSize(surnameRank[line.surname]) < 2)
                continue;
            std::uint32_t &rank = nameRank[line.nameNumber];
            if (rank == kUnranked) {
                rank = 0;
                wanted.push_back(line.nameNumber);
            }
        }
        std::vector<QCollatorSortKey> keys;
        keys.reserve(wanted.size());
        for (const std::uint32_t n : wanted)
            keys.push_back(collator.sortKey(Cp1253::decode(names.name(n))));
        std::vector<std::uint32_t> order(wanted.size());
        for (std::uint32_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return keys[a].compare(keys[b]) < 0; });
        std::uint32_t rank = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && keys[order[i - 1]].compare(keys[order[i]]) < 0)
                ++rank;
            nameRank[wanted[order[i]]] = rank;
        }

        // Each line's name rank and father's number in a small array of
        // their own, made in file order: the runs then reach into it, not
        // all over the lines.
        struct Key
        {
            std::uint32_t nameRank, father;
        };
        std::vector<Key> lineKey(m_lines.size());
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            const std::uint32_t r = nameRank[m_lines[i].nameNumber];
            lineKey[i] = Key{r == kUnranked ? 0 : r, m_lines[i].fatherNumber};
        }

        struct Entry
        {
            Key key;
            std::uint32_t line;
        };
        std::vector<Entry> run;
        std::vector<std::pair<std::uint32_t, QString>> decoded; // father's number, text
        // The father's names of equal names, decoded together into one text.
        for (const auto &[from, to] : runs) {
            run.clear();
            for (std::uint32_t k = from; k < to; ++k)
                run.push_back(Entry{lineKey[placed[k]], placed[k]});
            std::stable_sort(run.begin(), run.end(),
                             [](const Entry &a, const Entry &b) { return a.key.nameRank < b.key.nameRank; });
            for (std::size_t i = 0; i < run.size();) {
                std::size_t j = i + 1;
                bool fathersDiffer = false;
                while (j < run.size() && run[j].key.nameRank == run[i].key.nameRank) {
                    fathersDiffer = fathersDiffer || run[j].key.father != run[i].key.father;
                    ++j;
                }
                if (fathersDiffer) {
                    // Each distinct father's name of the tie decoded once.
                    decoded.clear();
                    decoded.reserve(j - i); // no reference below moves
                    const auto text = [&](std::uint32_t father) -> const QString & {
                        for (const auto &[number, t] : decoded) {
                            if (number == father)
                                return t;
                        }
                        decoded.emplace_back(father, Cp1253::decode(fathers.name(father)));
                        return decoded.back().second;
                    };
                    for (std::size_t t = i; t < j; ++t)
                        text(run[t].key.father);
                    std::stable_sort(run.begin() + std::ptrdiff_t(i), run.begin() + std::ptrdiff_t(j),
                                     [&](const Entry &a, const Entry &b) {
                                         return a.key.father != b.key.father &&
                                             collator.compare(text(a.key.father), text(b.key.father)) < 0;
                                     });
                }
                i = j;
            }
            for (std::uint32_t k = from; k < to; ++k)
                placed[k] = run[k - from].line;
        }
    }

    std::vector<Line> m_lines;
    std::string m_text;
};

} // namespace

class RecordTableBuilder
{
public:
    static void fill(RecordTable &table, ListedLines &listed, SurnameNumbers &surnames,
                     const SurnameNumbers &names, const SurnameNumbers &fathers, const QCollator &collator,
                     SortKeyMakers &keyMakers)
    {
        const std::vector<std::uint32_t> placed =
            listed.bySurname(surnames, names, fathers, collator, keyMakers);
        table.m_rows = listed.entries<RecordTable::Entry>(placed);
        table.m_text = listed.takeText();
        table.m_surnames = std::move(surnames);
    }
};

namespace {

// The bytes of a register as the listing reads them, in one number: the
// listing is kept while a read of the file gives the same. Eight bytes at a
// time in four lanes, whatever the pieces they come in.
class ContentHash
{
public:
    void add(std::string_view bytes)
    {
        m_size += bytes.size();
        while (!bytes.empty() && m_held != 0) {
            m_carry[m_held++] = bytes.front();
            bytes.remove_prefix(1);
            if (m_held == sizeof m_carry) {
                block(m_carry);
                m_held = 0;
            }
        }
        while (bytes.size() >= sizeof m_carry) {
            block(bytes.data());
            bytes.remove_prefix(sizeof m_carry);
        }
        for (const char c : bytes)
            m_carry[m_held++] = c;
    }
    std::uint64_t value() const
    {
        std::uint64_t h = m_size;
        for (const std::uint64_t lane : m_lanes)
            h = mix(h ^ lane);
        for (std::size_t i = 0; i < m_held; ++i)
            h = mix(h ^ static_cast<unsigned char>(m_carry[i]));
        return h;
    }

private:
    static std::uint64_t mix(std::uint64_t h)
    {
        h *= 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 29);
    }
    void block(const char *at)
    {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, at + 8 * lane, 8);
            m_lanes[lane] = std::rotl(mix(m_lanes[lane] ^ word), 17);
        }
    }

    std::uint64_t m_lanes[4] = {1, 2, 3, 4};
    char m_carry[32];
    std::size_t m_held = 0;
    std::uint64_t m_size = 0;
};

TableListing loadTable(const QString &path, const QCollator &collator, ContentHash &hash)
{

    // A register line is rarely shorter than this; growing past it is rare.
    // A file past the size limit is refused by the read; nothing is reserved for it.
    const qint64 size = std::min<qint64>(QFileInfo(path).size(), qint64(RegisterSizeLimit()));
    ListedLines listed(std::size_t(std::max<qint64>(size, 0)) / 64 + 1);
    // Key makers pay off from some thousands of distinct surnames, which a
    // register of a few megabytes holds.
    constexpr qint64 kKeyMakersPayOff = 2 * 1024 * 1024;
    const std::uint32_t cores = std::thread::hardware_concurrency();
    SortKeyMakers keyMakers(collator, size >= kKeyMakersPayOff && cores > 1 ? std::min(3u, cores - 1) : 0);
    SurnameNumbers surnames, names, fathers;
    // Lines are taken a few at a time so that their surnames are looked up
    // together; a line that stops the listing ends the lines before it.
    struct Pending
    {
        int icon;
        std::string_view name, id, father, born;
    };
    Pending pending[SurnameNumbers::kBatch];
    std::string_view pendingSurnames[SurnameNumbers::kBatch], pendingNames[SurnameNumbers::kBatch],
        pendingFathers[SurnameNumbers::kBatch];
    std::size_t held = 0;
    const auto addPending = [&] {
        std::uint32_t numbers[SurnameNumbers::kBatch], nameNumbers[SurnameNumbers::kBatch],
            fatherNumbers[SurnameNumbers::kBatch];
        surnames.numbersOf(pendingSurnames, numbers, held);
        names.numbersOf(pendingNames, nameNumbers, held);
        fathers.numbersOf(pendingFathers, fatherNumbers, held);
        for (std::size_t i = 0; i < held; ++i)
            listed.add(numbers[i], nameNumbers[i], fatherNumbers[i], pending[i].icon, pending[i].name,
                       pending[i].id, pending[i].father, pending[i].born);
        held = 0;
    };
    // What is kept of a line is copied, so the text is read in pieces that
    // stay in the processor's cache while they are taken apart.
    std::optional<std::string> stop;
    auto failure = ScanWholeLines(path, [&](std::string_view piece) {
        hash.add(piece);
        LineReader reader(piece);
        std::string_view line;
        std::string_view fields[6];
        while (reader.next(line)) {
            LeadingFields(line, fields, 6);
            const auto value = decimalInteger(fields[0]);
            if (!value) {
                stop = notAnInteger(fields[0]);
                break;
            }
            pending[held] = Pending{*value == 1 ? 0 : 1, fields[2], fields[3], fields[5], fields[4]};
            pendingSurnames[held] = fields[1];
            pendingNames[held] = fields[2];
            pendingFathers[held] = fields[5];
            if (++held == SurnameNumbers::kBatch)
                addPending();
        }
        addPending(); // before the piece goes
        return stop.has_value();
    });
    // A read that fails part-way keeps the rows before it: every piece
    // handed over ended at a line end, so those rows are whole.
    auto table = std::make_shared<RecordTable>();
    RecordTableBuilder::fill(*table, listed, surnames, names, fathers, collator, keyMakers);
    return TableListing{std::move(table), failure ? std::move(failure) : std::move(stop)};
}

// Which file the register is and when it last changed: a listing kept for
// another is read anew without reading the file twice.
struct Stamp
{
    std::uint64_t device = 0, inode = 0, size = 0;
    std::filesystem::file_time_type modified;
    bool operator==(const Stamp &) const = default;
};

std::optional<Stamp> stampOf(const QString &path)
{
    Os::Status status;
    if (Os::StatusOf(path, status) != 0 || !status.regular)
        return std::nullopt;
    std::error_code error;
    const auto modified =
        std::filesystem::last_write_time(std::filesystem::path(path.toStdU16String()), error);
    if (error)
        return std::nullopt;
    return Stamp{status.device, status.inode, status.size, modified};
}

// A collator by what orders with it.
QString settingsOf(const QCollator &collator)
{
    return collator.locale().name() + u' ' + QString::number(int(collator.caseSensitivity())) +
        QString::number(int(collator.numericMode())) + QString::number(int(collator.ignorePunctuation()));
}

// The register's bytes, as the listing would read them, give hash.
bool sameContent(const QString &path, std::uint64_t hash)
{
    ContentHash again;
    const auto failure = ScanWholeLines(path, [&](std::string_view piece) {
        again.add(piece);
        return false;
    });
    return !failure && again.value() == hash;
}

// The last listing read whole and without a failure.
struct Kept
{
    QString path, collation;
    Stamp stamp;
    std::uint64_t hash = 0;
    std::shared_ptr<const RecordTable> table;
};

std::mutex keptLock;
Kept kept;

} // namespace

void RecordTable::fields(std::size_t r, std::string_view *out) const
{
    std::string_view piece = std::string_view(m_text).substr(m_rows[r].at, m_rows[r].size);
    for (int f = 0; f < 3; ++f) {
        const std::size_t end = piece.find(';');
        out[f] = piece.substr(0, end);
        piece.remove_prefix(end + 1);
    }
    out[3] = piece;
}

std::string_view RecordTable::field(std::size_t r, Field f) const
{
    std::string_view all[4];
    fields(r, all);
    return all[f];
}

Row RecordTable::row(std::size_t r) const
{
    std::string_view f[4];
    fields(r, f);
    return Row{icon(r),
               std::string(surname(r)),
               std::string(f[Name]),
               std::string(f[Id]),
               std::string(f[FatherName]),
               std::string(f[BirthDate])};
}

Listing LoadRecordList(const QString &path)
{
    return LoadRecordList(path, QCollator(QLocale::system()));
}

Listing LoadRecordList(const QString &path, const QCollator &collator)
{
    ContentHash unused;
    TableListing read = loadTable(path, collator, unused);
    Listing listing;
    listing.failure = std::move(read.failure);
    listing.rows.reserve(read.table->size());
    for (std::size_t r = 0; r < read.table->size(); ++r)
        listing.rows.push_back(read.table->row(r));
    return listing;
}

TableListing LoadRecordTable(const QString &path)
{
    return LoadRecordTable(path, QCollator(QLocale::system()));
}

TableListing LoadRecordTable(const QString &path, const QCollator &collator)
{
    const QString whole = QFileInfo(path).absoluteFilePath();
    const QString collation = settingsOf(collator);
    const std::optional<Stamp> before = stampOf(path);
    {
        const std::lock_guard hold(keptLock);
        if (before && kept.table && kept.path == whole && kept.collation == collation &&
            kept.stamp == *before && sameContent(path, kept.hash))
            return TableListing{kept.table, std::nullopt};
    }
    ContentHash hash;
    TableListing read = loadTable(path, collator, hash);
    const std::optional<Stamp> after = stampOf(path);
    const std::lock_guard hold(keptLock);
    // Kept only when nothing changed the file while it was read.
    if (!read.failure && before && after && *before == *after)
        kept = Kept{whole, collation, *after, hash.value(), read.table};
    else
        kept = Kept{};
    return read;
}

} // namespace Register
