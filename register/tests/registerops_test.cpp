// SPDX-License-Identifier: GPL-3.0-or-later
#include "register/registerops.h"
#include "registertesting.h"

namespace {

using namespace Register;
using namespace RegisterTesting;

// The end that operations give to the lines they write. Cases with other ends in before show which
// lines are rewritten and which are left.
const std::string CRLF = "\r\n";

// The expected icon for each message, kept apart from the code under test so that a change there
// is noticed. Success and not found inform, the question warns, and the rest, with number 0 for a
// refused value, stop.
Icon iconOf(int number)
{
    switch (number) {
    case 3:
    case 5:
    case 6:
    case 8:
        return Icon::Information;
    case 4:
        return Icon::Warning;
    default:
        return Icon::Stop; // 1, 2, 7 and a refused value
    }
}

// ---------------------------------------------------------------- messages

struct TextCase
{
    int number;
    const char16_t *text;
};

TEST(RegisterMessages, TextsAsTheUserHasAlwaysSeenThem)
{
    // Compared character for character. Message 6 ends in a space because the number looked for is
    // appended to it, as the suffix of the outcome cases shows.
    for (const TextCase &c :
         {TextCase{1, u"Ο ΑΔΑΤ δεν μπορεί να είιναι κενός."}, TextCase{2, u"Ο ΑΔΑΤ υπάρχει σε άλλο άτομο."},
          TextCase{3, u"Η καταχώρηση πραγματοποιήθηκε με επιτυχία."},
          TextCase{4, u"Να διαγράψω τον επιλεγμένο άτομο;"},
          TextCase{5, u"H διαγραφή ολοκληρώθηκε με επιτυχία"}, TextCase{6, u"Δεν βρέθηκε εγγραφή με ΑΔΑΤ "},
          TextCase{7, u"Δεν μπορείτε να αλλάξετε τον Α.Δ.Α.Τ. του ατόμου."},
          TextCase{8, u"H ενημέρωση ολοκληρώθηκε με επιτυχία"}})
        EXPECT_EQ(MessageText(c.number), QString::fromUtf16(c.text)) << c.number;
    // The oddities are characters of their own: a Latin H in 5 and 8, a Greek
    // Eta in 3, the semicolon (byte 59, as the code page writes the Greek
    // question mark) closing 4.
    EXPECT_EQ(MessageText(5).front(), u'H');
    // Latin H and Greek Eta look alike on screen, so only a check of the character itself can tell
    // that one has replaced the other.
    EXPECT_EQ(MessageText(8).front(), u'H');
    EXPECT_EQ(MessageText(3).front(), u'\u0397');
    EXPECT_EQ(MessageText(4).back(), u';');
    // Checked after encoding as well, since Unicode has a Greek question mark of its own that
    // looks the same as the semicolon.
    EXPECT_EQ(Cp1253::encode(MessageText(4)).back(), ';');
}

// ---------------------------------------------------------------- outcomes

enum class Op { Add, Delete, Update };

// One row of the outcome table: the register and the input before, and what must hold after. The
// defaults describe an operation that shows no message, changes nothing and asks nothing, so a
// case names just what differs.
struct OpCase
{
    const char *name;
    Op op{};
    std::string before{};
    // A function, so that the form is built when the test runs, and a case can alter single fields
    // of an ordinary person.
    std::function<DeclarantForm()> form{};
    // Reaches update alone. Delete takes the number from the form, so a different value in a
    // delete case must have no effect.
    std::string selectedId{};
    bool answer = true;                    // to delete's question
    int message = -1;                      // -1: no message
    std::string suffix{};                  // after the message's text
    // Unset and empty text differ: unset expects the contents of before, while "" expects a
    // register of zero bytes, as after deleting the only line.
    std::optional<std::string> after{};    // the register afterwards; empty: unchanged
    // Unset means that the outcome leaves the selection alone; "" means that it sets the selection
    // to an empty number.
    std::optional<std::string> selected{}; // the SelectedId the outcome sets
    // Set when update refuses a changed number, so that the form can show the selected one again.
    std::optional<std::string> idNumber{}; // written back into IdNumber
    // Whether delete must have put its question. It does not when the number is blank or not
    // found.
    bool asked = false;
    QString refusal{}; // the text of message 0
};

// Lets GoogleTest show a case by its name instead of by its raw bytes.
void PrintTo(const OpCase &c, std::ostream *os)
{
    *os << c.name;
}

class OperationOutcomeTest : public testing::TestWithParam<OpCase>
{ };

// Runs one case on a fresh register and compares the whole result: message, register contents, the
// values handed back, whether the question came, and the folder. Checking them together catches an
// operation that reports the right message but writes the wrong thing.
TEST_P(OperationOutcomeTest, Outcome)
{
    const OpCase &c = GetParam();
    TempRegister reg;
    reg.write(c.before);
    const DeclarantForm form = c.form();

    bool asked = false;
    // Plays the user. It checks the question as it is put, notes that it came, and gives the
    // case's answer; add and update have no way to call it.
    const AskYesNo ask = [&](const Message &question) {
        asked = true;
        EXPECT_EQ(question.number, 4);
        EXPECT_EQ(question.text, MessageText(4));
        EXPECT_EQ(question.icon, Icon::Warning);
        EXPECT_TRUE(question.yesNo);
        return c.answer;
    };
    Outcome out;
    switch (c.op) {
    case Op::Add:
        out = AddPerson(reg.path, form, dates());
        break;
    case Op::Delete:
        out = DeletePerson(reg.path, form, ask);
        break;
    case Op::Update:
        out = UpdatePerson(reg.path, form, text(c.selectedId), dates());
        break;
    }

    // A refused value or a number not found is a message, not a failure. Failures are for a file
    // that cannot be used, which does not occur in these cases.
    EXPECT_FALSE(out.failure.has_value()) << *out.failure;
    if (c.message < 0) {
        EXPECT_FALSE(out.message.has_value());
    } else {
        ASSERT_TRUE(out.message.has_value());
        EXPECT_EQ(out.message->number, c.message);
        // Message 0 has no fixed text, so the case gives it whole in refusal. The others are the
        // fixed text with the suffix, which is empty except for message 6.
        EXPECT_EQ(out.message->text, c.message == 0 ? c.refusal : MessageText(c.message) + text(c.suffix));
        EXPECT_EQ(out.message->icon, iconOf(c.message));
        // Only the question offers yes and no; a message that reports a result is simply
        // acknowledged.
        EXPECT_FALSE(out.message->yesNo);
    }
    // Checked in each case, so a refusal that still touched the register would be seen.
    EXPECT_EQ(reg.read(), c.after.value_or(c.before));
    // An unset optional must stay unset through the conversion, otherwise "not set" and "set to
    // empty" would compare equal.
    EXPECT_EQ(out.selectedId, maybeText(c.selected));
    EXPECT_EQ(out.idNumber, maybeText(c.idNumber));
    EXPECT_EQ(asked, c.asked);
    // Neither the lock nor a new file is left behind.
    EXPECT_EQ(reg.entries(), QStringList{QStringLiteral("people.txt")});
}

// Stored lines without an end, so that each case can choose CR LF, LF or none.
const std::string L1 = line("K1", "Alpha");
const std::string L2 = line("K2", "Beta");
const std::string L3 = line("K3", "Gamma");

// Makes the form function for a person that needs nothing but a number. The number is captured by
// value, because the function is called long after the argument is gone.
auto id(const std::string &number)
{
    return [number] { return person(number); };
}

// Three rules run through the cases. Add ignores letter case and outer spaces when it looks for a
// duplicate, but stores the number as typed; delete and update compare letter case exactly. Add
// leaves existing lines alone, except to close an open last one, while delete and update rewrite
// the ends of the lines they keep as CR LF. With a number stored twice the first line is taken,
// and an updated person moves to the end: K1, K2, K3 becomes K2, K3, K1.
INSTANTIATE_TEST_SUITE_P(
    Register, OperationOutcomeTest,
    testing::Values(
        // add
        OpCase{
            .name = "AddBlankNumber", .op = Op::Add, .before = L1 + CRLF, .form = id("  \t"), .message = 1},
        OpCase{.name = "AddEmptyNumber", .op = Op::Add, .before = L1 + CRLF, .form = id(""), .message = 1},
        OpCase{.name = "AddDuplicateInOtherLatinCase",
               .op = Op::Add,
               .before = L1 + CRLF + line("ab12") + CRLF,
               .form = id("AB12"),
               .message = 2},
        OpCase{.name = "AddDuplicateInOtherGreekCase",
               .op = Op::Add,
               .before = line(cp(u"αβ 7")) + CRLF,
               .form = id(cp(u"ΑΒ 7")),
               .message = 2},
        OpCase{.name = "AddDuplicateWithAccentedCapitals",
               .op = Op::Add,
               .before = line(cp(u"άέή1")) + CRLF,
               .form = id(cp(u"ΆΈΉ1")),
               .message = 2},
        OpCase{.name = "AddDuplicateOfLettersOnly",
               .op = Op::Add,
               .before = L1 + CRLF + line("abc") + CRLF,
               .form = id("ABC"),
               .message = 2},
        OpCase{.name = "AddLongerNumberIsNoDuplicate",
               .op = Op::Add,
               .before = line("K22") + CRLF + line("xk2") + CRLF,
               .form = id("k2"),
               .message = 3,
               .after = line("K22") + CRLF + line("xk2") + CRLF + line("k2") + CRLF,
               .selected = "k2"},
        OpCase{.name = "AddDuplicateOnTheLastLineWithoutEnd",
               .op = Op::Add,
               .before = L1 + CRLF + L2,
               .form = id("k2"),
               .message = 2},
        OpCase{.name = "AddAdded",
               .op = Op::Add,
               .before = L1 + CRLF,
               .form = id("K2"),
               .message = 3,
               .after = L1 + CRLF + line("K2") + CRLF,
               .selected = "K2"},
        OpCase{.name = "AddToEmptyRegister",
               .op = Op::Add,
               .before = "",
               .form = id("K1"),
               .message = 3,
               .after = line("K1") + CRLF,
               .selected = "K1"},
        OpCase{.name = "AddClosesALastLineWithoutEnd",
               .op = Op::Add,
               .before = L1,
               .form = id("K2"),
               .message = 3,
               .after = L1 + CRLF + line("K2") + CRLF,
               .selected = "K2"},
        OpCase{.name = "AddAfterALastLineEndedByLf",
               .op = Op::Add,
               .before = L1 + "\n",
               .form = id("K2"),
               .message = 3,
               .after = L1 + "\n" + line("K2") + CRLF,
               .selected = "K2"},
        OpCase{.name = "AddNumberStoredAsTypedWithoutTrimming",
               .op = Op::Add,
               .before = line("K8") + CRLF,
               .form = id(" K9 "),
               .message = 3,
               .after = line("K8") + CRLF + line(" K9 ") + CRLF,
               .selected = " K9 "},
        OpCase{.name = "AddSpacesAroundAStoredNumberAreTheSameNumber",
               .op = Op::Add,
               .before = line("K9") + CRLF,
               .form = id(" K9 "),
               .message = 2},
        OpCase{.name = "AddRefusesSemicolon",
               .op = Op::Add,
               .before = L1 + CRLF,
               .form =
                   [] {
                       // A semicolon separates the fields of a line, so one inside the street
                       // would shift every field after it when the line is read back.
                       auto f = person("K2");
                       f.Street = u"a;b"_qs;
                       return f;
                   },
               .message = 0,
               .refusal = PersonRecord::RefusalMessage(11)},
        // delete
        OpCase{.name = "DeleteNotConfirmed",
               .op = Op::Delete,
               .before = L1 + CRLF + L2 + CRLF,
               .form = id("K1"),
               .answer = false,
               .selected = "K1",
               .asked = true},
        OpCase{.name = "DeleteDeleted",
               .op = Op::Delete,
               .before = L1 + CRLF + L2 + CRLF + L3 + CRLF,
               .form = id("K2"),
               .selectedId = "K3",
               .message = 5,
               .after = L1 + CRLF + L3 + CRLF,
               .selected = "K2",
               .asked = true},
        OpCase{.name = "DeleteTheNumberNotTheLineHoldingItElsewhere",
               .op = Op::Delete,
               .before = line("K22") + CRLF + "0;S;K2;K1;1/1/1970;K2" + CRLF + line("K2") + CRLF,
               .form = id("K2"),
               .message = 5,
               .after = line("K22") + CRLF + "0;S;K2;K1;1/1/1970;K2" + CRLF,
               .selected = "K2",
               .asked = true},
        OpCase{.name = "DeleteNotFound",
               .op = Op::Delete,
               .before = L1 + CRLF,
               .form = id("K9"),
               .message = 6,
               .suffix = "K9",
               .selected = "K9",
               .asked = false},
        OpCase{.name = "DeleteComparesLetterCaseExactly",
               .op = Op::Delete,
               .before = line(cp(u"αβ1")) + CRLF,
               .form = id(cp(u"ΑΒ1")),
               .message = 6,
               .suffix = cp(u"ΑΒ1"),
               .selected = cp(u"ΑΒ1"),
               .asked = false},
        OpCase{.name = "DeleteOnlyLineLeavesZeroBytes",
               .op = Op::Delete,
               .before = L1 + CRLF,
               .form = id("K1"),
               .message = 5,
               .after = "",
               .selected = "K1",
               .asked = true},
        OpCase{.name = "DeleteFirstOfTwoWithOneNumber",
               .op = Op::Delete,
               .before = line("K1", "First") + CRLF + line("K1", "Second") + CRLF,
               .form = id("K1"),
               .message = 5,
               .after = line("K1", "Second") + CRLF,
               .selected = "K1",
               .asked = true},
        OpCase{.name = "DeleteEndsTheLastLineWithCrLf",
               .op = Op::Delete,
               .before = L1 + CRLF + L2 + CRLF + L3,
               .form = id("K1"),
               .message = 5,
               .after = L2 + CRLF + L3 + CRLF,
               .selected = "K1",
               .asked = true},
        OpCase{.name = "DeleteRewritesLfLinesWithCrLf",
               .op = Op::Delete,
               .before = L1 + "\n" + L2 + "\n" + L3 + "\n",
               .form = id("K2"),
               .message = 5,
               .after = L1 + CRLF + L3 + CRLF,
               .selected = "K2",
               .asked = true},
        OpCase{.name = "DeleteTakesALoneCrAsALineEnd",
               .op = Op::Delete,
               .before = "0;A;a;K1;d\rX" + CRLF + L2 + CRLF,
               .form = id("K2"),
               .message = 5,
               .after = "0;A;a;K1;d" + CRLF + "X" + CRLF,
               .selected = "K2",
               .asked = true},
        OpCase{.name = "DeleteFindsTheLineAfterALoneCr",
               .op = Op::Delete,
               .before = "0;A;a;K9\r0;B;b;K2" + CRLF,
               .form = id("K2"),
               .message = 5,
               .after = "0;A;a;K9" + CRLF,
               .selected = "K2",
               .asked = true},
        OpCase{.name = "DeleteBlankNumberLeavesADamagedLine",
               .op = Op::Delete,
               .before = "1;S;N" + CRLF + L1 + CRLF,
               .form = id(""),
               .selectedId = "K1",
               .message = 1,
               .selected = ""},
        // update
        OpCase{.name = "UpdateNumberChanged",
               .op = Op::Update,
               .before = L1 + CRLF + L2 + CRLF,
               .form = id("K2"),
               .selectedId = "K1",
               .message = 7,
               .idNumber = "K1"},
        OpCase{.name = "UpdateFirstOfThreeMovesToTheEnd",
               .op = Op::Update,
               .before = L1 + CRLF + L2 + CRLF + L3 + CRLF,
               .form = [] { return person("K1", "Alpha2"); },
               .selectedId = "K1",
               .message = 8,
               .after = L2 + CRLF + L3 + CRLF + line("K1", "Alpha2") + CRLF},
        OpCase{.name = "UpdateNotFound",
               .op = Op::Update,
               .before = L1 + CRLF,
               .form = id("K9"),
               .selectedId = "K9",
               .message = 6,
               .suffix = "K9"},
        OpCase{.name = "UpdateComparesLetterCaseExactly",
               .op = Op::Update,
               .before = line("ab1") + CRLF,
               .form = id("AB1"),
               .selectedId = "AB1",
               .message = 6,
               .suffix = "AB1"},
        OpCase{.name = "UpdateBothEmptyLeavesADamagedLine",
               .op = Op::Update,
               .before = "1;S;N" + CRLF + L1 + CRLF,
               .form = id(""),
               .selectedId = "",
               .message = 1},
        OpCase{.name = "UpdateRefusesLineBreak",
               .op = Op::Update,
               .before = L1 + CRLF,
               .form =
                   [] {
                       // A line break inside the name would end the person's line early, and the
                       // rest would be read as a second, damaged one. The number equals the
                       // selected one, so the case gets past the check for a changed number.
                       auto f = person("K1");
                       f.Name = u"a\nb"_qs;
                       return f;
                   },
               .selectedId = "K1",
               .message = 0,
               .refusal = PersonRecord::RefusalMessage(3)},
        OpCase{.name = "UpdateEndsTheLastLineWithCrLf",
               .op = Op::Update,
               .before = L1 + CRLF + L2,
               .form = [] { return person("K1", "Alpha2"); },
               .selectedId = "K1",
               .message = 8,
               .after = L2 + CRLF + line("K1", "Alpha2") + CRLF},
        OpCase{.name = "UpdateFirstOfTwoWithOneNumber",
               .op = Op::Update,
               .before = line("K1", "First") + CRLF + line("K1", "Second") + CRLF,
               .form = [] { return person("K1", "Third"); },
               .selectedId = "K1",
               .message = 8,
               .after = line("K1", "Second") + CRLF + line("K1", "Third") + CRLF}),
    [](const testing::TestParamInfo<OpCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- case folding

TEST(RegisterCaseFolding, AgreesWithQtForEveryPairOfBytes)
{
    // The byte table that turns lines away early must never turn away a
    // number that Qt's case-insensitive comparison calls equal, nor let one
    // through that it calls different.
    for (int a = 1; a < 256; ++a) {
        for (int b = 1; b < 256; ++b) {
            const std::string x(1, char(a)), y(1, char(b));
            // Qt's answer on the decoded characters is the measure. Comparing through the code
            // page brings in the accented Greek letters, whose cases do not lie at one fixed
            // distance as the ASCII ones do.
            const bool qt = QString::compare(Cp1253::decode(x), Cp1253::decode(y), Qt::CaseInsensitive) == 0;
            // Stops at the first pair that differs, as a faulty table could otherwise report
            // thousands; the two byte values are printed.
            ASSERT_EQ(SameNumberIgnoringCase(x, y), qt) << a << " " << b;
        }
    }
    // Whole numbers, since the loops compare strings of a single byte: Latin, Greek, spaces and
    // digits in one.
    EXPECT_TRUE(SameNumberIgnoringCase(cp(u"Ab Ψω 12"), cp(u"aB ψΩ 12")));
    // The comparison does not trim. Add treats " K9 " and K9 as the same number, so outer spaces
    // have to be dropped before it is called.
    EXPECT_FALSE(SameNumberIgnoringCase("AB1", "AB1 "));
}

// ---------------------------------------------------------------- missing file

struct MissingCase
{
    const char *name;
    // Relative to the temporary folder, which itself exists. TempRegister puts no register there
    // until write is called, and this test does not call it.
    const char16_t *relativePath;
    const char *text;
};

void PrintTo(const MissingCase &c, std::ostream *os)
{
    *os << c.name;
}

class MissingRegisterTest : public testing::TestWithParam<MissingCase>
{ };

// Goes through each operation, the listing and the fill on a path with no register. They must
// agree on the text, and none may create the file as a side effect of opening it or of taking a
// lock.
TEST_P(MissingRegisterTest, EveryOperationFailsAndCreatesNothing)
{
    TempRegister reg;
    const QString path = reg.dir.filePath(QString::fromUtf16(GetParam().relativePath));
    const QString text = QString::fromLatin1(GetParam().text);
    // Would confirm a deletion, so it is the absent file that stops delete and not the answer.
    const AskYesNo yes = [](const Message &) { return true; };

    EXPECT_EQ(AddPerson(path, person("K1"), dates()).failure, text);
    // The outcome is kept because a failed delete still hands back a value, unlike the other calls
    // here, of which the failure alone is checked.
    const Outcome deleted = DeletePerson(path, person("K1"), yes);
    EXPECT_EQ(deleted.failure, text);
    EXPECT_EQ(deleted.selectedId, u"K1"_qs); // set before the failure, and stays
    EXPECT_EQ(UpdatePerson(path, person("K1"), u"K1"_qs, dates()).failure, text);
    // The collator is given explicitly, so the sorting does not depend on the locale of the
    // machine that runs the test.
    const Listing listing = LoadRecordList(path, QCollator(QLocale(QLocale::Greek, QLocale::Greece)));
    EXPECT_EQ(maybeText(listing.failure), text); // the listing stays on the file's bytes
    EXPECT_TRUE(listing.rows.empty());
    DeclarantForm form;
    EXPECT_EQ(FillForm(path, u"K1"_qs, form, dates()).failure, text);
    // The number asked for is put into the form although the fill failed, so the user still sees
    // what was looked up.
    EXPECT_EQ(form.IdNumber, u"K1"_qs);

    // Catches a register created empty as well as a lock file left behind; the names found are
    // printed if there are any.
    EXPECT_TRUE(reg.entries().isEmpty()) << reg.entries().join(u' ').toStdString();
}

// The text depends on what is absent: the file in an existing folder, or the folder on the way to
// it. The second case also shows that no operation makes the folder first.
INSTANTIATE_TEST_SUITE_P(
    Register, MissingRegisterTest,
    testing::Values(MissingCase{"MissingFile", u"people.txt", "File not found"},
                    MissingCase{"MissingFolder", u"gone/people.txt", "Invalid filename"}),
    [](const testing::TestParamInfo<MissingCase> &info) { return std::string(info.param.name); });

} // namespace
