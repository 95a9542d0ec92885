// SPDX-License-Identifier: GPL-3.0-or-later
#include "register/personrecord.h"
#include "registertesting.h"

#include "strman/cp1253.h"

#include <gtest/gtest.h>

namespace {

using RegisterTesting::Field;

// The pattern is given outright rather than taken from the locale, so the tests can expect exact
// text: with d/M/yyyy the 7th of March 1955 is 7/3/1955, without leading zeros.
const ShortDateFormat kGreekDates(QLocale(QLocale::Greek, QLocale::Greece), QStringLiteral("d/M/yyyy"));

using RegisterTesting::text;

// The base form of the compose tests. Each test changes its own copy, so a failure points to the
// edit and not to the rest of the form. The fax is already "-", the text an empty value is written
// as, so it must come back unchanged.
DeclarantForm greekPerson()
{
    DeclarantForm f;
    f.Male = true;
    f.Surname = u"Παπαδόπουλος"_qs;
    f.Name = u"Γιώργος"_qs;
    f.IdNumber = u"ΑΒ 123456"_qs;
    f.BirthDate = QDate(1955, 3, 7);
    f.FatherName = u"Νικόλαος Παπαδόπουλος"_qs;
    f.MotherName = u"Ελένη Ιωάννου"_qs;
    f.BirthPlace = u"Αθήνα"_qs;
    f.Phone = u"210 1234567"_qs;
    f.Residence = u"Πειραιάς"_qs;
    f.Street = u"Ομήρου"_qs;
    f.StreetNumber = u"12"_qs;
    f.PostCode = u"18535"_qs;
    f.Fax = u"-"_qs;
    f.Email = u"g.papadopoulos@example.gr"_qs;
    return f;
}

// Pointers to the fifteen text values in line order (the sex flag and the
// birth date are not texts; nullptr marks them).
std::array<QString DeclarantForm::*, PersonRecord::kFieldCount> textFields()
{
    // Index n - 1 stands for field n of the line, so Surname at index 1 is field 2 and FatherName
    // at index 5 is field 6. The order must follow the line's, and loops must skip the nullptr at
    // fields 1 and 5 before using an entry.
    return {nullptr,
            &DeclarantForm::Surname,
            &DeclarantForm::Name,
            &DeclarantForm::IdNumber,
            nullptr,
            &DeclarantForm::FatherName,
            &DeclarantForm::MotherName,
            &DeclarantForm::BirthPlace,
            &DeclarantForm::Phone,
            &DeclarantForm::Residence,
            &DeclarantForm::Street,
            &DeclarantForm::StreetNumber,
            &DeclarantForm::PostCode,
            &DeclarantForm::Fax,
            &DeclarantForm::Email};
}

// One edit to the form of greekPerson(), applied in place before the form is composed. The name
// also becomes the test's name, so it must be unique and hold only letters, digits or underscores.
struct FormCase
{
    const char *name;
    std::function<void(DeclarantForm &)> edit;
};

// GoogleTest finds this overload through the type's namespace and prints the name when a case
// fails, instead of the raw bytes of the struct.
void PrintTo(const FormCase &c, std::ostream *os)
{
    *os << c.name;
}

class ComposeReadBackTest : public testing::TestWithParam<FormCase>
{ };

TEST_P(ComposeReadBackTest, EveryFieldReadsBackInItsPlace)
{
    DeclarantForm form = greekPerson();
    GetParam().edit(form);
    const auto composed = PersonRecord::Compose(form, kGreekDates);
    ASSERT_FALSE(composed.refusal.has_value());

    // Values gives the texts before the dash is put in for empty ones, so the loop adds it to what
    // it expects. Without the dash an empty value would vanish on reading and every later field
    // would move one place left.
    const auto values = PersonRecord::Values(form, kGreekDates);
    for (int n = 1; n <= PersonRecord::kFieldCount; ++n) {
        const std::string expected =
            values[n - 1].empty() && n != PersonRecord::kIdField ? "-" : values[n - 1];
        EXPECT_EQ(Field(n, composed.line), expected) << "field " << n;
    }
    // Asking for the field after the last gives empty text, which shows that no value spilled over
    // into another field.
    EXPECT_EQ(Field(PersonRecord::kFieldCount + 1, composed.line), "");
    EXPECT_EQ(kGreekDates.parse(Field(5, composed.line)), form.BirthDate);
}

TEST_P(ComposeReadBackTest, ReadGivesTheFormBack)
{
    DeclarantForm form = greekPerson();
    GetParam().edit(form);
    const auto composed = PersonRecord::Compose(form, kGreekDates);
    ASSERT_FALSE(composed.refusal.has_value());

    // What the line does not hold stays as it was.
    DeclarantForm back;
    back.Recipient = u"kept"_qs;
    back.DeclarationDate = QDate(2001, 2, 3);
    // The flag starts as the opposite of the form's, so the comparison fails if Read leaves it
    // alone.
    back.Male = !form.Male;
    EXPECT_EQ(PersonRecord::Read(composed.line, back, kGreekDates), std::nullopt);

    DeclarantForm expected = form;
    expected.Recipient = back.Recipient;
    expected.DeclarationDate = back.DeclarationDate;
    for (const auto member : textFields()) {
        // The dash is not turned back into an empty text: a form with no Phone comes back with "-"
        // there. The id number is left out of this, as it is in the test above.
        if (member && member != &DeclarantForm::IdNumber && (expected.*member).isEmpty())
            expected.*member = u"-"_qs;
    }
    EXPECT_EQ(back, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ComposeReadBackTest,
    testing::Values(
        FormCase{"GreekPerson", [](DeclarantForm &) {}},
        FormCase{"Woman", [](DeclarantForm &f) { f.Male = false; }},
        FormCase{"FormAtStartWithId",
                 [](DeclarantForm &f) {
                     // Drops everything greekPerson() filled in, so all but the id number has the
                     // value of a new form.
                     f = DeclarantForm();
                     f.IdNumber = u"X1"_qs;
                 }},
        FormCase{"EmptyFieldsWrittenAsDash",
                 [](DeclarantForm &f) {
                     f.Surname.clear();
                     f.Email.clear();
                     f.Phone.clear();
                 }},
        FormCase{"BlanksKeptAsTyped",
                 [](DeclarantForm &f) {
                     // Blanks are not an empty value: they must come back as two spaces, neither
                     // trimmed nor replaced by the dash.
                     f.Name = u"  "_qs;
                     f.Street = text(" \xCF\xE4\xFC\xF2 ");
                 }},
        FormCase{"NoBreakSpaceAndHighBytes",
                 [](DeclarantForm &f) {
                     f.Fax = text("\xA0");
                     f.Residence = text("\xFE\xFF"); // the byte the code page leaves unassigned comes back
                 }},
        FormCase{"EarliestBirthDate", [](DeclarantForm &f) { f.BirthDate = ShortDateFormat::kMinDate; }},
        FormCase{"LatestBirthDate", [](DeclarantForm &f) { f.BirthDate = ShortDateFormat::kMaxDate; }}),
    [](const testing::TestParamInfo<FormCase> &info) { return std::string(info.param.name); });

TEST(ComposeLine, ExactLine)
{
    const auto composed = PersonRecord::Compose(greekPerson(), kGreekDates);
    // The line is in the bytes of code page 1253, so it is decoded before it is compared. The male
    // flag shows as the leading 1.
    EXPECT_EQ(Cp1253::decode(composed.line),
              QStringLiteral("1;Παπαδόπουλος;Γιώργος;ΑΒ 123456;7/3/1955;Νικόλαος Παπαδόπουλος;Ελένη Ιωάννου;"
                             "Αθήνα;210 1234567;Πειραιάς;Ομήρου;12;18535;-;g.papadopoulos@example.gr"));
}

TEST(ComposeLine, SemicolonOrLineBreakInAnyTextValueIsRefused)
{
    const auto fields = textFields();
    for (int n = 1; n <= PersonRecord::kFieldCount; ++n) {
        // The sex flag and the birth date are not typed as text, so no bad character can be put in
        // them.
        if (!fields[n - 1])
            continue;
        for (const char *bad : {"a;b", ";", "a\rb", "a\nb", "a\r\n"}) {
            // A fresh form for each value leaves exactly one bad field, so the refusal can only be
            // expected to name field n.
            DeclarantForm form = greekPerson();
            form.*fields[n - 1] = QString::fromLatin1(bad);
            const auto composed = PersonRecord::Compose(form, kGreekDates);
            ASSERT_TRUE(composed.refusal.has_value()) << "field " << n << " value " << bad;
            EXPECT_EQ(composed.refusal->field, n);
            // A refusal comes with an empty line, so a caller never gets a partly composed one.
            EXPECT_TRUE(composed.line.empty());
            EXPECT_EQ(composed.refusal->message, PersonRecord::RefusalMessage(n));
        }
    }
}

TEST(ComposeLine, DateFormatHoldingSemicolonCannotReachALine)
{
    // A date format is never taken with ";", so field 5 cannot split.
    const auto format = ShortDateFormat::fromLocale(QLocale(QLocale::Greek, QLocale::Greece));
    EXPECT_EQ(format.write(QDate(2001, 2, 3)).find(';'), std::string::npos);
}

TEST(RefusalMessage, NamesTheFieldsLabel)
{
    EXPECT_EQ(PersonRecord::RefusalMessage(3),
              QStringLiteral("Το πεδίο «Όνομα» δεν μπορεί να περιέχει τον χαρακτήρα «;» ή αλλαγή γραμμής."));
    EXPECT_EQ(PersonRecord::RefusalMessage(6),
              QStringLiteral("Το πεδίο «Όνομα και επώνυμο πατρός» δεν μπορεί να περιέχει τον χαρακτήρα «;» ή "
                             "αλλαγή γραμμής."));
}

// A line as it may stand in a register, with what Field must make of it. Six fields reach past the
// id number and the birth date, far enough to show a shift; those the line lacks are expected as
// empty text.
struct StoredCase
{
    const char *name;
    std::string line;
    std::array<const char *, 6> firstSix; // fields 1..6 as read
};

void PrintTo(const StoredCase &c, std::ostream *os)
{
    *os << c.name;
}

class StoredLineTest : public testing::TestWithParam<StoredCase>
{ };

// Empty pieces between semicolons are passed over, not counted: in "1;;N;ID;1/2/1990;F" field 2 is
// N, field 5 is F and field 6 is empty. An extra semicolon does the reverse: in "1;S;N;a;b;ID"
// field 4 is a, and ID only comes at field 6.
TEST_P(StoredLineTest, ReadsAsStored)
{
    const StoredCase &c = GetParam();
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(Field(n, c.line), c.firstSix[n - 1]) << "field " << n;
}

INSTANTIATE_TEST_SUITE_P(
    OldLines, StoredLineTest,
    testing::Values(
        StoredCase{"WellFormed", "0;S;N;ID;1/2/1990;F;M", {"0", "S", "N", "ID", "1/2/1990", "F"}},
        StoredCase{"EmptySurnameShiftsLeft", "1;;N;ID;1/2/1990;F", {"1", "N", "ID", "1/2/1990", "F", ""}},
        StoredCase{"SemicolonInsideValueShiftsRight", "1;S;N;a;b;ID", {"1", "S", "N", "a", "b", "ID"}},
        StoredCase{"FewerThanFourFields", "1;S;N", {"1", "S", "N", "", "", ""}},
        StoredCase{"TrailingSemicolon", "1;S;N;ID;", {"1", "S", "N", "ID", "", ""}},
        StoredCase{"EmptyLine", "", {"", "", "", "", "", ""}}),
    [](const testing::TestParamInfo<StoredCase> &info) { return std::string(info.param.name); });

} // namespace
