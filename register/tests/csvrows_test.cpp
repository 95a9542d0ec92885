// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV paths that skip the texts of each field must give what the texts
// give: the export against a row made of decoded fields (FormatRow), and
// the rows an import takes straight from their bytes against the same rows
// checked field by field as add checks a person.
#include "register/csv.h"
#include "register/linescan.h"
#include "registertesting.h"

#include <random>

namespace {

using namespace RegisterTesting;

// The export as its rows were made from the fields' texts.
std::string exportedFromTexts(std::string_view registerBytes, char separator)
{
    // Holds the captions first, then is cleared and refilled for each register line.
    std::vector<QString> values;
    for (int n = 1; n <= PersonRecord::kFieldCount; ++n)
        values.push_back(PersonRecord::LineCaption(n));
    // The export opens with the UTF-8 byte order mark and a row of the captions, formatted by the
    // same FormatRow as the data.
    QByteArray bytes = QByteArray("\xEF\xBB\xBF") + Csv::FormatRow(values, separator).toUtf8();
    Register::LineReader reader(registerBytes);
    std::string_view line;
    while (reader.next(line)) {
        // The test register holds blank lines, from a doubled CRLF or a line of zero fields, and
        // they must give no row.
        if (line.empty())
            continue;
        values.clear();
        for (int n = 1; n <= PersonRecord::kFieldCount; ++n) {
            // Asks for every field number whatever the line holds, so a short line still gives a
            // full row and fields past kFieldCount are left out.
            const std::string_view field = Register::FieldView(n, line);
            QString value = Cp1253::decode(field);
            // Field 5 is the birth date. A text that parses is written year first, so 7/3/1955
            // becomes 1955-03-07, and one that does not parse stays as decoded.
            if (n == 5) {
                if (const auto day = dates().parse(field))
                    value = day->toString(u"yyyy-MM-dd"_qs);
            }
            values.push_back(value);
        }
        bytes += Csv::FormatRow(values, separator).toUtf8();
    }
    return bytes.toStdString();
}

// Values that quoting, apostrophes, the code page and dates treat apart.
const std::vector<std::string> &oddValues()
{
    // Bytes are in Windows-1253: "\xE1\xE2\xE3" is αβγ, while \x81, \xD2 and \xFF have no
    // character there. 31/2/1955 has the form of a date but is no real day. No value holds a
    // semicolon, CR or LF, so each one stays a single field of a single line.
    static const std::vector<std::string> values = {
        "-",           "",           "=1+1",       "'=1",       "''+30",        "'abc",       "@x",
        "-5",          "--",         "\t",         "a\"b",      "\"",           "a,b",        ",",
        " ",           "\x01",       "\x7F",       "\x80\x81",  "\xD2\xFF",     "\xA0",       "\xE1\xE2\xE3",
        "7/3/1955",    "07/03/1955", "1955-03-07", "31/2/1955", "1/1/999",      "31/12/9999", "7/3/1955 ",
        "\xC1\xCA 12", "'",          "'-",         "a'b",       "\xB4\xA2\xB8", "x\"\"y",     "=",
    };
    return values;
}

// Builds one register of 12000 lines, exports it with each separator, and compares the file byte
// for byte with the slow rendering by exportedFromTexts.
TEST(CsvRows, ExportWritesWhatTheFieldsTextsWrite)
{
    // A fixed seed, and std::mt19937 gives the same sequence everywhere, so a failure comes back
    // on the next run.
    std::mt19937 random(5);
    const std::vector<std::string> &odd = oddValues();
    std::string registerBytes;
    // More than one piece of output, lines of every byte, of fewer and more fields.
    for (int i = 0; i < 12000; ++i) {
        // Every 97th line has 0 to 19 fields, which covers empty, short and overlong lines.
        const int fields = i % 97 == 0 ? int(random() % 20) : PersonRecord::kFieldCount;
        for (int n = 1; n <= fields; ++n) {
            // About one separator in fifty is doubled, which puts in an empty field and shifts the
            // later ones, so that odd values also land in the date field.
            if (n > 1)
                registerBytes += random() % 50 == 0 ? ";;" : ";";
            if (random() % 3 == 0) {
                registerBytes += odd[random() % odd.size()];
            } else {
                // Up to 11 bytes from 1 to 255, so never a NUL. CR, LF and the semicolon are
                // dropped because they would end the line or the field early.
                for (unsigned k = random() % 12; k > 0; --k) {
                    const char c = char(1 + random() % 255);
                    if (c != '\r' && c != '\n' && c != ';')
                        registerBytes += c;
                }
            }
        }
        registerBytes += i % 13 == 0 ? "\n" : i % 17 == 0 ? "\r\n\r\n" : "\r\n";
    }
    TempRegister reg;
    reg.write(registerBytes);
    for (const char separator : {',', ';'}) {
        SCOPED_TRACE(separator);
        const QString csv = reg.dir.filePath(QStringLiteral("out.csv"));
        const Csv::ExportResult result = Csv::ExportRegister(reg.path, csv, dates(), separator);
        ASSERT_FALSE(result.failure.has_value()) << *result.failure;
        const std::string expected = exportedFromTexts(registerBytes, separator);
        const std::string written = readFile(csv);
        // Sizes are compared on their own and the contents only as true or false, so a mismatch
        // does not print both whole files.
        EXPECT_EQ(written.size(), expected.size());
        EXPECT_TRUE(written == expected);
    }
}

// A row of a spreadsheet, as a clerk may have typed it.
std::vector<QString> randomRow(std::mt19937 &random, int i)
{
    // Each text must fit Windows-1253, since the test asserts that for the whole file before
    // encoding it. They include a line break inside a value, a NUL at the end, a no-break space
    // and starts that a spreadsheet reads as a formula.
    static const std::vector<QString> texts = {
        u"Παπαδοπούλου"_qs,
        u"-"_qs,
        u""_qs,
        u"  "_qs,
        u"=1+1"_qs,
        u"'=1"_qs,
        u"'abc"_qs,
        u"+30 210"_qs,
        u"a;b"_qs,
        u"a\"b"_qs,
        u"a,b"_qs,
        u"\t"_qs,
        u"x\r\ny"_qs,
        u"\u0001"_qs,
        u"€ ‰ ΅"_qs,
        u"ΐΰ ς"_qs,
        u"\u00A0"_qs,
        u"Ά Έ Ή"_qs,
        u"Ιωάννα"_qs,
        u"a"_qs + QChar(0),
        u"'"_qs,
        u"@home"_qs,
        u"\u00AD"_qs,
    };
    // Pairs on both sides of a limit: 1955-02-29 is no day but 1956-02-29 is, and 0999-12-31
    // stands just before 1000-01-01. The others vary the form by spaces, a sign, missing zeros or
    // a trailing letter.
    static const std::vector<QString> days = {
        u"1955-03-07"_qs, u"1000-01-01"_qs, u"9999-12-31"_qs,  u"0999-12-31"_qs,  u"1955-02-29"_qs,
        u"1956-02-29"_qs, u"7/3/1955"_qs,   u"07/03/1955"_qs,  u" 1955-03-07"_qs, u"1955-3-7"_qs,
        u""_qs,           u"-"_qs,          u"1955-03-07x"_qs, u"31/4/2001"_qs,   u"+1955-03-07"_qs,
    };
    static const std::vector<QString> flags = {u"1"_qs, u"0"_qs, u" 1"_qs,     u"0 "_qs,
                                               u"2"_qs, u""_qs,  u"\u00A01"_qs};
    // The first three are one number to SameNumber, so repeated draws give duplicates within the
    // file. "X;Y" holds the register's own separator.
    static const std::vector<QString> ids = {u"ΑΚ 1"_qs, u"ακ 1"_qs, u"ΑΚ1"_qs, u""_qs, u"   "_qs, u"X;Y"_qs};
    std::vector<QString> row;
    // About three rows in four have a valid sex, number and birth date. Without them nearly every
    // row would be refused for one of the odd values above.
    const bool plain = random() % 4 != 0;
    for (int n = 1; n <= PersonRecord::kFieldCount; ++n) {
        QString value;
        // The row index makes the number of each plain row its own, so such rows do not collide
        // with one another.
        if (n == 1)
            value = plain ? QString::number(i % 2) : flags[random() % flags.size()];
        else if (n == 4)
            value = plain ? QStringLiteral("ΑΒ %1").arg(i) : ids[random() % ids.size()];
        else if (n == 5)
            value = plain ? QDate(1930 + i % 80, 1 + i % 12, 1 + i % 28).toString(u"yyyy-MM-dd"_qs)
                          : days[random() % days.size()];
        else
            value =
                plain && random() % 2 ? QStringLiteral("Όνομα %1").arg(i) : texts[random() % texts.size()];
        row.push_back(value);
    }
    // One row in forty is cut or lengthened to 0 to 19 values. Lengthening adds empty strings, and
    // 0 leaves an empty row.
    if (random() % 40 == 0)
        row.resize(random() % 20);
    return row;
}

// Compares two readings of the same rows in what was taken, what was refused and why, and the
// lookup by number. A failed ASSERT leaves only this function, and the calling test goes on.
void expectSameRows(const Csv::Rows &plain, const Csv::Rows &checked)
{
    ASSERT_FALSE(plain.failure.has_value()) << *plain.failure;
    ASSERT_FALSE(checked.failure.has_value()) << *checked.failure;
    EXPECT_TRUE(plain.lines == checked.lines);
    EXPECT_EQ(plain.starts, checked.starts);
    EXPECT_EQ(plain.csvLines, checked.csvLines);
    // The sizes must agree before the loop, which indexes both lists with one counter.
    ASSERT_EQ(plain.refused.size(), checked.refused.size());
    for (std::size_t i = 0; i < plain.refused.size(); ++i) {
        EXPECT_EQ(plain.refused[i].line, checked.refused[i].line);
        EXPECT_EQ(plain.refused[i].reason, checked.refused[i].reason) << "line " << plain.refused[i].line;
    }
    ASSERT_EQ(plain.size(), checked.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_TRUE(plain.number(i) == checked.number(i));
        // Finding a row by its number must lead back to that row, which holds only if no two taken
        // rows share a number.
        EXPECT_EQ(plain.rowOfNumber(plain.number(i)), i);
    }
}

TEST(CsvRows, RowsAreTakenAndRefusedAsEveryFieldIsChecked)
{
    std::mt19937 random(9);
    std::vector<QString> header;
    for (int n = 1; n <= PersonRecord::kFieldCount; ++n)
        header.push_back(PersonRecord::LineCaption(n));
    // The header is the first row of the text, and FormatRow ends each row itself, so the rows are
    // simply appended.
    QString text = Csv::FormatRow(header, ';');
    for (int i = 0; i < 4000; ++i) {
        const std::vector<QString> row = randomRow(random, i);
        // Raw as well as written by FormatRow: an apostrophe the export did not put there.
        if (i % 5 == 0 && !row.empty()) {
            // Unquoted, a semicolon, quote or line break would split or join fields, so those
            // values become a dash. The rest go in as they are, such as =1+1 without an
            // apostrophe.
            QStringList raw;
            for (const QString &value : row)
                raw << (value.contains(u';') || value.contains(u'"') || value.contains(u'\n') ? u"-"_qs
                                                                                              : value);
            text += raw.join(u';') + u"\r\n"_qs;
        } else {
            text += Csv::FormatRow(row, ';');
        }
    }
    // If a character did not fit, the two encodings below would hold different texts and comparing
    // them would mean nothing.
    ASSERT_TRUE(Cp1253::canHold(text));
    const std::string utf8 = text.toStdString(), windows1253 = Cp1253::encode(text);
    // Pointers, so that the trace can tell by address which of the two encodings is being read.
    for (const std::string *bytes : {&utf8, &windows1253}) {
        SCOPED_TRACE(bytes == &utf8 ? "UTF-8" : "Windows-1253");
        const Csv::Rows plain = Csv::ReadRows(*bytes, u"a.csv"_qs, dates());
        const Csv::Rows checked = Csv::ReadRows(*bytes, u"a.csv"_qs, dates(), Csv::Checking::EveryField);
        expectSameRows(plain, checked);
        // The file's encoding changes nothing of what is taken.
        expectSameRows(plain, Csv::ReadRows(utf8, u"a.csv"_qs, dates(), Csv::Checking::EveryField));
        // These floors keep the comparison from passing on nearly empty lists: both the taking and
        // the refusing must have been exercised.
        EXPECT_GT(plain.size(), 800u);
        EXPECT_GT(plain.refused.size(), 300u);
        // The generated indexes stop at 3999, so this number cannot be in the file.
        EXPECT_FALSE(plain.rowOfNumber(u"ΑΒ 999999").has_value());
    }
}

TEST(CsvRows, CharactersTheRegisterCannotHoldAreRefusedInUtf8Rows)
{
    // A row of them, then the same row plain, which is taken.
    const QString bom(QChar(0xFEFF));
    // None of these fits Windows-1253. U+0081, U+0085 and ÿ have code points below 256, so they
    // would slip through if a code point were taken for a byte.
    for (const QString &odd : {u"☃"_qs, bom + u"Α"_qs, u"😀"_qs, u"Ω\u0301"_qs, u"\u0081"_qs, u"\u0085"_qs,
                               u"ÿ"_qs, u"\u2028"_qs}) {
        SCOPED_TRACE(odd.toStdString());
        std::vector<QString> row(PersonRecord::kFieldCount, u"-"_qs);
        row[0] = u"1"_qs;
        row[3] = u"ΑΚ 7"_qs;
        row[4] = u"1955-03-07"_qs;
        row[2] = odd;
        // The same number ΑΚ 7 as the refused row, so a refused row must not reserve its number,
        // or this one would be refused as a duplicate.
        std::vector<QString> plain = row;
        plain[2] = u"Άννα"_qs;
        const std::string bytes = (Csv::FormatRow(row, ',') + Csv::FormatRow(plain, ',')).toStdString();
        const Csv::Rows rows = Csv::ReadRows(bytes, u"a.csv"_qs, dates());
        ASSERT_FALSE(rows.failure.has_value()) << *rows.failure;
        ASSERT_EQ(rows.refused.size(), 1u);
        EXPECT_EQ(rows.refused[0].line, 1);
        EXPECT_TRUE(rows.refused[0].reason.startsWith(u"Το πεδίο «Όνομα» έχει χαρακτήρα"_qs))
            << rows.refused[0].reason;
        ASSERT_EQ(rows.size(), 1u);
        // The taken row is in the register's form: semicolons instead of the file's commas, and
        // 1955-03-07 turned into 7/3/1955.
        EXPECT_EQ(rows.line(0), cp(u"1;-;Άννα;ΑΚ 7;7/3/1955;-;-;-;-;-;-;-;-;-;-"));
    }
}

} // namespace
