// SPDX-License-Identifier: GPL-3.0-or-later
// One person once: the numbers add takes for one, the same person under
// another number, and add's question about it.
#include "register/duplicates.h"
#include "register/registerops.h"
#include "registertesting.h"

namespace {

using namespace Register;
using namespace RegisterTesting;

const std::string CRLF = "\r\n";

// A number in the register, one typed by the user, and whether the two count as one.
struct NumberCase
{
    const char *name;
    // UTF-16 literals, which cp turns into the register's code page for the comparison.
    const char16_t *stored, *typed;
    bool same;
};

void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.name;
}

class SameNumberTest : public testing::TestWithParam<NumberCase>
{ };

// Each pair through the comparison and through add over a register that
// holds the stored number: message 2 for one number, 3 for two.
TEST_P(SameNumberTest, AsAddTakesIt)
{
    const NumberCase &c = GetParam();
    // Asked both ways round, since the answer must not depend on which number was stored.
    EXPECT_EQ(SameNumber(cp(c.stored), cp(c.typed)), c.same);
    EXPECT_EQ(SameNumber(cp(c.typed), cp(c.stored)), c.same);
    TempRegister reg;
    reg.write(line(person(cp(c.stored), "Stored")) + CRLF);
    const Outcome out = AddPerson(reg.path, person(cp(c.typed), "Typed"), dates());
    // With a failure there is no message, so this stops before the optional is read and prints the
    // failure instead.
    ASSERT_TRUE(out.message.has_value()) << out.failure.value_or(QString());
    EXPECT_EQ(out.message->number, c.same ? 2 : 3);
}

// Letters are matched by shape and not by sound: Latin P is the twin of Greek Ρ, hence not of Π,
// and Q has no twin. Spaces and hyphens drop out of the comparison, but a slash counts, and Ά is a
// different letter from Α.
INSTANTIATE_TEST_SUITE_P(
    Register, SameNumberTest,
    testing::Values(NumberCase{"Identical", u"ΑΚ 123456", u"ΑΚ 123456", true},
                    NumberCase{"LatinCapitalsForGreek", u"ΑΚ 123456", u"AK 123456", true},
                    NumberCase{"WithoutTheSpace", u"ΑΚ 123456", u"AK123456", true},
                    NumberCase{"HyphenForSpace", u"ΑΚ 123456", u"ΑΚ-123456", true},
                    NumberCase{"SpacesAndHyphensAnywhere", u"Α-Κ 12 34 56", u" ΑΚ123456 ", true},
                    NumberCase{"SmallGreekLetters", u"ΑΚ 123456", u"ακ 123456", true},
                    NumberCase{"SmallLatinLetters", u"ΑΚ 123456", u"ak 123456", true},
                    NumberCase{"EveryLookAlike", u"ABEZHIKMNOPTYX 1", u"ΑΒΕΖΗΙΚΜΝΟΡΤΥΧ1", true},
                    NumberCase{"LatinWithoutGreekTwin", u"ΑΚ 1", u"AQ 1", false},
                    NumberCase{"LatinPIsNotPi", u"Π 1", u"P 1", false},
                    NumberCase{"OtherDigits", u"ΑΚ 123456", u"ΑΚ 123457", false},
                    NumberCase{"OneDigitMore", u"ΑΚ 123456", u"ΑΚ 1234567", false},
                    NumberCase{"OtherSeparatorsCount", u"ΑΚ 123456", u"ΑΚ/123456", false},
                    NumberCase{"AccentIsALetterOfItsOwn", u"ΆΚ 1", u"ΑΚ 1", false}),
    [](const testing::TestParamInfo<NumberCase> &info) { return std::string(info.param.name); });

// Many numbers in one pass, the register given in pieces of whole lines: an
// exact line wins wherever it lies, a number stored twice alike is one
// number, and a number of separators alone finds nothing loosely.
TEST(RegisterNumberLookup, ExactWinsLooseNumbersAreCountedOnceAcrossPieces)
{
    // ΓΔ 2 lies in both pieces, and the exact ak1 comes only after two looser spellings of it, so
    // neither result can be settled from the first piece alone.
    const std::string pieces[] = {
        line(cp(u"AK 1"), "Latin") + CRLF + line(cp(u"ΓΔ 2"), "First") + CRLF,
        line(cp(u"ΓΔ 2"), "Again") + CRLF + line(cp(u"ΑΚ1"), "Greek") + CRLF + line(cp(u"ak1"), "Exact") +
            CRLF + line("", "NoNumber") + CRLF,
    };
    // Results are fetched by position in this list. Position 3 repeats position 0, and position 4
    // has nothing left once spaces and hyphens are dropped.
    NumberLookup lookup({cp(u"ak1"), cp(u"γδ2"), cp(u"ΕΖ 3"), cp(u"ak1"), cp(u" - ")});
    for (const std::string &piece : pieces)
        EXPECT_FALSE(lookup.visit(piece));
    const auto surnames = [](const std::vector<std::string> &lines) {
        std::vector<std::string> names;
        for (const std::string &l : lines)
            names.push_back(Field(2, l));
        return names;
    };
    EXPECT_EQ(lookup.found(0).exact.value_or("none"), line(cp(u"ak1"), "Exact"));
    // The exact line is not listed among the loose ones, which come in register order.
    EXPECT_EQ(surnames(lookup.found(0).loose), (std::vector<std::string>{"Latin", "Greek"}));
    // γδ2 differs in bytes from the stored ΓΔ 2, so it is found only loosely.
    EXPECT_FALSE(lookup.found(1).exact);
    EXPECT_EQ(surnames(lookup.found(1).loose), std::vector<std::string>{"First"})
        << "one number, stored twice";
    EXPECT_FALSE(lookup.found(2).exact);
    EXPECT_TRUE(lookup.found(2).loose.empty());
    // A number asked for twice gets its answer in both places.
    EXPECT_EQ(lookup.found(3).exact, lookup.found(0).exact);
    // The line NoNumber also has an empty number, and the two must not be matched with each other.
    EXPECT_TRUE(lookup.found(4).loose.empty());

    // Once every number has its exact line, nothing later matters.
    NumberLookup found({cp(u"ΓΔ 2")});
    // The first piece holds exactly this number, so one visit is enough to finish.
    EXPECT_TRUE(found.visit(pieces[0]));
}

TEST(RegisterSameNumber, AgreesWithQtCaseFoldingOnEveryOtherPairOfBytes)
{
    // Beyond the look-alikes, spaces and hyphens, one number is what Qt's
    // case-insensitive comparison has always called equal.
    const auto lookAlike = [](QChar a, QChar b) {
        // The strings run in parallel: a Latin letter and its Greek twin have the same index, as p
        // and ρ do.
        const QString latin = QStringLiteral("abezhikmnoptyx"), greek = QStringLiteral("αβεζηικμνορτυχ");
        const qsizetype at = latin.indexOf(a.toLower());
        return at >= 0 && b.toCaseFolded() == greek[at];
    };
    // Tries each pair of nonzero bytes as one-letter numbers, about 64,000 of them once spaces and
    // hyphens are skipped.
    for (int a = 1; a < 256; ++a) {
        for (int b = 1; b < 256; ++b) {
            // SameNumber ignores these two characters while Qt compares them, so they would differ
            // by design.
            if (a == ' ' || a == '-' || b == ' ' || b == '-')
                continue;
            const std::string x(1, char(a)), y(1, char(b));
            const QString qx = Cp1253::decode(x), qy = Cp1253::decode(y);
            const bool qt = QString::compare(qx, qy, Qt::CaseInsensitive) == 0;
            // lookAlike expects the Latin letter first, so both orders are tried.
            const bool alike = lookAlike(qx[0], qy[0]) || lookAlike(qy[0], qx[0]);
            if (!alike) {
                // ASSERT stops at the first pair that differs and prints its byte values.
                ASSERT_EQ(SameNumber(x, y), qt) << a << " " << b;
            }
        }
    }
}

// ---------------------------------------------------------------- same person

struct PersonCase
{
    const char *name;
    // Functions, so that each call gives a new form and a case can change one field of eva in
    // place.
    std::function<DeclarantForm()> stored, added;
    bool asks;
};

void PrintTo(const PersonCase &c, std::ostream *os)
{
    *os << c.name;
}

// The same woman under any number, so a case differs from the stored person only in what it sets
// itself.
DeclarantForm eva(const char16_t *id)
{
    DeclarantForm f = person(cp(id));
    f.Surname = u"Παπαδοπούλου"_qs;
    f.Name = u"Ευαγγελία"_qs;
    f.BirthDate = QDate(1980, 3, 9);
    return f;
}

class SamePersonTest : public testing::TestWithParam<PersonCase>
{ };

TEST_P(SamePersonTest, AskedBeforeAdding)
{
    const PersonCase &c = GetParam();
    // Each answer starts from a new register, so the person added after a yes is not there for the
    // other run.
    for (const bool yes : {false, true}) {
        TempRegister reg;
        // Another person stands first, so the match has to be found further down.
        const std::string before = line(person("K0", "Other")) + CRLF + line(c.stored()) + CRLF;
        reg.write(before);
        std::vector<Message> asked;
        // Records each question and gives the answer under test.
        const Outcome out = AddPerson(reg.path, c.added(), dates(), [&](const Message &m) {
            asked.push_back(m);
            return yes;
        });
        EXPECT_FALSE(out.failure.has_value());
        // Where nothing matches, add goes through with message 3 without calling the function,
        // whatever it would have answered.
        if (!c.asks) {
            EXPECT_TRUE(asked.empty());
            ASSERT_TRUE(out.message.has_value());
            EXPECT_EQ(out.message->number, 3);
            continue;
        }
        // Exactly one question, checked before front, which is undefined on an empty vector.
        ASSERT_EQ(asked.size(), 1u);
        const Message &question = asked.front();
        EXPECT_EQ(question.number, kSamePersonQuestion);
        EXPECT_EQ(question.icon, Icon::Warning);
        EXPECT_TRUE(question.yesNo);
        EXPECT_TRUE(question.noByDefault);
        const DeclarantForm stored = c.stored();
        // The question shows the stored spelling and not the typed one: for ΠΑΠΑΔΟΠΟΥΛΟΥ it still
        // reads Παπαδοπούλου, with the number ΑΚ 1.
        EXPECT_EQ(question.text,
                  QStringLiteral("Υπάρχει ήδη «%1 %2» (Α.Δ.Α.Τ. %3) με την ίδια ημερομηνία γέννησης. "
                                 "Να καταχωρηθεί;")
                      .arg(stored.Surname, stored.Name, stored.IdNumber));
        if (yes) {
            ASSERT_TRUE(out.message.has_value());
            EXPECT_EQ(out.message->number, 3);
            // The new line goes at the end and the bytes before it stay as they were.
            EXPECT_EQ(reg.read(), before + line(c.added()) + CRLF);
        } else {
            // No adds nothing and says nothing more.
            EXPECT_FALSE(out.message.has_value());
            EXPECT_EQ(reg.read(), before);
        }
    }
}

// Surname, name and birth date must all agree, with case and accents ignored. Each case that does
// not ask changes just one of the three.
INSTANTIATE_TEST_SUITE_P(
    Register, SamePersonTest,
    testing::Values(PersonCase{"SameSurnameNameAndBirthDate", [] { return eva(u"ΑΚ 1"); },
                               [] { return eva(u"ΑΚ 2"); }, true},
                    PersonCase{"TypedInCapitalsWithoutAccents", [] { return eva(u"ΑΚ 1"); },
                               [] {
                                   DeclarantForm f = eva(u"ΑΚ 2");
                                   f.Surname = u"ΠΑΠΑΔΟΠΟΥΛΟΥ"_qs;
                                   f.Name = u"ευαγγελια"_qs;
                                   return f;
                               },
                               true},
                    PersonCase{"OtherBirthDate", [] { return eva(u"ΑΚ 1"); },
                               [] {
                                   DeclarantForm f = eva(u"ΑΚ 2");
                                   f.BirthDate = QDate(1980, 3, 10);
                                   return f;
                               },
                               false},
                    PersonCase{"OtherName", [] { return eva(u"ΑΚ 1"); },
                               [] {
                                   DeclarantForm f = eva(u"ΑΚ 2");
                                   f.Name = u"Ευάγγελος"_qs;
                                   return f;
                               },
                               false},
                    PersonCase{"OtherSurname", [] { return eva(u"ΑΚ 1"); },
                               [] {
                                   DeclarantForm f = eva(u"ΑΚ 2");
                                   f.Surname = u"Παπαδοπούλη"_qs;
                                   return f;
                               },
                               false}),
    [](const testing::TestParamInfo<PersonCase> &info) { return std::string(info.param.name); });

TEST(RegisterSamePerson, DuplicateNumberIsRefusedWithoutTheQuestion)
{
    // The same person further down under the typed number: message 2, not the question.
    TempRegister reg;
    // The first line already matches as a person, and only the second has the typed number, AK-2
    // being ΑΚ 2. The whole register must therefore be searched for the number before the question
    // is put.
    reg.write(line(eva(u"ΑΚ 1")) + CRLF + line(eva(u"ΑΚ 2")) + CRLF);
    bool asked = false;
    const Outcome out = AddPerson(reg.path, eva(u"AK-2"), dates(), [&](const Message &) {
        asked = true;
        return true;
    });
    EXPECT_FALSE(asked);
    ASSERT_TRUE(out.message.has_value());
    EXPECT_EQ(out.message->number, 2);
}

TEST(RegisterSamePerson, BirthDateComparedAsADate)
{
    // A line written by hand with leading zeros is still that day.
    TempRegister reg;
    std::string stored = line(eva(u"ΑΚ 1"));
    const std::string written = dates().write(QDate(1980, 3, 9));
    // Swaps the program's own form, 9/3/1980, for one with zeros. The find has to succeed, since
    // std::string::replace throws when given npos.
    stored.replace(stored.find(written), written.size(), "09/03/1980");
    reg.write(stored + CRLF);
    bool asked = false;
    AddPerson(reg.path, eva(u"ΑΚ 2"), dates(), [&](const Message &) {
        asked = true;
        // The answer is no, so nothing is added. Only whether the question came matters here.
        return false;
    });
    EXPECT_TRUE(asked);
}

} // namespace
