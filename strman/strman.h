// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The string manager: the two text operations on which the register's line
// format and the form's field rules rest. Texts are 8-bit strings holding
// Windows-1253 bytes.

#include <bitset>
#include <initializer_list>
#include <string>
#include <string_view>

class TStringManager
{
public:
    // A set of 8-bit character codes, as the delimiter set of WordAt.
    using TCharSet = std::bitset<256>;
    static TCharSet CharSet(std::initializer_list<unsigned char> codes);

    // The one shared instance; main() asks for it first, before any window
    // exists, so that it lives from program start to program end.
    static TStringManager &Shared();

    // The n-th maximal run (counting from 1) of characters outside delimiters;
    // empty when there are fewer than n runs, and for n below 1.
    std::string WordAt(int n, std::string_view text, const TCharSet &delimiters) const;

    // Empty, or every character's code at most 32.
    bool IsBlank(std::string_view text) const;

private:
    TStringManager() = default;
    TStringManager(const TStringManager &) = delete;
    TStringManager &operator=(const TStringManager &) = delete;
};
