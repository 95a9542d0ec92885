// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a CSV file to import: decoding, the separator, parsing and
// the checks of every row, as the import runs them before it takes the
// register's lock. What is accepted must be a register line the register can
// hold; the refused rows come in the order of the file; and every record
// the parser reads, written again as the export writes a row, reads back as
// the same fields; and the rows taken the quick way are the rows checked
// field by field.
#include "register/csv.h"
#include "register/linescan.h"
#include "register/personrecord.h"

#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void fail(const char *what, std::size_t size)
{
    std::fprintf(stderr, "%s (input of %zu bytes)\n", what, size);
    std::abort();
}

const ShortDateFormat &dates()
{
    static const ShortDateFormat format(QLocale(QLocale::Greek, QLocale::Greece), QStringLiteral("d/M/yyyy"));
    return format;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const Csv::Rows rows = Csv::ReadRows(bytes, QStringLiteral("fuzz.csv"), dates());
    if (rows.failure && (rows.size() != 0 || !rows.refused.empty()))
        fail("a refused file with rows", size);
    int last = 0;
    for (const Csv::Refused &r : rows.refused) {
        if (r.line < 1 || r.line < last || r.reason.isEmpty())
            fail("refused rows out of order", size);
        last = r.line;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string_view line = rows.line(i);
        for (const char c : line) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                fail("a control character or line break accepted", size);
        }
        if (std::count(line.begin(), line.end(), ';') != PersonRecord::kFieldCount - 1)
            fail("an accepted line without its fifteen fields", size);
        if (i > 0 && rows.csvLines[i] <= rows.csvLines[i - 1])
            fail("accepted rows out of order", size);
    }

    // The rows composed straight from their bytes against every row checked
    // field by field: the same lines, the same refusals at the same lines.
    const Csv::Rows reference =
        Csv::ReadRows(bytes, QStringLiteral("fuzz.csv"), dates(), Csv::Checking::EveryField);
    if (reference.failure != rows.failure || reference.size() != rows.size() ||
        reference.csvLines != rows.csvLines)
        fail("the plain rows differ from the rows checked field by field", size);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (reference.line(i) != rows.line(i))
            fail("a plain row composed otherwise than checked field by field", size);
    if (reference.refused.size() != rows.refused.size())
        fail("the plain rows refuse otherwise than field by field", size);
    for (std::size_t i = 0; i < rows.refused.size(); ++i)
        if (reference.refused[i].line != rows.refused[i].line ||
            reference.refused[i].reason != rows.refused[i].reason)
            fail("a plain row refused otherwise than field by field", size);

    // The parser against the writer, on the bytes as UTF-8 text.
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    const char separator = Csv::DetectSeparator(bytes);
    for (const Csv::Record &record : Csv::ParseCsv(text, separator)) {
        if (record.unclosedQuote || (record.fields.size() == 1 && record.fields.front().isEmpty()))
            continue;
        std::vector<QString> values;
        for (const QString &field : record.fields)
            values.push_back(Csv::Unescaped(field));
        const std::vector<Csv::Record> again = Csv::ParseCsv(Csv::FormatRow(values, separator), separator);
        if (again.size() != 1)
            fail("a written row reads back as another number of records", size);
        std::vector<QString> back;
        for (const QString &field : again.front().fields)
            back.push_back(Csv::Unescaped(field));
        if (back != values)
            fail("a written row reads back as other fields", size);
    }
    return 0;
}
