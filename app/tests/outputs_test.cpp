// SPDX-License-Identifier: GPL-3.0-or-later
// Where --pdf and --export may write, on real files: never over the register,
// a file of the register's own or the command's own input, by whatever name
// reaches it; never over what is not a plain file; never over a read-only
// file. A refused output leaves the file or the thing by that name exactly as
// it was, and the register too.
#include "app/pdfcommand.h"
#include "app/registercommands.h"
#include "oddfiles.h"
#include "register/fileaccess.h"
#include "register/outputguard.h"
#include "strman/cp1253.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What is by a name, down to the file's identity: a replaced file has a new one.
struct Snapshot
{
    // False when nothing is by that name. Equality then demands that nothing is there afterwards
    // either, which is what a case such as LockFileNotThereYet checks.
    bool exists = false;
    Register::Os::Status status;
    QString linkTarget;
    QByteArray content;

    // The inode tells a replaced file from an untouched one: the same bytes written to a new file
    // and renamed over the old name give equal content but another inode, so the two snapshots
    // differ. The mode shows a read-only file that was made writable on the way.
    bool operator==(const Snapshot &o) const
    {
        return exists == o.exists && status.regular == o.status.regular && status.folder == o.status.folder &&
            status.link == o.status.link && status.mode == o.status.mode && status.inode == o.status.inode &&
            linkTarget == o.linkTarget && content == o.content;
    }
};

// Fills only what fits the kind of thing found: a link gets its target, a plain file its bytes,
// and for anything else both stay empty, so that two snapshots of one untouched thing compare
// equal.
Snapshot snapshot(const QString &path)
{
    Snapshot s;
    // This comes first, for the two steps below choose what to read by the status it fills in.
    s.exists = Register::Os::LinkStatusOf(path, s.status) == 0;
    if (s.status.link)
        s.linkTarget = QFile::symLinkTarget(path);
    // Nothing but a plain file is opened: opening a FIFO to read would wait for a writer, and the
    // test would hang.
    if (s.status.regular) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            s.content = f.readAll();
    }
    return s;
}

// One register line ended by CR LF. Its fourth field, AB1, is the id that the PDF request below
// asks for, so the two must change together. A hex escape takes every hex digit that follows, so a
// letter such as A or B must not come straight after one; here a semicolon ends it.
const char *const kPerson =
    "1;\xc1\xeb\xe5\xbe\xdf\xef\xf5;\xc3\xe9\xdc\xed\xed\xe7\xf2;AB1;1/2/1970;-;-;-;-;-;-;-;-;-;-\r\n";

// Which of the guard's three messages a case expects; refusalOf turns it into the text.
enum class Refusal { Protected, NotPlainFile, ReadOnly };

// One row of the tables below. The row is built before any test runs, when there is no folder yet,
// so it carries a function that the test calls once SetUp has made the folder.
struct OutputCase
{
    // Also the last part of the test's name in GoogleTest, so it must be unique in its suite and
    // hold only letters, digits and underscores.
    const char *name;
    // Makes what the output meets and returns the output's name, relative
    // to the register's folder; empty when the system cannot make it.
    std::function<QString(const QDir &)> make;
    Refusal refusal;
    bool pdfOnly = false; // the PDF's own input, which the export does not read
};

void PrintTo(const OutputCase &c, std::ostream *os)
{
    *os << c.name;
}

// Replaces whatever the file held, and closes it on return, so a command run afterwards finds all
// the bytes. A failed ASSERT leaves only this function: the test is marked as failed, but the
// caller goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Gives back the name, ready to be the case's output, or an empty one, which makes the test skip.
// The target should be a full path: a relative one would be looked up from the link's own folder,
// which for sub/copy.pdf is sub.
QString link(const QDir &dir, const QString &target, const QString &name)
{
    // Where the system makes a shortcut rather than a link, there is nothing to test.
    return QFile::link(target, dir.filePath(name)) && QFileInfo(dir.filePath(name)).isSymLink() ? name
                                                                                                : QString();
}

// The content goes in before the permissions change, since afterwards an ordinary user could no
// longer open the file for writing.
QString readOnly(const QDir &dir, const QString &name)
{
    writeFile(dir.filePath(name), "an earlier file");
    EXPECT_TRUE(
        QFile::setPermissions(dir.filePath(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    return name;
}

// GoogleTest makes a new fixture for each case, so a case may leave links, locks and read-only
// files behind without touching the next one. The current folder belongs to the whole process, so
// these tests cannot share it with others running at the same time.
class OutputsTest : public testing::TestWithParam<OutputCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The outputs and text.rtf are given to the commands as relative names. They reach the
        // same files as the test's own here.filePath() only while this is the current folder.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        writeFile(dir.filePath(QStringLiteral("people.txt")), kPerson);
        // The doubled backslashes put RTF's own \'hh escapes in the file, which is therefore plain
        // ASCII.
        writeFile(dir.filePath(QStringLiteral("text.rtf")), "{\\rtf1 \\'c4\\'e7\\'eb\\'fe\\'ed\\'f9.}");
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("backups")));
        // The folder has to be made first, for opening a file makes no folders. This backup is the
        // target of two cases, one by its name and one through a link.
        writeFile(dir.filePath(QStringLiteral("backups/people-2026-12-01.txt")), kPerson);
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    }
    // Runs before dir is destroyed, so the process has left the temporary folder by the time it is
    // removed; Windows does not remove a folder that is some process's current one.
    void TearDown() override { QDir::setCurrent(previous); }

    // Read when the fixture is constructed, before SetUp changes the current folder.
    const QString previous = QDir::currentPath();
    QTemporaryDir dir;
};

// The text comes from the guard itself, so the test pins which refusal is given and for which
// name, but not its wording.
QString refusalOf(Refusal refusal, const QString &output)
{
    switch (refusal) {
    case Refusal::Protected:
        return OutputGuard::protectedRefusal(output);
    case Refusal::NotPlainFile:
        return OutputGuard::notPlainFileRefusal(output);
    case Refusal::ReadOnly:
        return OutputGuard::readOnlyRefusal(output);
    }
    return {};
}

// Makes the output, takes the snapshots, runs both commands on the same name and compares after
// each, so that a failure tells which of the two changed something.
TEST_P(OutputsTest, PdfAndExportRefuseAndLeaveItAsItWas)
{
    const OutputCase &c = GetParam();
    const QDir here(dir.path());
    const QString output = c.make(here);
    if (output.isEmpty())
        GTEST_SKIP() << "this system cannot make it here";
    // The underscore is needed: register is a reserved word in C++.
    const QString register_ = here.filePath(QStringLiteral("people.txt"));
    const Snapshot registerBefore = snapshot(register_);
    // Taken after make, so the link or file that the case itself adds counts as the state to be
    // kept.
    const Snapshot before = snapshot(here.filePath(output));
    // The refusal names the output as it was given, not as resolved: for sub/../people.txt the
    // message must hold those very characters.
    const QString expected = QStringLiteral("arkopel: %1\n").arg(refusalOf(c.refusal, output));

    PdfCommand::Request pdf;
    pdf.output = output;
    pdf.ids = QStringList{QStringLiteral("AB1")};
    pdf.textFile = QStringLiteral("text.rtf");
    pdf.date = QStringLiteral("2026-12-24");
    const PdfCommand::Result written = PdfCommand::write(pdf, register_, QDate(2027, 1, 15));
    EXPECT_EQ(written.exitCode, 2);
    EXPECT_EQ(written.errors, expected);
    EXPECT_TRUE(snapshot(here.filePath(output)) == before) << "--pdf changed it";
    EXPECT_TRUE(snapshot(register_) == registerBefore) << "--pdf changed the register";

    if (c.pdfOnly)
        return;
    // The snapshots from before the PDF serve here too, for the export must leave the same state.
    const RegisterCommands::Result exported = RegisterCommands::run(
        RegisterCommands::Request{RegisterCommands::Request::Kind::Export, output}, register_);
    EXPECT_EQ(exported.exitCode, 2);
    EXPECT_EQ(exported.errors, expected);
    EXPECT_TRUE(exported.output.isEmpty());
    EXPECT_TRUE(snapshot(here.filePath(output)) == before) << "--export changed it";
    EXPECT_TRUE(snapshot(register_) == registerBefore) << "--export changed the register";
}

QString named(const char *name)
{
    return QString::fromUtf8(name);
}

// The register, its own files and the command's input, by every name that reaches them.
INSTANTIATE_TEST_SUITE_P(
    TheRegisterAndTheInputs, OutputsTest,
    testing::Values(
        OutputCase{"RegisterByItsName", [](const QDir &) { return named("people.txt"); }, Refusal::Protected},
        OutputCase{"RegisterThroughDotDot", [](const QDir &) { return named("sub/../people.txt"); },
                   Refusal::Protected},
        OutputCase{
            "RegisterThroughALink",
            [](const QDir &d) { return link(d, d.filePath(named("people.txt")), named("δηλώσεις.pdf")); },
            Refusal::Protected},
        OutputCase{"RegisterThroughALinkedFolder",
                   [](const QDir &d) {
                       // The link stands for the register's folder, so sub/εδώ/people.txt is
                       // people.txt itself although no part of that path is named like its real
                       // place.
                       return link(d, d.path(), named("sub/εδώ")).isEmpty() ? QString()
                                                                            : named("sub/εδώ/people.txt");
                   },
                   Refusal::Protected},
        OutputCase{"RegisterInAnotherLetterCase",
                   [](const QDir &) {
                       // Only where names ignore case is it the register.
                       return OutputGuard::NamesIgnoreCase() ? named("PEOPLE.TXT") : QString();
                   },
                   Refusal::Protected},
        OutputCase{"RegisterThroughAHardLink",
                   [](const QDir &d) {
                       // A hard link is a second name with no target to follow, so resolving the
                       // path still gives hard.pdf. Only the file's identity shows that it is the
                       // register.
                       return OddFiles::makeHardLink(d.filePath(named("people.txt")),
                                                     d.filePath(named("hard.pdf")))
                           ? named("hard.pdf")
                           : QString();
                   },
                   Refusal::Protected},
        OutputCase{"LockFileNotThereYet", [](const QDir &) { return named("people.txt.lock"); },
                   Refusal::Protected},
        OutputCase{"LockFileHeld",
                   [](const QDir &d) {
                       // An empty file by the lock's name. Here the snapshot demands that it stays
                       // as it is, where the case above demands that it stays absent.
                       writeFile(d.filePath(named("people.txt.lock")), {});
                       return named("people.txt.lock");
                   },
                   Refusal::Protected},
        OutputCase{"UndoJournal", [](const QDir &) { return named("people.txt.journal"); },
                   Refusal::Protected},
        OutputCase{"UndoJournalsNewFile",
                   [](const QDir &) { return named("people.txt.journal.~arkopel-12-1.tmp"); },
                   Refusal::Protected},
        OutputCase{"RewritesNewFile", [](const QDir &) { return named("people.txt.~arkopel-12-1.tmp"); },
                   Refusal::Protected},
        OutputCase{"RegisterSetAside", [](const QDir &) { return named("people.txt.~arkopel-12-1.old"); },
                   Refusal::Protected},
        OutputCase{"TheDaysBackup", [](const QDir &) { return named("backups/people-2026-12-01.txt"); },
                   Refusal::Protected},
        OutputCase{"ANewNameAmongTheBackups", [](const QDir &) { return named("backups/δήλωση.pdf"); },
                   Refusal::Protected},
        OutputCase{"ABackupThroughALink",
                   [](const QDir &d) {
                       // The link's own name and folder are harmless; only its target lies among
                       // the backups.
                       return link(d, d.filePath(named("backups/people-2026-12-01.txt")),
                                   named("sub/copy.pdf"));
                   },
                   Refusal::Protected},
        OutputCase{"TheBackupsFolderItself", [](const QDir &) { return named("backups"); },
                   Refusal::Protected},
        OutputCase{"ThePdfsOwnText", [](const QDir &) { return named("text.rtf"); }, Refusal::Protected,
                   true},
        OutputCase{"ThePdfsOwnTextThroughDotDot", [](const QDir &) { return named("./sub/../text.rtf"); },
                   Refusal::Protected, true}),
    [](const testing::TestParamInfo<OutputCase> &info) { return std::string(info.param.name); });

// What is not a plain file, and a plain file that is read-only.
INSTANTIATE_TEST_SUITE_P(
    OnlyPlainFiles, OutputsTest,
    testing::Values(OutputCase{"Fifo",
                               [](const QDir &d) {
                                   return OddFiles::makeFifo(d.filePath(named("fifo.pdf")))
                                       ? named("fifo.pdf")
                                       : QString();
                               },
                               Refusal::NotPlainFile},
                    OutputCase{"DeviceNode",
                               [](const QDir &d) {
                                   // Never the machine's own /dev/null for the superuser: a
                                   // writer that replaced it would break the machine.
                                   return OddFiles::makeDevice(d.filePath(named("null.csv")))
                                       ? named("null.csv")
                                       : QString();
                               },
                               Refusal::NotPlainFile},
                    OutputCase{"Folder", [](const QDir &) { return named("sub"); }, Refusal::NotPlainFile},
                    OutputCase{"LinkToNothing",
                               [](const QDir &d) {
                                   // Nothing makes gone.pdf. A link can be made without its
                                   // target, and isSymLink() in link() still holds for it, where
                                   // exists() would not.
                                   return link(d, d.filePath(named("gone.pdf")), named("dangling.pdf"));
                               },
                               Refusal::NotPlainFile},
                    OutputCase{"ReadOnlyFile", [](const QDir &d) { return readOnly(d, named("μόνο.pdf")); },
                               Refusal::ReadOnly},
                    OutputCase{"LinkToAReadOnlyFile",
                               [](const QDir &d) {
                                   // The returned name is not needed, for the output is the link
                                   // made next. The read-only mode is on the target, so it is
                                   // found only by following the link.
                                   readOnly(d, named("sub/μόνο.pdf"));
                                   return link(d, d.filePath(named("sub/μόνο.pdf")), named("προς.pdf"));
                               },
                               Refusal::ReadOnly}),
    [](const testing::TestParamInfo<OutputCase> &info) { return std::string(info.param.name); });

} // namespace
