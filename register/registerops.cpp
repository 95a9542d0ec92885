// SPDX-License-Identifier: GPL-3.0-or-later
#include "registerops.h"

#include "personrecord.h"
#include "strman/cp1253.h"
#include "strman/strman.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <array>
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

// ---------------------------------------------------------------- messages

Message makeMessage(int number, Icon icon, bool yesNo = false, const std::string &suffix = {})
{
    return Message{number, MessageText(number) + suffix, icon, yesNo};
}

Message notFound(const std::string &id)
{
    return makeMessage(6, Icon::Information, false, id);
}

Message refused(const PersonRecord::Refusal &refusal)
{
    return Message{0, refusal.message, Icon::Stop, false};
}

bool isBlank(const std::string &text)
{
    return TStringManager::Shared().IsBlank(text);
}

// ---------------------------------------------------------------- search

// Add compares numbers as the locale folds case. Folding Windows-1253 one
// byte at a time is what QString::compare(..., Qt::CaseInsensitive) does to
// the decoded texts (one UTF-16 unit per byte, folded unit by unit), so the
// table turns away the many lines that differ without decoding them; the
// lines it lets through are decided by Qt's comparison itself.
const std::array<char16_t, 256> &foldTable()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            t[std::size_t(b)] = Cp1253::decode(std::string_view(&byte, 1)).at(0).toCaseFolded().unicode();
        }
        return t;
    }();
    return table;
}

// The first line whose field 4 satisfies match, line by line.
template<typename Match>
std::optional<LineSpan> findLine(std::string_view content, Match &&match)
{
    LineReader reader(content);
    std::string_view line;
    while (reader.next(line)) {
        if (match(FieldView(PersonRecord::kIdField, line)))
            return reader.span();
    }
    return std::nullopt;
}

// The same, jumping from one occurrence of anchor to the next: a line whose
// field 4 matches holds the anchor, so the lines without it need no reading.
// With a million lines this is the difference between walking every field
// and one fast scan of the bytes.
template<typename Match>
std::optional<LineSpan> findLineHolding(std::string_view content, std::string_view anchor, Match &&match)
{
    if (anchor.empty())
        return findLine(content, match);
    std::size_t from = 0;
    while (from < content.size()) {
        const std::size_t hit = FindBytes(content.substr(from), anchor);
        if (hit == std::string_view::npos)
            return std::nullopt;
        const LineSpan span = LineAround(content, from + hit);
        if (match(FieldView(PersonRecord::kIdField, content.substr(span.begin, span.end - span.begin))))
            return span;
        from = span.next;
    }
    return std::nullopt;
}

std::optional<LineSpan> findExact(std::string_view content, std::string_view id)
{
    return findLineHolding(content, id, [id](std::string_view field) { return field == id; });
}

class CaseInsensitiveKey
{
public:
    explicit CaseInsensitiveKey(std::string_view key)
        : m_key(key)
        , m_text(Cp1253::decode(key))
    {
        // The anchor: the longest run of bytes that no other byte folds to,
        // such as digits and spaces; every match holds them as they are.
        const auto &single = caseless();
        for (std::size_t i = 0; i < key.size();) {
            std::size_t j = i;
            while (j < key.size() && single[static_cast<unsigned char>(key[j])])
                ++j;
            if (j - i > m_anchor.size())
                m_anchor = key.substr(i, j - i);
            i = j + 1;
        }
    }

    bool matches(std::string_view field) const
    {
        if (field.size() != m_key.size())
            return false;
        const auto &fold = foldTable();
        for (std::size_t i = 0; i < field.size(); ++i) {
            if (fold[static_cast<unsigned char>(field[i])] != fold[static_cast<unsigned char>(m_key[i])])
                return false;
        }
        return QString::compare(Cp1253::decode(field), m_text, Qt::CaseInsensitive) == 0;
    }

    std::optional<LineSpan> find(std::string_view content) const
    {
        return findLineHolding(content, m_anchor, [this](std::string_view field) { return matches(field); });
    }

private:
    // Bytes whose folded form no other byte shares.
    static const std::array<bool, 256> &caseless()
    {
        static const std::array<bool, 256> table = [] {
            const auto &fold = foldTable();
            std::array<bool, 256> t{};
            for (int b = 0; b < 256; ++b)
                t[std::size_t(b)] = std::count(fold.begin(), fold.end(), fold[std::size_t(b)]) == 1;
            return t;
        }();
        return table;
    }

    std::string_view m_key;
    QString m_text;
    std::string_view m_anchor;
};

// Delete and update once they know which person: under the lock, read,
// search exactly, and rewrite without the line (plus the new one for update).
struct Rewrite
{
    std::optional<std::string> failure;
    bool found = false;
};

Rewrite rewritePerson(const QString &path, const std::string &id, std::optional<std::string_view> newLine,
                      const FileAccess &access)
{
    Rewrite result;
    const RegisterLock lock(path, access);
    if (lock.failure()) {
        result.failure = lock.failure();
        return result;
    }
    const FileContent file = ReadWholeFile(path);
    if (file.failure) {
        result.failure = file.failure;
        return result;
    }
    const auto span = findExact(file.view(), id);
    if (!span)
        return result;
    result.found = true;
    result.failure = RewriteWithout(path, file.view(), *span, newLine, access);
    return result;
}

// ---------------------------------------------------------------- listing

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
    return "'" + std::string(text) + "' is not a valid integer value";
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
void sortKeysOf(const SurnameNumbers &distinct, const QCollator &collator, std::uint32_t first,
                std::uint32_t last, std::vector<std::optional<QCollatorSortKey>> &keys, std::uint32_t *order)
{
    for (std::uint32_t n = first; n < last; ++n) {
        keys[n].emplace(collator.sortKey(Cp1253::decode(distinct.name(n))));
        order[n - first] = n;
    }
    std::stable_sort(order, order + (last - first),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a]->compare(*keys[b]) < 0; });
}

// Threads that make part of the sort keys beside this one. Opening a
// collator costs about as much as keying a thousand surnames, so they are
// started before the file is read, each opening a collator of its own set as
// the given one (not a copy: copies share one ICU collator); once the
// surnames are known each is handed its part. Each frees the keys it made,
// which the thread that made them does fastest. However the listing ends,
// the destructor lets them go and waits for them.
class KeyHelpers
{
public:
    using Part = std::function<void(std::uint32_t helper, const QCollator &collator)>;

    KeyHelpers(const QCollator &collator, std::uint32_t wanted)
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
                break; // fewer helpers; this thread makes the rest
            }
        }
        m_made.emplace(std::ptrdiff_t(m_threads.size()));
        m_released.emplace(std::ptrdiff_t(m_threads.size()));
        m_opened.count_down();
    }
    ~KeyHelpers()
    {
        if (!m_started) {
            m_started = true;
            m_go.count_down();
        }
        finish();
        for (std::thread &t : m_threads)
            t.join();
    }
    KeyHelpers(const KeyHelpers &) = delete;
    KeyHelpers &operator=(const KeyHelpers &) = delete;

    std::uint32_t count() const { return std::uint32_t(m_threads.size()); }

    // Each helper runs make, then release once finish() is called; wait()
    // returns when every helper has made its part, finish() when every one
    // has released it.
    void start(Part make, Part release)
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
    std::optional<std::latch> m_made, m_released; // one count per helper started
    Part m_make, m_release;
    std::mutex m_failedLock;
    std::exception_ptr m_failed;
    bool m_started = false, m_finished = false;
};

// The rank of each distinct surname in collation order, equal keys sharing
// one: each surname gets one collation key and the keys are sorted once, so
// nothing is compared per row. With thousands of surnames the keys are made
// and sorted in parts at once, one here and one in each helper, and the
// sorted parts merged.
std::vector<std::uint32_t> surnameRanks(const SurnameNumbers &distinct, const QCollator &collator,
                                        KeyHelpers &helpers, std::uint32_t &ranks)
{
    const auto count = std::uint32_t(distinct.count());
    std::vector<std::optional<QCollatorSortKey>> keys(count);
    std::vector<std::uint32_t> order(count);
    std::vector<std::uint32_t> rank(count);

    constexpr std::uint32_t kPartSize = 2048; // smaller parts cost more to merge than they save
    const std::uint32_t parts = std::clamp(count / kPartSize, 1u, 1 + helpers.count());
    std::vector<std::uint32_t> bounds(parts + 1);
    for (std::uint32_t p = 0; p <= parts; ++p)
        bounds[p] = std::uint32_t(std::uint64_t(count) * p / parts);
    const auto release = [&](std::uint32_t p) {
        for (std::uint32_t n = bounds[p]; n < bounds[p + 1]; ++n)
            keys[n].reset();
    };
    // Part 0 here, part i + 1 in helper i; helpers beyond the parts idle.
    const auto make = [&](std::uint32_t p, const QCollator &c) {
        sortKeysOf(distinct, c, bounds[p], bounds[p + 1], keys, order.data() + bounds[p]);
    };
    helpers.start(
        [&](std::uint32_t i, const QCollator &c) {
            if (i + 1 < parts)
                make(i + 1, c);
        },
        [&](std::uint32_t i, const QCollator &) {
            if (i + 1 < parts)
                release(i + 1);
        });
    // However this ends, the helpers are done with the keys before they go.
    struct Finish
    {
        KeyHelpers &helpers;
        ~Finish() { helpers.finish(); }
    } finishing{helpers};
    make(0, collator);
    helpers.wait();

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
    helpers.finish();
    release(0);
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
        m_text.reserve(expected * 24);
    }

    void add(std::uint32_t surname, int icon, std::string_view name, std::string_view id)
    {
        m_lines.push_back(Line{m_text.size(), name.size(), id.size(), surname, std::uint8_t(icon)});
        m_text.append(name);
        m_text.append(id);
    }

    // Builds the rows in surname order: a stable counting pass by surname rank
    // gives each line its place, so equal surnames keep the file's order and
    // every row's strings are written once, where they stay.
    std::vector<Row> rowsBySurname(const SurnameNumbers &surnames, const QCollator &collator,
                                   KeyHelpers &helpers) const
    {
        std::uint32_t ranks = 0;
        const std::vector<std::uint32_t> rank = surnameRanks(surnames, collator, helpers, ranks);
        std::vector<std::uint32_t> start(std::size_t(ranks) + 1, 0);
        for (const Line &line : m_lines)
            ++start[rank[line.surname] + 1];
        for (std::size_t r = 1; r < start.size(); ++r)
            start[r] += start[r - 1];
        std::vector<std::uint32_t> placed(m_lines.size());
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            placed[start[rank[m_lines[i].surname]]++] = std::uint32_t(i);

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
            const std::string_view text(m_text);
            rows.emplace_back(int(line.icon), std::string(surnames.name(line.surname)),
                              std::string(text.substr(line.at, line.nameSize)),
                              std::string(text.substr(line.at + line.nameSize, line.idSize)));
        }
        return rows;
    }

private:
    struct Line
    {
        std::size_t at, nameSize, idSize;
        std::uint32_t surname;
        std::uint8_t icon;
    };
    std::vector<Line> m_lines;
    std::string m_text;
};

} // namespace

bool SameNumberIgnoringCase(std::string_view a, std::string_view b)
{
    return CaseInsensitiveKey(a).matches(b);
}

std::string MessageText(int number)
{
    // As the register has always shown them, oddities included: "είιναι" in 1,
    // a Latin "H" opening 5 and 8, a space closing 6 before the number. The
    // Greek question mark closing 4 is byte 59 in Windows-1253, hence ";".
    switch (number) {
    case 1:
        return Cp1253::encode(u"Ο ΑΔΑΤ δεν μπορεί να είιναι κενός.");
    case 2:
        return Cp1253::encode(u"Ο ΑΔΑΤ υπάρχει σε άλλο άτομο.");
    case 3:
        return Cp1253::encode(u"Η καταχώρηση πραγματοποιήθηκε με επιτυχία.");
    case 4:
        return Cp1253::encode(u"Να διαγράψω τον επιλεγμένο άτομο;");
    case 5:
        return Cp1253::encode(u"H διαγραφή ολοκληρώθηκε με επιτυχία");
    case 6:
        return Cp1253::encode(u"Δεν βρέθηκε εγγραφή με ΑΔΑΤ ");
    case 7:
        return Cp1253::encode(u"Δεν μπορείτε να αλλάξετε τον Α.Δ.Α.Τ. του ατόμου.");
    case 8:
        return Cp1253::encode(u"H ενημέρωση ολοκληρώθηκε με επιτυχία");
    default:
        return {};
    }
}

// ---------------------------------------------------------------- add

Outcome AddPerson(const QString &path, const DeclarantForm &form, const ShortDateFormat &dates,
                  const FileAccess &access)
{
    Outcome out;
    if (isBlank(form.IdNumber)) {
        out.message = makeMessage(1, Icon::Stop);
        return out;
    }
    const auto composed = PersonRecord::Compose(form, dates);
    if (composed.refusal) {
        out.message = refused(*composed.refusal);
        return out;
    }

    const RegisterLock lock(path, access);
    if (lock.failure()) {
        out.failure = lock.failure();
        return out;
    }
    // Nothing of the text is kept, so it is read in pieces of whole lines.
    const CaseInsensitiveKey key(form.IdNumber);
    bool duplicate = false;
    if (auto failure = ScanWholeLines(path, [&](std::string_view piece) {
            duplicate = key.find(piece).has_value();
            return duplicate;
        })) {
        out.failure = std::move(failure);
        return out;
    }
    if (duplicate) {
        out.message = makeMessage(2, Icon::Stop);
        return out;
    }
    if (auto failure = AppendLine(path, composed.line, access)) {
        out.failure = std::move(failure);
        return out;
    }
    out.message = makeMessage(3, Icon::Information);
    return out;
}

// ---------------------------------------------------------------- delete

Outcome DeletePerson(const QString &path, const DeclarantForm &form, const std::string & /*selectedId*/,
                     const AskYesNo &ask, const FileAccess &access)
{
    // SelectedId becomes the typed number first, whatever follows.
    Outcome out;
    const std::string id = form.IdNumber;
    out.selectedId = id;
    // An empty number would match a damaged line with fewer than four fields
    // and delete it; there is no person to delete without a number.
    if (isBlank(id)) {
        out.message = makeMessage(1, Icon::Stop);
        return out;
    }
    if (!ask || !ask(makeMessage(4, Icon::Warning, true)))
        return out;

    const Rewrite done = rewritePerson(path, id, std::nullopt, access);
    if (done.failure)
        out.failure = done.failure;
    else
        out.message = done.found ? makeMessage(5, Icon::Information) : notFound(id);
    return out;
}

// ---------------------------------------------------------------- update

Outcome UpdatePerson(const QString &path, const DeclarantForm &form, const std::string &selectedId,
                     const ShortDateFormat &dates, const FileAccess &access)
{
    Outcome out;
    if (form.IdNumber != selectedId) {
        out.message = makeMessage(7, Icon::Stop);
        out.idNumber = selectedId;
        return out;
    }
    // As in delete: an empty key would replace a damaged line.
    if (isBlank(selectedId)) {
        out.message = makeMessage(1, Icon::Stop);
        return out;
    }
    const auto composed = PersonRecord::Compose(form, dates);
    if (composed.refusal) {
        out.message = refused(*composed.refusal);
        return out;
    }

    const Rewrite done = rewritePerson(path, selectedId, std::string_view(composed.line), access);
    if (done.failure)
        out.failure = done.failure;
    else
        out.message = done.found ? makeMessage(8, Icon::Information) : notFound(selectedId);
    return out;
}

// ---------------------------------------------------------------- listing

Listing LoadRecordList(const QString &path)
{
    return LoadRecordList(path, QCollator(QLocale::system()));
}

Listing LoadRecordList(const QString &path, const QCollator &collator)
{
    Listing listing;
    // A register line is rarely shorter than this; growing past it is rare.
    const qint64 size = QFileInfo(path).size();
    ListedLines listed(std::size_t(std::max<qint64>(size, 0)) / 64 + 1);
    // Helpers pay off from some thousands of distinct surnames, which a
    // register of a few megabytes holds.
    constexpr qint64 kHelpedSize = 2 * 1024 * 1024;
    const std::uint32_t cores = std::thread::hardware_concurrency();
    KeyHelpers helpers(collator, size >= kHelpedSize && cores > 1 ? std::min(3u, cores - 1) : 0);
    SurnameNumbers surnames;
    // Lines are taken a few at a time so that their surnames are looked up
    // together; a line that stops the listing ends the lines before it.
    struct Pending
    {
        int icon;
        std::string_view name, id;
    };
    Pending pending[SurnameNumbers::kBatch];
    std::string_view pendingSurnames[SurnameNumbers::kBatch];
    std::size_t held = 0;
    const auto addPending = [&] {
        std::uint32_t numbers[SurnameNumbers::kBatch];
        surnames.numbersOf(pendingSurnames, numbers, held);
        for (std::size_t i = 0; i < held; ++i)
            listed.add(numbers[i], pending[i].icon, pending[i].name, pending[i].id);
        held = 0;
    };
    // What is kept of a line is copied, so the text is read in pieces that
    // stay in the processor's cache while they are taken apart.
    std::optional<std::string> stop;
    auto failure = ScanWholeLines(path, [&](std::string_view piece) {
        LineReader reader(piece);
        std::string_view line;
        std::string_view fields[4];
        while (reader.next(line)) {
            LeadingFields(line, fields, 4);
            const auto value = decimalInteger(fields[0]);
            if (!value) {
                stop = notAnInteger(fields[0]);
                break;
            }
            pending[held] = Pending{*value == 1 ? 0 : 1, fields[2], fields[3]};
            pendingSurnames[held] = fields[1];
            if (++held == SurnameNumbers::kBatch)
                addPending();
        }
        addPending(); // before the piece goes
        return stop.has_value();
    });
    // A read that fails part-way keeps the rows before it: every piece
    // handed over ended at a line end, so those rows are whole.
    listing.failure = failure ? std::move(failure) : std::move(stop);
    listing.rows = listed.rowsBySurname(surnames, collator, helpers);
    return listing;
}

// ---------------------------------------------------------------- fill

Outcome FillForm(const QString &path, const std::string &selectedId, DeclarantForm &form,
                 const ShortDateFormat &dates)
{
    Outcome out;
    if (selectedId.empty())
        return out;

    // Only the person's line is kept, so the text is read in pieces.
    std::optional<std::string> found;
    if (auto failure = ScanWholeLines(path, [&](std::string_view piece) {
            if (const auto span = findExact(piece, selectedId))
                found.emplace(piece.substr(span->begin, span->end - span->begin));
            return found.has_value();
        })) {
        form.IdNumber = selectedId;
        out.failure = std::move(failure);
        return out;
    }
    if (!found) {
        out.message = notFound(selectedId);
        return out;
    }
    const std::string_view line = *found;
    auto field = [line](int n) { return std::string(FieldView(n, line)); };

    form.IdNumber = selectedId;
    form.Surname = field(2);
    form.Name = field(3);
    const std::string birth = field(5);
    const auto date = dates.parse(birth);
    if (!date) {
        out.failure = ShortDateFormat::notADateMessage(birth);
        return out;
    }
    form.BirthDate = *date;
    form.FatherName = field(6);
    form.MotherName = field(7);
    form.BirthPlace = field(8);
    form.Phone = field(9);
    form.Residence = field(10);
    form.Street = field(11);
    form.StreetNumber = field(12);
    form.PostCode = field(13);
    form.Fax = field(14);
    form.Email = field(15);
    form.Male = field(1) == "1";
    return out;
}

} // namespace Register
