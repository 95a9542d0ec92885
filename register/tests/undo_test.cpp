// SPDX-License-Identifier: GPL-3.0-or-later
// Undo of the register's last change and the restore of a backup, on real
// files: the bytes come back exactly, an outside change or a damaged journal
// stops the undo without touching the register, the journal keeps a hundred
// changes, and an update asks before it takes another person's place.
#include "register/backups.h"
#include "register/csv.h"
#include "register/journal.h"
#include "register/undo.h"
#include "registertesting.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

using namespace Register;
using namespace RegisterTesting;

const std::string CRLF = "\r\n";

struct Asked
{
    std::vector<Message> questions;
    bool answer = true;
    AskYesNo ask()
    {
        return [this](const Message &m) {
            questions.push_back(m);
            return answer;
        };
    }
};

int messageOf(const Outcome &out)
{
    EXPECT_FALSE(out.failure.has_value()) << (out.failure ? out.failure->toStdString() : "");
    return out.message ? out.message->number : 0;
}

std::string withSurname(const std::string &id, const char16_t *surname, const char16_t *name)
{
    DeclarantForm f = person(id, cp(surname));
    f.Name = QString::fromUtf16(name);
    return line(f);
}

struct UndoCase
{
    const char *name;
    std::string before;
    std::function<Outcome(const QString &path)> change;
    const char16_t *question;
};

class UndoTest : public ::testing::TestWithParam<UndoCase>
{ };

// The register's text after the change differs; undone, it is the very
// bytes it was, line ends and all, and nothing is left to undo.
TEST_P(UndoTest, PutsBackTheExactBytes)
{
    const UndoCase &c = GetParam();
    TempRegister reg;
    reg.write(c.before);
    c.change(reg.path);
    ASSERT_NE(reg.read(), c.before);

    Asked asked;
    EXPECT_EQ(messageOf(UndoLastChange(reg.path, asked.ask())), kUndone);
    ASSERT_EQ(asked.questions.size(), 1u);
    EXPECT_EQ(asked.questions[0].text, QString::fromUtf16(c.question));
    EXPECT_TRUE(asked.questions[0].noByDefault);
    EXPECT_EQ(reg.read(), c.before);
    EXPECT_EQ(messageOf(UndoLastChange(reg.path, asked.ask())), kNothingToUndo);
    EXPECT_EQ(reg.read(), c.before);
}

const std::string kThree =
    withSurname("AH1", u"Σαββίδου", u"Ευαγγελία") + CRLF + line("K2") + CRLF + line("K3") + CRLF;
const auto yes = [](const Message &) { return true; };

std::string exportedCsv(const QString &folder)
{
    TempRegister other;
    other.write(line("N1") + CRLF + line("N2") + CRLF);
    const QString csv = QDir(folder).filePath(QStringLiteral("new.csv"));
    EXPECT_FALSE(Csv::ExportRegister(other.path, csv, dates()).failure.has_value());
    return csv.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Register, UndoTest,
    ::testing::Values(
        UndoCase{"Add", kThree,
                 [](const QString &p) { return AddPerson(p, person("NEW", "Lambrakis"), dates()); },
                 u"Να αναιρεθεί η καταχώρηση του «Lambrakis NNEW»;"},
        UndoCase{"AddAfterALastLineWithoutItsEnd", kThree.substr(0, kThree.size() - 2),
                 [](const QString &p) { return AddPerson(p, person("NEW", "Lambrakis"), dates()); },
                 u"Να αναιρεθεί η καταχώρηση του «Lambrakis NNEW»;"},
        UndoCase{"UpdateOfTheFirst", kThree,
                 [](const QString &p) {
                     DeclarantForm f = person("AH1", cp(u"Σαββίδου"));
                     f.Name = u"Ευαγγελία"_qs;
                     f.Street = u"Νέα οδός"_qs;
                     return UpdatePerson(p, f, u"AH1"_qs, dates());
                 },
                 u"Να αναιρεθεί η ενημέρωση του «Σαββίδου Ευαγγελία»;"},
        // The rewrite ends every line with CR LF; the undo gives back the LF.
        UndoCase{"UpdateOfARegisterWithLfLines", line("K1") + "\n" + line("K2") + "\n",
                 [](const QString &p) { return UpdatePerson(p, person("K1"), u"K1"_qs, dates()); },
                 u"Να αναιρεθεί η ενημέρωση του «S NK1»;"},
        UndoCase{"DeleteOfTheFirst", kThree,
                 [](const QString &p) { return DeletePerson(p, person("AH1"), yes); },
                 u"Να αναιρεθεί η διαγραφή του «Σαββίδου Ευαγγελία»;"},
        UndoCase{"DeleteOfTheOnlyLine", line("K1") + CRLF,
                 [](const QString &p) { return DeletePerson(p, person("K1"), yes); },
                 u"Να αναιρεθεί η διαγραφή του «S NK1»;"},
        UndoCase{"Import", kThree,
                 [](const QString &p) {
                     const QString csv = QString::fromStdString(exportedCsv(QFileInfo(p).absolutePath()));
                     EXPECT_EQ(Csv::ImportRegister(p, csv, dates()).added, 2);
                     return Outcome{};
                 },
                 u"Να αναιρεθεί η εισαγωγή 2 ατόμων από το «new.csv»;"}),
    [](const ::testing::TestParamInfo<UndoCase> &info) { return std::string(info.param.name); });

// Changed by another program since, the register is not undone: the
// change made meanwhile would be lost.
TEST(Undo, IsRefusedAfterAnOutsideChangeAndChangesNothing)
{
    TempRegister reg;
    reg.write(kThree);
    ASSERT_EQ(messageOf(AddPerson(reg.path, person("NEW"), dates())), 3);
    {
        QFile f(reg.path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("0;Outside;Edit;X9;1/1/1990;-;-;-;-;-;-;-;-;-;-\r\n");
    }
    const std::string edited = reg.read();
    Asked asked;
    const Outcome out = UndoLastChange(reg.path, asked.ask());
    EXPECT_EQ(messageOf(out), kChangedSince);
    EXPECT_EQ(out.message->icon, Icon::Stop);
    EXPECT_TRUE(asked.questions.empty());
    EXPECT_EQ(reg.read(), edited);
    // Nothing before that edit can be undone any more either.
    EXPECT_FALSE(LastChange(reg.path).has_value());
}

// Answered No, the undo changes nothing and the change can still be undone.
TEST(Undo, AnsweredNoChangesNothing)
{
    TempRegister reg;
    reg.write(kThree);
    ASSERT_EQ(messageOf(DeletePerson(reg.path, person("K2"), yes)), 5);
    const std::string deleted = reg.read();
    Asked no;
    no.answer = false;
    EXPECT_EQ(messageOf(UndoLastChange(reg.path, no.ask())), 0);
    EXPECT_EQ(reg.read(), deleted);
    EXPECT_EQ(LastChange(reg.path), u"η διαγραφή του «S NK2»"_qs);
}

// A change that failed after its record (disk full in the rewrite) leaves
// the register as it was: the undo passes over its record to the one before.
TEST(Undo, PassesOverTheRecordOfAChangeThatNeverHappened)
{
    TempRegister reg;
    reg.write(kThree);
    ASSERT_EQ(messageOf(AddPerson(reg.path, person("NEW", "Added"), dates())), 3);
    const std::string added = reg.read();
    FileAccess full;
    full.write = [](const Os::File &, const char *, std::size_t) { return Os::Io{-1, Os::DiskFullError()}; };
    EXPECT_TRUE(DeletePerson(reg.path, person("K2"), yes, full).failure.has_value());
    ASSERT_EQ(reg.read(), added);
    Asked asked;
    EXPECT_EQ(messageOf(UndoLastChange(reg.path, asked.ask())), kUndone);
    ASSERT_EQ(asked.questions.size(), 1u);
    EXPECT_EQ(asked.questions[0].text, u"Να αναιρεθεί η καταχώρηση του «Added NNEW»;"_qs);
    EXPECT_EQ(reg.read(), kThree);
}

// A journal cut short or overwritten with anything is read as far as it is
// whole: at worst nothing is undone, and the register is never touched.
TEST(Undo, DamagedJournalLosesTheUndoAndLeavesTheRegister)
{
    for (const int cut : {1, 40}) {
        TempRegister reg;
        reg.write(kThree);
        ASSERT_EQ(messageOf(AddPerson(reg.path, person("N1"), dates())), 3);
        ASSERT_EQ(messageOf(AddPerson(reg.path, person("N2"), dates())), 3);
        const std::string now = reg.read();
        QFile journal(Journal::Path(reg.path));
        ASSERT_TRUE(journal.resize(journal.size() - cut));
        Asked asked;
        EXPECT_EQ(messageOf(UndoLastChange(reg.path, asked.ask())), kChangedSince) << cut;
        EXPECT_EQ(reg.read(), now);
        // Another change starts the journal afresh, and is undone.
        ASSERT_EQ(messageOf(AddPerson(reg.path, person("N3"), dates())), 3);
        EXPECT_EQ(messageOf(UndoLastChange(reg.path, asked.ask())), kUndone);
        EXPECT_EQ(reg.read(), now);
    }
    TempRegister reg;
    reg.write(kThree);
    {
        QFile journal(Journal::Path(reg.path));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(QByteArray(5000, '\x7f'));
    }
    Asked asked;
    EXPECT_EQ(messageOf(UndoLastChange(reg.path, asked.ask())), kNothingToUndo);
    EXPECT_EQ(reg.read(), kThree);
}

// The last hundred changes are undone one after the other, newest first;
// the ones before them are no longer kept.
TEST(Undo, JournalKeepsTheLastHundredChanges)
{
    TempRegister reg;
    reg.write(kThree);
    std::vector<std::string> states{reg.read()};
    for (int i = 0; i < 130; ++i) {
        ASSERT_EQ(messageOf(AddPerson(reg.path, person("N" + std::to_string(i)), dates())), 3);
        states.push_back(reg.read());
    }
    EXPECT_EQ(Journal::Read(reg.path).size(), std::size_t(Journal::kKept));
    for (int i = 130; i > 30; --i) {
        ASSERT_EQ(messageOf(UndoLastChange(reg.path, yes)), kUndone) << i;
        ASSERT_EQ(reg.read(), states[std::size_t(i) - 1]) << i;
    }
    EXPECT_EQ(messageOf(UndoLastChange(reg.path, yes)), kNothingToUndo);
    EXPECT_EQ(reg.read(), states[30]);
}

// A backup restored: the register is the copy's bytes, the register as it
// was is kept in a copy of its own, and the restore is undone like a change.
TEST(Restore, PutsTheCopyBackAndIsUndone)
{
    TempRegister reg;
    reg.write(kThree);
    ASSERT_EQ(messageOf(DeletePerson(reg.path, person("K2"), yes)), 5); // the day's copy holds kThree
    ASSERT_EQ(messageOf(AddPerson(reg.path, person("N1"), dates())), 3);
    const std::string changed = reg.read();
    const std::vector<Backups::Copy> copies = Backups::List(reg.path);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].persons, 3);

    Asked asked;
    EXPECT_EQ(
        messageOf(RestoreBackup(reg.path, copies[0].path, copies[0].made, copies[0].persons, asked.ask())),
        kRestored);
    ASSERT_EQ(asked.questions.size(), 1u);
    EXPECT_TRUE(asked.questions[0].noByDefault);
    EXPECT_TRUE(asked.questions[0].text.contains(u"(3 άτομα)"_qs)) << asked.questions[0].text;
    EXPECT_EQ(reg.read(), kThree);
    const std::vector<Backups::Copy> after = Backups::List(reg.path);
    ASSERT_EQ(after.size(), 2u);
    const auto kept = std::find_if(after.begin(), after.end(),
                                   [&](const Backups::Copy &c) { return c.path != copies[0].path; });
    QFile keptFile(kept->path);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll().toStdString(), changed);

    EXPECT_EQ(messageOf(UndoLastChange(reg.path, asked.ask())), kUndone);
    EXPECT_TRUE(
        asked.questions.back().text.startsWith(u"Να αναιρεθεί η επαναφορά του αντιγράφου ασφαλείας της "_qs));
    EXPECT_EQ(reg.read(), changed);

    // Answered No, nothing is restored.
    asked.answer = false;
    EXPECT_EQ(messageOf(RestoreBackup(reg.path, copies[0].path, copies[0].made, 3, asked.ask())), 0);
    EXPECT_EQ(reg.read(), changed);
}

// The copies of their own beside the day's do not stand for it: the day's
// copy is still made at the day's first change.
TEST(Restore, CopiesOfTheirOwnLeaveTheDaysRuleAlone)
{
    TempRegister reg;
    reg.write(kThree);
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_FALSE(Backups::ExtraCopy(reg.path, now).has_value());
    ASSERT_FALSE(Backups::ExtraCopy(reg.path, now).has_value()); // the same second: another name
    EXPECT_EQ(Backups::List(reg.path).size(), 2u);
    EXPECT_FALSE(QFile::exists(Backups::CopyPath(reg.path, now.date())));
    ASSERT_FALSE(Backups::BeforeChange(reg.path, [&] { return now.date(); }).has_value());
    EXPECT_TRUE(QFile::exists(Backups::CopyPath(reg.path, now.date())));
    EXPECT_EQ(Backups::List(reg.path).size(), 3u);
}

// Update after the form was cleared and another person typed over the
// stored one: asked first, No by default, and No leaves the register as it
// was. The same names in other letter case and without accents ask nothing.
TEST(Update, AsksBeforeReplacingAnotherPerson)
{
    TempRegister reg;
    reg.write(kThree);
    DeclarantForm other = person("AH1", "Lambrakis");
    other.Name = u"Γιάννης"_qs;
    Asked no;
    no.answer = false;
    EXPECT_EQ(messageOf(UpdatePerson(reg.path, other, u"AH1"_qs, dates(), no.ask())), 0);
    ASSERT_EQ(no.questions.size(), 1u);
    EXPECT_EQ(no.questions[0].text,
              u"Να αντικατασταθούν τα στοιχεία «Σαββίδου Ευαγγελία» (Α.Δ.Α.Τ. AH1) με "
              u"«Lambrakis Γιάννης»;"_qs);
    EXPECT_TRUE(no.questions[0].yesNo && no.questions[0].noByDefault);
    EXPECT_EQ(reg.read(), kThree);
    EXPECT_FALSE(QFile::exists(Journal::Path(reg.path)));

    Asked asked;
    EXPECT_EQ(messageOf(UpdatePerson(reg.path, other, u"AH1"_qs, dates(), asked.ask())), 8);
    EXPECT_EQ(asked.questions.size(), 1u);

    TempRegister same;
    same.write(kThree);
    DeclarantForm typed = person("AH1", cp(u"ΣΑΒΒΙΔΟΥ"));
    typed.Name = u"ευαγγελια"_qs;
    Asked none;
    EXPECT_EQ(messageOf(UpdatePerson(same.path, typed, u"AH1"_qs, dates(), none.ask())), 8);
    EXPECT_TRUE(none.questions.empty());
}

// Delete names whom it asks about; a number no one holds is told at once.
TEST(Delete, NamesThePersonBeneathItsQuestion)
{
    TempRegister reg;
    reg.write(kThree);
    Asked no;
    no.answer = false;
    EXPECT_EQ(messageOf(DeletePerson(reg.path, person("AH1"), no.ask())), 0);
    ASSERT_EQ(no.questions.size(), 1u);
    EXPECT_EQ(no.questions[0].text, MessageText(4));
    EXPECT_EQ(no.questions[0].informative, u"Σαββίδου Ευαγγελία (Α.Δ.Α.Τ. AH1)"_qs);
    EXPECT_EQ(reg.read(), kThree);
}

} // namespace
