// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records picker's listing: every line of people.txt as a row, sorted by
// surname with the locale's collation; nothing here touches a widget.

#include <QCollator>
#include <QString>
#include <optional>
#include <string>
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

// Sorted with the system locale's collation.
Listing LoadRecordList(const QString &path);
// Sorted with the given collation; it should be case sensitive.
Listing LoadRecordList(const QString &path, const QCollator &collator);

} // namespace Register
