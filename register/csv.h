// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The register as a spreadsheet's CSV file, out and back in. Export writes
// UTF-8 with a byte-order mark, RFC 4180 quoting, a header row of the
// fifteen field labels and birth dates as yyyy-MM-dd. Import reads such a
// file (UTF-8, or Windows-1253 when it is not UTF-8), checks every row as
// add checks a person, and appends the good rows in one safe rewrite of the
// register, or none; the refused rows come back with their reasons. Above
// the register's door everything here is text; the rows become the file's
// bytes as PersonRecord composes them.

#include "registerfile.h"
#include "shortdate.h"

#include <QString>
#include <optional>
#include <vector>

namespace Csv {

struct ExportResult
{
    int persons = 0;
    std::optional<QString> failure;
};

// Every non-empty line of the register, one row each, fields as WordAt reads them.
ExportResult ExportRegister(const QString &registerPath, const QString &csvPath,
                            const ShortDateFormat &dates);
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

ImportResult ImportRegister(const QString &registerPath, const QString &csvPath, const ShortDateFormat &dates,
                            const Register::FileAccess &access = {});

// How many were added, then the refused rows with their reasons, at most
// listed of them; in Greek.
QString ImportReport(const ImportResult &result, int listed = 20);

// The fields of one CSV text's records (RFC 4180; a record ends at CR LF or
// LF outside quotes), each with the line it begins on.
struct Record
{
    int line = 0;
    std::vector<QString> fields;
};
std::vector<Record> ParseCsv(const QString &text);

} // namespace Csv
