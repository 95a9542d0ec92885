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
#include <vector>

namespace Register {

// The first line of content whose field 4 is id, byte for byte.
std::optional<LineSpan> FindExactId(std::string_view content, std::string_view id);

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
