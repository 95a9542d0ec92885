// SPDX-License-Identifier: GPL-3.0-or-later
#include "register/registerops.h"
#include "register/surnameranks.h"
#include "registertesting.h"
#include "strman/cp1253.h"

#include <algorithm>
#include <random>

namespace {

using namespace Register;
using namespace RegisterTesting;

// Line end of the records that rec() builds. The cases for a last line without an end leave it off
// their final record.
const std::string CRLF = "\r\n";

// Greek collation pinned, whatever the machine's locale.
const QCollator &greek()
{
    // Made on the first call and shared by reference from then on, so every ListCase is listed by
    // the same collator that latinBeforeGreek() asks.
    static const QCollator collator(QLocale(QLocale::Greek, QLocale::Greece));
    return collator;
}

// ---------------------------------------------------------------- listing

struct ListCase
{
    // Shown in failure messages by PrintTo and used as the test's name suffix, so it has to be
    // unique within the suite.
    const char *name;
    // The register's raw bytes, written to disk as they stand; Greek text in them is already in
    // code page 1253.
    std::string file;
    // Rows in the order the listing must give them. Where a failure is expected too, these are the
    // rows of the lines read before it.
    std::vector<Row> rows;
    // The exact failure text; nullopt means that the listing must report none.
    std::optional<std::string> failure;
    // Where the system's Greek collation puts Latin letters before Greek ones
    // (Windows does; the Unicode collation of the Greek locale does not).
    std::optional<std::vector<Row>> rowsLatinFirst = std::nullopt;
};

// Asks the collator itself instead of testing for a platform, so the expectation follows whatever
// collation is really in use. The two words are the surnames of the
// ScriptsInTheOrderOfTheGreekLocale case.
bool latinBeforeGreek()
{
    return greek().compare(QStringLiteral("Zeta"), QStringLiteral("\u03a9\u03bc\u03ad\u03b3\u03b1")) < 0;
}

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const ListCase &c, std::ostream *os)
{
    *os << c.name;
}

class RecordListTest : public testing::TestWithParam<ListCase>
{ };

// Turns rows into text, one line each, so that a mismatch reads as a diff of lines. The fields in
// code page 1253 are decoded and come out as UTF-8. For example, row(1, u"A", "a", "K2") becomes
// 1|A|a|K2|F|1/1/1970.
std::string describe(const std::vector<Row> &rows)
{
    std::string text;
    for (const Row &r : rows)
        text += std::to_string(r.icon) + "|" + Cp1253::decode(r.surname).toStdString() + "|" +
            Cp1253::decode(r.name).toStdString() + "|" + Cp1253::decode(r.id).toStdString() + "|" +
            Cp1253::decode(r.fatherName).toStdString() + "|" + r.birthDate + "\n";
    return text;
}

TEST_P(RecordListTest, Rows)
{
    // Rows and failure are checked apart, because a listing that stops at a bad line still returns
    // the rows it had read, and returns them sorted.
    const ListCase &c = GetParam();
    TempRegister reg;
    reg.write(c.file);
    const Listing listing = LoadRecordList(reg.path, greek());
    // The second order is used only when the case gives one and the collator really puts Latin
    // first; in all other cases rows holds for both collations.
    EXPECT_EQ(describe(listing.rows),
              describe(c.rowsLatinFirst && latinBeforeGreek() ? *c.rowsLatinFirst : c.rows));
    EXPECT_EQ(listing.failure, c.failure);
}

// Builds a full record of fifteen fields. Surname and father are UTF-16 and go through cp(), while
// name and id are taken as bytes, so a case can pass a raw code such as \xc2. The brackets around
// the first sum make it a std::string; without them the expression would add two char pointers,
// which does not compile.
std::string rec(const char *sex, const char16_t *surname, const char *name, const char *id,
                const char16_t *father = u"F")
{
    return sex + (";" + cp(surname)) + ";" + name + ";" + id + ";1/1/1970;" + cp(father) +
        ";M;P;T;R;S;1;111;-;e" + CRLF;
}

// The row expected for a rec() with the same arguments; father and birth date default to what
// rec() writes. The icon is not the flag: a flag that reads as the integer 1 (also +1 or 01) gives
// icon 0, and another integer, such as 0, 2 or -1, gives icon 1.
Row row(int icon, const char16_t *surname, const char *name, const char *id, const char16_t *father = u"F",
        const char *born = "1/1/1970")
{
    return Row{icon, cp(surname), name, id, cp(father), born};
}

// Rows go by surname, name, father and then file order. Of the five Νίκου records, K6 (name a) and
// K3 (name b) come first; the three named c are split by father, K4 with Άγγελος before K1 and K5
// with Πέτρος, and these two keep their file order. An empty field takes no column: in
// 1;;N;K1;1/1/1970;F the surname is N, the name K1, the id 1/1/1970 and the birth date F, which
// leaves the father empty. The lambda names each test, so the names must be plain letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Register, RecordListTest,
    testing::Values(
        ListCase{"EmptyRegister", "", {}, std::nullopt},
        ListCase{"SortedBySurnameNotFileOrder",
                 rec("1", u"Παπαδόπουλος", "a", "K1") + rec("0", u"Αθανασίου", "b", "K2") +
                     rec("1", u"Βλάχος", "c", "K3"),
                 {row(1, u"Αθανασίου", "b", "K2"), row(0, u"Βλάχος", "c", "K3"),
                  row(0, u"Παπαδόπουλος", "a", "K1")},
                 std::nullopt},
        ListCase{"AccentsAndCaseAreLaterDifferences",
                 rec("1", u"Άλφα", "a", "K1") + rec("1", u"Βήτα", "b", "K2") + rec("1", u"αλφα", "c", "K3") +
                     rec("1", u"Αλφα", "d", "K4"),
                 {row(0, u"αλφα", "c", "K3"), row(0, u"Αλφα", "d", "K4"), row(0, u"Άλφα", "a", "K1"),
                  row(0, u"Βήτα", "b", "K2")},
                 std::nullopt},
        ListCase{"ScriptsInTheOrderOfTheGreekLocale",
                 rec("1", u"Zeta", "b", "K2") + rec("1", u"Ωμέγα", "a", "K1"),
                 {row(0, u"Ωμέγα", "a", "K1"), row(0, u"Zeta", "b", "K2")},
                 std::nullopt,
                 std::vector<Row>{row(0, u"Zeta", "b", "K2"), row(0, u"Ωμέγα", "a", "K1")}},
        ListCase{"EqualSurnamesByNameThenFatherThenFileOrder",
                 rec("1", u"Νίκου", "c", "K1", u"Πέτρος") + rec("1", u"Άλλος", "x", "K2") +
                     rec("0", u"Νίκου", "b", "K3", u"Ωρίων") + rec("1", u"Νίκου", "c", "K4", u"Άγγελος") +
                     rec("1", u"Νίκου", "c", "K5", u"Πέτρος") + rec("0", u"Νίκου", "a", "K6", u"Ζήνων"),
                 {row(0, u"Άλλος", "x", "K2"), row(1, u"Νίκου", "a", "K6", u"Ζήνων"),
                  row(1, u"Νίκου", "b", "K3", u"Ωρίων"), row(0, u"Νίκου", "c", "K4", u"Άγγελος"),
                  row(0, u"Νίκου", "c", "K1", u"Πέτρος"), row(0, u"Νίκου", "c", "K5", u"Πέτρος")},
                 std::nullopt},
        ListCase{
            "NamesCompareByTheCollatorNotByBytes",
            rec("1", u"Νίκου", "\xc2", "K1") + rec("1", u"Νίκου", "\xdc", "K2") +
                rec("1", u"Νίκου", "Z", "K3"),
            {row(0, u"Νίκου", "\xdc", "K2"), row(0, u"Νίκου", "\xc2", "K1"), row(0, u"Νίκου", "Z", "K3")},
            std::nullopt},
        ListCase{"IconsFromTheIntegerInField1",
                 rec("1", u"A", "n", "K1") + rec("0", u"B", "n", "K2") + rec("2", u"C", "n", "K3") +
                     rec("+1", u"D", "n", "K4") + rec("01", u"E", "n", "K5") + rec("-1", u"F", "n", "K6"),
                 {row(0, u"A", "n", "K1"), row(1, u"B", "n", "K2"), row(1, u"C", "n", "K3"),
                  row(0, u"D", "n", "K4"), row(0, u"E", "n", "K5"), row(1, u"F", "n", "K6")},
                 std::nullopt},
        ListCase{"NotAnIntegerStopsTheListing",
                 rec("1", u"Β", "n", "K1") + rec("x", u"Α", "n", "K2") + rec("1", u"Γ", "n", "K3"),
                 {row(0, u"Β", "n", "K1")},
                 std::string("'x' is not a valid integer value")},
        ListCase{"EmptyLineStopsTheListing",
                 rec("1", u"Β", "n", "K1") + CRLF + rec("1", u"Α", "n", "K2"),
                 {row(0, u"Β", "n", "K1")},
                 std::string("'' is not a valid integer value")},
        ListCase{"HexIsNotADecimalInteger",
                 rec("$1", u"Β", "n", "K1"),
                 {},
                 std::string("'$1' is not a valid integer value")},
        ListCase{"IntegerOutOfRange",
                 rec("1", u"Β", "n", "K1") + rec("99999999999", u"Α", "n", "K2"),
                 {row(0, u"Β", "n", "K1")},
                 std::string("'99999999999' is not a valid integer value")},
        ListCase{"EmptySurnameShiftsTheColumnsLeft",
                 "1;;N;K1;1/1/1970;F" + CRLF,
                 {row(0, u"N", "K1", "1/1/1970", u"", "F")},
                 std::nullopt},
        ListCase{"LinesOfTheSexFlagAloneListEmptySurnames",
                 "1" + CRLF + "0" + CRLF + "1" + CRLF,
                 {row(0, u"", "", "", u"", ""), row(1, u"", "", "", u"", ""), row(0, u"", "", "", u"", "")},
                 std::nullopt},
        ListCase{"LastLineWithoutEndIsListed",
                 rec("1", u"Β", "n", "K1") + cp(u"0;Α;a;K2;2/2/1980;Φ"),
                 {row(1, u"Α", "a", "K2", u"Φ", "2/2/1980"), row(0, u"Β", "n", "K1")},
                 std::nullopt}),
    [](const testing::TestParamInfo<ListCase> &info) { return std::string(info.param.name); });

// Thousands of distinct surnames, numbered through the batched table and
// ranked by their keys: the order must still be the collator's own, equal
// surnames (and surnames the collator holds equal) in file order. A register
// of megabytes has its keys made in parts at once, each part by a collator set
// as the given one, so the larger rows also try a collator set otherwise.
struct ManySurnamesCase
{
    const char *name;
    // Number of records, and so of rows expected back; it also sets how many surnames are drawn.
    int lines;
    int nameLength; // makes the file larger without more surnames
    // Set on the collator handed to the listing. When insensitive, surnames that differ in case
    // alone compare equal, and their rows must then stay in file order.
    Qt::CaseSensitivity caseSensitivity;
};

void PrintTo(const ManySurnamesCase &c, std::ostream *os)
{
    *os << c.name;
}

class ManySurnamesTest : public testing::TestWithParam<ManySurnamesCase>
{ };

// Builds the file and the expected rows side by side from the same random surnames, then sorts the
// rows with the collator's plain compare as the reference for the listing's faster way.
TEST_P(ManySurnamesTest, SortAsTheCollatorCompares)
{
    const ManySurnamesCase &c = GetParam();
    QCollator collator(QLocale(QLocale::Greek, QLocale::Greece));
    collator.setCaseSensitivity(c.caseSensitivity);
    // A fixed seed, and plain remainders below instead of a distribution, give the same surnames
    // on every run and with every standard library.
    std::mt19937 random(1253);
    // Holds upper and lower case, accented letters, both small sigmas, and Latin letters that look
    // like Greek ones, so that many surnames differ only in case or accent.
    const std::u16string letters = u"ΑαΒβΓγΔδΕεΈέΖζΗηΘθΙιΪϊΚκΛλΜμΝνΟοΌόΠπΡρΣσςΤτΥυΦφΧχΨψΩωAaBbZz";
    // The same name on every line, as is the father, so nothing but the surname and the file order
    // can decide between two rows.
    const std::string name(std::size_t(c.nameLength), 'n');
    std::vector<Row> want;
    std::string file;
    for (int i = 0; i < c.lines; ++i) {
        std::u16string surname;
        // One to six letters. Short surnames repeat often, which gives the ties that must stay in
        // file order.
        const int length = 1 + int(random() % 6);
        for (int k = 0; k < length; ++k)
            surname += letters[random() % letters.size()];
        // Unique to the line, so two rows of one surname in the wrong order show up in the
        // comparison.
        const std::string id = "K" + std::to_string(i);
        // Every third line from the first has flag 0 and expects icon 1; the others have flag 1
        // and expect icon 0. A row that took its icon from another line would thus often differ.
        file += rec(i % 3 ? "1" : "0", surname.c_str(), name.c_str(), id.c_str());
        want.push_back(row(i % 3 ? 0 : 1, surname.c_str(), name.c_str(), id.c_str()));
    }
    // The sort has to be stable: want is in file order here, and rows whose surnames compare equal
    // must keep it. A plain std::sort could swap them and make the reference itself wrong.
    std::stable_sort(want.begin(), want.end(), [&](const Row &a, const Row &b) {
        return collator.compare(Cp1253::decode(a.surname), Cp1253::decode(b.surname)) < 0;
    });
    TempRegister reg;
    reg.write(file);
    const Listing listing = LoadRecordList(reg.path, collator);
    EXPECT_FALSE(listing.failure.has_value());
    // Ends the test on a wrong count, before the comparison of thousands of lines of text.
    ASSERT_EQ(listing.rows.size(), want.size());
    EXPECT_EQ(describe(listing.rows), describe(want));
}

// A record has some 46 bytes besides its name's extra length, so 12000 lines with a name of one
// byte make about half a megabyte, and 40000 lines with a name of 60 bytes, some 106 bytes each,
// make a little over four.
INSTANTIATE_TEST_SUITE_P(
    RegisterRecordList, ManySurnamesTest,
    testing::Values(ManySurnamesCase{"TwelveThousandLines", 12000, 1, Qt::CaseSensitive},
                    ManySurnamesCase{"FourMegabytes", 40000, 60, Qt::CaseSensitive},
                    ManySurnamesCase{"FourMegabytesCaseInsensitive", 40000, 60, Qt::CaseInsensitive}),
    [](const testing::TestParamInfo<ManySurnamesCase> &info) { return std::string(info.param.name); });

// Calls the overload without a collator, which the other tests leave out. Both surnames are Latin,
// so the expected order does not depend on where a system puts Greek.
TEST(RegisterRecordList, SystemCollationOverloadListsTheSameRows)
{
    TempRegister reg;
    reg.write(rec("1", u"B", "b", "K1") + rec("0", u"A", "a", "K2"));
    const Listing listing = LoadRecordList(reg.path);
    EXPECT_EQ(describe(listing.rows), describe({row(1, u"A", "a", "K2"), row(0, u"B", "b", "K1")}));
}

// ---------------------------------------------------------------- fill

// A form whose every value differs from anything in the files below, so
// that what the fill left alone shows.
DeclarantForm untouchedForm()
{
    DeclarantForm f;
    // No expected form changes the recipient or the declaration date, so comparing whole forms
    // also proves that a fill leaves these two alone.
    f.Recipient = u"to"_qs;
    for (QString *text : {&f.Surname, &f.Name, &f.FatherName, &f.MotherName, &f.BirthPlace, &f.IdNumber,
                          &f.Phone, &f.Residence, &f.Street, &f.StreetNumber, &f.PostCode, &f.Fax, &f.Email})
        *text = u"old"_qs;
    f.BirthDate = QDate(2001, 1, 1);
    f.DeclarationDate = QDate(2002, 2, 2);
    // Starts as true so that a record with another flag has to clear it; a false here would hide a
    // fill that never writes the field.
    f.Male = true;
    return f;
}

// The default initializers let a case name just the members it needs. The exception is expect:
// calling an empty std::function throws, so a case that expects no change still passes a lambda
// that does nothing.
struct FillCase
{
    const char *name;
    std::string file{};
    std::string selectedId{};
    std::function<void(DeclarantForm &)> expect{}; // applied to untouchedForm()
    // Number of the message expected, or -1 for none.
    int message = -1;
    // Exact failure text, or nullopt when the fill must not fail.
    std::optional<std::string> failure{};
};

void PrintTo(const FillCase &c, std::ostream *os)
{
    *os << c.name;
}

class FillFormTest : public testing::TestWithParam<FillCase>
{ };

// Runs each case through FillForm and then through FillForms with a list of one, each time on a
// fresh untouched form, and holds both to the same expected form.
TEST_P(FillFormTest, Fills)
{
    const FillCase &c = GetParam();
    TempRegister reg;
    reg.write(c.file);
    DeclarantForm form = untouchedForm();
    const Outcome out = FillForm(reg.path, RegisterTesting::text(c.selectedId), form, dates());

    DeclarantForm expected = untouchedForm();
    // The case edits a second untouched form, so a field it does not mention is expected to keep
    // its old value.
    c.expect(expected);
    EXPECT_EQ(form, expected);
    EXPECT_EQ(out.failure, RegisterTesting::maybeText(c.failure));
    if (c.message < 0) {
        EXPECT_FALSE(out.message.has_value());
    } else {
        // Must be an ASSERT, since the lines after it dereference the message.
        ASSERT_TRUE(out.message.has_value());
        EXPECT_EQ(out.message->number, c.message);
        // The message's own text is followed by the number that was searched for.
        EXPECT_EQ(out.message->text, MessageText(c.message) + RegisterTesting::text(c.selectedId));
        EXPECT_EQ(out.message->icon, Icon::Information);
    }

    // The batch fill of this one number fills as the fill of one does.
    std::vector<DeclarantForm> forms{untouchedForm()};
    const Outcome batch = FillForms(reg.path, {RegisterTesting::text(c.selectedId)}, forms, dates());
    EXPECT_EQ(forms.front(), expected);
    EXPECT_EQ(batch.failure, out.failure);
    EXPECT_EQ(batch.message.has_value(), out.message.has_value());
    // Whether both have a message is checked just above; this guard keeps a mismatch there from
    // dereferencing an empty optional.
    if (batch.message && out.message) {
        EXPECT_EQ(batch.message->text, out.message->text);
    }
}

// All fifteen fields without a line end, so a case can add CRLF or leave it off. The flag is one
// character, so substr(1) keeps the rest and lets a case put 0 or 01 in front.
const std::string kFull = "1;Sur;Nam;K1;7/3/1955;Fat;Mot;Bpl;Tel;Res;Str;12;55134;Fax;e@x";

// Writes what kFull holds into the form, one assignment for each of the fifteen fields.
void fullPerson(DeclarantForm &f)
{
    f.IdNumber = u"K1"_qs;
    f.Surname = u"Sur"_qs;
    f.Name = u"Nam"_qs;
    // Dates in the register are day first: 7/3/1955 is the seventh of March.
    f.BirthDate = QDate(1955, 3, 7);
    f.FatherName = u"Fat"_qs;
    f.MotherName = u"Mot"_qs;
    f.BirthPlace = u"Bpl"_qs;
    f.Phone = u"Tel"_qs;
    f.Residence = u"Res"_qs;
    f.Street = u"Str"_qs;
    f.StreetNumber = u"12"_qs;
    f.PostCode = u"55134"_qs;
    f.Fax = u"Fax"_qs;
    f.Email = u"e@x"_qs;
    f.Male = true;
}

// The records for K0 put another person ahead of the one searched for, so taking the first line
// blindly would fail. Where two lines share K1 the first one wins, and k1 does not find K1.
INSTANTIATE_TEST_SUITE_P(Register, FillFormTest,
                         testing::Values(FillCase{.name = "FifteenFields",
                                                  .file = "0;A;a;K0;1/1/1970" + CRLF + kFull + CRLF,
                                                  .selectedId = "K1",
                                                  .expect = fullPerson},
                                         FillCase{.name = "WomanClearsMale",
                                                  .file = "0" + kFull.substr(1) + CRLF,
                                                  .selectedId = "K1",
                                                  .expect =
                                                      [](DeclarantForm &f) {
                                                          fullPerson(f);
                                                          // The form starts with Male true, so the flag 0 has
                                                          // to turn it off.
                                                          f.Male = false;
                                                      }},
                                         FillCase{.name = "MaleOnlyForExactlyOne",
                                                  .file = "01" + kFull.substr(1) + CRLF,
                                                  .selectedId = "K1",
                                                  .expect =
                                                      [](DeclarantForm &f) {
                                                          fullPerson(f);
                                                          // The listing reads 01 as the integer 1, but the
                                                          // fill compares the field's text and accepts nothing
                                                          // except 1.
                                                          f.Male = false;
                                                      }},
                                         FillCase{.name = "FirstOfTwoWithOneNumber",
                                                  .file = kFull + CRLF + "0;Other;o;K1;1/1/1970" + CRLF,
                                                  .selectedId = "K1",
                                                  .expect = fullPerson},
                                         FillCase{.name = "LastLineWithoutEnd",
                                                  .file = "0;A;a;K0;1/1/1970" + CRLF + kFull,
                                                  .selectedId = "K1",
                                                  .expect = fullPerson},
                                         FillCase{.name = "MissingFieldsFillEmpty",
                                                  .file = "1;Sur;Nam;K1;7/3/1955;Fat" + CRLF,
                                                  .selectedId = "K1",
                                                  .expect =
                                                      [](DeclarantForm &f) {
                                                          // The record ends after its sixth field. Fields
                                                          // seven to fifteen must then be emptied, not left
                                                          // with the old text, or one person's details would
                                                          // stay under another's name.
                                                          fullPerson(f);
                                                          for (QString *text :
                                                               {&f.MotherName, &f.BirthPlace, &f.Phone,
                                                                &f.Residence, &f.Street, &f.StreetNumber,
                                                                &f.PostCode, &f.Fax, &f.Email})
                                                              text->clear();
                                                      }},
                                         FillCase{.name = "BadDateStopsAfterTheName",
                                                  .file = "0;Sur;Nam;K1;31/2/1955;Fat" + CRLF,
                                                  .selectedId = "K1",
                                                  .expect =
                                                      [](DeclarantForm &f) {
                                                          // The fill writes number, surname and name before it
                                                          // reads the date, and 31/2 is no day of the
                                                          // calendar. Everything later keeps its old value,
                                                          // even Male, which stays true although the flag is
                                                          // 0.
                                                          f.IdNumber = u"K1"_qs;
                                                          f.Surname = u"Sur"_qs;
                                                          f.Name = u"Nam"_qs;
                                                      },
                                                  .failure = std::string("'31/2/1955' is not a valid date")},
                                         FillCase{.name = "NotFoundLeavesTheFormAlone",
                                                  .file = kFull + CRLF,
                                                  .selectedId = "K2",
                                                  .expect = [](DeclarantForm &) {},
                                                  .message = 6},
                                         FillCase{.name = "SearchComparesLetterCaseExactly",
                                                  .file = kFull + CRLF,
                                                  .selectedId = "k1",
                                                  .expect = [](DeclarantForm &) {},
                                                  .message = 6},
                                         FillCase{.name = "EmptySelectionDoesNothing",
                                                  .file = kFull + CRLF,
                                                  .selectedId = "",
                                                  .expect = [](DeclarantForm &) {}}),
                         [](const testing::TestParamInfo<FillCase> &info) {
                             return std::string(info.param.name);
                         });

// Many numbers, the register read once: each form as the fill of its number
// alone leaves it, in the request's order, a number asked twice filled twice,
// across the pieces a large register is read in.
TEST(RegisterFillForms, EachFormAsItsOwnFillInTheRequestsOrder)
{
    TempRegister reg;
    std::string file;
    constexpr int kLines = 30000; // some 1.5 MB: several pieces
    for (int i = 0; i < kLines; ++i)
        file += std::to_string(i % 2) + ";Sur" + std::to_string(i) + ";Nam;K" + std::to_string(i % 25000) +
            ";7/3/1955;Fat;Mot" + CRLF;
    reg.write(file);
    std::mt19937 random(23);
    std::vector<QString> ids;
    // The range matches the numbers in the file, so every number asked for exists and no message
    // is expected.
    for (int i = 0; i < 300; ++i)
        ids.push_back(QStringLiteral("K%1").arg(std::uniform_int_distribution<int>(0, 24999)(random)));
    // Repeats a number already asked for; both of its forms must be filled.
    ids.push_back(ids.front());
    ids.push_back(u"K24999"_qs); // near the end of the file
    ids.push_back(u"K3"_qs);     // on two lines: the first is taken
    // One form for each number, matched by position.
    std::vector<DeclarantForm> forms(ids.size(), untouchedForm());
    const Outcome out = FillForms(reg.path, ids, forms, dates());
    EXPECT_FALSE(out.failure.has_value());
    EXPECT_FALSE(out.message.has_value());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        DeclarantForm alone = untouchedForm();
        // The single fill is the reference, and it has to succeed itself before its form can be
        // compared.
        ASSERT_FALSE(FillForm(reg.path, ids[i], alone, dates()).failure.has_value());
        EXPECT_EQ(forms[i], alone) << ids[i].toStdString();
    }
    // Comparing with the single fill would not notice if both took the later line, so the surname
    // of the first line is checked outright.
    EXPECT_EQ(forms.back().Surname, u"Sur3"_qs);
}

TEST(RegisterFillForms, StopsAtTheFirstNumberThatFailsInTheRequestsOrder)
{
    TempRegister reg;
    // K1 and K3 are good records and K2 has a date that does not exist. K2 stands before K3 in the
    // file, so a fill that reported errors in file order would give other results than the cases
    // expect.
    reg.write(kFull + CRLF + "0;Bad;b;K2;31/2/1955" + CRLF + "0;Third;t;K3;1/1/1970" + CRLF);
    struct
    {
        const char *name;
        std::vector<QString> ids;
        std::size_t filled; // forms filled before the one that fails
        int message;        // -1: a failure instead
    } cases[] = {
        {"unknown number", {u"K1"_qs, u"K9"_qs, u"K3"_qs}, 1, 6},
        {"unknown before a bad date", {u"K3"_qs, u"K9"_qs, u"K2"_qs}, 1, 6},
        {"bad date first met", {u"K3"_qs, u"K2"_qs, u"K9"_qs}, 1, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DeclarantForm> forms(c.ids.size(), untouchedForm());
        const Outcome out = FillForms(reg.path, c.ids, forms, dates());
        EXPECT_EQ(out.message.has_value(), c.message >= 0);
        if (out.message) {
            // K9 is the one unknown number in the cases, so the text also shows which request
            // stopped the batch.
            EXPECT_EQ(out.message->text, MessageText(6) + u"K9"_qs);
        }
        EXPECT_EQ(out.failure.has_value(), c.message < 0);
        for (std::size_t i = 0; i < c.filled; ++i)
            EXPECT_NE(forms[i], untouchedForm());
        // Begins after the failing form, which is not checked because a bad date leaves it partly
        // filled. With filled at 1, form 0 must have changed, form 1 may be either, and form 2
        // must be untouched.
        for (std::size_t i = c.filled + 1; i < forms.size(); ++i)
            EXPECT_EQ(forms[i], untouchedForm());
    }
    // With no file to read, the batch reports a failure and changes none of the forms.
    std::vector<DeclarantForm> forms(2, untouchedForm());
    EXPECT_TRUE(
        FillForms(reg.path + u".missing"_qs, {u"K1"_qs, u"K3"_qs}, forms, dates()).failure.has_value());
    EXPECT_EQ(forms, std::vector<DeclarantForm>(2, untouchedForm()));
}

TEST(RegisterFillForm, EmptySelectionDoesNotEvenReadTheFile)
{
    TempRegister reg; // no people.txt
    DeclarantForm form = untouchedForm();
    // The register was never written, so the absence of a failure shows that an empty number
    // returns before the file is opened.
    const Outcome out = FillForm(reg.path, u""_qs, form, dates());
    EXPECT_FALSE(out.failure.has_value());
    EXPECT_EQ(form, untouchedForm());
}

} // namespace

// Where sort keys cannot be trusted the ranks come from the collator's compare;
// both ways must give every distinct surname the same rank, surnames the
// collator holds equal sharing one, whatever the case setting.
class SurnameRanksTest : public testing::TestWithParam<Qt::CaseSensitivity>
{ };

TEST_P(SurnameRanksTest, CompareGivesTheRanksOfTheKeys)
{
    QCollator collator(QLocale(QLocale::Greek, QLocale::Greece));
    collator.setCaseSensitivity(GetParam());
    // Spellings of the same word that differ by case or accent, in both scripts, since these are
    // where two ways of ranking would most easily part.
    const std::vector<std::string> surnames = {
        Cp1253::encode(QStringLiteral("Ωρίων")),     Cp1253::encode(QStringLiteral("αβέρωφ")),
        Cp1253::encode(QStringLiteral("Αβέρωφ")),    Cp1253::encode(QStringLiteral("Ζαΐμης")),
        Cp1253::encode(QStringLiteral("Ζαιμης")),    Cp1253::encode(QStringLiteral("Adams")),
        Cp1253::encode(QStringLiteral("ΑΒΕΡΩΦ")),    Cp1253::encode(QStringLiteral("λαός")),
        Cp1253::encode(QStringLiteral("Βασιλείου")), Cp1253::encode(QStringLiteral("adams")),
    };
    Register::Detail::SurnameNumbers distinct;
    // The views point into the strings of surnames, which therefore has to stay alive and
    // unchanged while they are used.
    std::vector<std::string_view> views(surnames.begin(), surnames.end());
    std::vector<std::uint32_t> numbers(views.size());
    // Called to fill distinct, which both rankings below work from; the numbers it writes are not
    // needed here.
    distinct.numbersOf(views.data(), numbers.data(), views.size());

    std::uint32_t keyRanks = 0, compareRanks = 0;
    Register::Detail::SortKeyMakers noMakers(collator, 0);
    const auto byKeys = Register::Detail::surnameRanks(distinct, collator, noMakers, keyRanks);
    const auto byCompare = Register::Detail::surnameRanksByCompare(distinct, collator, compareRanks);
    // Both results are indexed by a surname's number in distinct, not by its place in the order,
    // so they can be compared directly.
    EXPECT_EQ(byCompare, byKeys);
    EXPECT_EQ(compareRanks, keyRanks);
    // Goes through every ordered pair, a surname with itself included, and checks the ranks
    // against the collator, so that two rankings that agree but are both wrong do not pass.
    for (std::uint32_t a = 0; a < distinct.count(); ++a)
        for (std::uint32_t b = 0; b < distinct.count(); ++b) {
            const int order =
                collator.compare(Cp1253::decode(distinct.name(a)), Cp1253::decode(distinct.name(b)));
            EXPECT_EQ(byCompare[a] < byCompare[b], order < 0) << a << " " << b;
            // Needed beside the check for less: equal surnames must share a rank. When case is
            // ignored, Adams and adams compare equal and get the same one.
            EXPECT_EQ(byCompare[a] == byCompare[b], order == 0) << a << " " << b;
        }
}

// The case setting decides which surnames tie, so both settings are run.
INSTANTIATE_TEST_SUITE_P(RegisterRecordList, SurnameRanksTest,
                         testing::Values(Qt::CaseSensitive, Qt::CaseInsensitive),
                         [](const testing::TestParamInfo<Qt::CaseSensitivity> &info) {
                             return std::string(info.param == Qt::CaseSensitive ? "CaseSensitive"
                                                                                : "CaseInsensitive");
                         });
