// SPDX-License-Identifier: GPL-3.0-or-later
// The register as CSV: export then import gives back the same persons, and
// import takes a row only as add would take the person.
#include "register/backups.h"
#include "register/csv.h"
#include "registertesting.h"

#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cerrno>

namespace {

using namespace RegisterTesting;

const std::string CRLF = "\r\n";

std::string readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll().toStdString();
}

void writeBytes(const QString &path, const std::string &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), qint64(bytes.size()));
}

std::string utf8(const char16_t *text)
{
    return QString::fromUtf16(text).toStdString();
}

// Persons whose values a CSV file must quote, and Greek of every accent.
std::vector<DeclarantForm> trickyPersons()
{
    DeclarantForm a = person(cp(u"ΑΚ 123456"), cp(u"Παπαδοπούλου"));
    a.Name = u"Ευαγγελία \"Λίτσα\""_qs;
    a.FatherName = u"Νικόλαος, του Ιωάννη"_qs;
    a.Street = u"\"Οδός\", \"Αριθμός\""_qs;
    a.Residence = u"ΆΈΉΊΌΎΏ άέήίόύώ ϊϋΐΰΪΫ ς"_qs;
    a.Email = u"a,b@example.gr"_qs;
    DeclarantForm b = person("AB-1", cp(u" Ζήσης "), false);
    b.BirthDate = QDate(1000, 1, 1);
    b.MotherName = u"-"_qs;
    b.Phone = u"\""_qs;
    b.Fax = u"€ ‰ ΅ ¨ «»"_qs;
    DeclarantForm c = person(cp(u"ΧΧ 9"), cp(u"Ωμέγα"));
    c.BirthDate = QDate(9999, 12, 31);
    c.PostCode = u",,,"_qs;
    return {a, b, c};
}

TEST(RegisterCsv, ExportThenImportGivesBackTheSamePersons)
{
    TempRegister from, to;
    std::string lines;
    for (const DeclarantForm &f : trickyPersons())
        lines += line(f) + CRLF;
    from.write(lines);
    to.write("");
    const QString csv = from.dir.filePath(QStringLiteral("register.csv"));

    const Csv::ExportResult exported = Csv::ExportRegister(from.path, csv, dates());
    ASSERT_FALSE(exported.failure.has_value()) << *exported.failure;
    EXPECT_EQ(exported.persons, 3);
    const std::string bytes = readBytes(csv);
    // A byte-order mark, then the labels, then the rows, each ended by CR LF.
    const std::string header = utf8(u"Άνδρας,Επώνυμο,Όνομα,Αρ. Δελτίου Ταυτ.,Ημ/νία γέννησης,"
                                    u"Όνομα και επώνυμο πατρός,Όνομα και επώνυμο μητέρας,Τόπος γέννησης,"
                                    u"Τηλέφωνο,Τόπος κατοικίας,Οδός,Αριθμός,Τ.Κ.,Αρ. fax,e-mail");
    EXPECT_EQ(bytes.substr(0, 3 + header.size() + 2), "\xEF\xBB\xBF" + header + CRLF);
    EXPECT_NE(
        bytes.find(utf8(u",\"Ευαγγελία \"\"Λίτσα\"\"\",ΑΚ 123456,1970-05-17,\"Νικόλαος, του Ιωάννη\",")),
        std::string::npos);
    EXPECT_NE(bytes.find(",1000-01-01,"), std::string::npos);
    EXPECT_NE(bytes.find(",\"\"\"\","), std::string::npos);

    const Csv::ImportResult imported = Csv::ImportRegister(to.path, csv, dates());
    EXPECT_FALSE(imported.failure.has_value());
    EXPECT_TRUE(imported.refused.empty());
    EXPECT_EQ(imported.added, 3);
    EXPECT_EQ(to.read(), lines);
}

TEST(RegisterCsv, ParsesQuotedFieldsAcrossLines)
{
    const std::vector<Csv::Record> records = Csv::ParseCsv(QStringLiteral("a,\"b,\"\"c\"\"\",\r\n"
                                                                          "\r\n"
                                                                          "\"two\nlines\",x\n"
                                                                          "\"\"\n"
                                                                          "last"));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].fields, (std::vector<QString>{u"a"_qs, u"b,\"c\""_qs, QString()}));
    EXPECT_EQ(records[0].line, 1);
    EXPECT_EQ(records[1].fields, (std::vector<QString>{u"two\nlines"_qs, u"x"_qs}));
    EXPECT_EQ(records[1].line, 3);
    EXPECT_EQ(records[2].fields, (std::vector<QString>{QString()}));
    EXPECT_EQ(records[2].line, 5);
    EXPECT_EQ(records[3].fields, (std::vector<QString>{u"last"_qs}));
    EXPECT_EQ(records[3].line, 6);
}

// A row of the fifteen values; the id and the changes given.
std::string csvRow(const char16_t *id, const std::vector<std::pair<int, std::string>> &changes = {})
{
    std::vector<std::string> values = {"1",
                                       utf8(u"Επώνυμο"),
                                       utf8(u"Όνομα"),
                                       utf8(id),
                                       "1980-02-29",
                                       "-",
                                       "-",
                                       "-",
                                       "-",
                                       "-",
                                       "-",
                                       "-",
                                       "-",
                                       "-",
                                       "-"};
    for (const auto &[field, value] : changes)
        values[std::size_t(field - 1)] = value;
    std::string row;
    for (std::size_t i = 0; i < values.size(); ++i)
        row += (i ? "," : "") + values[i];
    return row + CRLF;
}

TEST(RegisterCsv, ImportRefusesWhatAddRefusesAndAppendsTheRest)
{
    TempRegister reg;
    const std::string stored = line(person(cp(u"ΑΚ 1"))) + CRLF;
    reg.write(stored.substr(0, stored.size() - 2)); // no final line end
    const QString csv = reg.dir.filePath(QStringLiteral("in.csv"));
    struct Row
    {
        std::string text;
        const char16_t *reason; // nullptr: added
    };
    const Row rows[] = {
        {csvRow(u"ΝΕ 1"), nullptr},
        {csvRow(u"AK-1"), u"Ο ΑΔΑΤ υπάρχει σε άλλο άτομο."},
        {csvRow(u"   "), u"Ο ΑΔΑΤ δεν μπορεί να είιναι κενός."},
        {csvRow(u"ΝΕ 2", {{3, "a;b"}}),
         u"Το πεδίο «Όνομα» δεν μπορεί να περιέχει τον χαρακτήρα «;» ή αλλαγή γραμμής."},
        {csvRow(u"ΝΕ 3", {{11, "\"two\r\nlines\""}}),
         u"Το πεδίο «Οδός» δεν μπορεί να περιέχει τον χαρακτήρα «;» ή αλλαγή γραμμής."},
        {csvRow(u"ΝΕ 4", {{5, "1980-02-30"}}),
         u"Το πεδίο «Ημ/νία γέννησης» δεν είναι ημερομηνία: «1980-02-30»."},
        {csvRow(u"ΝΕ 5", {{1, "x"}}), u"Το πεδίο «Άνδρας» πρέπει να είναι 1 ή 0: «x»."},
        {csvRow(u"ΝΕ 6", {{2, utf8(u"Жуков")}}),
         u"Το πεδίο «Επώνυμο» έχει χαρακτήρα που δεν γράφεται στο μητρώο."},
        {"1,2,3" + CRLF, u"Έχει 3 στήλες αντί για 15."},
        {"x" + CRLF, u"Έχει 1 στήλη αντί για 15."},
        {csvRow(u"ne1"), u"Ο ΑΔΑΤ υπάρχει σε άλλο άτομο."},     // the first row's number
        {csvRow(u"ΝΕ 7", {{5, "1/3/1990"}, {3, ""}}), nullptr}, // the short date format too; empty is "-"
    };
    std::string file = "\xEF\xBB\xBF";
    int lineNumber = 1;
    std::vector<std::pair<int, QString>> expectedRefused;
    std::string expectedAdded;
    for (const Row &r : rows) {
        file += r.text;
        if (r.reason)
            expectedRefused.emplace_back(lineNumber, QString::fromUtf16(r.reason));
        lineNumber += int(std::count(r.text.begin(), r.text.end(), '\n'));
    }
    writeBytes(csv, file);

    const Csv::ImportResult result = Csv::ImportRegister(reg.path, csv, dates());
    EXPECT_FALSE(result.failure.has_value());
    std::vector<std::pair<int, QString>> refused;
    for (const Csv::Refused &r : result.refused)
        refused.emplace_back(r.line, r.reason);
    EXPECT_EQ(refused, expectedRefused);
    EXPECT_EQ(result.added, 2);

    DeclarantForm first;
    first.Male = true;
    first.Surname = u"Επώνυμο"_qs;
    first.Name = u"Όνομα"_qs;
    first.IdNumber = u"ΝΕ 1"_qs;
    first.BirthDate = QDate(1980, 2, 29);
    DeclarantForm second = first;
    second.IdNumber = u"ΝΕ 7"_qs;
    second.Name = u"-"_qs;
    second.BirthDate = QDate(1990, 3, 1);
    EXPECT_EQ(reg.read(), stored + line(first) + CRLF + line(second) + CRLF);
    // The change made the day's backup of the register as it was.
    EXPECT_EQ(readBytes(Backups::CopyPath(reg.path, QDate::currentDate())),
              stored.substr(0, stored.size() - 2));

    const QString report = Csv::ImportReport(result, 3);
    EXPECT_TRUE(
        report.startsWith(u"Προστέθηκαν 2 άτομα.\n\nΔεν καταχωρήθηκαν 10 γραμμές:\nΓραμμή 2: Ο ΑΔΑΤ υπάρχει"))
        << report.toStdString();
    EXPECT_TRUE(report.endsWith(u"\n… και 7 ακόμη.")) << report.toStdString();
}

TEST(RegisterCsv, HeaderRowIsSkippedAndWindows1253IsRead)
{
    TempRegister reg;
    reg.write("");
    const QString csv = reg.dir.filePath(QStringLiteral("in.csv"));
    // Not UTF-8: Greek bytes of Windows-1253, as an older spreadsheet saves.
    writeBytes(csv,
               cp(u"Άνδρας,Επώνυμο,Όνομα,Αρ. Δελτίου Ταυτ.,Ημ/νία γέννησης,Όνομα και επώνυμο πατρός,"
                  u"Όνομα και επώνυμο μητέρας,Τόπος γέννησης,Τηλέφωνο,Τόπος κατοικίας,Οδός,Αριθμός,Τ.Κ.,"
                  u"Αρ. fax,e-mail\r\n") +
                   cp(u"0,Σταύρου,Άννα,ΑΒ 5,1975-06-01,-,-,-,-,-,-,-,-,-,-\r\n"));
    const Csv::ImportResult result = Csv::ImportRegister(reg.path, csv, dates());
    EXPECT_TRUE(result.refused.empty());
    ASSERT_EQ(result.added, 1);
    EXPECT_EQ(reg.read(), cp(u"0;Σταύρου;Άννα;ΑΒ 5;1/6/1975;-;-;-;-;-;-;-;-;-;-") + CRLF);
    EXPECT_EQ(Csv::ImportReport(result), u"Προστέθηκε 1 άτομο."_qs);
}

struct FailCase
{
    const char *name;
    std::function<void(TempRegister &, Register::FileAccess &)> arrange;
};

void PrintTo(const FailCase &c, std::ostream *os)
{
    *os << c.name;
}

class ImportFailureTest : public testing::TestWithParam<FailCase>
{ };

// All the good rows or none: a failure leaves the register as it was.
TEST_P(ImportFailureTest, AddsNothing)
{
    TempRegister reg;
    std::string before;
    for (int i = 0; i < 2000; ++i)
        before += line(person("K" + std::to_string(i))) + CRLF;
    reg.write(before);
    std::string file;
    for (int i = 0; i < 2000; ++i)
        file += csvRow(QString(QStringLiteral("ΝΕ %1").arg(i)).toStdU16String().c_str());
    const QString csv = reg.dir.filePath(QStringLiteral("in.csv"));
    writeBytes(csv, file);
    Register::FileAccess access;
    GetParam().arrange(reg, access);

    const Csv::ImportResult result = Csv::ImportRegister(reg.path, csv, dates(), access);
    EXPECT_TRUE(result.failure.has_value());
    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(reg.read(), before);
    EXPECT_TRUE(Csv::ImportReport(result).startsWith(u"Η εισαγωγή δεν έγινε: "));
}

INSTANTIATE_TEST_SUITE_P(
    Register, ImportFailureTest,
    testing::Values(FailCase{"DiskFullHalfWay",
                             [](TempRegister &, Register::FileAccess &access) {
                                 auto written = std::make_shared<std::size_t>(0);
                                 access.write = [written](const Register::Os::File &file, const char *data,
                                                          std::size_t size) {
                                     constexpr std::size_t kRoom = 100000;
                                     if (*written >= kRoom)
                                         return Register::Os::Io{-1, Register::Os::DiskFullError()};
                                     const Register::Os::Io done =
                                         Register::Os::Write(file, data, std::min(size, kRoom - *written));
                                     if (done.bytes > 0)
                                         *written += std::size_t(done.bytes);
                                     return done;
                                 };
                             }},
                    FailCase{"BackupCannotBeWritten",
                             [](TempRegister &reg, Register::FileAccess &) {
                                 QFile blocker(Backups::Folder(reg.path));
                                 ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
                             }},
                    FailCase{"CsvFileMissing",
                             [](TempRegister &reg, Register::FileAccess &) {
                                 QFile::remove(reg.dir.filePath(QStringLiteral("in.csv")));
                             }}),
    [](const testing::TestParamInfo<FailCase> &info) { return std::string(info.param.name); });

TEST(RegisterCsv, MissingRegisterIsNeitherExportedNorCreated)
{
    TempRegister reg;
    const QString csv = reg.dir.filePath(QStringLiteral("out.csv"));
    EXPECT_EQ(Csv::ExportRegister(reg.path, csv, dates()).failure, u"File not found"_qs);
    EXPECT_FALSE(QFile::exists(csv));
    writeBytes(csv, csvRow(u"ΝΕ 1"));
    EXPECT_EQ(Csv::ImportRegister(reg.path, csv, dates()).failure, u"File not found"_qs);
    EXPECT_FALSE(reg.exists());
}

// ---------------------------------------------------------------- encodings

const std::string kHeader = utf8(u"Άνδρας,Επώνυμο,Όνομα,Αρ. Δελτίου Ταυτ.,Ημ/νία γέννησης,"
                                 u"Όνομα και επώνυμο πατρός,Όνομα και επώνυμο μητέρας,Τόπος γέννησης,"
                                 u"Τηλέφωνο,Τόπος κατοικίας,Οδός,Αριθμός,Τ.Κ.,Αρ. fax,e-mail") +
    CRLF;

std::string utf16(const std::string &utf8Text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(QString::fromStdString(utf8Text));
    return bytes.toStdString();
}

struct ImportCase
{
    const char *name;
    std::string file;
    int added;
    const char16_t *failure; // nullptr: none; else the start of the failure
    std::vector<std::pair<int, const char16_t *>> refused = {};
};

void PrintTo(const ImportCase &c, std::ostream *os)
{
    *os << c.name;
}

class CsvImportTest : public testing::TestWithParam<ImportCase>
{ };

// Each file imported into an empty register: how many came in, the failure
// that refuses the file, the rows refused with their lines.
TEST_P(CsvImportTest, ImportsAsTheFileIsWritten)
{
    const ImportCase &c = GetParam();
    TempRegister reg;
    reg.write("");
    const QString csv = reg.dir.filePath(QStringLiteral("in.csv"));
    writeBytes(csv, c.file);
    const Csv::ImportResult result = Csv::ImportRegister(reg.path, csv, dates());
    if (c.failure) {
        ASSERT_TRUE(result.failure.has_value());
        EXPECT_TRUE(result.failure->startsWith(QString::fromUtf16(c.failure)))
            << result.failure->toStdString();
        EXPECT_EQ(reg.read(), "");
    } else {
        EXPECT_FALSE(result.failure.has_value()) << result.failure->toStdString();
    }
    EXPECT_EQ(result.added, c.added);
    std::vector<std::pair<int, QString>> refused, expected;
    for (const Csv::Refused &r : result.refused)
        refused.emplace_back(r.line, r.reason);
    for (const auto &[line, reason] : c.refused)
        expected.emplace_back(line, QString::fromUtf16(reason));
    EXPECT_EQ(refused, expected);
    if (!c.failure) {
        const std::string stored = reg.read();
        EXPECT_EQ(std::count(stored.begin(), stored.end(), '\n'), c.added);
    }
}

std::string rowsOf(const std::vector<std::string> &rows)
{
    std::string all;
    for (const std::string &r : rows)
        all += r;
    return all;
}

// The same rows with another separator between the fields.
std::string separated(const std::string &rows, char separator)
{
    std::string out = rows;
    std::replace(out.begin(), out.end(), ',', separator);
    return out;
}

std::string withLineEnds(std::string rows, const std::string &end)
{
    std::string out;
    for (std::size_t at; (at = rows.find(CRLF)) != std::string::npos; rows.erase(0, at + 2))
        out += rows.substr(0, at) + end;
    return out + rows;
}

const std::string kUtf8Rows = rowsOf({csvRow(u"ΑΑ 1"), csvRow(u"ΑΑ 2"), csvRow(u"ΑΑ 3")});

INSTANTIATE_TEST_SUITE_P(
    Csv, CsvImportTest,
    testing::Values(
        // One encoding throughout, or the file is refused naming the lines of each.
        ImportCase{"MixedUtf8AndWindows1253",
                   kHeader + kUtf8Rows + cp(u"1,Σταύρου,Άννα,ΑΒ 5,1975-06-01,-,-,-,-,-,-,-,-,-,-\r\n") +
                       csvRow(u"ΑΑ 4"),
                   0, u"Το αρχείο «"},
        ImportCase{"Utf16LittleEndianWithItsMark", utf16(kHeader + kUtf8Rows, QStringConverter::Utf16LE), 3,
                   nullptr},
        ImportCase{"Utf16BigEndianWithItsMark", utf16(kHeader + kUtf8Rows, QStringConverter::Utf16BE), 3,
                   nullptr},
        ImportCase{"ByteWindows1253LeavesUndefined",
                   cp(u"1,Σταύρου,Άννα,ΑΒ 5,1975-06-01,-,-,-,-,-,-,-,-,-,-\r\n") +
                       "1,S\xD2,N,AB 6,1975-06-01,-,-,-,-,-,-,-,-,-,-\r\n",
                   0, u"Το αρχείο «"},
        ImportCase{"Utf8MarkThenWindows1253",
                   "\xEF\xBB\xBF" + csvRow(u"ΑΑ 1") + cp(u"1,Άννα,Ν,Α 2,1975-06-01,-,-,-,-,-,-,-,-,-,-\r\n"),
                   0, u"Το αρχείο «"},
        // The separator from the header row; line ends of every kind.
        ImportCase{"SemicolonsOfAGreekSpreadsheet", separated(kHeader + kUtf8Rows, ';'), 3, nullptr},
        ImportCase{"Tabs", separated(kHeader + kUtf8Rows, '\t'), 3, nullptr},
        ImportCase{"SemicolonsWithoutHeader", separated(kUtf8Rows, ';'), 3, nullptr},
        ImportCase{"LoneCarriageReturns", withLineEnds(kHeader + kUtf8Rows, "\r"), 3, nullptr},
        ImportCase{"UnclosedQuoteAtItsLine",
                   kHeader + csvRow(u"ΑΑ 1") + csvRow(u"ΑΑ 2", {{2, "\"Παπα"}}) + csvRow(u"ΑΑ 3") +
                       csvRow(u"ΑΑ 4"),
                   3,
                   nullptr,
                   {{3, u"Τα εισαγωγικά που ανοίγουν σε αυτή τη γραμμή δεν κλείνουν."}}},
        ImportCase{"OneColumn",
                   kHeader + "1" + CRLF + "1,2" + CRLF,
                   0,
                   nullptr,
                   {{2, u"Έχει 1 στήλη αντί για 15."}, {3, u"Έχει 2 στήλες αντί για 15."}}},
        // Control characters enter no field; a number twice in the file once.
        ImportCase{"ControlCharacters",
                   csvRow(u"ΑΑ 1", {{2, std::string("A\0B", 3)}}) + csvRow(u"ΑΑ 2", {{15, "a\x1B"}}) +
                       csvRow(u"ΑΑ 3", {{3, utf8(u"x\u0081")}}) + csvRow(u"ΑΑ 4"),
                   1,
                   nullptr,
                   {{1, u"Το πεδίο «Επώνυμο» έχει χαρακτήρα ελέγχου (U+0000), που δεν γράφεται στο μητρώο."},
                    {2, u"Το πεδίο «e-mail» έχει χαρακτήρα ελέγχου (U+001B), που δεν γράφεται στο μητρώο."},
                    {3, u"Το πεδίο «Όνομα» έχει χαρακτήρα ελέγχου (U+0081), που δεν γράφεται στο μητρώο."}}},
        // A byte-order mark within the file is a character of its field, which the register cannot hold.
        ImportCase{"MarkInsideAField",
                   csvRow(u"ΑΑ 1") + csvRow(u"ΑΑ 2", {{3, "\xEF\xBB\xBF" + utf8(u"Νίκος")}}),
                   1,
                   nullptr,
                   {{2, u"Το πεδίο «Όνομα» έχει χαρακτήρα που δεν γράφεται στο μητρώο."}}},
        ImportCase{"NumberTwiceInTheFile",
                   csvRow(u"ΑΑ 1") + csvRow(u"αα1"),
                   1,
                   nullptr,
                   {{2, u"Ο ΑΔΑΤ υπάρχει σε άλλο άτομο."}}}),
    [](const testing::TestParamInfo<ImportCase> &info) { return std::string(info.param.name); });

TEST(RegisterCsv, MixedEncodingsNameTheFirstLinesOfEach)
{
    TempRegister reg;
    reg.write("");
    const QString csv = reg.dir.filePath(QStringLiteral("in.csv"));
    std::string file = kHeader;
    for (int i = 0; i < 5; ++i)
        file += csvRow(QStringLiteral("ΑΑ %1").arg(i).toStdU16String().c_str());
    file += cp(u"1,Σταύρου,Άννα,ΑΒ 5,1975-06-01,-,-,-,-,-,-,-,-,-,-\r\n");
    writeBytes(csv, file);
    EXPECT_EQ(
        Csv::ImportRegister(reg.path, csv, dates()).failure,
        QStringLiteral("Το αρχείο «%1» δεν είναι γραμμένο όλο σε μία κωδικοποίηση: σε UTF-8 είναι οι "
                       "γραμμές 1, 2, 3 κ.ά. και σε Windows-1253 η γραμμή 7. Αποθηκεύστε το ολόκληρο σε "
                       "μία κωδικοποίηση.")
            .arg(QDir::toNativeSeparators(csv)));
}

// A register an editor saved in another encoding exports as the program reads it.
TEST(RegisterCsv, RegisterInAnotherEncodingExportsItsPersons)
{
    const std::string stored = utf8(u"1;Σταύρου;Άννα;ΑΒ 5;1/6/1975;-;-;-;-;-;-;-;-;-;-\r\n");
    for (const std::string &file : {utf16(stored, QStringConverter::Utf16LE),
                                    utf16(stored, QStringConverter::Utf16BE), "\xEF\xBB\xBF" + stored}) {
        TempRegister reg;
        reg.write(file);
        const QString csv = reg.dir.filePath(QStringLiteral("out.csv"));
        const Csv::ExportResult result = Csv::ExportRegister(reg.path, csv, dates());
        ASSERT_FALSE(result.failure.has_value());
        EXPECT_EQ(result.persons, 1);
        EXPECT_EQ(readBytes(csv),
                  "\xEF\xBB\xBF" + kHeader + utf8(u"1,Σταύρου,Άννα,ΑΒ 5,1975-06-01,-,-,-,-,-,-,-,-,-,-") +
                      CRLF);
    }
}

// ---------------------------------------------------------------- separators, formulas

TEST(RegisterCsv, ListSeparatorFollowsTheRegionalSettings)
{
    EXPECT_EQ(Csv::ListSeparator(QLocale(QLocale::Greek, QLocale::Greece)), ';');
    EXPECT_EQ(Csv::ListSeparator(QLocale(QLocale::German, QLocale::Germany)), ';');
    EXPECT_EQ(Csv::ListSeparator(QLocale(QLocale::English, QLocale::UnitedKingdom)), ',');
    EXPECT_EQ(Csv::ListSeparator(QLocale::c()), ',');
}

// Values a spreadsheet would evaluate, written so that it shows them as text,
// and read back as they were; "-", every field's blank, stays plain.
const std::vector<std::pair<QString, QString>> kFormulas = {
    {u"=1+1"_qs, u"'=1+1"_qs},
    {u"=HYPERLINK(\"http://example.org/\"&B2,\"x\")"_qs,
     u"\"'=HYPERLINK(\"\"http://example.org/\"\"&B2,\"\"x\"\")\""_qs},
    {u"+30 210 1234567"_qs, u"'+30 210 1234567"_qs},
    {u"-5"_qs, u"'-5"_qs},
    {u"@SUM(1)"_qs, u"'@SUM(1)"_qs},
    {u"'=2"_qs, u"''=2"_qs},
    {u"'κείμενο"_qs, u"'κείμενο"_qs},
    {u"-"_qs, u"-"_qs},
    {u"α-β=γ"_qs, u"α-β=γ"_qs},
};

TEST(RegisterCsv, FormulasAreWrittenAsTextAndReadBack)
{
    TempRegister from, to;
    std::string lines;
    for (std::size_t i = 0; i < kFormulas.size(); ++i) {
        DeclarantForm p = person("F" + std::to_string(i), cp(u"Πέτρου"));
        p.Phone = kFormulas[i].first;
        p.Email = kFormulas[i].first;
        lines += line(p) + CRLF;
    }
    from.write(lines);
    to.write("");
    const QString csv = from.dir.filePath(QStringLiteral("out.csv"));
    ASSERT_FALSE(Csv::ExportRegister(from.path, csv, dates(), ';').failure.has_value());
    const QString written = QString::fromStdString(readBytes(csv));
    for (const auto &[value, cell] : kFormulas)
        EXPECT_TRUE(written.contains(u';' + cell + u"\r\n"_qs)) << cell.toStdString();
    const Csv::ImportResult back = Csv::ImportRegister(to.path, csv, dates());
    EXPECT_TRUE(back.refused.empty());
    EXPECT_EQ(to.read(), lines);
}

// What LibreOffice makes of an export: every value a cell of text, no
// formula evaluated, no link made.
TEST(RegisterCsv, LibreOfficeShowsFormulasAsText)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed here";
    TempRegister reg;
    std::string lines;
    for (std::size_t i = 0; i < kFormulas.size(); ++i) {
        DeclarantForm p = person("F" + std::to_string(i), cp(u"Πέτρου"));
        p.Phone = kFormulas[i].first;
        lines += line(p) + CRLF;
    }
    reg.write(lines);
    const QString csv = reg.dir.filePath(QStringLiteral("out.csv"));
    ASSERT_FALSE(Csv::ExportRegister(reg.path, csv, dates(), ',').failure.has_value());
    QTemporaryDir profile, out;
    // Its own profile, so that it neither waits for nor disturbs another LibreOffice.
    const QStringList common{QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                             QStringLiteral("--headless"), QStringLiteral("--norestore")};
    // Opened as a double click opens it, formulas evaluated.
    for (const QString &format : {QStringLiteral("html"), QStringLiteral("csv")}) {
        QProcess office;
        office.start(soffice,
                     common +
                         QStringList{QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                                     out.path(), csv});
        ASSERT_TRUE(office.waitForFinished(120000));
        QFile converted(QDir(out.path()).filePath(QStringLiteral("out.") + format));
        ASSERT_TRUE(converted.open(QIODevice::ReadOnly)) << office.readAllStandardError().toStdString();
        const QString cells = QString::fromUtf8(converted.readAll());
        if (format == u"html") {
            EXPECT_FALSE(cells.contains(u"href"_qs, Qt::CaseInsensitive)) << cells.toStdString();
            EXPECT_FALSE(cells.contains(u">2<"_qs)) << cells.toStdString();
        } else {
            // Back as CSV: the phone cell of each row as the export wrote it, apostrophe and all.
            for (std::size_t i = 0; i < kFormulas.size(); ++i) {
                const std::vector<Csv::Record> rows = Csv::ParseCsv(cells);
                ASSERT_EQ(rows.size(), kFormulas.size() + 1);
                const QString phone = rows[i + 1].fields.at(8);
                EXPECT_EQ(Csv::Unescaped(phone), kFormulas[i].first) << phone.toStdString();
            }
        }
    }
}

// ---------------------------------------------------------------- limits, the register's end

TEST(RegisterCsv, CsvLargerThanTheRegisterMayGrowIsRefused)
{
    TempRegister reg;
    reg.write("");
    const QString csv = reg.dir.filePath(QStringLiteral("in.csv"));
    std::string file;
    for (int i = 0; i < 50; ++i)
        file += csvRow(QStringLiteral("ΝΕ %1").arg(i).toStdU16String().c_str());
    writeBytes(csv, file);
    Register::SetRegisterSizeLimitForTesting(file.size() - 1);
    const Csv::ImportResult tooLarge = Csv::ImportRegister(reg.path, csv, dates());
    // Within the file's size, but the register would pass the limit.
    Register::SetRegisterSizeLimitForTesting(file.size());
    reg.write(std::string(file.size() / 2, 'x') + CRLF);
    const Csv::ImportResult wouldPass = Csv::ImportRegister(reg.path, csv, dates());
    const QString wouldPassText = RegisterTesting::text(Register::WouldPassLimitText(reg.path));
    Register::SetRegisterSizeLimitForTesting(0);
    ASSERT_TRUE(tooLarge.failure.has_value());
    EXPECT_TRUE(tooLarge.failure->contains(u"μεγαλύτερο"_qs)) << tooLarge.failure->toStdString();
    EXPECT_EQ(wouldPass.failure, wouldPassText);
    EXPECT_EQ(wouldPass.added, 0);
    EXPECT_EQ(reg.read(), std::string(file.size() / 2, 'x') + CRLF);
}

// A register whose last line ends in a CR alone, or in nothing, gets no empty line.
TEST(RegisterCsv, ImportAfterALastLineOfAnyEnd)
{
    const std::string stored = line(person(cp(u"ΑΚ 1")));
    for (const std::string &end : {std::string("\r"), std::string("\n"), std::string(), CRLF}) {
        TempRegister reg;
        reg.write(stored + end);
        const QString csv = reg.dir.filePath(QStringLiteral("in.csv"));
        writeBytes(csv, csvRow(u"ΝΕ 1"));
        ASSERT_EQ(Csv::ImportRegister(reg.path, csv, dates()).added, 1);
        const std::string after = reg.read();
        EXPECT_EQ(after.substr(0, stored.size() + 2), stored + CRLF) << "end of " << end.size();
        EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 2) << "end of " << end.size();
        EXPECT_EQ(after.find("\r\n\r\n"), std::string::npos) << "end of " << end.size();
    }
}

// The CSV file is the program's own: its failures are told in Greek.
TEST(RegisterCsv, ACsvFileThatCannotBeReadOrWrittenIsNamed)
{
    TempRegister reg;
    reg.write(line(person("K1")) + CRLF);
    const QString missing = reg.dir.filePath(QStringLiteral("none/in.csv"));
    EXPECT_EQ(*Csv::ImportRegister(reg.path, missing, dates()).failure,
              QStringLiteral("Δεν ήταν δυνατό να ανοιχτεί το αρχείο %1").arg(missing));
    EXPECT_EQ(*Csv::ExportRegister(reg.path, missing, dates()).failure,
              QStringLiteral("Το αρχείο %1 δεν γράφτηκε").arg(QDir::toNativeSeparators(missing)));
}

} // namespace
