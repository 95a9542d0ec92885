// SPDX-License-Identifier: GPL-3.0-or-later
#include "personsearch.h"

#include "linescan.h"
#include "strman/cp1253.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>
#include <exception>
#include <iterator>
#include <memory>
#include <system_error>
#include <thread>

namespace PersonSearch {
namespace {

// The character without its accents: canonical decompositions taken to
// their base (ΐ goes to ϊ, then to ι).
QChar baseOf(QChar c)
{
    while (c.decompositionTag() == QChar::Canonical) {
        const QString parts = c.decomposition();
        if (parts.isEmpty() || parts.at(0) == c)
            break;
        c = parts.at(0);
    }
    return c;
}

const std::array<unsigned char, 256> &foldTable()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 1; b < 256; ++b) {
            const char byte = char(b);
            const QString decoded = Cp1253::decode(std::string_view(&byte, 1));
            QChar c = decoded.at(0);
            if (!c.isLetterOrNumber())
                continue;
            c = baseOf(c).toCaseFolded();
            if (c == u'ς')
                c = u'σ';
            c = QChar(GreekLookAlike(c.unicode()));
            const std::string folded = Cp1253::encode(QStringView(&c, 1));
            // A letter whose folded form the code page lacks stays itself.
            t[std::size_t(b)] = folded.size() == 1 && folded[0] != 0 ? static_cast<unsigned char>(folded[0])
                                                                     : static_cast<unsigned char>(b);
        }
        return t;
    }();
    return table;
}

bool isDigit(unsigned char folded)
{
    return folded >= '0' && folded <= '9';
}

// Appends the folded words of text, each after a space. With splitDigits a
// word also ends where letters turn into digits or back, as "ΑΚ123456" is
// read "ΑΚ 123456".
void appendWords(std::string &out, std::string_view text, bool splitDigits)
{
    const auto &fold = foldTable();
    // Written in place: each byte gives itself and at most one space.
    const std::size_t at = out.size();
    out.resize(at + 2 * text.size());
    char *w = out.data() + at;
    unsigned char previous = 0;
    for (const char ch : text) {
        const unsigned char f = fold[static_cast<unsigned char>(ch)];
        if (f != 0) {
            if (previous == 0 || (splitDigits && isDigit(f) != isDigit(previous)))
                *w++ = ' ';
            *w++ = char(f);
        }
        previous = f;
    }
    out.resize(std::size_t(w - out.data()));
}

// The identity number once more as one word without its spaces, hyphens or
// other separators, so that "ΑΚ123456" typed finds "ΑΚ 123456" stored.
void appendSqueezed(std::string &out, std::string_view number)
{
    const auto &fold = foldTable();
    const std::size_t at = out.size();
    out.resize(at + 1 + number.size());
    char *w = out.data() + at;
    *w++ = ' ';
    for (const char ch : number) {
        if (const unsigned char f = fold[static_cast<unsigned char>(ch)])
            *w++ = char(f);
    }
    const std::size_t end = std::size_t(w - out.data());
    out.resize(end == at + 1 ? at : end);
}

void appendRow(std::string &out, std::string_view surname, std::string_view name, std::string_view father,
               std::string_view id)
{
    appendWords(out, surname, false);
    appendWords(out, name, false);
    appendWords(out, father, false);
    appendWords(out, id, true);
    appendSqueezed(out, id);
}

void appendRow(std::string &out, const Register::Row &row)
{
    appendRow(out, row.surname, row.name, row.fatherName, row.id);
}

// The needles a row's text must hold: each query word after its space, the
// longest first, since it is met least often.
std::vector<std::string> needles(std::string_view query)
{
    std::vector<std::string> words = QueryWords(query);
    for (std::string &w : words)
        w.insert(w.begin(), ' ');
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string &a, const std::string &b) { return a.size() > b.size(); });
    return words;
}

bool holdsAll(std::string_view text, const std::vector<std::string> &words, std::size_t from)
{
    for (std::size_t i = from; i < words.size(); ++i) {
        if (Register::FindBytes(text, words[i]) == std::string_view::npos)
            return false;
    }
    return true;
}

// Runs run(p) for each of the parts: part 0 on this thread, each other on
// one of its own while threads can be had, and the rest here. run must not
// throw.
template<class Run>
void onThreads(std::size_t parts, const Run &run)
{
    std::vector<std::thread> threads;
    threads.reserve(parts > 0 ? parts - 1 : 0);
    for (std::size_t p = 1; p < parts; ++p) {
        try {
            threads.emplace_back(run, p);
        } catch (const std::system_error &) {
            break;
        }
    }
    if (parts > 0)
        run(0);
    for (std::size_t p = threads.size() + 1; p < parts; ++p)
        run(p);
    for (std::thread &t : threads)
        t.join();
}

// The rows that search(p, parts) finds for each part, one part after
// another, the parts searched side by side.
template<class Search>
std::vector<std::uint32_t> inParts(std::size_t parts, const Search &search)
{
    if (parts <= 1)
        return search(0, 1);
    std::vector<std::vector<std::uint32_t>> found(parts);
    std::vector<std::exception_ptr> failed(parts);
    onThreads(parts, [&](std::size_t p) {
        try {
            found[p] = search(p, parts);
        } catch (...) {
            failed[p] = std::current_exception(); // out of memory, most likely
        }
    });
    std::size_t total = 0;
    for (std::size_t p = 0; p < parts; ++p) {
        if (failed[p])
            std::rethrow_exception(failed[p]);
        total += found[p].size();
    }
    std::vector<std::uint32_t> rows = std::move(found[0]);
    rows.reserve(total);
    for (std::size_t p = 1; p < parts; ++p)
        rows.insert(rows.end(), found[p].begin(), found[p].end());
    return rows;
}

} // namespace

char16_t GreekLookAlike(char16_t folded)
{
    constexpr std::pair<char16_t, char16_t> lookAlikes[] = {
        {u'a', u'α'}, {u'b', u'β'}, {u'e', u'ε'}, {u'z', u'ζ'}, {u'h', u'η'}, {u'i', u'ι'}, {u'k', u'κ'},
        {u'm', u'μ'}, {u'n', u'ν'}, {u'o', u'ο'}, {u'p', u'ρ'}, {u't', u'τ'}, {u'y', u'υ'}, {u'x', u'χ'},
    };
    for (const auto &[latin, greek] : lookAlikes) {
        if (folded == latin)
            return greek;
    }
    return folded;
}

unsigned char FoldByte(unsigned char byte)
{
    return foldTable()[byte];
}

std::string Fold(std::string_view text)
{
    std::string out;
    appendWords(out, text, false);
    if (!out.empty())
        out.erase(out.begin());
    return out;
}

std::vector<std::string> QueryWords(std::string_view query)
{
    std::string folded;
    appendWords(folded, query, false);
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < folded.size()) {
        const std::size_t start = at + 1; // past the space
        std::size_t end = folded.find(' ', start);
        if (end == std::string::npos)
            end = folded.size();
        words.emplace_back(folded.substr(start, end - start));
        at = end;
    }
    return words;
}

bool Matches(std::string_view query, const Register::Row &row)
{
    const std::vector<std::string> words = needles(query);
    std::string text;
    appendRow(text, row);
    return holdsAll(text, words, 0);
}

SearchIndex::SearchIndex(const std::vector<Register::Row> &rows)
{
    m_starts.reserve(rows.size() + 1);
    std::size_t bytes = 0;
    for (const Register::Row &row : rows)
        bytes += row.surname.size() + row.name.size() + row.fatherName.size() + 2 * row.id.size() + 8;
    m_text.reserve(bytes);
    for (const Register::Row &row : rows) {
        m_starts.push_back(std::uint32_t(m_text.size()));
        appendRow(m_text, row);
    }
    m_starts.push_back(std::uint32_t(m_text.size()));
    startOrderingDigitWords();
}

SearchIndex::SearchIndex(const Register::RecordTable &table)
{
    // Each distinct surname folded once: a million rows have some tens of thousands.
    const auto &surnames = table.surnames();
    std::string folded;
    std::vector<std::uint32_t> foldedAt(surnames.count() + 1);
    for (std::uint32_t n = 0; n < surnames.count(); ++n) {
        foldedAt[n] = std::uint32_t(folded.size());
        appendWords(folded, surnames.name(n), false);
    }
    foldedAt[surnames.count()] = std::uint32_t(folded.size());

    // The rows of a large listing in parts at once, one on this thread and
    // each other on a thread of its own, then put one after another.
    struct Part
    {
        std::string text;
        std::vector<std::uint32_t> starts;
        std::exception_ptr failed;
    };
    const std::size_t rows = table.size();
    constexpr std::size_t kPartRows = 100000; // fewer gain less than the threads cost
    // The identity number's words once more, squeezed, and their spaces.
    constexpr std::size_t kRowHeadroom = 16;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // One core left to the window, which paints meanwhile.
    const auto parts =
        std::size_t(std::clamp<std::size_t>(rows / kPartRows, 1, std::min(3u, std::max(1u, cores - 1))));
    std::vector<Part> made(parts);
    const auto make = [&](std::size_t p) {
        try {
            const std::size_t from = rows * p / parts, to = rows * (p + 1) / parts;
            Part &part = made[p];
            part.starts.reserve(to - from);
            // Room for the folded words, estimated from the rows' own bytes:
            // text that outgrows its room is copied into a room twice as
            // large, and a small register's heap keeps the room let go.
            std::size_t room = 0;
            for (std::size_t r = from; r < to; ++r) {
                const std::uint32_t s = table.surnameNumber(r);
                room += foldedAt[s + 1] - foldedAt[s] + table.fieldsSize(r) + kRowHeadroom;
            }
            part.text.reserve(room);
            std::string_view fields[4];
            for (std::size_t r = from; r < to; ++r) {
                // The rows' pieces lie in file order, all over the table's
                // text: asked for a little ahead, their cache misses overlap.
                if (r + 8 < to)
                    table.prefetch(r + 8);
                part.starts.push_back(std::uint32_t(part.text.size()));
                const std::uint32_t s = table.surnameNumber(r);
                part.text.append(folded, foldedAt[s], foldedAt[s + 1] - foldedAt[s]);
                table.fields(r, fields);
                appendRow(part.text, {}, fields[Register::RecordTable::Name],
                          fields[Register::RecordTable::FatherName], fields[Register::RecordTable::Id]);
            }
        } catch (...) {
            made[p].failed = std::current_exception(); // out of memory, most likely
        }
    };
    onThreads(parts, make);

    std::size_t bytes = 0;
    for (const Part &part : made) {
        if (part.failed)
            std::rethrow_exception(part.failed);
        bytes += part.text.size();
    }
    if (made.size() == 1) {
        // Taken as it is: a copy would hold the index twice for a while, and
        // a small register's heap keeps what the copy let go.
        m_text = std::move(made.front().text);
        m_starts = std::move(made.front().starts);
        m_starts.push_back(std::uint32_t(m_text.size()));
        startOrderingDigitWords();
        return;
    }
    m_starts.reserve(rows + 1);
    m_text.reserve(bytes);
    for (Part &part : made) {
        const auto at = std::uint32_t(m_text.size());
        for (const std::uint32_t start : part.starts)
            m_starts.push_back(at + start);
        m_text.append(part.text);
        part = Part{}; // let go at once
    }
    m_starts.push_back(std::uint32_t(m_text.size()));
    startOrderingDigitWords();
}

SearchIndex::~SearchIndex()
{
    // An index let go is not waited for: its ordering stops at its next comparison.
    m_stopOrdering.store(true, std::memory_order_relaxed);
    if (m_ordering.joinable())
        m_ordering.join();
}

void SearchIndex::startOrderingDigitWords()
{
    // A small listing's words are put in order at once: it takes less than
    // a thread's start.
    if (size() < 20000) {
        orderDigitWords();
        return;
    }
    try {
        m_ordering = std::thread([this] {
            try {
                orderDigitWords();
            } catch (...) {
                // Stopped, or out of memory: the scan goes on finding those rows.
            }
        });
    } catch (const std::system_error &) {
        // No thread to spare: the same.
    }
}

namespace {

// The byte of a word at i of text, or 0 past its end (a space or the text's).
unsigned char wordByte(std::string_view text, std::size_t i)
{
    return i < text.size() && text[i] != ' ' ? static_cast<unsigned char>(text[i]) : 0;
}

// Whether the word at a in text comes before the word at b, byte by byte.
bool wordBefore(std::string_view text, std::size_t a, std::size_t b)
{
    for (;; ++a, ++b) {
        const unsigned char x = wordByte(text, a), y = wordByte(text, b);
        if (x != y)
            return x < y;
        if (x == 0)
            return false;
    }
}

// The word at a in text against word: below 0 when it comes before it, 0
// when it begins with it, above 0 when it comes after.
int againstPrefix(std::string_view text, std::size_t a, std::string_view word)
{
    for (const char c : word) {
        const unsigned char x = wordByte(text, a++), y = static_cast<unsigned char>(c);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace

void SearchIndex::orderDigitWords()
{
    const std::string_view text(m_text);
    std::vector<DigitWord> words;
    words.reserve(size() + size() / 4);
    for (std::size_t r = 0; r < size(); ++r) {
        for (std::size_t i = m_starts[r]; i + 1 < m_starts[r + 1]; ++i) {
            if (text[i] == ' ' && isDigit(static_cast<unsigned char>(text[i + 1])))
                words.push_back({std::uint32_t(i + 1), std::uint32_t(r)});
        }
    }
    struct Stopped
    { };
    std::sort(words.begin(), words.end(), [&](const DigitWord &a, const DigitWord &b) {
        if (m_stopOrdering.load(std::memory_order_relaxed)) [[unlikely]]
            throw Stopped{};
        return wordBefore(text, a.at, b.at);
    });
    m_digitWords = std::move(words);
    m_digitWordsOrdered.store(true, std::memory_order_release);
}

std::optional<std::vector<std::uint32_t>> SearchIndex::rowsByDigits(const std::string &needle) const
{
    if (needle.size() < 2 || !isDigit(static_cast<unsigned char>(needle[1])) ||
        !m_digitWordsOrdered.load(std::memory_order_acquire))
        return std::nullopt;
    const std::string_view text(m_text), word = std::string_view(needle).substr(1);
    const auto first =
        std::partition_point(m_digitWords.begin(), m_digitWords.end(),
                             [&](const DigitWord &w) { return againstPrefix(text, w.at, word) < 0; });
    const auto last = std::partition_point(
        first, m_digitWords.end(), [&](const DigitWord &w) { return againstPrefix(text, w.at, word) == 0; });
    // Put in the listing's order, these rows cost more than a scan from a
    // sixteenth of the listing on.
    if (std::size_t(last - first) > size() / 16 + 64)
        return std::nullopt;
    std::vector<std::uint32_t> rows;
    rows.reserve(std::size_t(last - first));
    for (auto w = first; w != last; ++w)
        rows.push_back(w->row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::vector<std::uint32_t> SearchIndex::scanRows(const std::string &needle, std::size_t first,
                                                 std::size_t last) const
{
    // One scan of the rows' text, going on after each row it hits. A hit
    // never runs over into the next row: a needle holds one space only, at
    // its start, and every row's text begins with a space.
    const std::string_view text = std::string_view(m_text).substr(0, m_starts[last]);
    std::vector<std::uint32_t> rows;
    std::size_t row = first;
    std::size_t from = m_starts[first];
    while (from < text.size()) {
        const std::size_t hit = Register::FindBytes(text.substr(from), needle);
        if (hit == std::string_view::npos)
            break;
        const std::size_t at = from + hit;
        // Hits come in row order: the row is near, or found by halving.
        for (int step = 0; step < 8 && m_starts[row + 1] <= at; ++step)
            ++row;
        if (m_starts[row + 1] <= at)
            row = std::size_t(std::upper_bound(m_starts.begin() + std::ptrdiff_t(row),
                                               m_starts.begin() + std::ptrdiff_t(last) + 1, at) -
                              m_starts.begin()) -
                1;
        rows.push_back(std::uint32_t(row));
        from = m_starts[row + 1];
    }
    return rows;
}

std::vector<std::uint32_t> SearchIndex::readRows(const std::string &needle, const std::uint32_t *first,
                                                 const std::uint32_t *last) const
{
    const std::string_view text(m_text);
    std::vector<std::uint32_t> rows;
    for (const std::uint32_t *r = first; r != last; ++r) {
        if (r + 8 < last)
            prefetchRow(r[8]);
        if (Register::FindBytes(text.substr(m_starts[*r], m_starts[*r + 1] - m_starts[*r]), needle) !=
            std::string_view::npos)
            rows.push_back(*r);
    }
    return rows;
}

std::size_t SearchIndex::partsFor(std::size_t rows) const
{
    static const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(rows / m_partRows, 1, std::min<std::size_t>(4, cores));
}

std::vector<std::uint32_t> SearchIndex::rowsHolding(const std::string &needle) const
{
    // A word typed on from one searched before is held by some of that
    // word's rows only: when those are few, only they are read.
    const std::vector<std::uint32_t> *narrower = nullptr;
    for (const Searched &s : m_searched) {
        if (needle.starts_with(s.needle) && (!narrower || s.rows->size() < narrower->size()))
            narrower = s.rows.get();
    }
    if (auto rows = rowsByDigits(needle))
        return std::move(*rows);
    // Reading a row on its own costs a few times what the scan of its text
    // does: worth it up to a quarter of the rows.
    if (narrower && narrower->size() <= size() / 4) {
        const std::size_t n = narrower->size();
        const std::uint32_t *const rows = narrower->data();
        return inParts(partsFor(4 * n), [&](std::size_t p, std::size_t parts) {
            return readRows(needle, rows + n * p / parts, rows + n * (p + 1) / parts);
        });
    }
    // Otherwise the whole text, in parts side by side on a large listing.
    return inParts(partsFor(size()), [&](std::size_t p, std::size_t parts) {
        return scanRows(needle, size() * p / parts, size() * (p + 1) / parts);
    });
}

std::vector<std::uint32_t> SearchIndex::filter(std::string_view query) const
{
    const std::vector<std::string> words = needles(query);
    std::vector<std::uint32_t> found;
    if (words.empty()) {
        found.resize(size());
        for (std::size_t r = 0; r < found.size(); ++r)
            found[r] = std::uint32_t(r);
        return found;
    }
    // The rows of each word, kept for the keys that follow: typing adds to
    // one word at a time, so each key searches for one word anew at most.
    const std::lock_guard hold(m_searchedLock);
    std::vector<std::shared_ptr<const std::vector<std::uint32_t>>> sets;
    for (const std::string &w : words) {
        const auto at = std::find_if(m_searched.begin(), m_searched.end(),
                                     [&](const Searched &s) { return s.needle == w; });
        if (at != m_searched.end()) {
            sets.push_back(at->rows);
            continue;
        }
        auto rows = std::make_shared<const std::vector<std::uint32_t>>(rowsHolding(w));
        // The words of the last keys only, a few rows' worth of them.
        std::size_t kept = rows->size();
        for (auto s = m_searched.begin(); s != m_searched.end(); ++s) {
            kept += s->rows->size();
            if (kept > 2 * size() + 64) {
                m_searched.erase(s, m_searched.end());
                break;
            }
        }
        m_searched.insert(m_searched.begin(), Searched{w, rows});
        sets.push_back(std::move(rows));
    }
    std::sort(sets.begin(), sets.end(), [](const auto &a, const auto &b) { return a->size() < b->size(); });
    found = *sets.front();
    std::vector<std::uint32_t> both;
    for (std::size_t i = 1; i < sets.size() && !found.empty(); ++i) {
        if (sets[i]->size() == size())
            continue; // every row, as the first letters of a number often are
        both.clear();
        std::set_intersection(found.begin(), found.end(), sets[i]->begin(), sets[i]->end(),
                              std::back_inserter(both));
        found.swap(both);
    }
    return found;
}

} // namespace PersonSearch
