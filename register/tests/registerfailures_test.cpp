// SPDX-License-Identifier: GPL-3.0-or-later
// The register's operations when the disk or another program gets in the
// way: writes failing part-way, folders that refuse a new file, the lock.
#include "register/registerops.h"
#include "registertesting.h"

#include <QFileDevice>
#include <QLockFile>

#include <cerrno>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace Register;
using namespace RegisterTesting;

const std::string CRLF = "\r\n";
const std::string L1 = line("K1", "Alpha");
const std::string L2 = line("K2", "Beta");

enum class Op { Add, Delete, Update };

// ---------------------------------------------------------------- failures part-way

// A disk that takes failAfter bytes and then refuses with error.
struct FailingDisk
{
    std::size_t failAfter;
    int error;
    // Counts across calls, so failAfter limits the sum of the writes made through this object and
    // not the size of one write.
    std::size_t written = 0;

    Os::Io operator()(const Os::File &file, const char *data, std::size_t size)
    {
        // The error comes only on a call made after the limit is reached. With failAfter 0 that is
        // the very first call.
        if (written >= failAfter)
            return Os::Io{-1, error};
        // The write that crosses the limit is cut short and still reports success. With failAfter
        // 40 and a write of 100 bytes, 40 go to the file and 40 is returned. The caller must come
        // back with the other 60 to learn of the error.
        const std::size_t n = std::min(size, failAfter - written);
        const Os::Io done = Os::Write(file, data, n);
        // Goes through the real write, so the partial bytes are on the disk when the failure
        // comes. A failed real write is passed on and not counted.
        if (done.bytes > 0)
            written += std::size_t(done.bytes);
        return done;
    }
};

struct InjectCase
{
    const char *name;
    Op op;
    std::size_t failAfter; // bytes; npos: just before the last one
    int error;
    const char *text;
};

void PrintTo(const InjectCase &c, std::ostream *os)
{
    *os << c.name;
}

class FailurePartWayTest : public testing::TestWithParam<InjectCase>
{ };

TEST_P(FailurePartWayTest, LeavesTheRegisterByteIdentical)
{
    const InjectCase &c = GetParam();
    TempRegister reg;
    std::string before;
    // Every third line, from K0 on, ends with LF and the others with CR LF, so the text holds both
    // kinds of line end.
    for (int i = 0; i < 3000; ++i) // enough for several writes of a rewrite
        before += line("K" + std::to_string(i)) + (i % 3 ? CRLF : std::string("\n"));
    before += line("KLAST"); // no line end: add writes one first
    reg.write(before);

    std::size_t failAfter = c.failAfter;
    // An add here writes CR LF to close KLAST, then the new line, then its CR LF: the line's size
    // plus 4. A limit of size plus 3 refuses just the final LF. For the other operations the limit
    // is the old size, which is reached only when the new content is longer than that.
    if (failAfter == std::string::npos)
        failAfter = c.op == Op::Add ? line("KNEW").size() + 3 : before.size();
    FileAccess access;
    access.write = FailingDisk{failAfter, c.error};

    Outcome out;
    const AskYesNo yes = [](const Message &) { return true; };
    switch (c.op) {
    case Op::Add:
        out = AddPerson(reg.path, person("KNEW"), dates(), access);
        break;
    case Op::Delete:
        out = DeletePerson(reg.path, person("K0"), yes, access);
        break;
    case Op::Update:
        out = UpdatePerson(reg.path, person("K1500", "New"), u"K1500"_qs, dates(), access);
        break;
    }
    // A failure and a message exclude each other here: the operation reports the disk's error and
    // no numbered message.
    EXPECT_EQ(out.failure, QString::fromLatin1(c.text));
    EXPECT_FALSE(out.message.has_value());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both long texts when they differ.
    EXPECT_TRUE(reg.read() == before) << "the register changed";
    // The register must be the sole entry, so neither a half-written file nor a lock may stay
    // behind.
    EXPECT_EQ(reg.entries(), QStringList{QStringLiteral("people.txt")});
}

INSTANTIATE_TEST_SUITE_P(
    Register, FailurePartWayTest,
    testing::Values(
        InjectCase{"DeleteDiskFullAtTheFirstByte", Op::Delete, 0, ENOSPC, "Disk full"},
        InjectCase{"DeleteDiskFullHalfWay", Op::Delete, 150000, ENOSPC, "Disk full"},
        InjectCase{"UpdateDiskFullInTheNewLastLine", Op::Update, std::string::npos, ENOSPC, "Disk full"},
        InjectCase{"UpdateIoErrorHalfWay", Op::Update, 90001, EIO, "I/O error 5"},
        InjectCase{"AddDiskFullWhileClosingTheLastLine", Op::Add, 1, ENOSPC, "Disk full"},
        InjectCase{"AddDiskFullInTheNewLine", Op::Add, 40, ENOSPC, "Disk full"},
        InjectCase{"AddIoErrorBeforeTheFinalLineEnd", Op::Add, std::string::npos, EIO, "I/O error 5"}),
    [](const testing::TestParamInfo<InjectCase> &info) { return std::string(info.param.name); });

TEST(RegisterRewrite, KeepsTheFilesPermissions)
{
    TempRegister reg;
    reg.write(L1 + CRLF + L2 + CRLF);
    ASSERT_TRUE(QFile::setPermissions(
        reg.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    // Read back instead of reusing the flags set above, because Qt also reports the current user's
    // rights in the result.
    const auto before = QFile::permissions(reg.path);
    // If others could read the file already, a rewrite that gave it wider default rights might go
    // unnoticed.
    ASSERT_FALSE(before & QFileDevice::ReadOther);
    const Outcome out = UpdatePerson(reg.path, person("K1", "New"), u"K1"_qs, dates());
    ASSERT_TRUE(out.message.has_value());
    EXPECT_EQ(out.message->number, 8);
    EXPECT_EQ(QFile::permissions(reg.path), before);
}

// ---------------------------------------------------------------- permissions (not as root)

class RestrictedFolderTest : public testing::Test
{
protected:
    // A skip here keeps the test body from running, but TearDown still runs, then without a
    // register in the folder.
    void SetUp() override
    {
        if (::geteuid() == 0)
            GTEST_SKIP() << "permissions do not bind the superuser";
        reg.write(L1 + CRLF + L2 + CRLF);
    }
    // Runs before reg is destroyed, so the owner can enter and empty the folder again whatever a
    // test did to its rights.
    void TearDown() override
    {
        QFile::setPermissions(reg.dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    TempRegister reg;
};

// The same read-only file gives two texts: the add reports that access is denied, the update that
// the file cannot be created, followed by its path.
TEST_F(RestrictedFolderTest, ReadOnlyRegisterIsRefused)
{
    ASSERT_TRUE(QFile::setPermissions(reg.path, QFileDevice::ReadOwner));
    EXPECT_EQ(AddPerson(reg.path, person("K3"), dates()).failure, u"File access denied"_qs);
    EXPECT_EQ(UpdatePerson(reg.path, person("K1", "New"), u"K1"_qs, dates()).failure,
              u"Cannot create file "_qs + reg.path);
    EXPECT_EQ(reg.read(), L1 + CRLF + L2 + CRLF);
}

// ---------------------------------------------------------------- the lock

class RegisterLockTest : public testing::Test
{
protected:
    void SetUp() override { reg.write(L1 + CRLF); }
    TempRegister reg;
    // Must be the name the operations themselves lock, or the tests below would hold a lock nobody
    // looks at.
    QString lockPath() const { return reg.path + QStringLiteral(".lock"); }
};

TEST_F(RegisterLockTest, AnotherProgramsLockIsWaitedForThenReported)
{
    QLockFile other(lockPath());
    ASSERT_TRUE(other.tryLock(0));
    FileAccess access;
    // Each of the three operations waits this long before giving up, so the test takes about half
    // a second.
    access.lockWait = std::chrono::milliseconds(150);
    const AskYesNo yes = [](const Message &) { return true; };

    EXPECT_EQ(AddPerson(reg.path, person("K2"), dates(), access).failure, u"I/O error 11"_qs);
    EXPECT_EQ(DeletePerson(reg.path, person("K1"), yes, access).failure, u"I/O error 11"_qs);
    EXPECT_EQ(UpdatePerson(reg.path, person("K1"), u"K1"_qs, dates(), access).failure, u"I/O error 11"_qs);
    EXPECT_EQ(reg.read(), L1 + CRLF);
}

TEST_F(RegisterLockTest, GoesOnOnceTheOtherLockIsReleased)
{
    QLockFile other(lockPath());
    ASSERT_TRUE(other.tryLock(0));
    // Lets go after 100 ms, while the add below waits with the default lockWait, which must be
    // longer than that.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.unlock();
    });
    const Outcome out = AddPerson(reg.path, person("K2"), dates());
    // Joined before the assertions: a failed ASSERT returns at once, and destroying a thread still
    // joinable ends the whole program.
    release.join();
    ASSERT_TRUE(out.message.has_value()) << out.failure.value_or(QString());
    EXPECT_EQ(out.message->number, 3);
    EXPECT_EQ(reg.read(), L1 + CRLF + line("K2") + CRLF);
}

TEST_F(RegisterLockTest, LockOfAProgramThatDiedIsTakenOver)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which runs no destructors. The destructor of QLockFile would
    // remove the lock, and that of the inherited reg the folder the parent still uses.
    if (child == 0) {
        QLockFile lock(lockPath());
        ::_exit(lock.tryLock(0) ? 0 : 1); // dies holding it
    }
    int status = 0;
    // Waiting also reaps the child. Until then its process id still exists, and the lock's owner
    // could pass for a living process.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(QFile::exists(lockPath()));

    FileAccess access;
    access.lockWait = std::chrono::milliseconds(2000);
    const Outcome out = UpdatePerson(reg.path, person("K1", "New"), u"K1"_qs, dates(), access);
    ASSERT_TRUE(out.message.has_value()) << out.failure.value_or(QString());
    EXPECT_EQ(out.message->number, 8);
    // The lock taken over must be released like an ordinary one, with its file gone after the
    // update.
    EXPECT_FALSE(QFile::exists(lockPath()));
}

} // namespace
