// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One line of people.txt: fifteen fields joined by ";", read back with WordAt.
// Runs of ";" read as one separator, so a line is written only when each of
// its fields reads back in its own place.

#include "declarantform.h"
#include "shortdate.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace PersonRecord {

constexpr int kFieldCount = 15;
constexpr int kSexField = 1;
constexpr int kSurnameField = 2;
constexpr int kNameField = 3;
constexpr int kIdField = 4;
constexpr int kBirthDateField = 5;

// Field n (from 1) of a stored line; empty when missing.
std::string Field(int n, std::string_view line);

// The label the form shows beside the value of field n, Windows-1253 bytes.
std::string FieldLabel(int n);

// The fifteen values in line order, before any check.
std::array<std::string, kFieldCount> Values(const DeclarantForm &form, const ShortDateFormat &dates);

struct Refusal
{
    int field = 0;       // 1..15
    std::string message; // Windows-1253 bytes, shown under "Μήνυμα" with the stop icon
};

struct Composed
{
    std::string line; // without line end; empty when refused
    std::optional<Refusal> refusal;
};

// Composes the line, refusing a value that holds ";" or a line break. An empty
// value is written as "-"; an empty identity number stays empty, since the
// register operations refuse it before they compose.
Composed Compose(const DeclarantForm &form, const ShortDateFormat &dates);

// "Το πεδίο «%1» δεν μπορεί να περιέχει τον χαρακτήρα «;» ή αλλαγή γραμμής."
std::string RefusalMessage(int field);

} // namespace PersonRecord
