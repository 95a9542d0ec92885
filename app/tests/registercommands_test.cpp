// SPDX-License-Identifier: GPL-3.0-or-later
// --export and --import: the register of the current folder to CSV and back,
// with no window, and the exit status a script can rely on. The command line
// is read and then run as main() does.
#include "app/commandline.h"
#include "app/registercommands.h"
#include "register/registerfolder.h"
#include "register/shortdate.h"
#include "strman/cp1253.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Tests run in a temporary current folder, with a second temporary folder as the user's data, so
// people.txt and out.csv stay apart from a real register. A command's words go through
// CommandLine::parse; the request it yields goes to RegisterCommands::run with the folders where a
// register may be. What is compared is the exit status, the messages and the bytes left on disk.
// SetUp has to change the folder before a test writes a relative name.
class RegisterCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        // The date takes the system's short format, not a literal, because imported registers are
        // compared with these bytes and date settings differ between machines.
        const std::string born = ShortDateFormat::system().write(QDate(1970, 2, 1));
        // One field holds a comma and double quotes, which CSV must escape, so comparing bytes
        // after a round trip shows that they come back intact.
        person = Cp1253::encode(u"1;Παπαδοπούλου;Ευαγγελία;ΑΚ 123456;") + born +
            Cp1253::encode(u";Νίκος, \"Νίκος\";-;-;-;-;-;-;-;-;-\r\n");
    }
    // Runs before dir is destroyed: Windows does not remove a folder that is still a process's
    // current one.
    void TearDown() override { QDir::setCurrent(previous); }

    // Returns void because ASSERT_TRUE needs it; a failure here ends this helper, not the test
    // that called it.
    static void write(const QString &name, const std::string &bytes)
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    // A file that cannot be opened gives "<missing>", so it is never mistaken for an empty one in
    // a comparison.
    static std::string read(const QString &name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
    }
    // The register the window would take, the user's data folder being a
    // temporary one (main() asks Register::StartCandidates).
    RegisterCommands::Result run(const QStringList &words)
    {
        const CommandLine::Outcome parsed =
            CommandLine::parse(QStringList{QStringLiteral("arkopel")} + words);
        // EXPECT and not ASSERT, since a function that returns a value cannot use ASSERT.
        EXPECT_FALSE(parsed.finished) << parsed.errors.toStdString();
        // The request is optional and is dereferenced below; the status -1 matches no test's
        // expectation, so the caller fails too.
        if (!parsed.options.transfer) {
            ADD_FAILURE() << "no export or import asked";
            return RegisterCommands::Result{-1, {}, {}};
        }
        return RegisterCommands::run(
            *parsed.options.transfer,
            Register::CommandLineRegister(
                {parsed.options.registerFolder, QDir::currentPath(), QString(), data.path()}));
    }
    // An empty file name still makes a word of its own, so ExportWithoutFileName passes an empty
    // name instead of dropping the word.
    RegisterCommands::Result run(const char *option, const char *file)
    {
        return run({QString::fromUtf8(option), QString::fromUtf8(file)});
    }

    // Read while the fixture is constructed, before SetUp changes the folder.
    const QString previous = QDir::currentPath();
    QTemporaryDir dir, data;
    std::string person;
};

TEST_F(RegisterCommandsTest, ExportThenImportIntoAnotherRegister)
{
    write(QStringLiteral("people.txt"), person);
    const RegisterCommands::Result exported = run("--export", "out.csv");
    EXPECT_EQ(exported.exitCode, 0);
    EXPECT_EQ(exported.output, u"Εξήχθη 1 άτομο στο «out.csv».\n"_qs);
    EXPECT_TRUE(read(QStringLiteral("out.csv")).starts_with("\xEF\xBB\xBF"));

    // Into the same register: the number is there already.
    const RegisterCommands::Result again = run("--import", "out.csv");
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_TRUE(again.errors.contains(u"Γραμμή 2: Ο ΑΔΑΤ υπάρχει σε άλλο άτομο."_qs))
        << again.errors.toStdString();
    EXPECT_EQ(read(QStringLiteral("people.txt")), person);

    // Emptied, not removed: an import needs a register to exist, as the ImportWithoutRegister case
    // shows.
    write(QStringLiteral("people.txt"), "");
    const RegisterCommands::Result imported = run("--import", "out.csv");
    EXPECT_EQ(imported.exitCode, 0) << imported.errors.toStdString();
    EXPECT_EQ(imported.output, u"Προστέθηκε 1 άτομο.\n"_qs);
    EXPECT_EQ(read(QStringLiteral("people.txt")), person);
}

struct FailureCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    const char *option;
    const char *file;
    // Whether people.txt is there before the command, and so also after it: a failing command
    // neither creates nor removes the register.
    bool withRegister;
};

class RegisterCommandsFailureTest : public RegisterCommandsTest,
                                    public testing::WithParamInterface<FailureCase>
{ };

TEST_P(RegisterCommandsFailureTest, ExitsWithTwoAndSaysWhy)
{
    const FailureCase &c = GetParam();
    if (c.withRegister)
        write(QStringLiteral("people.txt"), person);
    // run() also expects the words to parse, so each of these failures comes from running the
    // command, not from reading it.
    const RegisterCommands::Result outcome = run(c.option, c.file);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_FALSE(outcome.errors.isEmpty());
    EXPECT_TRUE(outcome.output.isEmpty());
    EXPECT_EQ(QFile::exists(QStringLiteral("people.txt")), c.withRegister);
}

// The last argument names the cases, giving for example ExitsWithTwoAndSaysWhy/ImportOfMissingFile
// where a bare index would stand.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RegisterCommandsFailureTest,
    testing::Values(FailureCase{"ExportWithoutRegister", "--export", "out.csv", false},
                    FailureCase{"ExportIntoMissingFolder", "--export", "no/such/out.csv", true},
                    FailureCase{"ImportWithoutRegister", "--import", "in.csv", false},
                    FailureCase{"ImportOfMissingFile", "--import", "missing.csv", true},
                    FailureCase{"ExportWithoutFileName", "--export", "", true}),
    [](const testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

TEST_F(RegisterCommandsTest, RegisterOfTheFolderGiven)
{
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("elsewhere")));
    write(QStringLiteral("elsewhere/people.txt"), person);
    // The current folder has no people.txt yet, so success shows that the third word was used.
    // out.csv still lands in the current folder, where the import below finds it.
    const RegisterCommands::Result exported =
        run({QStringLiteral("--export"), QStringLiteral("out.csv"), QStringLiteral("elsewhere")});
    EXPECT_EQ(exported.exitCode, 0) << exported.errors.toStdString();
    write(QStringLiteral("people.txt"), "");
    const RegisterCommands::Result imported = run("--import", "out.csv");
    EXPECT_EQ(imported.exitCode, 0) << imported.errors.toStdString();
    EXPECT_EQ(read(QStringLiteral("people.txt")), person);
}

// Without a folder, the register of the window's start: the start folder's
// when it holds one, the data folder's otherwise; a failure names the file.
TEST_F(RegisterCommandsTest, TheRegisterOfTheWindowAndFailuresNamingIt)
{
    const QString inData = QDir(data.path()).filePath(QStringLiteral("people.txt"));
    const RegisterCommands::Result missing = run("--export", "out.csv");
    EXPECT_EQ(missing.errors,
              QStringLiteral("arkopel: %1: File not found\n").arg(QDir::toNativeSeparators(inData)));
    // The register is still missing as well, but the message has to name the CSV file.
    const RegisterCommands::Result notImported = run("--import", "out.csv");
    EXPECT_TRUE(notImported.errors.contains(u"out.csv"_qs)) << "about the file it could not read";

    write(inData, person);
    const RegisterCommands::Result exported = run("--export", "out.csv");
    EXPECT_EQ(exported.exitCode, 0) << exported.errors.toStdString();
    write(inData, "");
    const RegisterCommands::Result imported = run("--import", "out.csv");
    EXPECT_EQ(imported.exitCode, 0) << imported.errors.toStdString();
    EXPECT_EQ(read(inData), person);

    // A register of the start folder comes first; its failures name it.
    write(QStringLiteral("people.txt"), "\xEF\xBB\xBF");
    // out.csv was imported without trouble just above, so the refusal comes from the register,
    // which holds only a byte order mark. The data folder's register must not be used in its
    // place.
    const RegisterCommands::Result refused = run("--import", "out.csv");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.errors.contains(QDir::toNativeSeparators(QDir::current().filePath(u"people.txt"_qs))))
        << refused.errors.toStdString();
    EXPECT_EQ(read(inData), person);
}

// Reading the command line does nothing yet: main() runs what it asks.
TEST_F(RegisterCommandsTest, ReadingTheCommandLineTouchesNoFile)
{
    write(QStringLiteral("people.txt"), person);
    // An export would write over these three bytes, so finding them unchanged at the end shows
    // that parsing ran nothing.
    write(QStringLiteral("in.csv"), "\xEF\xBB\xBF");
    for (const char *option : {"--export", "--import"}) {
        const CommandLine::Outcome parsed = CommandLine::parse(
            {QStringLiteral("arkopel"), QString::fromUtf8(option), QStringLiteral("in.csv")});
        EXPECT_FALSE(parsed.finished);
        ASSERT_TRUE(parsed.options.transfer);
        EXPECT_EQ(parsed.options.transfer->kind,
                  option[2] == 'e' ? RegisterCommands::Request::Kind::Export
                                   : RegisterCommands::Request::Kind::Import);
        EXPECT_EQ(parsed.options.transfer->file, u"in.csv"_qs);
    }
    EXPECT_EQ(read(QStringLiteral("people.txt")), person);
    EXPECT_EQ(read(QStringLiteral("in.csv")), "\xEF\xBB\xBF");
    EXPECT_FALSE(CommandLine::parse({QStringLiteral("arkopel")}).options.transfer);
}

// One command a run: a script that asks for two learns it at once.
TEST_F(RegisterCommandsTest, TwoCommandsTogetherAreAUsageError)
{
    write(QStringLiteral("people.txt"), person);
    // --pdf comes once before and once after the other command, since the message must not depend
    // on the order.
    const struct
    {
        QStringList words;
        const char16_t *error;
    } cases[] = {
        {{u"--export=a.csv"_qs, u"--import=b.csv"_qs},
         u"Οι επιλογές --export και --import δεν δίνονται μαζί."},
        {{u"--pdf=a.pdf"_qs, u"--id=ΑΚ 123456"_qs, u"--export=a.csv"_qs},
         u"Η επιλογή --pdf δεν δίνεται μαζί με την --export ή την --import."},
        {{u"--import=b.csv"_qs, u"--pdf=a.pdf"_qs, u"--id=ΑΚ 123456"_qs},
         u"Η επιλογή --pdf δεν δίνεται μαζί με την --export ή την --import."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words.join(u' ').toStdString());
        const CommandLine::Outcome outcome =
            CommandLine::parse(QStringList{QStringLiteral("arkopel")} + c.words);
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.exitCode, CommandLine::kUsageError);
        // The line break is part of the comparison, so the message must fill the first line whole;
        // more text may follow it.
        EXPECT_TRUE(outcome.errors.startsWith(u"arkopel: "_qs + QString::fromUtf16(c.error) + u'\n'))
            << outcome.errors.toStdString();
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("a.csv")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("a.pdf")));
}

} // namespace
