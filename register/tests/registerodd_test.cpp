// SPDX-License-Identifier: GPL-3.0-or-later
// The register where files are odd: a folder that refuses new files, a FIFO,
// a device or a huge file by the register's name, lines ended by a CR alone,
// what a killed program left, another program's lock, a register of another
// user or in another encoding, and values too long for a message.
#include "refusingfolder.h"
#include "register/backups.h"
#include "register/registerops.h"
#include "register/shownvalue.h"
#include "registertesting.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace Register;
using namespace RegisterTesting;

// The line end the operations write. Expected contents are built with it so that they match the
// register byte for byte.
const std::string CRLF = "\r\n";
// Answers delete's question at once, so that run can take a deletion through with nobody there to
// click.
const AskYesNo yes = [](const Message &) { return true; };

enum class Op { Add, Delete, Update };

// Gives the three operations one signature, so that a test can loop over Op. Update gets the
// form's own number as the selected one, so the refusal of a changed number (message 7) does not
// come up through here.
Outcome run(Op op, const QString &path, const DeclarantForm &form, const FileAccess &access = {})
{
    switch (op) {
    case Op::Add:
        return AddPerson(path, form, dates(), access);
    case Op::Delete:
        return DeletePerson(path, form, yes, access);
    case Op::Update:
        return UpdatePerson(path, form, form.IdNumber, dates(), access);
    }
    // Reached only with a value outside Op; it satisfies the compiler's need for a return on this
    // path.
    return {};
}

// Reduces an outcome to a number that can be compared. 0 means no message, but a refused value
// also has message number 0, so tests for refusals must look further than this.
int messageOf(const Outcome &out)
{
    return out.message ? out.message->number : 0;
}

// registerOf(3) holds K0 with surname S0 up to K2 with S2, each line closed by end. K3 and above
// are therefore free for an add, and the last line needs no closing first.
std::string registerOf(int persons, const std::string &end = CRLF)
{
    std::string text;
    for (int i = 0; i < persons; ++i)
        text += line("K" + std::to_string(i), "S" + std::to_string(i)) + end;
    return text;
}

// A person whose street is long enough to make a line of about length bytes.
DeclarantForm longPerson(const std::string &id, std::size_t length)
{
    DeclarantForm f = person(id);
    // One byte per character in the register's code page, so the street alone takes length bytes
    // and the other fields come on top.
    f.Street = QString(qsizetype(length), u'x');
    return f;
}

// ---------------------------------------------------------------- a folder that refuses new files

class RefusingFolderTest : public testing::Test
{
protected:
    // The order counts: the register and its backup have to exist before the folder starts to
    // refuse, since neither could be created there afterwards.
    void SetUp() override
    {
        reg.write(before);
        // The day's backup while the folder still takes it: no change goes
        // ahead without one.
        ASSERT_FALSE(Backups::BeforeChange(reg.path).has_value());
        // The skip returns from SetUp, so refusing stays false and TearDown does not undo a
        // refusal that was not made.
        if (!RefuseNewFiles(reg.dir.path(), true))
            GTEST_SKIP() << "this file system cannot refuse new files to the superuser";
        refusing = true;
    }
    // GoogleTest calls this after a skipped or failed SetUp too, hence the flag. It runs before
    // reg is destroyed, so the folder takes changes again by the time it is cleaned up.
    void TearDown() override
    {
        if (refusing)
            RefuseNewFiles(reg.dir.path(), false);
    }
    TempRegister reg;
    const std::string before = registerOf(3);
    bool refusing = false;
};

TEST_F(RefusingFolderTest, RewritesAreRefusedAndTheRegisterStaysAsItWas)
{
    // The message names the register, although what cannot be made is the new file meant to
    // replace it.
    const QString refused = u"Cannot create file "_qs + reg.path;
    EXPECT_EQ(run(Op::Update, reg.path, person("K1", "New")).failure, refused);
    EXPECT_EQ(run(Op::Delete, reg.path, person("K1")).failure, refused);
    EXPECT_TRUE(reg.read() == before);
    // A refused rewrite leaves neither a lock file nor a part of a new file beside the register.
    EXPECT_EQ(reg.entries(), QStringList{QStringLiteral("people.txt")});
}

TEST_F(RefusingFolderTest, AddAppendsUnderTheRegistersOwnLock)
{
    // The short line goes into the existing file itself, the one way left when no file can be
    // created. K7 is new beside K0 to K2, so the add ends with message 3.
    EXPECT_EQ(messageOf(run(Op::Add, reg.path, person("K7"))), 3);
    EXPECT_TRUE(reg.read() == before + line("K7") + CRLF);

    // Another program holding the register itself keeps add waiting, then out.
    Os::Opened other = Os::OpenExisting(reg.path, Os::Access::Read);
    int error = 0;
    // The lock lasts as long as other stays open, which is to the end of the test, so the add
    // below cannot get it.
    ASSERT_EQ(Os::TryLock(other.file, error), Os::Lock::Held);
    FileAccess access;
    // Bounds the wait: after 100 ms the add gives up and reports the lock instead of waiting on.
    access.lockWait = std::chrono::milliseconds(100);
    EXPECT_EQ(run(Op::Add, reg.path, person("K8"), access).failure, u"I/O error 11"_qs);
    EXPECT_EQ(reg.entries(), QStringList{QStringLiteral("people.txt")});
}

TEST_F(RefusingFolderTest, AddThatCannotBeWrittenWholeIsRefused)
{
    // Ten kilobytes cross a page of the file: written in place, a kill could
    // leave half of them, and no new file can be made here.
    EXPECT_EQ(run(Op::Add, reg.path, longPerson("K7", 10000)).failure, u"Cannot create file "_qs + reg.path);
    EXPECT_TRUE(reg.read() == before);
}

// ---------------------------------------------------------------- not a regular file, or too large

class OddFileTest : public testing::Test
{
protected:
    // The limit belongs to the whole process, not to the fixture. Without this a tiny limit from
    // one test would make the next ones fail; 0 puts the real limit back, which the sparse file
    // test relies on.
    void TearDown() override { SetRegisterSizeLimitForTesting(0); }

    // Every operation, the listing and the fill, each failing with text.
    void expectEveryOperationFails(const std::string &text)
    {
        // Add, delete and update report failures as QString, so the expected bytes are converted
        // first. The number streamed at the end tells which operation of the loop failed.
        for (Op op : {Op::Add, Op::Delete, Op::Update})
            EXPECT_EQ(run(op, reg.path, person("K1")).failure, RegisterTesting::text(text)) << int(op);
        // The listing keeps its failure in the register's own bytes, so here the text is compared
        // unconverted.
        EXPECT_EQ(LoadRecordList(reg.path).failure, text);
        DeclarantForm form;
        EXPECT_EQ(FillForm(reg.path, u"K1"_qs, form, dates()).failure, RegisterTesting::text(text));
    }
    TempRegister reg;
};

TEST_F(OddFileTest, FifoIsRefusedWithoutWaitingForAWriter)
{
    // Nothing is written to reg first, because mkfifo fails on a name that exists. Opening a FIFO
    // for reading normally blocks until a writer comes, so a mistake here shows as a hanging test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(reg.path).constData(), 0644), 0);
    expectEveryOperationFails("File access denied");
}

TEST_F(OddFileTest, DeviceIsRefused)
{
    // The register's name is a symbolic link, so the check has to judge what the link leads to.
    // Reading /dev/zero until its end would not finish, as it has none.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), reg.path));
    expectEveryOperationFails("File access denied");
}

TEST_F(OddFileTest, RegisterBeyondTheSizeLimitIsRefused)
{
    const std::string text = registerOf(10);
    reg.write(text);
    SetRegisterSizeLimitForTesting(text.size());
    // K1 already has the surname S1, so the new line is as long as the old one and the result is
    // again exactly as large as the limit allows.
    EXPECT_EQ(messageOf(run(Op::Update, reg.path, person("K1", "S1"))), 8); // exactly at the limit
    // Past twice the limit it is not read at all.
    SetRegisterSizeLimitForTesting(text.size() / 2 - 1);
    // With a text of 400 bytes the limit would be 199, and twice that is 398, just below the
    // file's size.
    expectEveryOperationFails(TooLargeText(reg.path));
    // The text is in code page bytes and has to be decoded before the path can be looked for. It
    // names the full path, so the user can tell which file is meant.
    EXPECT_NE(Cp1253::decode(TooLargeText(reg.path)).indexOf(QFileInfo(reg.path).absoluteFilePath()), -1);
}

// A change that would take the register past the limit is refused before
// anything is written; one over it by other means still lists, and deletes.
TEST_F(OddFileTest, ChangeThatWouldPassTheSizeLimitIsRefused)
{
    const std::string text = registerOf(10);
    struct Case
    {
        // Streamed into every check below, as the cases share one loop and a bare failure would
        // not tell them apart.
        const char *name;
        // Set relative to the size of the starting register: above it the number is the room left,
        // below it the register is already too large.
        std::size_t limit;
        Op op;
        DeclarantForm form;
        // True when the change must go through, false when it must be refused with the register
        // left as it was.
        bool done;
    };
    // The room decides. With 5000 bytes left a line of over 8000 is refused, and so is a street of
    // 100 characters with 10 left. An update that keeps the size is still refused when the
    // register is 20 bytes over, because its result would be over too. A delete makes the register
    // smaller and is let through.
    const Case cases[] = {
        {"add within", text.size() + 200, Op::Add, person("NEW"), true},
        {"add past", text.size() + 10, Op::Add, person("NEW"), false},
        {"long add past (rewrite)", text.size() + 5000, Op::Add, longPerson("NEW", 8000), false},
        {"update past", text.size() + 10, Op::Update, longPerson("K1", 100), false},
        {"update over it", text.size() - 20, Op::Update, person("K1", "S1"), false},
        {"delete over it", text.size() - 20, Op::Delete, person("K1"), true},
    };
    for (const Case &c : cases) {
        // Written anew for each case, since those that go through change the register.
        reg.write(text);
        SetRegisterSizeLimitForTesting(c.limit);
        const Outcome out = run(c.op, reg.path, c.form);
        if (c.done) {
            EXPECT_FALSE(out.failure.has_value()) << c.name;
            EXPECT_NE(reg.read(), text) << c.name;
        } else {
            EXPECT_EQ(out.failure, RegisterTesting::text(WouldPassLimitText(reg.path))) << c.name;
            EXPECT_EQ(reg.read(), text) << c.name;
        }
        // Still under the case's limit: a register 20 bytes over it is below twice the limit, so
        // it is read and listed.
        EXPECT_FALSE(LoadRecordList(reg.path).failure.has_value()) << c.name;
    }
}

TEST_F(OddFileTest, SparseFileOfTwentyGigabytesIsRefusedAtTheRealLimit)
{
    // Reading it would need far more memory than the machine has.
    reg.write("1;S;N;K1\r\n");
    // Extends the file without writing the bytes, so on a file system with sparse files it takes
    // hardly any space. The qint64 comes first in the product because the result, 21474836480,
    // does not fit an int.
    ASSERT_TRUE(QFile::resize(reg.path, qint64(20) * 1024 * 1024 * 1024));
    expectEveryOperationFails(TooLargeText(reg.path));
    // None of the refused operations has cut or replaced the file.
    EXPECT_EQ(QFileInfo(reg.path).size(), qint64(20) * 1024 * 1024 * 1024);
}

// ---------------------------------------------------------------- lines ended by a CR alone

TEST(RegisterLoneCr, ListingSearchFillAndRewriteSeeTheSameLines)
{
    TempRegister reg;
    const std::string text = registerOf(22, "\r");
    reg.write(text);
    // A reader that split at LF alone would see the whole register as one line.
    EXPECT_EQ(LoadRecordList(reg.path).rows.size(), 22u);
    DeclarantForm form;
    EXPECT_FALSE(FillForm(reg.path, u"K5"_qs, form, dates()).failure.has_value());
    EXPECT_EQ(form.Surname, u"S5"_qs);
    EXPECT_EQ(form.Email, u"e@x"_qs);
    // Add compares numbers without regard to letter case, so k5 meets the stored K5 and is refused
    // as a duplicate. This shows that the search splits at a CR as the listing does.
    EXPECT_EQ(messageOf(run(Op::Add, reg.path, person("k5"))), 2);

    // Deleting the first person removes its line only; the rest gain CR LF.
    EXPECT_EQ(messageOf(run(Op::Delete, reg.path, person("K0"))), 5);
    // The same persons with CR LF ends, less the first line and the two bytes of its end.
    std::string rest = registerOf(22).substr(line("K0", "S0").size() + 2);
    EXPECT_TRUE(reg.read() == rest);
}

// ---------------------------------------------------------------- what a killed program left

TEST(RegisterLeftovers, AreNoObstacleAndGoWithTheNextOperation)
{
    TempRegister reg;
    reg.write(registerOf(2));
    const QDir folder(reg.dir.path());
    // The first four names go with the next operation, both lock names and both .tmp names. The
    // last two only begin like the register's name and have to stay.
    for (const char *name : {"people.txt.lock", "people.txt.lock.rmlock", "people.txt.~arkopel-4242-x1.tmp",
                             "people.txt.~arkopel-17-zz.tmp", "people.txt.backup", "people.txt.AbC123"}) {
        QFile f(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The .tmp files get contents, so their removal cannot hang on their being empty.
        if (QString::fromLatin1(name).endsWith(QStringLiteral(".tmp")))
            f.write("a whole copy of the register");
    }
    FileAccess noWait;
    noWait.lockWait = std::chrono::milliseconds(0); // an empty lock file is no one's lock
    EXPECT_EQ(messageOf(run(Op::Add, reg.path, person("K2"), noWait)), 3);
    // Files not named as ours stay.
    EXPECT_EQ(reg.entries(),
              (QStringList{QStringLiteral("people.txt"), QStringLiteral("people.txt.AbC123"),
                           QStringLiteral("people.txt.backup")}));
}

// A program killed while it writes, told apart by where: a writer that ends
// the process after some bytes of the write it is given.
struct KillCase
{
    const char *name;
    Op op;
    std::size_t lineLength; // of the person written, 0 for an ordinary one
    std::size_t dieAfter;   // bytes into the write; npos: before its last byte
};

// GoogleTest picks this up by the argument's type and prints the name; otherwise it would dump the
// bytes of the struct.
void PrintTo(const KillCase &c, std::ostream *os)
{
    *os << c.name;
}

class KilledPartWayTest : public testing::TestWithParam<KillCase>
{ };

// The operation runs in a child process whose writer stops part way and ends it. The parent then
// checks the register and runs the same operation again in full. A real process end is needed,
// since an exception or an error return would let the code clean up after itself.
TEST_P(KilledPartWayTest, LeavesTheOldRegisterAndNoStrayFileAfterTheNextOperation)
{
    const KillCase &c = GetParam();
    TempRegister reg;
    // 300 persons make a text long enough for a rewrite to pass the 15000 bytes after which one
    // case dies.
    const std::string before = registerOf(300);
    reg.write(before);
    // KNEW is not among K0 to K299, so add can take it; K7 is, so update and delete find it.
    const DeclarantForm form = c.lineLength ? longPerson(c.op == Op::Add ? "KNEW" : "K7", c.lineLength)
                                            : person(c.op == Op::Add ? "KNEW" : "K7", "New");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileAccess access;
        const std::size_t dieAfter = c.dieAfter;
        // Stands in for the real write. The count starts afresh with each call, so a case dies
        // only if a single write is larger than its dieAfter.
        access.write = [dieAfter](const Os::File &file, const char *data, std::size_t size) {
            // With npos, a write of 20000 bytes stops at 19999. With 15000 it stops there, and
            // with 0 nothing is written before the end.
            const std::size_t n = dieAfter == std::string::npos ? size - 1 : std::min(size, dieAfter);
            const Os::Io done = Os::Write(file, data, n);
            // _exit runs no destructors and no exit handlers, so the child leaves its files as a
            // kill would and does not clean up the folder the parent still uses. A short write by
            // the system ends it as well.
            if (n < size || done.bytes < std::ptrdiff_t(size))
                ::_exit(0); // killed before the write is done
            return done;
        };
        // Coming back from here means that no write was cut, and the exit code 1 below reports it
        // to the parent.
        run(c.op, reg.path, form, access);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the operation never wrote as far";
    // A plain comparison, so that a mismatch does not print two registers of 300 lines.
    EXPECT_TRUE(reg.read() == before) << "the register is torn";

    // Succeeds only if the dead child's lock is no obstacle and the old register is whole enough
    // to work on. This run also clears the child's leftovers, which the next check looks at.
    EXPECT_EQ(messageOf(run(c.op, reg.path, form)), c.op == Op::Add ? 3 : c.op == Op::Delete ? 5 : 8);
    EXPECT_EQ(reg.entries(), QStringList{QStringLiteral("people.txt")});
}

// Both adds are longer than a page and stop inside their line: 5000 bytes into 8192, and 700000
// into 1048576. The name lambda is needed for readable tests, and GoogleTest accepts only letters,
// digits and underscores in it.
INSTANTIATE_TEST_SUITE_P(
    Register, KilledPartWayTest,
    testing::Values(KillCase{"AddOfALineLongerThanAPage", Op::Add, 8192, 5000},
                    KillCase{"AddOfAMegabyteLine", Op::Add, 1 << 20, 700000},
                    KillCase{"UpdateHalfWay", Op::Update, 0, 15000},
                    KillCase{"UpdateBeforeItsLastByte", Op::Update, 0, std::string::npos},
                    KillCase{"DeleteAtTheFirstByte", Op::Delete, 0, 0}),
    [](const testing::TestParamInfo<KillCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- another program's lock

TEST(RegisterLockWait, WaitsVisiblyThenReportsTheLock)
{
    TempRegister reg;
    reg.write(registerOf(2));
    // Two locks can stand in the way, the one on the file beside the register and the one on the
    // register itself. Both must lead to the same wait and the same failure.
    for (const QString &held : {reg.path + QStringLiteral(".lock"), reg.path}) {
        // The register exists and is opened, while the lock file has to be created first.
        Os::Opened other = held == reg.path ? Os::OpenExisting(held, Os::Access::Read) : Os::CreateNew(held);
        int error = 0;
        ASSERT_EQ(Os::TryLock(other.file, error), Os::Lock::Held);
        int waited = 0;
        FileAccess access;
        access.lockWait = std::chrono::milliseconds(200);
        // Called again and again while an operation waits, which gives a window the chance to
        // repaint.
        access.waiting = [&waited] { ++waited; };
        for (Op op : {Op::Add, Op::Delete, Op::Update}) {
            waited = 0;
            EXPECT_EQ(run(op, reg.path, person("K1"), access).failure, u"I/O error 11"_qs);
            EXPECT_GT(waited, 2) << "the window would not be painted while waiting";
        }
        // Closing gives up the lock, then the lock file goes, so that the second round is held up
        // by the register's own lock alone.
        other.file.close();
        Os::Remove(reg.path + QStringLiteral(".lock"));
    }
    EXPECT_TRUE(reg.read() == registerOf(2));
}

// ---------------------------------------------------------------- values too long for a message

TEST(RegisterShownValues, AreCutToEightyCharacters)
{
    TempRegister reg;
    const std::string huge(10 * 1024 * 1024, '7');
    // The overlong value sits in the first field, which is read as an integer; the leading x makes
    // sure that it is none.
    reg.write("x" + huge + ";S;N;K1;1/1/1970" + CRLF);
    // One x, 78 digits and the ellipsis, byte 0x85 in the code page, make 80 characters.
    const std::string cut = "x" + std::string(78, '7') + "\x85";
    EXPECT_EQ(LoadRecordList(reg.path).failure, "'" + cut + "' is not a valid integer value");

    // The first field is valid now, so reading gets as far as the fifth, where a date is expected.
    reg.write("1;S;N;K1;" + huge + CRLF);
    DeclarantForm form;
    EXPECT_EQ(FillForm(reg.path, u"K1"_qs, form, dates()).failure,
              ShortDateFormat::notADateMessage(QString(79, u'7') + u'…'));

    // No line has this number, so delete ends with message 6, which quotes the number after its
    // text.
    const Outcome out = run(Op::Delete, reg.path, person(huge));
    EXPECT_EQ(out.message->text, MessageText(6) + QString(79, u'7') + u'…');
    // The limits: 80 characters stay whole, while 81 become 79 and the ellipsis, so nothing shown
    // exceeds 80.
    EXPECT_EQ(ShownValue(std::string(80, 'a')), std::string(80, 'a'));
    EXPECT_EQ(ShownText(QString(80, u'a')), QString(80, u'a'));
    EXPECT_EQ(ShownText(QString(81, u'a')), QString(79, u'a') + u'…');
}

// ---------------------------------------------------------------- owner, group and mode

TEST(RegisterOwnership, RewriteKeepsOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another user";
    TempRegister reg;
    reg.write(registerOf(3));
    const QByteArray name = QFile::encodeName(reg.path);
    ASSERT_EQ(::chown(name.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    // Update comes before delete, because K1 is gone afterwards. The added line is far longer than
    // a page, so that add too has to make a new file instead of appending.
    for (Op op : {Op::Update, Op::Delete, Op::Add})
        EXPECT_EQ(messageOf(run(op, reg.path, op == Op::Add ? longPerson("K9", 9000) : person("K1"))),
                  op == Op::Add          ? 3
                      : op == Op::Delete ? 5
                                         : 8);
    struct stat st
    { };
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    // The mask drops the file type, which stat keeps in the same field as the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(RegisterOwnership, UserWhoMayNotWriteTheRegisterCannotReplaceIt)
{
    // A folder open to all, a register only its owner may write: another
    // user could make the new file and rename it over the register.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can act as another user";
    TempRegister reg;
    const std::string before = registerOf(3);
    reg.write(before);
    ASSERT_EQ(::chmod(QFile::encodeName(reg.dir.path()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(reg.path).constData(), 0644), 0);
    // Giving up the superuser's rights cannot be undone, so it happens in a child and the test
    // process keeps its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to go first: once the user is changed, the process may no longer change
        // its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const QString refused = u"Cannot create file "_qs + reg.path;
        const bool update = run(Op::Update, reg.path, person("K1", "New")).failure == refused;
        // A failed expectation in the child would not reach the parent's results, so the exit code
        // carries the answer: 0 if both were refused, 1 if not, 2 if the user could not be
        // changed.
        const bool del = run(Op::Delete, reg.path, person("K1")).failure == refused;
        ::_exit(update && del ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(reg.read() == before);
    EXPECT_EQ(reg.entries(), QStringList{QStringLiteral("people.txt")});
}

TEST(RegisterOwnership, FileItsOwnerMayNotWriteIsNotWritten)
{
    // Even the superuser: the platform the program was made for refuses it.
    TempRegister reg;
    const std::string before = registerOf(3);
    reg.write(before);
    ASSERT_EQ(::chmod(QFile::encodeName(reg.path).constData(), 0444), 0);
    const QString refused = u"Cannot create file "_qs + reg.path;
    // Add reports that access is denied, while update and delete report that the file cannot be
    // created. The two texts differ and both are checked.
    EXPECT_EQ(run(Op::Add, reg.path, person("K7")).failure, u"File access denied"_qs);
    EXPECT_EQ(run(Op::Update, reg.path, person("K1", "New")).failure, refused);
    EXPECT_EQ(run(Op::Delete, reg.path, person("K1")).failure, refused);
    EXPECT_TRUE(reg.read() == before);
}

// ---------------------------------------------------------------- another encoding

struct EncodingCase
{
    const char *name;
    QStringEncoder::Encoding encoder;
    // A string and not a char pointer, because the UTF-32 mark contains zero bytes.
    std::string mark;
    const char *shown;
};

void PrintTo(const EncodingCase &c, std::ostream *os)
{
    *os << c.name;
}

class OtherEncodingTest : public testing::TestWithParam<EncodingCase>
{ };

TEST_P(OtherEncodingTest, IsNeverWrittenAndListsWhatItCan)
{
    const EncodingCase &c = GetParam();
    TempRegister reg;
    // The surname that sorts last stands first in the file, so the row order below shows that the
    // listing sorts.
    const QString text = QStringLiteral("1;Παπαδόπουλος;Νίκος;K1;1/1/1970\r\n0;Άλφα;Ειρήνη;K2;2/2/1980\r\n");
    QStringEncoder encoder(c.encoder);
    const QByteArray encoded = encoder.encode(text);
    // The encoder writes no byte order mark unless told to, so the mark is put in front by hand.
    const std::string before = c.mark + std::string(encoded.constData(), std::size_t(encoded.size()));
    reg.write(before);

    // The UTF-16 LE mark is also the start of the UTF-32 LE one, so the longer has to be tried
    // first for both cases to hold.
    const auto mark = FindByteOrderMark(c.mark);
    ASSERT_TRUE(mark.has_value());
    const std::string refusal = OtherEncodingText(reg.path, mark->encoding);
    for (Op op : {Op::Add, Op::Delete, Op::Update})
        EXPECT_EQ(run(op, reg.path, person("K1")).failure, RegisterTesting::text(refusal)) << int(op);
    EXPECT_TRUE(reg.read() == before);
    EXPECT_NE(Cp1253::decode(refusal).indexOf(QString::fromLatin1(c.shown)), -1);

    const Listing listing = LoadRecordList(reg.path);
    EXPECT_FALSE(listing.failure.has_value()) << *listing.failure;
    ASSERT_EQ(listing.rows.size(), 2u);
    // Rows hold code page bytes whatever the file's encoding, so the text has been converted on
    // reading.
    EXPECT_EQ(Cp1253::decode(listing.rows[0].surname), QStringLiteral("Άλφα"));
    EXPECT_EQ(listing.rows[1].id, "K1");
    DeclarantForm form;
    EXPECT_FALSE(FillForm(reg.path, u"K1"_qs, form, dates()).failure.has_value());
    EXPECT_EQ(form.Surname, QStringLiteral("Παπαδόπουλος"));
}

// The UTF-32 mark is given with its length of 4; without it the string would end at the first zero
// byte and equal the UTF-16 LE mark.
INSTANTIATE_TEST_SUITE_P(
    Register, OtherEncodingTest,
    testing::Values(EncodingCase{"Utf8", QStringEncoder::Utf8, "\xEF\xBB\xBF", "UTF-8"},
                    EncodingCase{"Utf16LittleEndian", QStringEncoder::Utf16LE, "\xFF\xFE", "UTF-16 LE"},
                    EncodingCase{"Utf16BigEndian", QStringEncoder::Utf16BE, "\xFE\xFF", "UTF-16 BE"},
                    EncodingCase{"Utf32LittleEndian", QStringEncoder::Utf32LE, std::string("\xFF\xFE\0\0", 4),
                                 "UTF-32 LE"}),
    [](const testing::TestParamInfo<EncodingCase> &info) { return std::string(info.param.name); });

} // namespace
