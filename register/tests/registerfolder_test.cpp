// SPDX-License-Identifier: GPL-3.0-or-later
#include "register/registerfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Register;

// Four folders of a start-up, each with or without a register.
struct Folders
{
    QTemporaryDir root;
    QString given = root.filePath(QStringLiteral("given"));
    QString start = root.filePath(QStringLiteral("start"));
    QString program = root.filePath(QStringLiteral("program"));
    QString data = root.filePath(QStringLiteral("data/gr.arkopel/Arkopel")); // not made yet

    Folders()
    {
        for (const QString &folder : {given, start, program})
            QDir().mkpath(folder);
    }
    ~Folders() { chmod(QFile::encodeName(program).constData(), 0755); }

    static void putRegister(const QString &folder, const QByteArray &content = {})
    {
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath(kRegisterFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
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

struct ChoiceCase
{
    const char *name;
    bool given, inStart, inProgram, programWritable;
    FolderSource expected;
};

TEST(RegisterFolder, FirstThatAppliesOfCommandLineStartProgramAndDataFolder)
{
    using S = FolderSource;
    const ChoiceCase cases[] = {
        {"a folder on the command line wins, register or not", true, true, true, true, S::CommandLine},
        {"the start folder holding a register", false, true, true, true, S::StartFolder},
        {"a portable copy beside the program", false, false, true, true, S::ProgramFolder},
        {"installed: the program's folder not writable", false, false, true, false, S::DataFolder},
        {"no register anywhere", false, false, false, true, S::DataFolder},
    };
    for (const ChoiceCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Root writes anywhere, so a folder it may not write cannot be made.
        if (!c.programWritable && geteuid() == 0)
            continue;
        Folders f;
        if (c.inStart)
            Folders::putRegister(f.start);
        if (c.inProgram)
            Folders::putRegister(f.program);
        if (!c.programWritable) {
            ASSERT_EQ(chmod(QFile::encodeName(f.program).constData(), 0555), 0);
        }
        const FolderChoice choice = ChooseFolder({c.given ? f.given : QString(), f.start, f.program, f.data});
        EXPECT_EQ(choice.source, c.expected);
        EXPECT_EQ(choice.folder, f.pathOf(c.expected));
        EXPECT_FALSE(QFileInfo::exists(f.data)) << "the decision alone makes nothing";
    }
}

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
    QDir::setCurrent(f.root.path());
    const FolderChoice choice = ChooseFolder({QStringLiteral("./given/../given/"), {}, {}, f.data});
    QDir::setCurrent(previous);
    EXPECT_EQ(choice.folder, f.given);
}

TEST(RegisterFolder, FirstStartMakesAnEmptyRegisterOnlyInTheDataFolder)
{
    const QString previous = QDir::currentPath();
    {
        Folders f;
        const FolderChoice choice = SettleFolder({QString(), f.start, f.program, f.data});
        EXPECT_EQ(choice.source, FolderSource::DataFolder);
        const QFileInfo made(QDir(f.data).filePath(kRegisterFileName));
        EXPECT_TRUE(made.isFile());
        EXPECT_EQ(made.size(), 0);
        EXPECT_EQ(Folder(), f.data);
        EXPECT_EQ(FolderRegisterFile(), made.absoluteFilePath());
        EXPECT_EQ(QDir::currentPath(), f.data);
    }
    {
        // A register already in the data folder is left as it is.
        Folders f;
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
        EXPECT_FALSE(QFileInfo::exists(QDir(f.given).filePath(kRegisterFileName)));
        EXPECT_FALSE(QFileInfo::exists(QDir(f.program).filePath(kRegisterFileName)));
        EXPECT_FALSE(QFileInfo::exists(f.data));
        EXPECT_EQ(QDir::currentPath(), choice.folder);
    }
    QDir::setCurrent(previous);
}

TEST(RegisterFolder, CommandLineFolderMustBeAnExistingFolder)
{
    Folders f;
    Folders::putRegister(f.start);
    EXPECT_TRUE(CommandLineFolderProblem(f.given).isEmpty());
    EXPECT_EQ(CommandLineFolderProblem(f.root.filePath(QStringLiteral("none"))),
              QStringLiteral("Ο φάκελος «%1» δεν υπάρχει").arg(f.root.filePath(QStringLiteral("none"))));
    const QString file = QDir(f.start).filePath(kRegisterFileName);
    EXPECT_EQ(CommandLineFolderProblem(file), QStringLiteral("Το «%1» δεν είναι φάκελος").arg(file));
}

} // namespace
