// SPDX-License-Identifier: GPL-3.0-or-later
#include "refusingfolder.h"
#include "register/registerfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using namespace Register;
using RegisterTesting::RefuseNewFiles;

// Four folders of a start-up, each with or without a register.
struct Folders
{
    // Must stay the first member: the paths below are built from it as they are initialised, and
    // it is destroyed after them, when it removes the whole tree.
    QTemporaryDir root;
    QString given = root.filePath(QStringLiteral("given"));
    QString start = root.filePath(QStringLiteral("start"));
    QString program = root.filePath(QStringLiteral("program"));
    QString data = root.filePath(QStringLiteral("data/gr.arkopel/Arkopel")); // not made yet

    // Makes the three folders but not data, because several tests check whether the code under
    // test makes that one.
    Folders()
    {
        for (const QString &folder : {given, start, program})
            QDir().mkpath(folder);
    }
    // A folder that refuses new files is made to take them again, or it
    // could not be removed (an immutable mark outlives its test otherwise).
    ~Folders()
    {
        for (const QString &folder : refused)
            RefuseNewFiles(folder, false);
    }

    // A folder that refuses new files: without write permission for a user,
    // marked immutable for the superuser, whom permissions do not bind.
    bool refuse(const QString &folder)
    {
        // Noted before the attempt, so the destructor undoes it even when the call reports
        // failure.
        refused.push_back(folder);
        return RefuseNewFiles(folder, true);
    }
    std::vector<QString> refused;

    // Makes the folder when it is missing, the data folder too. A failed ASSERT in here leaves
    // only this helper; the test that called it goes on.
    static void putRegister(const QString &folder, const QByteArray &content = {})
    {
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath(kRegisterFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Turns an expected source into its path, which is known only once a Folders object has made
    // its temporary root.
    QString pathOf(FolderSource source) const
    {
        switch (source) {
        case FolderSource::CommandLine:
            return given;
        case FolderSource::StartFolder:
            return start;
        case FolderSource::ProgramFolder:
            return program;
        case FolderSource::DataFolder:
            break;
        }
        return data;
    }
};

// How a folder's register is: none (and for the command line, no folder
// given), none in a folder given, one that can be changed, one in a folder
// that refuses new files, or one whose owner may not write it.
enum class Held { None, NoRegister, Changeable, FolderRefusing, FileReadOnly };

// Whether a folder can be made to refuse new files here: the superuser needs
// a file system that keeps the immutable mark.
bool FoldersCanRefuse()
{
    // Tries it on a folder of its own and takes the refusal back before the folder is removed.
    QTemporaryDir dir;
    const bool refused = RefuseNewFiles(dir.path(), true);
    RefuseNewFiles(dir.path(), false);
    return refused;
}

// One start-up: how the three folders stand and what must be chosen. passedOver names the folder
// whose register was found but could not be used, and is empty when none is to be reported.
struct ChoiceCase
{
    const char *name;
    Held given, start, program;
    FolderSource expected;
    bool readOnly;
    std::optional<FolderSource> passedOver;
};

// Each case gets fresh folders, puts them in the state described, and checks the choice as well as
// that choosing left no trace on the disk.
TEST(RegisterFolder, FirstThatAppliesOfCommandLineStartProgramAndDataFolder)
{
    using S = FolderSource;
    using H = Held;
    // A folder given wins even when its register cannot be changed, and is then opened read-only.
    // The other two must hold a changeable register, or the choice moves on. When both hold one
    // that cannot be changed, the start folder is reported as passed over; when a later one is
    // changeable, nothing is.
    const ChoiceCase cases[] = {
        {"a folder on the command line wins, register or not",
         H::NoRegister,
         H::Changeable,
         H::Changeable,
         S::CommandLine,
         false,
         {}},
        {"the start folder holding a register",
         H::None,
         H::Changeable,
         H::Changeable,
         S::StartFolder,
         false,
         {}},
        {"a portable copy beside the program", H::None, H::None, H::Changeable, S::ProgramFolder, false, {}},
        {"installed: the program's folder refuses new files", H::None, H::None, H::FolderRefusing,
         S::DataFolder, false, S::ProgramFolder},
        {"unpacked into Program Files and started there", H::None, H::FolderRefusing, H::FolderRefusing,
         S::DataFolder, false, S::StartFolder},
        {"the start folder's register read-only, the program's changeable",
         H::None,
         H::FileReadOnly,
         H::Changeable,
         S::ProgramFolder,
         false,
         {}},
        {"given on the command line in a folder refusing new files",
         H::FolderRefusing,
         H::Changeable,
         H::None,
         S::CommandLine,
         true,
         {}},
        {"given on the command line, read-only", H::FileReadOnly, H::None, H::None, S::CommandLine, true, {}},
        {"no register anywhere", H::None, H::None, H::None, S::DataFolder, false, {}},
    };
    const bool canRefuse = FoldersCanRefuse();
    for (const ChoiceCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Held held[] = {c.given, c.start, c.program};
        // Leaves out just the cases that need a refusing folder, so the others are still checked
        // for the superuser.
        if (!canRefuse && std::find(std::begin(held), std::end(held), H::FolderRefusing) != std::end(held))
            continue;
        Folders f;
        for (const auto &[held, folder] :
             {std::pair{c.given, f.given}, std::pair{c.start, f.start}, std::pair{c.program, f.program}}) {
            // None and NoRegister both leave the folder empty. They differ only for the command
            // line, where None passes no folder at all.
            if (held != H::None && held != H::NoRegister)
                Folders::putRegister(folder);
            if (held == H::FileReadOnly) {
                ASSERT_EQ(
                    chmod(QFile::encodeName(QDir(folder).filePath(kRegisterFileName)).constData(), 0444), 0);
            }
            // Comes after the register is put in place, since a refusing folder would not take
            // that file either.
            if (held == H::FolderRefusing) {
                ASSERT_TRUE(f.refuse(folder));
            }
        }
        // Taken before the choice and compared after it, to catch anything made beside the three
        // folders.
        const QStringList before = QDir(f.root.path()).entryList(QDir::AllEntries | QDir::Hidden);
        // An empty string stands for no folder on the command line.
        const FolderChoice choice =
            ChooseFolder({c.given != H::None ? f.given : QString(), f.start, f.program, f.data});
        EXPECT_EQ(choice.source, c.expected);
        EXPECT_EQ(choice.folder, f.pathOf(c.expected));
        EXPECT_EQ(choice.readOnly, c.readOnly);
        EXPECT_EQ(choice.passedOver, c.passedOver ? f.pathOf(*c.passedOver) : QString());
        EXPECT_FALSE(QFileInfo::exists(f.data)) << "the decision alone makes nothing";
        // A folder may hold its register and nothing else, or nothing at all, so a file made to
        // test for writing must be gone again.
        for (const QString &folder : {f.given, f.start, f.program})
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                      QFileInfo::exists(QDir(folder).filePath(kRegisterFileName)) ? 1 : 0)
                << "the test of writing leaves nothing behind in " << folder.toStdString();
        EXPECT_EQ(QDir(f.root.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    }
    // Placed after the loop: the cases that could run have been checked by now, and the skip only
    // tells that some were left out.
    if (!canRefuse)
        GTEST_SKIP() << "the folders refusing new files were left out: the superuser needs a file "
                        "system that keeps the immutable mark";
}

// Makes a folder with the register's file name. A check that the name exists would accept it, so
// the choice must ask for a file.
TEST(RegisterFolder, AFolderNamedPeopleTxtIsNoRegister)
{
    Folders f;
    QDir().mkpath(QDir(f.start).filePath(kRegisterFileName));
    EXPECT_EQ(ChooseFolder({QString(), f.start, f.program, f.data}).source, FolderSource::DataFolder);
}

TEST(RegisterFolder, RelativeAndUntidyNamesComeBackAbsolute)
{
    Folders f;
    const QString previous = QDir::currentPath();
    // The relative name is resolved against the current folder, so that has to be the temporary
    // root during the call.
    QDir::setCurrent(f.root.path());
    const FolderChoice choice = ChooseFolder({QStringLiteral("./given/../given/"), {}, {}, f.data});
    // Put back before the check and before the temporary root is removed, so the process is not
    // left in a deleted folder.
    QDir::setCurrent(previous);
    EXPECT_EQ(choice.folder, f.given);
}

TEST(RegisterFolder, FirstStartMakesAnEmptyRegisterOnlyInTheDataFolder)
{
    // SettleFolder changes the current folder of the whole process, so it is kept here and
    // restored at the end, after the temporary folders are gone.
    const QString previous = QDir::currentPath();
    {
        Folders f;
        // No folder holds a register, so the choice falls to the data folder, which does not exist
        // yet. SettleFolder must make both the folder and an empty register in it.
        const FolderChoice choice = SettleFolder({QString(), f.start, f.program, f.data});
        EXPECT_EQ(choice.source, FolderSource::DataFolder);
        const QFileInfo made(QDir(f.data).filePath(kRegisterFileName));
        EXPECT_TRUE(made.isFile());
        EXPECT_EQ(made.size(), 0);
        // The choice is also kept for the whole program: Folder, FolderRegisterFile and the
        // current folder must all point to the data folder.
        EXPECT_EQ(Folder(), f.data);
        EXPECT_EQ(FolderRegisterFile(), made.absoluteFilePath());
        EXPECT_EQ(QDir::currentPath(), f.data);
    }
    {
        // A register already in the data folder is left as it is.
        Folders f;
        // Makes the data folder along with its register, as an earlier start would have left them.
        Folders::putRegister(f.data, "1;A;B;7;1/1/1970\r\n");
        SettleFolder({QString(), f.start, f.program, f.data});
        QFile file(QDir(f.data).filePath(kRegisterFileName));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("1;A;B;7;1/1/1970\r\n"));
    }
    for (const bool given : {true, false}) {
        // A folder given, or the start folder holding a register: nothing is made anywhere.
        SCOPED_TRACE(given ? "given on the command line" : "the start folder");
        Folders f;
        if (!given)
            Folders::putRegister(f.start);
        const FolderChoice choice = SettleFolder({given ? f.given : QString(), f.start, f.program, f.data});
        EXPECT_EQ(choice.folder, given ? f.given : f.start);
        // The folder given holds no register, and settling on it must not make one there.
        EXPECT_FALSE(QFileInfo::exists(QDir(f.given).filePath(kRegisterFileName)));
        EXPECT_FALSE(QFileInfo::exists(QDir(f.program).filePath(kRegisterFileName)));
        EXPECT_FALSE(QFileInfo::exists(f.data));
        EXPECT_EQ(QDir::currentPath(), choice.folder);
    }
    QDir::setCurrent(previous);
}

// Returns a marker when the file cannot be opened, so a missing register is not taken for an empty
// one.
QByteArray contentOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A register passed over for the data folder is offered once: copied on
// Yes (and changeable there, whatever its rights were), an empty register
// made on No; either way the data folder holds one, and no later start asks.
TEST(RegisterFolder, ARegisterThatCannotBeChangedIsOfferedOnceForTheDataFolder)
{
    const QString previous = QDir::currentPath();
    // The literal is split before the digits because a hex escape takes in all hex digits that
    // follow it; joined, \xc7 and 112233 would be read as one number too large for a char.
    const QByteArray person("1;\xd3\xe1\xe2\xe2\xdf\xe4\xef\xf5;\xc5\xf5\xe1\xe3\xe3\xe5\xeb\xdf\xe1;"
                            "\xc1\xc7"
                            "112233;1/1/1970\r\n");
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "answered Yes" : "answered No");
        Folders f;
        Folders::putRegister(f.start, person);
        const QString found = QDir(f.start).filePath(kRegisterFileName);
        // Read-only by its rights: a rule for every user, the superuser too.
        ASSERT_EQ(chmod(QFile::encodeName(found).constData(), 0444), 0);
        std::vector<QString> offered;
        // Records the file it is asked about, so the test can check both how often the offer came
        // and which register it named.
        const CopyOffer offer = [&](const QString &file) {
            offered.push_back(file);
            return yes;
        };
        // Must be asked before SettleFolder. At this point the data folder holds no register and
        // the one passed over is read; after settling, the same call must give the copy.
        EXPECT_EQ(CommandLineRegister({QString(), f.start, f.program, f.data}), found)
            << "before the first start, a command reads the register the window would copy";

        const FolderChoice choice = SettleFolder({QString(), f.start, f.program, f.data}, offer);
        EXPECT_EQ(choice.source, FolderSource::DataFolder);
        EXPECT_EQ(choice.folder, f.data);
        EXPECT_EQ(choice.passedOver, f.start);
        EXPECT_FALSE(choice.readOnly);
        EXPECT_TRUE(choice.copyFailure.isEmpty());
        EXPECT_EQ(offered, std::vector<QString>{found});
        const QString copy = QDir(f.data).filePath(kRegisterFileName);
        // Yes gives the same bytes, No an empty register. The marker of contentOf would fail both.
        EXPECT_EQ(contentOf(copy), yes ? person : QByteArray());
        // The source has mode 0444, so a copy that took over its rights would fail here.
        EXPECT_TRUE(RegisterChangeable(f.data));
        EXPECT_EQ(contentOf(found), person) << "the register found stays as it was";
        EXPECT_EQ(Folder(), f.data);
        EXPECT_FALSE(FolderReadOnly());
        EXPECT_EQ(CommandLineRegister({QString(), f.start, f.program, f.data}), copy);

        // A second start with the same folders: the data folder now holds a register, even an
        // empty one after No, and that must keep the offer from coming again and the content from
        // being replaced.
        SettleFolder({QString(), f.start, f.program, f.data}, offer);
        EXPECT_EQ(offered.size(), 1u) << "asked once";
        EXPECT_EQ(contentOf(copy), yes ? person : QByteArray());
    }
    QDir::setCurrent(previous);
}

TEST(RegisterFolder, AFolderRefusingNewFilesIsPassedOverAndOpensReadOnlyWhenGiven)
{
    Folders f;
    const QByteArray person("1;A;B;\xc1\xc7"
                            "112233;1/1/1970\r\n");
    // Written first, because the folder takes no new file once it refuses.
    Folders::putRegister(f.start, person);
    if (!f.refuse(f.start))
        GTEST_SKIP() << "no folder here can refuse new files (the superuser needs a file system "
                        "that keeps the immutable mark)";
    const QString previous = QDir::currentPath();
    EXPECT_FALSE(RegisterChangeable(f.start));
    int asked = 0;
    // The register's own rights are left alone here; the folder refusing new files is enough to
    // have it passed over and offered.
    const FolderChoice choice = SettleFolder({QString(), f.start, f.program, f.data}, [&](const QString &) {
        ++asked;
        return true;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(choice.folder, f.data);
    EXPECT_EQ(contentOf(QDir(f.data).filePath(kRegisterFileName)), person);
    EXPECT_FALSE(FolderReadOnly());

    // Opened by choice, it is read and never changed.
    const FolderChoice given = SettleFolder({f.start, f.start, f.program, f.data});
    EXPECT_EQ(given.source, FolderSource::CommandLine);
    EXPECT_TRUE(given.readOnly);
    EXPECT_TRUE(FolderReadOnly());
    EXPECT_EQ(Folder(), f.start);
    // Leaves the temporary folder and must also clear the read-only state, which would otherwise
    // carry over into later tests.
    UseFolder(previous);
    EXPECT_FALSE(FolderReadOnly());
}

// A copy that fails leaves no register in the data folder, half or empty,
// so that the next start offers it again.
TEST(RegisterFolder, ACopyThatFailsIsToldAndOfferedAgain)
{
    Folders f;
    Folders::putRegister(f.start, "1;A;B;7;1/1/1970\r\n");
    // Makes the start folder's register unchangeable, so it is passed over and offered for the
    // data folder.
    ASSERT_EQ(chmod(QFile::encodeName(QDir(f.start).filePath(kRegisterFileName)).constData(), 0444), 0);
    // Made in advance, since only an existing folder can be set to refuse new files and so make
    // the copy fail.
    ASSERT_TRUE(QDir().mkpath(f.data));
    if (!f.refuse(f.data))
        GTEST_SKIP() << "no folder here can refuse new files (the superuser needs a file system "
                        "that keeps the immutable mark)";
    const QString previous = QDir::currentPath();
    int asked = 0;
    // Counts the questions and answers Yes each time, as the count is above 0 once it has been
    // raised.
    const CopyOffer yes = [&](const QString &) { return ++asked > 0; };
    const FolderChoice failed = SettleFolder({QString(), f.start, f.program, f.data}, yes);
    // Both paths go into one arg call, which fills the two places in a single pass, so a percent
    // sign in the first path cannot be taken for a place to fill.
    EXPECT_EQ(failed.copyFailure,
              QStringLiteral("Δεν ήταν δυνατό να αντιγραφεί το μητρώο «%1» στον φάκελο «%2».")
                  .arg(QDir::toNativeSeparators(QDir(f.start).filePath(kRegisterFileName)),
                       QDir::toNativeSeparators(f.data)));
    EXPECT_EQ(QDir(f.data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    // With the obstacle gone, the same start-up must ask again, which brings the count to 2, and
    // this time the copy must arrive whole.
    RefuseNewFiles(f.data, false);
    SettleFolder({QString(), f.start, f.program, f.data}, yes);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(contentOf(QDir(f.data).filePath(kRegisterFileName)), QByteArray("1;A;B;7;1/1/1970\r\n"));
    UseFolder(previous);
}

TEST(RegisterFolder, CommandLineFolderMustBeAnExistingFolder)
{
    Folders f;
    Folders::putRegister(f.start);
    // An empty text means no problem. The folder given holds no register, so the check is about
    // the folder alone.
    EXPECT_TRUE(CommandLineFolderProblem(f.given).isEmpty());
    EXPECT_EQ(CommandLineFolderProblem(f.root.filePath(QStringLiteral("none"))),
              QStringLiteral("Ο φάκελος «%1» δεν υπάρχει").arg(f.root.filePath(QStringLiteral("none"))));
    // An existing path that is a file gets a text of its own, different from that for a path that
    // does not exist.
    const QString file = QDir(f.start).filePath(kRegisterFileName);
    EXPECT_EQ(CommandLineFolderProblem(file), QStringLiteral("Το «%1» δεν είναι φάκελος").arg(file));
}

} // namespace
