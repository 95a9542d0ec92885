// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records picker's listing: every line of people.txt as a row, sorted by
// surname with the locale's collation; nothing here touches a widget.

#include "surnamenumbers.h"

#include <QCollator>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Register {

// One row of the records picker.
struct Row
{
    int icon = 1; // 0 blue (field 1 is the integer 1), 1 pink
    std::string surname;
    std::string name;
    std::string id;
    std::string fatherName; // field 6
    std::string birthDate;  // field 5, as stored
};

struct Listing
{
    // Sorted by surname; equal surnames by name, then by father's name, and
    // in file order when those are equal too.
    std::vector<Row> rows;
    std::optional<std::string> failure;
};

// The same rows held compactly, for the picker: what a row shows of its line
// is kept as one piece of one text, and its surname by number, so that a
// register of a million persons costs less memory than its file.
class RecordTable
{
public:
    enum Field { Name, Id, FatherName, BirthDate };

    std::size_t size() const { return m_rows.size(); }
    int icon(std::size_t r) const { return int(m_rows[r].icon); }
    std::string_view surname(std::size_t r) const { return m_surnames.name(m_rows[r].surname); }
    std::string_view field(std::size_t r, Field f) const;
    // All four fields at once, in the order of Field.
    void fields(std::size_t r, std::string_view *out) const;
    // The bytes of the four fields together, with a separator between each two.
    std::size_t fieldsSize(std::size_t r) const { return m_rows[r].size; }
    Row row(std::size_t r) const;
    // Asks for row r's text to be brought near, ahead of reading it.
    void prefetch(std::size_t r) const
    {
#if defined(__GNUC__)
        __builtin_prefetch(m_text.data() + m_rows[r].at);
#endif
    }

    // The distinct surnames, numbered; each row's by number.
    const Detail::SurnameNumbers &surnames() const
    {
        return m_surnames;
    }
    std::uint32_t surnameNumber(std::size_t r) const
    {
        return m_rows[r].surname;
    }

private:
    friend class RecordTableBuilder;
    struct Entry
    {
        std::uint32_t at, size; // the row's piece of m_text: "name;id;father;born"
        std::uint32_t surname : 31, icon : 1;
    };
    std::vector<Entry> m_rows; // in the listing's order
    std::string m_text;        // the lines' pieces in file order
    Detail::SurnameNumbers m_surnames;
};

struct TableListing
{
    std::shared_ptr<const RecordTable> table; // never null
    std::optional<std::string> failure;
};

// Sorted with the system locale's collation.
Listing LoadRecordList(const QString &path);
// Sorted with the given collation; it should be case sensitive.
Listing LoadRecordList(const QString &path, const QCollator &collator);

// The picker's listing, as LoadRecordList. The last listing read whole is
// kept: while the register's bytes stay the same it is handed out again
// without sorting (the file is still read, to be sure of that), and any
// change of the file is read anew.
TableListing LoadRecordTable(const QString &path);
TableListing LoadRecordTable(const QString &path, const QCollator &collator);

} // namespace Register
