// SPDX-License-Identifier: GPL-3.0-or-later
// A rewrite puts a new file in the register's place, and the day's backup
// is a new file too: both must give exactly the access the register gave,
// its access control list (a second clerk allowed to write) and other
// extended attributes included. On the file system of the build folder,
// which is where the tests' registers live here, not a memory one that may
// keep no such attributes.
#include "register/backups.h"
#include "register/registerfile.h"
#include "register/registerops.h"
#include "registertesting.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using namespace Register;
using namespace RegisterTesting;

const std::string CRLF = "\r\n";

struct Ran
{
    bool started = false;
    int exitCode = -1;
    std::string output;
};

Ran run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    Ran r;
    r.started = p.waitForStarted() && p.waitForFinished();
    r.exitCode = p.exitCode();
    r.output = p.readAll().toStdString();
    return r;
}

// The access control list as getfacl shows it, without the file's name.
std::string aclOf(const QString &path)
{
    const Ran r = run(QStringLiteral("getfacl"),
                      {QStringLiteral("--omit-header"), QStringLiteral("-n"), QStringLiteral("-p"), path});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
}

mode_t modeOf(const QString &path)
{
    struct stat st
    { };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 07777;
}

ino_t inodeOf(const QString &path)
{
    struct stat st
    { };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_ino;
}

std::string attributeOf(const QString &path, const char *name)
{
    char value[256];
    const ssize_t n = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
    return n < 0 ? "<none>" : std::string(value, std::size_t(n));
}

// A register in a folder of the build's own file system.
struct BuildFolderRegister : TempRegister
{
    BuildFolderRegister()
        : TempRegister(QStringLiteral(REGISTER_SCRATCH_DIR "/rights-XXXXXX"))
    {
    }
};

// Why the file system of the build folder cannot take part, if it cannot.
std::optional<std::string> refusesRights(const BuildFolderRegister &reg)
{
    const QString probe = reg.dir.filePath(QStringLiteral("probe"));
    QFile f(probe);
    if (!f.open(QIODevice::WriteOnly))
        return "no file can be made in " + reg.dir.path().toStdString();
    f.close();
    const Ran r = run(QStringLiteral("setfacl"), {QStringLiteral("-m"), QStringLiteral("u:65534:rw"), probe});
    if (!r.started)
        return "setfacl is not installed (scripts/install-deps installs acl)";
    if (r.exitCode != 0)
        return "the file system of the build folder refuses access control lists: " + r.output;
    if (::setxattr(QFile::encodeName(probe).constData(), "user.probe", "x", 1, 0) != 0)
        return std::string("the file system of the build folder refuses extended attributes: ") +
            std::strerror(errno);
    QFile::remove(probe);
    return std::nullopt;
}

struct RightsCase
{
    const char *name;
    mode_t mode;
    const char *acl;       // for setfacl -m; empty for none
    const char *attribute; // user.* name; empty for none
    const char *value;
    // for setfacl -d -m on the register's folder once the register is there:
    // what new files in it take, and the register never had
    const char *folderDefault = "";
};

void PrintTo(const RightsCase &c, std::ostream *os)
{
    *os << c.name;
}

using RightsParam = std::tuple<RightsCase, Rewrite>;

class RightsKeptTest : public testing::TestWithParam<RightsParam>
{ };

std::string rightsCaseName(const testing::TestParamInfo<RightsParam> &info)
{
    return std::string(std::get<0>(info.param).name) + nameOf(std::get<1>(info.param));
}

TEST_P(RightsKeptTest, RewrittenRegisterAndBackupGiveTheSameAccess)
{
    const auto &[c, op] = GetParam();
    BuildFolderRegister reg;
    ASSERT_TRUE(reg.dir.isValid());
    if (const auto why = refusesRights(reg))
        GTEST_SKIP() << *why;

    const std::string content = registerBefore(op);
    reg.write(content);
    ASSERT_EQ(::chmod(QFile::encodeName(reg.path).constData(), c.mode), 0);
    if (*c.acl) {
        const Ran r =
            run(QStringLiteral("setfacl"), {QStringLiteral("-m"), QString::fromLatin1(c.acl), reg.path});
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    if (*c.attribute) {
        ASSERT_EQ(::setxattr(QFile::encodeName(reg.path).constData(), c.attribute, c.value,
                             std::strlen(c.value), 0),
                  0);
    }
    if (*c.folderDefault) {
        const Ran r = run(QStringLiteral("setfacl"),
                          {QStringLiteral("-d"), QStringLiteral("-m"), QString::fromLatin1(c.folderDefault),
                           reg.dir.path()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    const std::string acl = aclOf(reg.path);
    const mode_t mode = modeOf(reg.path);
    const ino_t inode = inodeOf(reg.path);

    const Outcome out = rewrite(op, reg.path);
    ASSERT_FALSE(out.failure.has_value()) << *out.failure;
    ASSERT_TRUE(out.message.has_value());
    ASSERT_NE(out.message->number, kBackupFailed) << out.message->text;
    ASSERT_NE(inodeOf(reg.path), inode) << "the register was not rewritten";
    ASSERT_NE(reg.read(), content);

    const QString backup = Backups::CopyPath(reg.path, QDate::currentDate());
    for (const QString &file : {reg.path, backup}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(aclOf(file), acl);
        EXPECT_EQ(modeOf(file), mode);
        if (*c.attribute) {
            EXPECT_EQ(attributeOf(file, c.attribute), c.value);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Register, RightsKeptTest,
    testing::Combine(testing::Values(RightsCase{"SecondClerkMayWrite", 0600, "u:65534:rw", "", ""},
                                     RightsCase{"ListAndAttribute", 0640, "u:65534:rw,g:65534:r",
                                                "user.arkopel.office",
                                                "\xce\xb3\xcf\x81\xce\xb1\xcf\x86\xce\xb5\xce\xaf\xce\xbf 3"},
                                     RightsCase{"AttributeOnly", 0600, "", "user.origin", "office"},
                                     RightsCase{"GroupMayRead", 0640, "", "", ""},
                                     RightsCase{"FolderPassesOnAList", 0640, "", "", "", "u:65534:rwx"}),
                     testing::Values(Rewrite::Delete, Rewrite::Update, Rewrite::AddPastAPage)),
    rightsCaseName);

// Runs what in a child process as another user (only the superuser may
// switch); its exit code, 100 when it could not become that user.
int asUser(uid_t uid, gid_t gid, const std::function<int()> &what)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0)
            ::_exit(100);
        ::_exit(what());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool mayOpen(uid_t uid, gid_t gid, const QString &path, int flags)
{
    return asUser(uid, gid, [&] {
               const int opened = ::open(QFile::encodeName(path).constData(), flags);
               return opened >= 0 ? 0 : 1;
           }) == 0;
}

// A rewrite by a clerk who may not give the new file to the register's
// owner (or group) leaves it that clerk's: the owner, and the group, keep
// what they had by entries of the access list, or nothing is changed.
constexpr uid_t kFirst = 1000, kSecond = 65534, kStranger = 4242;

struct ClerkCase
{
    const char *name;
    gid_t group;
    mode_t mode;
    const char *acl; // setfacl -m, after the mode
    bool done;
    const char *aclAfter; // the entries getfacl shows afterwards, when done
};

void PrintTo(const ClerkCase &c, std::ostream *os)
{
    *os << c.name;
}

class SecondClerkTest : public testing::TestWithParam<ClerkCase>
{ };

TEST_P(SecondClerkTest, FirstClerkKeepsAccess)
{
    const ClerkCase &c = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can act as two clerks";
    BuildFolderRegister reg;
    ASSERT_TRUE(reg.dir.isValid());
    if (const auto why = refusesRights(reg))
        GTEST_SKIP() << *why;
    // Both clerks work in the register's folder.
    ASSERT_EQ(run(QStringLiteral("setfacl"),
                  {QStringLiteral("-m"), QStringLiteral("u:1000:rwx,u:65534:rwx"), reg.dir.path()})
                  .exitCode,
              0);
    const std::string content = line(person("K1")) + CRLF + line(person("K2")) + CRLF;
    reg.write(content);
    const QByteArray file = QFile::encodeName(reg.path);
    ASSERT_EQ(::chown(file.constData(), kFirst, c.group), 0);
    ASSERT_EQ(::chmod(file.constData(), c.mode), 0);
    if (*c.acl) {
        const Ran r =
            run(QStringLiteral("setfacl"), {QStringLiteral("-m"), QString::fromLatin1(c.acl), reg.path});
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    const std::string before = aclOf(reg.path);

    const int outcome = asUser(kSecond, kSecond, [&] {
        const Outcome out = DeletePerson(reg.path, person("K1"), [](const Message &) { return true; });
        const QString said = out.failure ? *out.failure : out.message ? out.message->text : QString();
        if (!out.failure && out.message && out.message->number == 5)
            return 0;
        return said.contains(u"δικαιώματα πρόσβασης") ? 1 : 2;
    });
    ASSERT_NE(outcome, 100) << "could not act as the second clerk";
    if (!c.done) {
        EXPECT_EQ(outcome, 1);
        EXPECT_EQ(reg.read(), content);
        EXPECT_EQ(aclOf(reg.path), before);
        return;
    }
    ASSERT_EQ(outcome, 0);
    EXPECT_EQ(reg.read(), line(person("K2")) + CRLF);
    EXPECT_EQ(aclOf(reg.path), c.aclAfter);
    // What the clerks get: both may still write, a stranger may not read.
    EXPECT_TRUE(mayOpen(kFirst, kFirst, reg.path, O_RDWR));
    EXPECT_TRUE(mayOpen(kSecond, kSecond, reg.path, O_RDWR));
    EXPECT_FALSE(mayOpen(kStranger, kStranger, reg.path, O_RDONLY));
}

INSTANTIATE_TEST_SUITE_P(Register, SecondClerkTest,
                         testing::Values(
                             // The second clerk is no member of the register's group, which
                             // therefore changes too, and keeps its (empty) rights by name.
                             ClerkCase{"ListForTheSecondClerk", kFirst, 0600, "u:65534:rw", true,
                                       "user::rw-\nuser:1000:rw-\nuser:65534:rw-\ngroup::---\ngroup:1000:---"
                                       "\nmask::rw-\nother::---\n\n"},
                             // Both in one group: the group stays, the first clerk gets an entry.
                             ClerkCase{"GroupOfClerks", kSecond, 0660, "", true,
                                       "user::rw-\nuser:1000:rw-\ngroup::rw-\nmask::rw-\nother::---\n\n"},
                             // The first clerk's entry would need a wider mask, which would also
                             // give 4242 the writing that the mask holds back today.
                             ClerkCase{"MaskHoldsBackAnEntry", kFirst, 0606, "u:4242:rw,m::r", false, ""}),
                         [](const testing::TestParamInfo<ClerkCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
