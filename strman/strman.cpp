// SPDX-License-Identifier: GPL-3.0-or-later
#include "strman.h"

// Picks words out of 8-bit texts and tests texts for blankness, one byte at a time; CharSet builds
// the delimiter set that WordAt looks bytes up in, and the shared instance keeps no state between
// calls.
TStringManager::TCharSet TStringManager::CharSet(std::initializer_list<unsigned char> codes)
{
    TCharSet set;
    for (unsigned char c : codes)
        set.set(c);
    return set;
}

TStringManager &TStringManager::Shared()
{
    static TStringManager instance;
    return instance;
}

std::string TStringManager::WordAt(int n, std::string_view text, const TCharSet &delimiters) const
{
    // Positions are 0-based here; the steps are those of the word count
    // algorithm, including the empty word after a trailing delimiter run.
    const std::size_t length = text.size();
    if (length == 0)
        return {};
    auto isDelimiter = [&](std::size_t p) { return delimiters.test(static_cast<unsigned char>(text[p])); };
    std::size_t p = 0;
    int count = 0;
    for (;;) {
        while (p < length && isDelimiter(p))
            ++p;
        // Counted before knowing whether a word follows: in "a;" the second count happens at p =
        // 2, the end, and gives an empty word.
        ++count;
        if (count == n) {
            const std::size_t start = p;
            while (p < length && !isDelimiter(p))
                ++p;
            return std::string(text.substr(start, p - start));
        }
        while (p < length && !isDelimiter(p))
            ++p;
        // Also the way out for n below 1, which count never equals.
        if (p >= length)
            return {};
    }
}

bool TStringManager::IsBlank(std::string_view text) const
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 32)
            return false;
    }
    return true;
}
