// SPDX-License-Identifier: GPL-3.0-or-later
// The day's backup of the register: made once a day before the first change,
// the last thirty kept, and a change refused when its backup cannot be made.
#include "register/backups.h"
#include "register/registerops.h"
#include "registertesting.h"

#include <QDir>

namespace {

using namespace Register;
using namespace RegisterTesting;

const std::string CRLF = "\r\n";

QStringList copies(const TempRegister &reg)
{
    return QDir(Backups::Folder(reg.path)).entryList(QDir::Files, QDir::Name);
}

TEST(RegisterBackups, OneCopyADayTheLastThirtyKept)
{
    TempRegister reg;
    QDate today(2026, 11, 20);
    const Backups::Clock clock = [&] { return today; };
    std::vector<std::string> registerOnDay;
    for (int day = 0; day < 35; ++day) {
        // Each day's register differs, and holds Greek bytes kept as they are.
        const std::string content = line(person("K" + std::to_string(day), cp(u"Ωμέγα"))) + CRLF;
        reg.write(content);
        registerOnDay.push_back(content);
        ASSERT_FALSE(Backups::BeforeChange(reg.path, clock).has_value());
        // A later change of the same day keeps the morning's copy.
        reg.write(content + "later" + CRLF);
        ASSERT_FALSE(Backups::BeforeChange(reg.path, clock).has_value());
        today = today.addDays(1);
    }
    const QStringList kept = copies(reg);
    ASSERT_EQ(kept.size(), Backups::kKept);
    // The oldest five went; each copy left is its day's first register.
    for (int i = 0; i < Backups::kKept; ++i) {
        const QDate day = QDate(2026, 11, 20).addDays(35 - Backups::kKept + i);
        EXPECT_EQ(kept[i], QStringLiteral("people-%1.txt").arg(day.toString(u"yyyy-MM-dd")));
        EXPECT_EQ(readFile(Backups::CopyPath(reg.path, day)),
                  registerOnDay[std::size_t(35 - Backups::kKept + i)]);
    }
}

TEST(RegisterBackups, OtherFilesInTheFolderAreLeftAlone)
{
    TempRegister reg;
    reg.write("x" + CRLF);
    ASSERT_TRUE(QDir().mkpath(Backups::Folder(reg.path)));
    for (const char *name : {"notes.txt", "people-2020-01-01.txt.bak", "people-old.txt"}) {
        QFile f(QDir(Backups::Folder(reg.path)).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDate today(2026, 1, 1);
    for (int day = 0; day < 40; ++day, today = today.addDays(1))
        ASSERT_FALSE(Backups::BeforeChange(reg.path, [&] { return today; }).has_value());
    const QStringList left = copies(reg);
    EXPECT_EQ(left.size(), Backups::kKept + 3);
    EXPECT_TRUE(left.contains(QStringLiteral("notes.txt")));
    EXPECT_TRUE(left.contains(QStringLiteral("people-2020-01-01.txt.bak")));
    EXPECT_TRUE(left.contains(QStringLiteral("people-old.txt")));
}

// Every change makes the day's copy before it writes, and a copy that cannot
// be written stops the change: a file named "backups" stands where the
// folder would go.
enum class Op { Add, Delete, Update };

struct ChangeCase
{
    const char *name;
    Op op;
};

void PrintTo(const ChangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class BackupBeforeChangeTest : public testing::TestWithParam<ChangeCase>
{
protected:
    Outcome change(const TempRegister &reg)
    {
        switch (GetParam().op) {
        case Op::Add:
            return AddPerson(reg.path, person("K3"), dates());
        case Op::Delete:
            return DeletePerson(reg.path, person("K1"), [](const Message &) { return true; });
        case Op::Update:
            break;
        }
        return UpdatePerson(reg.path, person("K1", "New"), u"K1"_qs, dates());
    }
    const std::string before = line(person("K1")) + CRLF + line(person("K2")) + CRLF;
};

TEST_P(BackupBeforeChangeTest, CopyMadeFirst)
{
    TempRegister reg;
    reg.write(before);
    const Outcome out = change(reg);
    ASSERT_TRUE(out.message.has_value());
    EXPECT_NE(out.message->number, kBackupFailed);
    EXPECT_NE(reg.read(), before);
    EXPECT_EQ(readFile(Backups::CopyPath(reg.path, QDate::currentDate())), before);
}

TEST_P(BackupBeforeChangeTest, CopyThatCannotBeWrittenStopsTheChange)
{
    TempRegister reg;
    reg.write(before);
    QFile blocker(Backups::Folder(reg.path));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const Outcome out = change(reg);
    EXPECT_FALSE(out.failure.has_value());
    ASSERT_TRUE(out.message.has_value());
    EXPECT_EQ(out.message->number, kBackupFailed);
    EXPECT_EQ(out.message->icon, Icon::Stop);
    EXPECT_TRUE(out.message->text.startsWith(u"Δεν ήταν δυνατό να γραφτεί το αντίγραφο ασφαλείας"));
    EXPECT_TRUE(out.message->text.endsWith(u"Η αλλαγή δεν έγινε."));
    EXPECT_EQ(reg.read(), before);
}

INSTANTIATE_TEST_SUITE_P(Register, BackupBeforeChangeTest,
                         testing::Values(ChangeCase{"Add", Op::Add}, ChangeCase{"Delete", Op::Delete},
                                         ChangeCase{"Update", Op::Update}),
                         [](const testing::TestParamInfo<ChangeCase> &info) {
                             return std::string(info.param.name);
                         });

// What already stands by the name of today's copy: only a file that holds
// something is the day's copy; an empty one is made again, and a folder,
// which no copy can replace, stops the change.
struct StandingCase
{
    const char *name;
    enum { Nothing, EmptyFile, Folder, EarlierCopy } standing;
    bool changeGoesAhead;
    bool earlierKept; // the copy holds what stood there, not the register
};

void PrintTo(const StandingCase &c, std::ostream *os)
{
    *os << c.name;
}

class TodaysCopyStandingTest : public testing::TestWithParam<StandingCase>
{ };

TEST_P(TodaysCopyStandingTest, OnlyACopyThatHoldsSomethingCounts)
{
    const StandingCase &c = GetParam();
    TempRegister reg;
    const std::string before = line(person("K1")) + CRLF;
    reg.write(before);
    const QString copy = Backups::CopyPath(reg.path, QDate::currentDate());
    ASSERT_TRUE(QDir().mkpath(Backups::Folder(reg.path)));
    switch (c.standing) {
    case StandingCase::Nothing:
        break;
    case StandingCase::EmptyFile: {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        break;
    }
    case StandingCase::Folder:
        ASSERT_TRUE(QDir().mkpath(QDir(copy).filePath(QStringLiteral("inside"))));
        break;
    case StandingCase::EarlierCopy: {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write("this morning\r\n"), 14);
        break;
    }
    }
    const Outcome out = AddPerson(reg.path, person("K2"), dates());
    ASSERT_TRUE(out.message.has_value());
    if (c.changeGoesAhead) {
        EXPECT_EQ(out.message->number, 3);
        EXPECT_EQ(reg.read(), before + line(person("K2")) + CRLF);
        EXPECT_EQ(readFile(copy), c.earlierKept ? "this morning\r\n" : before);
    } else {
        EXPECT_EQ(out.message->number, kBackupFailed);
        EXPECT_EQ(reg.read(), before);
        EXPECT_TRUE(QFileInfo(copy).isDir());
    }
    // No unfinished copy is left beside it.
    const QStringList left = copies(reg);
    EXPECT_EQ(left.size(), c.standing == StandingCase::Folder ? 0 : 1) << left.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(RegisterBackups, TodaysCopyStandingTest,
                         testing::Values(StandingCase{"Nothing", StandingCase::Nothing, true, false},
                                         StandingCase{"EmptyFile", StandingCase::EmptyFile, true, false},
                                         StandingCase{"Folder", StandingCase::Folder, false, false},
                                         StandingCase{"EarlierCopy", StandingCase::EarlierCopy, true, true}),
                         [](const testing::TestParamInfo<StandingCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(RegisterBackups, NoChangeNoCopy)
{
    // Refused, not found or not confirmed: the register is not touched, and
    // no copy is made for it.
    TempRegister reg;
    reg.write(line(person("K1")) + CRLF);
    AddPerson(reg.path, person("K1"), dates());
    DeletePerson(reg.path, person("K9"), [](const Message &) { return true; });
    DeletePerson(reg.path, person("K1"), [](const Message &) { return false; });
    UpdatePerson(reg.path, person("K9"), u"K9"_qs, dates());
    EXPECT_FALSE(QFileInfo::exists(Backups::Folder(reg.path)));
}

} // namespace
