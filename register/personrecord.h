// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One line of people.txt: the fifteen fields that formfields.h places in the
// line, joined by ";", read back with WordAt. Runs of ";" read as one
// separator, so a line is written only when each of its fields reads back in
// its own place. Here the form's texts become the file's Windows-1253 bytes
// and back; the searches encode no more than what they look for.

#include "declarantform.h"
#include "formfields.h"
#include "shortdate.h"

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace PersonRecord {

// The fifteen values in line order as the file takes them, Windows-1253
// bytes, before any check.
std::array<std::string, kFieldCount> Values(const DeclarantForm &form, const ShortDateFormat &dates);

struct Refusal
{
    int field = 0;   // 1..15
    QString message; // shown under "Μήνυμα" with the stop icon
};

struct Composed
{
    std::string line; // Windows-1253 bytes without line end; empty when refused
    std::optional<Refusal> refusal;
};

// Composes the line, refusing a value that holds ";" or a line break. An empty
// value is written as "-"; an empty identity number stays empty, since the
// register operations refuse it before they compose.
Composed Compose(const DeclarantForm &form, const ShortDateFormat &dates);

// "Το πεδίο «%1» δεν μπορεί να περιέχει τον χαρακτήρα «;» ή αλλαγή γραμμής."
QString RefusalMessage(int field);

// Reads a stored line into the form, each field as WordAt reads it and a
// missing one as the empty text, in line order except the sex flag, which
// comes last. A birth date that does not parse stops the reading there with
// its failure text: the fields before it are set, the later ones and the sex
// flag keep their values.
std::optional<QString> Read(std::string_view line, DeclarantForm &form, const ShortDateFormat &dates);

} // namespace PersonRecord
