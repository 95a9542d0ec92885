// SPDX-License-Identifier: GPL-3.0-or-later
#include "personsearch.h"

#include "linescan.h"
#include "strman/cp1253.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>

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
    unsigned char previous = 0;
    for (const char ch : text) {
        const unsigned char f = fold[static_cast<unsigned char>(ch)];
        if (f != 0) {
            if (previous == 0 || (splitDigits && isDigit(f) != isDigit(previous)))
                out += ' ';
            out += char(f);
        }
        previous = f;
    }
}

// The identity number once more as one word without its spaces, hyphens or
// other separators, so that "ΑΚ123456" typed finds "ΑΚ 123456" stored.
void appendSqueezed(std::string &out, std::string_view number)
{
    const auto &fold = foldTable();
    out += ' ';
    const std::size_t at = out.size();
    for (const char ch : number) {
        if (const unsigned char f = fold[static_cast<unsigned char>(ch)])
            out += char(f);
    }
    if (out.size() == at)
        out.pop_back();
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

    m_starts.reserve(table.size() + 1);
    m_text.reserve(table.size() * 48);
    std::string_view fields[4];
    for (std::size_t r = 0; r < table.size(); ++r) {
        m_starts.push_back(std::uint32_t(m_text.size()));
        const std::uint32_t s = table.surnameNumber(r);
        m_text.append(folded, foldedAt[s], foldedAt[s + 1] - foldedAt[s]);
        table.fields(r, fields);
        appendRow(m_text, {}, fields[Register::RecordTable::Name], fields[Register::RecordTable::FatherName],
                  fields[Register::RecordTable::Id]);
    }
    m_starts.push_back(std::uint32_t(m_text.size()));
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
    // Scan the whole text for the longest word; at each hit, test the row
    // holding it for the other words and go on after that row. A hit never
    // runs over into the next row: a needle holds one space only, at its
    // start, and every row's text begins with a space.
    const std::string_view text(m_text);
    std::size_t row = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t hit = Register::FindBytes(text.substr(from), words.front());
        if (hit == std::string_view::npos)
            break;
        const std::size_t at = from + hit;
        // Hits come in row order, so the row is found by walking on.
        while (m_starts[row + 1] <= at)
            ++row;
        const std::size_t begin = m_starts[row], end = m_starts[row + 1];
        if (holdsAll(text.substr(begin, end - begin), words, 1))
            found.push_back(std::uint32_t(row));
        from = end;
    }
    return found;
}

} // namespace PersonSearch
