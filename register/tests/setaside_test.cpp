// SPDX-License-Identifier: GPL-3.0-or-later
// A rewrite that Windows makes in two renames, killed between them, leaves no
// people.txt: only the old register set aside and the finished new file. The
// folder is then still the register's, and the next operation, or the next
// start, puts the old register back before anything else: no empty register
// is made in its place, and no one is lost. The state is laid out by hand, so
// the same tests run on every platform.
#include "register/fileaccess.h"
#include "register/registerfile.h"
#include "register/registerfolder.h"
#include "register/registerlock.h"
#include "register/registerops.h"
#include "registertesting.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace Register;
using namespace RegisterTesting;

const std::string kOld = line("K1", "Alpha") + "\r\n" + line("K2", "Beta") + "\r\n";
const std::string kNew = line("K2", "Beta") + "\r\n"; // K1 deleted, never reported

void put(const QString &path, const std::string &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

// The folder as a rewrite killed between its two renames leaves it.
void cutShort(const TempRegister &reg, const std::string &old = kOld, std::uint64_t n = 1)
{
    put(Os::SetAsideName(reg.path, n), old);
    put(reg.dir.filePath(QStringLiteral("people.txt.~arkopel-1-x.tmp")), kNew);
}

enum class Op { Add, Delete, Update };

struct OperationCase
{
    const char *name;
    Op op;
    std::string after; // the register once the operation is done
};

void PrintTo(const OperationCase &c, std::ostream *os)
{
    *os << c.name;
}

class SetAsideOperation : public testing::TestWithParam<OperationCase>
{ };

TEST_P(SetAsideOperation, FindsTheOldRegisterBackAndLeavesNothingElse)
{
    const OperationCase &c = GetParam();
    TempRegister reg;
    cutShort(reg);
    const AskYesNo yes = [](const Message &) { return true; };
    const FileAccess access;
    Outcome out;
    switch (c.op) {
    case Op::Add:
        out = AddPerson(reg.path, person("K3", "Gamma"), dates(), yes, access);
        break;
    case Op::Delete:
        out = DeletePerson(reg.path, person("K2", "Beta"), yes, access);
        break;
    case Op::Update:
        out = UpdatePerson(reg.path, person("K1", "Delta"), u"K1"_qs, dates(), access);
        break;
    }
    EXPECT_FALSE(out.failure) << *out.failure;
    EXPECT_EQ(reg.read(), c.after);
    EXPECT_EQ(reg.entries(), QStringList{QStringLiteral("people.txt")});
}

INSTANTIATE_TEST_SUITE_P(
    Register, SetAsideOperation,
    testing::Values(OperationCase{"Add", Op::Add, kOld + line("K3", "Gamma") + "\r\n"},
                    OperationCase{"Delete", Op::Delete, line("K1", "Alpha") + "\r\n"},
                    OperationCase{"Update", Op::Update,
                                  line("K2", "Beta") + "\r\n" + line("K1", "Delta") + "\r\n"}),
    [](const testing::TestParamInfo<OperationCase> &info) { return std::string(info.param.name); });

TEST(SetAside, ALeftoverBesideTheRegisterGoesAndTheRegisterStays)
{
    // Killed after the second rename, before the old one was removed.
    TempRegister reg;
    reg.write(kNew);
    put(Os::SetAsideName(reg.path, 1), kOld);
    EXPECT_FALSE(Os::RestoreSetAside(reg.path));
    EXPECT_EQ(reg.read(), kNew);
    {
        const RegisterLock lock(reg.path, FileAccess{});
        ASSERT_FALSE(lock.failure());
    }
    EXPECT_EQ(reg.read(), kNew);
    EXPECT_EQ(reg.entries(), QStringList{QStringLiteral("people.txt")});
}

TEST(SetAside, TheLatestOfSeveralComesBack)
{
    TempRegister reg;
    put(Os::SetAsideName(reg.path, 1), "older\r\n");
    QFile older(Os::SetAsideName(reg.path, 1));
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        older.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    older.close();
    put(Os::SetAsideName(reg.path, 2), kOld);
    EXPECT_TRUE(Os::RestoreSetAside(reg.path));
    EXPECT_EQ(reg.read(), kOld);
}

TEST(SetAside, AStartFindsTheRegisterWhereItWasSetAside)
{
    // Beside the program (the portable folder), in the folder started from,
    // and in the data folder, where the first start would make an empty one.
    for (const auto where :
         {&FolderCandidates::programFolder, &FolderCandidates::startFolder, &FolderCandidates::dataFolder}) {
        TempRegister reg, elsewhere;
        cutShort(reg);
        FolderCandidates candidates{QString(), elsewhere.dir.path(), elsewhere.dir.path(),
                                    elsewhere.dir.path()};
        candidates.*where = reg.dir.path();
        const FolderChoice choice = SettleFolder(candidates);
        EXPECT_EQ(choice.folder, QDir(reg.dir.path()).absolutePath());
        EXPECT_EQ(reg.read(), kOld);
        EXPECT_FALSE(elsewhere.exists());
        UseFolder(QDir::tempPath()); // the temporary folders go
    }
    TempRegister named;
    cutShort(named);
    EXPECT_EQ(ChooseFolder({named.dir.path(), {}, {}, {}}).source, FolderSource::CommandLine);
    EXPECT_EQ(named.read(), kOld);
    UseFolder(QDir::tempPath());
}

} // namespace
