// SPDX-License-Identifier: GPL-3.0-or-later
#include "linescan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Register {

// ---------------------------------------------------------------- lines

namespace {

// The first CR or LF in [from, from + n), or from + n: one pass over the
// bytes, sixteen at a time where SSE2 is there.
std::size_t firstLineEnd(const char *base, std::size_t from, std::size_t n)
{
    std::size_t i = from;
    const std::size_t end = from + n;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= end; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(base + i));
        const unsigned mask =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr))));
        if (mask != 0)
            return i + std::size_t(__builtin_ctz(mask));
    }
#endif
    for (; i < end; ++i) {
        if (base[i] == '\n' || base[i] == '\r')
            return i;
    }
    return end;
}

// The line that starts at begin: up to its line end, which is CR LF, LF or
// a CR alone, or up to the end of the text. LineReader and LineAround both
// end their lines here, so they cannot come to disagree.
LineSpan lineFrom(std::string_view text, std::size_t begin)
{
    const char *base = text.data();
    const std::size_t size = text.size();
    LineSpan span;
    span.begin = begin;
    span.end = firstLineEnd(base, begin, size - begin);
    if (span.end == size)
        span.next = size;
    else if (base[span.end] == '\r' && span.end + 1 < size && base[span.end + 1] == '\n')
        span.next = span.end + 2;
    else
        span.next = span.end + 1;
    return span;
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

} // namespace

bool LineReader::next(std::string_view &line)
{
    if (m_pos >= m_text.size())
        return false;
    m_span = lineFrom(m_text, m_pos);
    m_pos = m_span.next;
    line = m_text.substr(m_span.begin, m_span.end - m_span.begin);
    return true;
}

bool LineReader::endsWithCrLf() const
{
    return m_span.next == m_span.end + 2;
}

LineSpan LineAround(std::string_view text, std::size_t pos)
{
    const char *base = text.data();
    // The LF of a CR LF ends the line before it, as its CR does.
    if (pos > 0 && pos < text.size() && base[pos] == '\n' && base[pos - 1] == '\r')
        --pos;
    std::size_t begin = pos;
    while (begin > 0 && !isLineEnd(base[begin - 1]))
        --begin;
    return lineFrom(text, begin);
}

std::string_view FieldView(int n, std::string_view line)
{
    if (n < 1)
        return {};
    std::size_t p = 0;
    const std::size_t length = line.size();
    for (int count = 1;; ++count) {
        while (p < length && line[p] == ';')
            ++p;
        const std::size_t start = p;
        while (p < length && line[p] != ';')
            ++p;
        if (count == n)
            return line.substr(start, p - start);
        if (p >= length)
            return {};
    }
}

namespace {

// The separators among the first 64 bytes of line, one bit per byte.
std::uint64_t separatorsAhead(std::string_view line)
{
    const std::size_t n = std::min<std::size_t>(line.size(), 64);
    std::uint64_t mask = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i semicolon = _mm_set1_epi8(';');
    for (; i + 16 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(line.data() + i));
        mask |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, semicolon)))) << i;
    }
#endif
    for (; i < n; ++i)
        mask |= std::uint64_t(line[i] == ';') << i;
    return mask;
}

} // namespace

void LeadingFields(std::string_view line, std::string_view *fields, int count)
{
    // The listing reads the first fields of every line; a register line has
    // them within its first 64 bytes, found there from one mask of separators
    // instead of a branch per byte. Longer first fields go the plain way.
    {
        const std::size_t n = std::min<std::size_t>(line.size(), 64);
        const std::uint64_t inside = n == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
        const std::uint64_t text = ~separatorsAhead(line) & inside;
        std::uint64_t starts = text & ~(text << 1); // first byte of each field
        std::uint64_t ends = text & ~(text >> 1);   // last byte of each field
        int i = 0;
        for (; i < count && starts != 0; ++i) {
            const int first = __builtin_ctzll(starts);
            const int last = __builtin_ctzll(ends);
            if (last == 63 && line.size() > 64)
                break; // the field may go on past the mask
            fields[i] = line.substr(std::size_t(first), std::size_t(last - first + 1));
            starts &= starts - 1;
            ends &= ends - 1;
        }
        if (i == count)
            return;
        if (line.size() <= 64) {
            for (; i < count; ++i)
                fields[i] = {};
            return;
        }
    }
    const char *p = line.data();
    const char *const end = p + line.size();
    for (int i = 0; i < count; ++i) {
        while (p < end && *p == ';')
            ++p;
        const char *start = p;
        while (p < end && *p != ';')
            ++p;
        fields[i] = std::string_view(start, std::size_t(p - start));
        if (p == end) {
            for (++i; i < count; ++i)
                fields[i] = {};
            return;
        }
    }
}

std::size_t FindBytes(std::string_view text, std::string_view needle)
{
    const std::size_t k = needle.size();
    if (k == 0)
        return 0;
    if (k > text.size())
        return std::string_view::npos;
    const char *const s = text.data();
    if (k == 1) {
        const void *hit = std::memchr(s, needle[0], text.size());
        return hit ? std::size_t(static_cast<const char *>(hit) - s) : std::string_view::npos;
    }
    const std::size_t starts = text.size() - k + 1; // the places a match can begin
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixty-four starts at once: a start is a candidate when the needle's
    // first byte is there and its last byte k - 1 further on. Candidates are
    // few; each is compared in full outside the tight loop.
    const __m128i first = _mm_set1_epi8(needle.front());
    const __m128i last = _mm_set1_epi8(needle.back());
    const auto candidates16 = [&](std::size_t at) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + at + k - 1));
        return std::uint64_t(
            unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last)))));
    };
    for (; i + 64 <= starts; i += 64) {
        std::uint64_t mask = candidates16(i) | candidates16(i + 16) << 16 | candidates16(i + 32) << 32 |
            candidates16(i + 48) << 48;
        if (mask == 0) [[likely]]
            continue;
        do {
            const std::size_t at = i + std::size_t(__builtin_ctzll(mask));
            if (std::memcmp(s + at + 1, needle.data() + 1, k - 2) == 0)
                return at;
            mask &= mask - 1;
        } while (mask != 0);
    }
#endif
    // What is left, or all of it where there is no SSE2.
    if (i < starts) {
        const void *hit = ::memmem(s + i, text.size() - i, needle.data(), k);
        if (hit)
            return std::size_t(static_cast<const char *>(hit) - s);
    }
    return std::string_view::npos;
}

} // namespace Register
