// SPDX-License-Identifier: GPL-3.0-or-later
#include "idsearch.h"

#include "personrecord.h"
#include "strman/cp1253.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Register {
namespace {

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

// Bytes whose folded form no other byte shares.
const std::array<bool, 256> &caseless()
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

} // namespace

std::optional<LineSpan> FindExactId(std::string_view content, std::string_view id)
{
    return findLineHolding(content, id, [id](std::string_view field) { return field == id; });
}

CaseInsensitiveKey::CaseInsensitiveKey(std::string_view key)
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

bool CaseInsensitiveKey::matches(std::string_view field) const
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

std::optional<LineSpan> CaseInsensitiveKey::find(std::string_view content) const
{
    return findLineHolding(content, m_anchor, [this](std::string_view field) { return matches(field); });
}

bool SameNumberIgnoringCase(std::string_view a, std::string_view b)
{
    return CaseInsensitiveKey(a).matches(b);
}

} // namespace Register
