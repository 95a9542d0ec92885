// SPDX-License-Identifier: GPL-3.0-or-later
#include "duplicates.h"

#include "linescan.h"
#include "personrecord.h"
#include "personsearch.h"
#include "strman/cp1253.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <utility>

namespace Register {
namespace {

// Each byte folded as Qt folds case for a case-insensitive comparison
// (the comparison add has always made), with the Latin look-alike capitals
// of Greek folded onward to the Greek letter; 0 for the separators dropped.
const std::array<char16_t, 256> &numberFold()
{
    // Built on the first call and shared from then on. It has one entry for each byte value, so
    // callers must index it through unsigned char: a plain char may be negative for the Greek
    // bytes above 127.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            // Case goes first and the look-alike second, so both cases of a letter reach
            // GreekLookAlike in one form.
            const char16_t c = PersonSearch::GreekLookAlike(
                Cp1253::decode(std::string_view(&byte, 1)).at(0).toCaseFolded().unicode());
            t[std::size_t(b)] = (b == ' ' || b == '-') ? 0 : c;
        }
        return t;
    }();
    return table;
}

// Replaces out with the folded text, in which a run of bytes that fold to 0 counts as one space
// and vanishes at either end. Writing z for such a byte, "zAzzBz" comes out as folded A, a space,
// folded B. text must not be a view into out, which is cleared first.
void foldInto(std::string &out, std::string_view text)
{
    out.clear();
    bool space = false;
    for (const char ch : text) {
        const unsigned char f = PersonSearch::FoldByte(static_cast<unsigned char>(ch));
        if (f == 0) {
            // Only remembered here and written before the next kept byte, so a trailing run leaves
            // nothing.
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += char(f);
    }
}

} // namespace

std::u16string NumberKey(std::string_view number)
{
    const auto &fold = numberFold();
    std::u16string key;
    // Folding only drops or replaces units, so the key is never longer than the number. Spaces and
    // hyphens alone give an empty key.
    key.reserve(number.size());
    for (const char ch : number) {
        if (const char16_t f = fold[static_cast<unsigned char>(ch)])
            key += f;
    }
    return key;
}

bool SameNumber(std::string_view a, std::string_view b)
{
    return NumberKey(a) == NumberKey(b);
}

// m_wanted holds views into the strings of m_ids, so m_ids must stay unchanged once this has run.
// Asking for A, B, A gives the slots 0, 1, 0 and two entries in m_wanted.
NumberLookup::NumberLookup(std::vector<std::string> ids)
    : m_ids(std::move(ids))
{
    m_slot.reserve(m_ids.size());
    for (const std::string &id : m_ids) {
        const auto same = std::find(m_wanted.begin(), m_wanted.end(), std::string_view(id));
        // For a number not seen before, this is m_wanted's size, the very index the emplace_back
        // below gives it.
        m_slot.push_back(std::size_t(same - m_wanted.begin()));
        if (same != m_wanted.end())
            continue;
        m_wanted.emplace_back(id);
        m_found.emplace_back();
        // Requests that differ in bytes but share a key keep separate slots under it, so one line
        // can be exact for one and loose for another.
        m_byKey[NumberKey(id)].push_back(m_wanted.size() - 1);
    }
    m_missing = m_wanted.size();
}

// Results build up over successive calls, so pieces must come in file order for the first line to
// win.
bool NumberLookup::visit(std::string_view piece)
{
    const auto &fold = numberFold();
    LineReader reader(piece);
    std::string_view line;
    while (m_missing > 0 && reader.next(line)) {
        const std::string_view id = FieldView(PersonRecord::kIdField, line);
        m_key.clear();
        for (const char ch : id) {
            if (const char16_t f = fold[static_cast<unsigned char>(ch)])
                m_key += f;
        }
        const auto slots = m_byKey.find(m_key);
        if (slots == m_byKey.end())
            continue;
        for (const std::size_t slot : slots->second) {
            Found &found = m_found[slot];
            // A slot with its exact line is closed; loose lines gathered before it stay in the
            // list.
            if (found.exact)
                continue;
            if (id == m_wanted[slot]) {
                found.exact.emplace(line);
                --m_missing;
            } else if (!m_key.empty() && // spaces and hyphens alone are no number
                       std::none_of(found.loose.begin(), found.loose.end(), [id](const std::string &seen) {
                           return FieldView(PersonRecord::kIdField, seen) == id;
                       })) {
                found.loose.emplace_back(line);
            }
        }
    }
    return m_missing == 0;
}

bool SameName(std::string_view a, std::string_view b)
{
    std::string x, y;
    foldInto(x, a);
    foldInto(y, b);
    return x == y;
}

DuplicateSearch::DuplicateSearch(const DeclarantForm &form, const ShortDateFormat &dates)
    : m_key(NumberKey(Cp1253::encode(form.IdNumber)))
    , m_born(form.BirthDate)
    , m_dates(dates)
{
    // The search runs on the file's bytes: the form's values are encoded once, here.
    foldInto(m_surname, Cp1253::encode(form.Surname));
    foldInto(m_name, Cp1253::encode(form.Name));
}

// The tests run from cheap to costly, and the date is parsed only when both names agree. A birth
// date that cannot be parsed matches nobody.
bool DuplicateSearch::isSamePerson(std::string_view surname, std::string_view name, std::string_view born)
{
    // Most surnames differ in their first letter: turned away before folding.
    if (!m_surname.empty()) {
        unsigned char first = 0;
        for (const char ch : surname) {
            if ((first = PersonSearch::FoldByte(static_cast<unsigned char>(ch))))
                break;
        }
        // foldInto never starts its result with a space or a 0, so front() is the first kept
        // byte's fold. A surname with no such byte leaves first at 0 and is turned away.
        if (first != static_cast<unsigned char>(m_surname.front()))
            return false;
    }
    foldInto(m_folded, surname);
    if (m_folded != m_surname)
        return false;
    foldInto(m_folded, name);
    if (m_folded != m_name)
        return false;
    const std::optional<QDate> date = m_dates.parse(born);
    return date && *date == m_born;
}

bool DuplicateSearch::visit(std::string_view piece)
{
    const auto &fold = numberFold();
    LineReader reader(piece);
    std::string_view line;
    std::string_view fields[5];
    while (reader.next(line)) {
        LeadingFields(line, fields, 5);
        // Compared as it is folded: most numbers differ in their first bytes.
        const std::string_view id = fields[3];
        std::size_t k = 0;
        bool same = true;
        for (const char ch : id) {
            const char16_t f = fold[static_cast<unsigned char>(ch)];
            if (f == 0)
                continue;
            // k counts the key units matched so far; a stored number with units left after the
            // key's end differs.
            if (k == m_key.size() || m_key[k] != f) {
                same = false;
                break;
            }
            ++k;
        }
        // The length test turns away a mere beginning: against the key of "ΑΚ123456", a stored "ΑΚ
        // 123" matches 5 of 8 units.
        if (same && k == m_key.size()) {
            m_duplicateNumber = true;
            return true;
        }
        // A same person does not end the search, because a later line may still hold the duplicate
        // number.
        if (!m_samePerson && isSamePerson(fields[1], fields[2], fields[4]))
            m_samePerson = Person{Cp1253::decode(fields[1]), Cp1253::decode(fields[2]), Cp1253::decode(id)};
    }
    return false;
}

} // namespace Register
