// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Register text taken apart in memory, without a copy. LineReader walks the
// lines and LineAround finds the one holding a byte, both ending a line in
// the same place; FieldView and LeadingFields read fields of a line as WordAt
// does; FindBytes is the fast scan a search uses to jump from hit to hit.

#include <cstddef>
#include <string_view>

namespace Register {

// Where one line lies in the text it was read from.
struct LineSpan
{
    std::size_t begin = 0; // first byte of the line
    std::size_t end = 0;   // one past its last byte; the CR LF or LF is not part of it
    std::size_t next = 0;  // first byte of the following line
};

// A line ends at CR LF, at LF or at a CR alone, as the platform's line
// reader and the declaration-text loader take them; the line end is not
// part of the line. A last line without one is still a line, and nothing
// follows a final line end. An empty line is a line like any other.
class LineReader
{
public:
    explicit LineReader(std::string_view text)
        : m_text(text)
    {
    }

    // The following line, or false at the end of the text.
    bool next(std::string_view &line);
    const LineSpan &span() const { return m_span; }

    // True when the line last read already ends with CR LF in the text.
    bool endsWithCrLf() const;

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    LineSpan m_span;
};

// The line of text that holds the byte at pos, exactly as LineReader reads
// it; lets a search jump to a hit instead of walking every line.
LineSpan LineAround(std::string_view text, std::size_t pos);

// Field n of a line, read exactly as WordAt(n, line, {";"}), without a copy.
std::string_view FieldView(int n, std::string_view line);

// Fields 1 to count of a line in one pass, each as FieldView reads it.
void LeadingFields(std::string_view line, std::string_view *fields, int count);

// Where needle first occurs in text, or std::string_view::npos; an empty
// needle is at 0. The search's scan for its anchor: comparing a needle's
// first and last bytes sixteen places at a time runs several times faster
// than memmem over a register.
std::size_t FindBytes(std::string_view text, std::string_view needle);

} // namespace Register
