// SPDX-License-Identifier: GPL-3.0-or-later
// The day's backup against what POSIX lets a name be: a link planted by the
// copy's name or by the folder's must not take the register anywhere, and
// the copy is no easier to read than the register.
#include "register/backups.h"
#include "register/registerops.h"
#include "registertesting.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using namespace Register;
using namespace RegisterTesting;

// Two parameterized tests put a real directory tree into a prepared state, let AddPerson make
// today's copy as part of its change, and then look at the file system. The link cases plant a
// symbolic link first and check where bytes ended up. The mode cases set permissions first and
// compare what the copy and its folder were given. In both, the whole state must stand before
// AddPerson runs, because that one call makes the copy and changes the register.
const std::string CRLF = "\r\n";

// lstat looks at the name itself, so a link would report its own mode and not its target's. The
// mask drops the file type bits: 0100640 becomes 0640.
mode_t modeOf(const QString &path)
{
    // Zeroed, so that a failed lstat returns mode 0 after the failure is recorded.
    struct stat st
    { };
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

// Files made by the test get the mode a clerk's session gives.
class UsualMask
{
public:
    // umask returns the mask it replaces, which the destructor puts back. The mask belongs to the
    // whole process, so without that it would leak into later tests.
    UsualMask()
        : m_was(::umask(022))
    {
    }
    ~UsualMask() { ::umask(m_was); }

private:
    mode_t m_was;
};

struct LinkCase
{
    const char *name;
    enum { TodaysCopy, BackupsFolder } linkAt;
    // When false, the link dangles: writing through it would create the target.
    bool targetExists;
    bool changeGoesAhead;
};

void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

class PlantedLinkTest : public testing::TestWithParam<LinkCase>
{ };

TEST_P(PlantedLinkTest, NothingReachesWhereTheLinkLeads)
{
    const LinkCase &c = GetParam();
    TempRegister reg;
    QTemporaryDir elsewhere;
    const std::string before = line(person("K1")) + CRLF;
    reg.write(before);
    const QString copy = Backups::CopyPath(reg.path, QDate::currentDate());
    // The target lies in a second temporary directory, so anything that follows the link shows up
    // outside the register's folder.
    const QString target = elsewhere.filePath(c.linkAt == LinkCase::TodaysCopy ? QStringLiteral("stolen.txt")
                                                                               : QStringLiteral("stolen"));
    const std::string planted = "planted\r\n";
    if (c.targetExists && c.linkAt == LinkCase::TodaysCopy) {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(planted.data(), qint64(planted.size()));
    }
    if (c.targetExists && c.linkAt == LinkCase::BackupsFolder) {
        ASSERT_TRUE(QDir().mkpath(target));
    }
    if (c.linkAt == LinkCase::TodaysCopy) {
        // The link to a file needs a real backups folder around it; in the other branch the link
        // itself takes the folder's name, so no folder may be made there.
        ASSERT_TRUE(QDir().mkpath(Backups::Folder(reg.path)));
        ASSERT_TRUE(QFile::link(target, copy));
    } else {
        ASSERT_TRUE(QFile::link(target, Backups::Folder(reg.path)));
    }

    const Outcome out = AddPerson(reg.path, person("K2"), dates());
    ASSERT_TRUE(out.message.has_value());
    // Where the link leads, what stood there stays, and nothing else comes.
    if (c.linkAt == LinkCase::TodaysCopy)
        EXPECT_EQ(readFile(target), c.targetExists ? planted : "<missing>");
    else
        EXPECT_TRUE(QDir(target).isEmpty()) << QDir(target).entryList().join(u' ').toStdString();
    if (c.changeGoesAhead) {
        EXPECT_EQ(out.message->number, 3);
        // The link gave way to a copy of the register's own.
        EXPECT_FALSE(QFileInfo(copy).isSymLink());
        EXPECT_EQ(readFile(copy), before);
    } else {
        EXPECT_EQ(out.message->number, kBackupFailed);
        EXPECT_TRUE(out.message->text.contains(u"συμβολικός σύνδεσμος")) << out.message->text.toStdString();
        EXPECT_EQ(reg.read(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RegisterBackups, PlantedLinkTest,
    testing::Values(LinkCase{"CopyLinkToNothing", LinkCase::TodaysCopy, false, true},
                    LinkCase{"CopyLinkToAFile", LinkCase::TodaysCopy, true, true},
                    LinkCase{"FolderLinkToAFolder", LinkCase::BackupsFolder, true, false},
                    LinkCase{"FolderLinkToNothing", LinkCase::BackupsFolder, false, false}),
    [](const testing::TestParamInfo<LinkCase> &info) { return std::string(info.param.name); });

struct ModeCase
{
    const char *name;
    mode_t folder, reg;
    mode_t backupsBefore; // 0: no backups folder yet
    // Equals the mode of the register's folder in each case, also where a wider backups folder
    // already stood: 0755 is narrowed to 0700.
    mode_t backupsAfter;
};

void PrintTo(const ModeCase &c, std::ostream *os)
{
    *os << c.name;
}

class BackupModeTest : public testing::TestWithParam<ModeCase>
{ };

TEST_P(BackupModeTest, NoWiderThanTheRegister)
{
    const ModeCase &c = GetParam();
    // Declared before the register, so it is in force for every file made here and is lifted last.
    const UsualMask mask;
    TempRegister reg;
    reg.write(line(person("K1")) + CRLF);
    // chmod ignores the umask, so the register gets exactly the case's mode.
    ASSERT_EQ(::chmod(QFile::encodeName(reg.path).constData(), c.reg), 0);
    if (c.backupsBefore != 0) {
        ASSERT_TRUE(QDir().mkpath(Backups::Folder(reg.path)));
        ASSERT_EQ(::chmod(QFile::encodeName(Backups::Folder(reg.path)).constData(), c.backupsBefore), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(reg.dir.path()).constData(), c.folder), 0);

    const Outcome out = AddPerson(reg.path, person("K2"), dates());
    ASSERT_TRUE(out.message.has_value());
    EXPECT_EQ(out.message->number, 3);
    EXPECT_EQ(modeOf(Backups::CopyPath(reg.path, QDate::currentDate())), c.reg);
    EXPECT_EQ(modeOf(Backups::Folder(reg.path)), c.backupsAfter);
    ::chmod(QFile::encodeName(reg.dir.path()).constData(), 0700);
}

// Under mask 022 a file asked for with 0666 comes out as 0644 and a folder asked for with 0777 as
// 0755. ReadableByAll would therefore pass with plain defaults; the 0600 and 0640 cases show that
// the mode really follows the register.
INSTANTIATE_TEST_SUITE_P(RegisterBackups, BackupModeTest,
                         testing::Values(ModeCase{"Private", 0700, 0600, 0, 0700},
                                         ModeCase{"SharedWithTheGroup", 0750, 0640, 0, 0750},
                                         ModeCase{"WiderFolderOfBefore", 0700, 0600, 0755, 0700},
                                         ModeCase{"ReadableByAll", 0755, 0644, 0, 0755}),
                         [](const testing::TestParamInfo<ModeCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
