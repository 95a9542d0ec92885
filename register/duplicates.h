// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeping one person once. Identity numbers are one number when they are
// equal without regard to letter case, taking the Latin capitals that look
// like Greek ones as the Greek letter, and ignoring spaces and hyphens:
// "ΑΚ 123456", "AK123456" and "ΑΚ-123456" are one number. A person with a
// different number but the same surname, name (letter case and accents
// aside) and birth date is likely the same person typed again.

#include "declarantform.h"
#include "shortdate.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Register {

// The number as add compares it; equal keys are one number.
std::u16string NumberKey(std::string_view number);
bool SameNumber(std::string_view a, std::string_view b);

// Whether two surnames, or two names, are one without regard to letter
// case and accents (Windows-1253 bytes), as the same-person test compares them.
bool SameName(std::string_view a, std::string_view b);

// Numbers typed by a clerk (the command line's --id), all found in one pass
// over the register by the rule above: the first line whose field 4 is the
// number byte for byte wins; without one, the lines whose number is the same
// number only loosely ("AK123456" and "ακ 123456" for «ΑΚ 123456»), one for
// each number stored differently. A number asked twice gets one answer.
class NumberLookup
{
public:
    explicit NumberLookup(std::vector<std::string> ids); // Windows-1253 bytes
    // The tables look at the numbers where they are.
    NumberLookup(const NumberLookup &) = delete;
    NumberLookup &operator=(const NumberLookup &) = delete;

    // Takes the lines of a piece of the register (ScanWholeLines); true once
    // every number has its exact line (nothing later matters).
    bool visit(std::string_view piece);

    struct Found
    {
        std::optional<std::string> exact; // the line, a copy of its bytes
        std::vector<std::string> loose;   // the first line of each number stored otherwise
    };
    // What was found for ids[i].
    const Found &found(std::size_t i) const { return m_found[m_slot[i]]; }

private:
    std::vector<std::string> m_ids;
    std::vector<std::size_t> m_slot;                                      // request -> slot
    std::vector<std::string_view> m_wanted;                               // slot -> number
    std::vector<Found> m_found;                                           // slot -> lines
    std::unordered_map<std::u16string, std::vector<std::size_t>> m_byKey; // NumberKey -> slots
    std::u16string m_key;                                                 // reused for each line
    std::size_t m_missing = 0;                                            // slots without exact
};

// The first line of a register that stops an add: a duplicate number, or,
// when no line has one, the first line of the same person.
class DuplicateSearch
{
public:
    DuplicateSearch(const DeclarantForm &form, const ShortDateFormat &dates);

    // Takes the lines of a piece of the register; true once a duplicate
    // number is found (nothing later matters).
    bool visit(std::string_view piece);

    bool duplicateNumber() const { return m_duplicateNumber; }
    // Surname, name and number of the first line of the same person.
    struct Person
    {
        QString surname, name, id;
    };
    const std::optional<Person> &samePerson() const { return m_samePerson; }

private:
    bool isSamePerson(std::string_view surname, std::string_view name, std::string_view born);

    std::u16string m_key;
    std::string m_surname, m_name; // folded as the picker's search folds
    QDate m_born;
    const ShortDateFormat &m_dates;
    std::string m_folded; // reused for each line
    bool m_duplicateNumber = false;
    std::optional<Person> m_samePerson;
};

} // namespace Register
