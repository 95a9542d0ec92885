// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding a person among the picker's rows as the user types. Fold() is the
// matching rule on Windows-1253 bytes: letter case, accents and diaeresis
// are dropped, final sigma is sigma, and the Latin capitals that look like
// Greek ones (A/Α, B/Β, … X/Χ) are the Greek letter. A row matches a query
// when every word of the query begins a word of the row's surname, name,
// father's name or identity number. SearchIndex keeps the rows' words folded
// in one text, so that a keystroke over a million rows is one scan of it.

#include "recordlist.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace PersonSearch {

// The folded byte of a Windows-1253 byte: a letter or digit as the rule
// compares it (Greek letters as lower-case Windows-1253 bytes without
// accents, other Latin letters lower case), or 0 for anything that
// separates words.
unsigned char FoldByte(unsigned char byte);

// The Latin letters a Greek identity card shares with the Greek alphabet,
// as the card prints them: a case-folded one of them as the Greek letter
// (lower case), any other character as it is. Both the picker's search and
// add's duplicate test take a number typed on a Latin keyboard for the number
// typed on a Greek one.
char16_t GreekLookAlike(char16_t folded);

// The words of text, folded, one space between each two.
std::string Fold(std::string_view text);

// The words of a query, folded; none for a query of separators only.
std::vector<std::string> QueryWords(std::string_view query);

// Whether the row matches; an empty query matches every row.
bool Matches(std::string_view query, const Register::Row &row);

class SearchIndex
{
public:
    explicit SearchIndex(const std::vector<Register::Row> &rows);
    explicit SearchIndex(const Register::RecordTable &table);
    ~SearchIndex();
    SearchIndex(const SearchIndex &) = delete;
    SearchIndex &operator=(const SearchIndex &) = delete;

    std::size_t size() const { return m_starts.size() - 1; }

    // The rows that match, by their place in the rows given, in that order;
    // every row for an empty query.
    std::vector<std::uint32_t> filter(std::string_view query) const;

    // A search of a large listing is split in parts searched side by side,
    // each of about this many rows' text at least (a part is worth its
    // thread from a hundred thousand rows on); smaller parts let a test
    // split a small listing.
    void setPartRows(std::size_t rows) { m_partRows = std::max<std::size_t>(1, rows); }

private:
    // The rows whose text holds needle, in order.
    std::vector<std::uint32_t> rowsHolding(const std::string &needle) const;
    // How many parts a search over this many rows' text is split into.
    std::size_t partsFor(std::size_t rows) const;
    // The rows from first to last (not included) whose text holds needle,
    // found by one scan of their text.
    std::vector<std::uint32_t> scanRows(const std::string &needle, std::size_t first, std::size_t last) const;
    // The rows of the list from first to last whose text holds needle, each
    // read on its own.
    std::vector<std::uint32_t> readRows(const std::string &needle, const std::uint32_t *first,
                                        const std::uint32_t *last) const;
    // The rows holding a needle of digits found by halving the words that
    // begin with a digit; none when those words are not in order yet, or
    // when the rows are so many that a scan finds them sooner.
    std::optional<std::vector<std::uint32_t>> rowsByDigits(const std::string &needle) const;
    void startOrderingDigitWords();
    void orderDigitWords();
    void prefetchRow(std::uint32_t r) const
    {
#if defined(__GNUC__)
        __builtin_prefetch(m_text.data() + m_starts[r]);
#endif
    }

    // Every row's words as " word word …", one row after another; the
    // space before each word lets a scan find word starts only.
    std::string m_text;
    std::vector<std::uint32_t> m_starts; // where each row begins, and the end
    std::size_t m_partRows = 100000;

    // Every word that begins with a digit (an identity number's digits,
    // mostly), as where it lies in m_text and its row, in the order of the
    // words' bytes. Put in order on a thread of its own after the index is
    // made, so that nobody waits for it: until then a scan finds those rows.
    struct DigitWord
    {
        std::uint32_t at, row;
    };
    std::vector<DigitWord> m_digitWords;
    std::atomic<bool> m_digitWordsOrdered{false};
    std::atomic<bool> m_stopOrdering{false};
    std::thread m_ordering;

    // The needles of the last searches and their rows, the latest first.
    struct Searched
    {
        std::string needle;
        std::shared_ptr<const std::vector<std::uint32_t>> rows;
    };
    mutable std::mutex m_searchedLock;
    mutable std::vector<Searched> m_searched;
};

} // namespace PersonSearch
