// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The register as a spreadsheet's CSV file, out and back in. Export writes
// UTF-8 with a byte-order mark, RFC 4180 quoting, a header row of the
// fifteen field labels and birth dates as yyyy-MM-dd, separated by "," or by
// ";" as a spreadsheet of the user's regional settings expects; a value that
// a spreadsheet would take for a formula gets a leading apostrophe. Import
// reads such a file (UTF-8, UTF-16 with its mark, or Windows-1253, but one
// encoding throughout), its separator found from the header row, checks
// every row as add checks a person, and appends the good rows in one safe
// rewrite of the register, or none; the refused rows come back with their
// reasons. Above the register's door everything here is text; the rows
// become the file's bytes as PersonRecord composes them.

#include "registerfile.h"
#include "shortdate.h"

#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Csv {

// The list separator a spreadsheet of these regional settings reads: ";"
// where the decimal sign is "," (Greek among them), "," elsewhere.
char ListSeparator(const QLocale &locale);

struct ExportResult
{
    int persons = 0;
    std::optional<QString> failure;
};

// Every non-empty line of the register, one row each, fields as WordAt reads
// them; the register read as every other reading of it reads it (a register
// an editor saved in UTF-16 or with a byte-order mark included).
ExportResult ExportRegister(const QString &registerPath, const QString &csvPath, const ShortDateFormat &dates,
                            char separator = ',');
// "Εξήχθησαν N άτομα στο «file»."
QString ExportReport(const ExportResult &result, const QString &csvPath);

struct Refused
{
    int line = 0; // where the row begins in the CSV file, from 1
    QString reason;
};

struct ImportResult
{
    int added = 0;
    std::vector<Refused> refused;
    // The file or the register could not be read or written: nothing added.
    std::optional<QString> failure;
};

// The CSV file is read and checked whole before the register's lock is
// taken; under the lock only the numbers are compared with the register's.
// The file must be a regular file no larger than the register may grow
// (Register::RegisterSizeLimit); a FIFO or a device is refused, never waited on.
ImportResult ImportRegister(const QString &registerPath, const QString &csvPath, const ShortDateFormat &dates,
                            const Register::FileAccess &access = {});

// How many were added, then the refused rows with their reasons, at most
// listed of them; in Greek.
QString ImportReport(const ImportResult &result, int listed = 20);

// The rows of a CSV file's bytes as the import takes them, before the
// register is looked at: the accepted rows as register lines, each followed
// by CR LF, in file order, and the refused ones. failure when the file as a
// whole is refused (mixed or unknown encodings); csvPath only names it.
struct Rows
{
    std::optional<QString> failure;
    std::vector<Refused> refused;
    std::string lines;
    std::vector<std::size_t> starts; // where each accepted line begins in lines
    std::vector<int> csvLines;       // and the CSV line its row begins on

    std::size_t size() const { return starts.size(); }
    std::string_view line(std::size_t i) const;

    // Each accepted row's number as duplicates.h compares numbers
    // (NumberKey), kept in one text and found through a table of row
    // indexes rather than a node and a string for each row.
    std::u16string_view number(std::size_t i) const;
    std::optional<std::size_t> rowOfNumber(std::u16string_view key) const;
    // The number of the row about to be accepted as row size(); false,
    // nothing kept, when an accepted row has it already.
    bool addNumber(std::u16string_view key);

private:
    std::uint64_t &slotOf(std::u16string_view key, std::uint32_t hash);

    std::u16string m_numbers;
    std::vector<std::size_t> m_numberEnds;
    std::vector<std::uint64_t> m_slots; // 0 for none; never more than half full
};
// A row of plain values, which add takes as they are, is composed straight
// from its bytes; any other row is checked field by field as add checks a
// person, which EveryField asks for every row (the reference the plain way
// is tested against).
enum class Checking { Plain, EveryField };
Rows ReadRows(std::string_view bytes, const QString &csvPath, const ShortDateFormat &dates,
              Checking checking = Checking::Plain);

// The fields of one CSV text's records (RFC 4180; a record ends at CR LF, LF
// or a lone CR outside quotes), each with the line it begins on. A quote
// left open to the end of the file makes a record of no fields marked
// unclosedQuote, at the line where the quote opens; reading goes on at the
// line after it. Fields come as written: a formula's apostrophe is kept.
struct Record
{
    int line = 0;
    std::vector<QString> fields;
    bool unclosedQuote = false;
};
std::vector<Record> ParseCsv(const QString &text, char separator = ',');

// Of ";", "," and tab, the one that splits the first row into the fifteen
// fields, or else the one found most often in it outside quotes; "," when
// there is none.
char DetectSeparator(std::string_view text);

// One row as export writes it, CR LF included.
QString FormatRow(const std::vector<QString> &values, char separator);
// A field's value as written by FormatRow back as it was: the apostrophe
// put before a formula goes again.
QString Unescaped(const QString &field);

} // namespace Csv
