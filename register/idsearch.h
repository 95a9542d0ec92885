// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search of the register by identity number, field 4 of a line, over text
// in memory, on the file's Windows-1253 bytes. Both searches jump from one
// occurrence of the wanted number's bytes to the next and read only the lines
// that hold them: FindExactId for delete, update and the fill;
// CaseInsensitiveKey finds a number without regard to letter case. (Add's
// duplicate test compares numbers as duplicates.h does, look-alike letters
// and separators too.)

#include "linescan.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Register {

// The first line of content whose field 4 is id, byte for byte.
std::optional<LineSpan> FindExactId(std::string_view content, std::string_view id);

// FindExactId for many numbers in one pass over the register: a batch of a
// thousand numbers reads the file once, not a thousand times. The text is
// given in pieces of whole lines (ScanWholeLines); each number keeps the
// first line whose field 4 is that number, byte for byte, as FindExactId
// finds it. A number asked for twice gets the same line twice.
class ExactIdsSearch
{
public:
    explicit ExactIdsSearch(std::vector<std::string> ids);
    // The table looks at the numbers where they are.
    ExactIdsSearch(const ExactIdsSearch &) = delete;
    ExactIdsSearch &operator=(const ExactIdsSearch &) = delete;

    // Reads the lines of piece; true once every number has its line.
    bool visit(std::string_view piece);
    bool allFound() const { return m_missing == 0; }

    // The line of ids[i], a copy of its bytes, or none when no line read has it.
    const std::optional<std::string> &lineOf(std::size_t i) const { return m_lines[m_slot[i]]; }

private:
    std::vector<std::string> m_ids;
    std::unordered_map<std::string_view, std::size_t> m_wanted; // number -> slot, while not found
    std::vector<std::size_t> m_slot;                            // request index -> slot
    std::vector<std::optional<std::string>> m_lines;            // slot -> line
    std::size_t m_missing = 0;
};

// Add's duplicate test: field 4 equal to the key without regard to letter
// case, as the locale folds Latin and Greek capitals. The key's bytes must
// outlive it.
class CaseInsensitiveKey
{
public:
    explicit CaseInsensitiveKey(std::string_view key);

    bool matches(std::string_view field) const;
    // The first line of content whose field 4 matches.
    std::optional<LineSpan> find(std::string_view content) const;

private:
    std::string_view m_key;
    QString m_text;
    std::string_view m_anchor; // bytes every match holds as they are
};

// The same test on two identity numbers (Windows-1253 bytes): equal without
// regard to letter case, Latin and Greek, accented capitals included.
bool SameNumberIgnoringCase(std::string_view a, std::string_view b);

} // namespace Register
