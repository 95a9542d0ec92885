// SPDX-License-Identifier: GPL-3.0-or-later
// How a listing goes: the file is read in pieces of whole lines; each line's
// surname is numbered by SurnameNumbers and the rest of its row kept by
// ListedLines. Then the distinct surnames get one collation key each, made
// and sorted in parts by the listing's own thread and by SortKeyMakers
// (threads started before the read); the sorted parts are merged into ranks
// (surnameRanks), from which ListedLines builds the rows in surname order.
#include "recordlist.h"

#include "linescan.h"
#include "registerfile.h"
#include "shownvalue.h"
#include "strman/cp1253.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <latch>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace Register {
namespace {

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

// Numbers the distinct surnames in the order they first appear. An open
// table with a power-of-two size: a register has some thousands of distinct
// surnames among its hundred thousand lines, and this lookup runs per line.
// The surnames are kept in a compact copy of their own: compared with their
// first occurrence in the text instead, every line would reach back into the
// megabytes read before it.
class SurnameNumbers
{
public:
    SurnameNumbers()
        : m_slots(4096, 0)
    {
        m_bytes.reserve(64 * 1024);
    }

    // The numbers of count surnames at once. Looked up one by one, each line
    // would wait for the table to come from memory in turn; asked for ahead,
    // in stages (the slot, then the entry, then the bytes), the waits overlap.
    static constexpr std::size_t kBatch = 16;
    void numbersOf(const std::string_view *names, std::uint32_t *numbers, std::size_t count)
    {
        std::uint64_t hashes[kBatch];
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = 0; i < count; ++i) {
            hashes[i] = hashOf(names[i]);
            __builtin_prefetch(&m_slots[std::size_t(hashes[i]) & mask]);
        }
        std::uint32_t slots[kBatch];
        for (std::size_t i = 0; i < count; ++i) {
            slots[i] = m_slots[std::size_t(hashes[i]) & mask];
            if (slots[i] != 0)
                __builtin_prefetch(&m_entries[slots[i] - 1]);
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (slots[i] != 0)
                __builtin_prefetch(m_bytes.data() + m_entries[slots[i] - 1].at);
        }
        for (std::size_t i = 0; i < count; ++i)
            numbers[i] = numberOf(names[i], hashes[i]);
    }

    std::uint32_t numberOf(std::string_view surname, std::uint64_t hash)
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
            const std::uint32_t slot = m_slots[i];
            if (slot == 0)
                break;
            // Compared as views: a missing surname has no bytes at all, not
            // even an address, and memcmp must never see that.
            const Entry &e = m_entries[slot - 1];
            if (e.hash == hash && std::string_view(m_bytes.data() + e.at, e.size) == surname)
                return slot - 1;
        }
        m_entries.push_back(Entry{hash, m_bytes.size(), surname.size()});
        m_bytes.append(surname);
        if (m_entries.size() * 2 > m_slots.size())
            grow();
        else
            place(std::uint32_t(m_entries.size()));
        return std::uint32_t(m_entries.size() - 1);
    }

    std::size_t count() const { return m_entries.size(); }
    std::string_view name(std::uint32_t number) const
    {
        const Entry &e = m_entries[number];
        return std::string_view(m_bytes).substr(e.at, e.size);
    }

private:
    struct Entry
    {
        std::uint64_t hash;
        std::size_t at, size;
    };

    // Eight bytes at a time: a surname is a word or two long.
    static std::uint64_t hashOf(std::string_view text)
    {
        const auto mix = [](std::uint64_t h) {
            h *= 0x9E3779B97F4A7C15ull;
            return h ^ (h >> 29);
        };
        std::uint64_t h = text.size();
        std::size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            h = mix(h ^ word);
        }
        if (i < text.size()) {
            std::uint64_t word = 0;
            for (; i < text.size(); ++i)
                word = word << 8 | static_cast<unsigned char>(text[i]);
            h = mix(h ^ word);
        }
        return mix(h);
    }

    void place(std::uint32_t slot)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = std::size_t(m_entries[slot - 1].hash) & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }

    void grow()
    {
        m_slots.assign(m_slots.size() * 2, 0);
        for (std::uint32_t slot = 1; slot <= m_entries.size(); ++slot)
            place(slot);
    }

    std::vector<std::uint32_t> m_slots; // 1 + the number, 0 when free
    std::vector<Entry> m_entries;
    std::string m_bytes;
};

// Sort keys for the distinct surnames from first to last, and first to last
// ordered by them (a stable sort: equal keys keep their numbering).
void makeSortedKeys(const SurnameNumbers &distinct, const QCollator &collator, std::uint32_t first,
                    std::uint32_t last, std::vector<std::optional<QCollatorSortKey>> &keys,
                    std::uint32_t *order)
{
    for (std::uint32_t n = first; n < last; ++n) {
        keys[n].emplace(collator.sortKey(Cp1253::decode(distinct.name(n))));
        order[n - first] = n;
    }
    std::stable_sort(order, order + (last - first),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a]->compare(*keys[b]) < 0; });
}

// Threads that make the collation sort keys of part of the surnames while
// the listing's own thread makes those of another part. Opening a collator
// costs about as much as keying a thousand surnames, so they are started
// before the file is read, each opening a collator of its own set as the
// given one (not a copy: copies share one ICU collator); once the surnames
// are known each is handed its part. Each frees the keys it made, which the
// thread that made them does fastest. However the listing ends, the
// destructor lets them go and waits for them.
class SortKeyMakers
{
public:
    using Job = std::function<void(std::uint32_t maker, const QCollator &collator)>;

    SortKeyMakers(const QCollator &collator, std::uint32_t wanted)
        : m_locale(collator.locale())
        , m_caseSensitivity(collator.caseSensitivity())
        , m_numericMode(collator.numericMode())
        , m_ignorePunctuation(collator.ignorePunctuation())
    {
        m_threads.reserve(wanted);
        for (std::uint32_t i = 0; i < wanted; ++i) {
            try {
                m_threads.emplace_back([this, i] { work(i); });
            } catch (const std::system_error &) {
                break; // fewer makers; this thread makes the rest
            }
        }
        m_made.emplace(std::ptrdiff_t(m_threads.size()));
        m_released.emplace(std::ptrdiff_t(m_threads.size()));
        m_opened.count_down();
    }
    ~SortKeyMakers()
    {
        if (!m_started) {
            m_started = true;
            m_go.count_down();
        }
        finish();
        for (std::thread &t : m_threads)
            t.join();
    }
    SortKeyMakers(const SortKeyMakers &) = delete;
    SortKeyMakers &operator=(const SortKeyMakers &) = delete;

    std::uint32_t count() const { return std::uint32_t(m_threads.size()); }

    // Each maker runs make, then release once finish() is called; wait()
    // returns when every maker has made its part, finish() when every one
    // has released it.
    void start(Job make, Job release)
    {
        m_make = std::move(make);
        m_release = std::move(release);
        m_started = true;
        m_go.count_down();
    }
    void wait()
    {
        m_made->wait();
        if (m_failed)
            std::rethrow_exception(m_failed);
    }
    void finish()
    {
        if (!m_finished) {
            m_finished = true;
            m_done.count_down();
            m_released->wait();
        }
    }

private:
    void work(std::uint32_t i)
    {
        QCollator own(m_locale);
        own.setCaseSensitivity(m_caseSensitivity);
        own.setNumericMode(m_numericMode);
        own.setIgnorePunctuation(m_ignorePunctuation);
        (void)own.sortKey(QStringLiteral("\u03b1")); // opens it now, while the file is read
        m_opened.wait();
        m_go.wait();
        try {
            if (m_make)
                m_make(i, own);
        } catch (...) {
            // Out of memory, most likely: handed to the listing's own thread.
            const std::lock_guard<std::mutex> hold(m_failedLock);
            if (!m_failed)
                m_failed = std::current_exception();
        }
        m_made->count_down();
        m_done.wait();
        if (m_release)
            m_release(i, own);
        m_released->count_down();
    }

    const QLocale m_locale;
    const Qt::CaseSensitivity m_caseSensitivity;
    const bool m_numericMode, m_ignorePunctuation;
    std::vector<std::thread> m_threads;
    std::latch m_opened{1}, m_go{1}, m_done{1};
    std::optional<std::latch> m_made, m_released; // one count per maker started
    Job m_make, m_release;
    std::mutex m_failedLock;
    std::exception_ptr m_failed;
    bool m_started = false, m_finished = false;
};

// The rank of each distinct surname in collation order, equal keys sharing
// one: each surname gets one collation key and the keys are sorted once, so
// nothing is compared per row. With thousands of surnames the keys are made
// and sorted in parts at once, one here and one in each maker, and the
// sorted parts merged.
std::vector<std::uint32_t> surnameRanks(const SurnameNumbers &distinct, const QCollator &collator,
                                        SortKeyMakers &keyMakers, std::uint32_t &ranks)
{
    const auto count = std::uint32_t(distinct.count());
    std::vector<std::optional<QCollatorSortKey>> keys(count);
    std::vector<std::uint32_t> order(count);
    std::vector<std::uint32_t> rank(count);

    constexpr std::uint32_t kPartSize = 2048; // smaller parts cost more to merge than they save
    const std::uint32_t parts = std::clamp(count / kPartSize, 1u, 1 + keyMakers.count());
    std::vector<std::uint32_t> bounds(parts + 1);
    for (std::uint32_t p = 0; p <= parts; ++p)
        bounds[p] = std::uint32_t(std::uint64_t(count) * p / parts);
    const auto releasePart = [&](std::uint32_t p) {
        for (std::uint32_t n = bounds[p]; n < bounds[p + 1]; ++n)
            keys[n].reset();
    };
    // Part 0 here, part i + 1 in maker i; makers beyond the parts idle.
    const auto makePart = [&](std::uint32_t p, const QCollator &c) {
        makeSortedKeys(distinct, c, bounds[p], bounds[p + 1], keys, order.data() + bounds[p]);
    };
    keyMakers.start(
        [&](std::uint32_t i, const QCollator &c) {
            if (i + 1 < parts)
                makePart(i + 1, c);
        },
        [&](std::uint32_t i, const QCollator &) {
            if (i + 1 < parts)
                releasePart(i + 1);
        });
    // However this ends, the makers are done with the keys before they go.
    struct Finish
    {
        SortKeyMakers &keyMakers;
        ~Finish() { keyMakers.finish(); }
    } finishing{keyMakers};
    makePart(0, collator);
    keyMakers.wait();

    // Merging parts in numbering order keeps equal keys in numbering order.
    const auto before = [&](std::uint32_t a, std::uint32_t b) { return keys[a]->compare(*keys[b]) < 0; };
    for (std::uint32_t width = 1; width < parts; width *= 2) {
        for (std::uint32_t p = 0; p + width < parts; p += 2 * width) {
            const std::uint32_t end = bounds[std::min(parts, p + 2 * width)];
            std::inplace_merge(order.begin() + bounds[p], order.begin() + bounds[p + width],
                               order.begin() + end, before);
        }
    }
    ranks = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Sorted, the next key is either equal or greater.
        if (i > 0 && before(order[i - 1], order[i]))
            ++ranks;
        rank[order[i]] = ranks;
    }
    if (!order.empty())
        ++ranks;
    keyMakers.finish();
    releasePart(0);
    return rank;
}

// The lines listed so far, before their rows are built: each line's name and
// identity number copied one after the other into one compact text, its
// surname by number and its icon. Built in file order while the line is at
// hand; the rows are then built in surname order from this small copy, not
// from all over the file's text.
class ListedLines
{
public:
    explicit ListedLines(std::size_t expected)
    {
        m_lines.reserve(expected);
        m_text.reserve(expected * 48);
    }

    void add(std::uint32_t surname, std::uint32_t nameNumber, std::uint32_t fatherNumber, int icon,
             std::string_view name, std::string_view id, std::string_view father, std::string_view born)
    {
        m_lines.push_back(Line{m_text.size(), std::uint32_t(name.size()), std::uint32_t(id.size()),
                               std::uint32_t(father.size()), std::uint32_t(born.size()), surname, nameNumber,
                               fatherNumber, std::uint8_t(icon)});
        m_text.append(name);
        m_text.append(id);
        m_text.append(father);
        m_text.append(born);
    }

    // Builds the rows in surname order: a stable counting pass by surname rank
    // gives each line its place, so equal surnames keep the file's order and
    // every row's strings are written once, where they stay.
    std::vector<Row> rowsBySurname(const SurnameNumbers &surnames, const SurnameNumbers &names,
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

        // Taken in surname order the lines lie all over the copy: ask for
        // each a little ahead so that the cache misses overlap.
        constexpr std::size_t kAhead = 8;
        std::vector<Row> rows;
        rows.reserve(m_lines.size());
        for (std::size_t k = 0; k < placed.size(); ++k) {
            if (k + kAhead < placed.size())
                __builtin_prefetch(m_text.data() + m_lines[placed[k + kAhead]].at);
            if (k + 2 * kAhead < placed.size())
                __builtin_prefetch(&m_lines[placed[k + 2 * kAhead]]);
            const Line &line = m_lines[placed[k]];
            // Braces, not parentheses: clang before 16 builds no aggregate from them.
            rows.push_back(Row{int(line.icon), std::string(surnames.name(line.surname)),
                               std::string(name(line)), std::string(id(line)), std::string(father(line)),
                               std::string(born(line))});
        }
        return rows;
    }

private:
    struct Line
    {
        std::size_t at;
        std::uint32_t nameSize, idSize, fatherSize, bornSize;
        std::uint32_t surname, nameNumber, fatherNumber;
        std::uint8_t icon;
    };
    std::string_view name(const Line &l) const { return std::string_view(m_text).substr(l.at, l.nameSize); }
    std::string_view id(const Line &l) const
    {
        return std::string_view(m_text).substr(l.at + l.nameSize, l.idSize);
    }
    std::string_view father(const Line &l) const
    {
        return std::string_view(m_text).substr(l.at + l.nameSize + l.idSize, l.fatherSize);
    }
    std::string_view born(const Line &l) const
    {
        return std::string_view(m_text).substr(l.at + l.nameSize + l.idSize + l.fatherSize, l.bornSize);
    }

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

Listing LoadRecordList(const QString &path)
{
    return LoadRecordList(path, QCollator(QLocale::system()));
}

Listing LoadRecordList(const QString &path, const QCollator &collator)
{
    Listing listing;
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
    listing.failure = failure ? std::move(failure) : std::move(stop);
    listing.rows = listed.rowsBySurname(surnames, names, fathers, collator, keyMakers);
    return listing;
}

} // namespace Register
