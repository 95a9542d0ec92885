// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, read with no application object and no display, and the
// identity that the program's desktop files and package must agree with.
#include "app/commandline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <vector>

// Where the platform keeps the settings (the platform's own test file says).
extern const QString kSettingsPlace;

namespace {

QStringList commandLine(const std::vector<const char *> &words)
{
    QStringList list{QStringLiteral("/usr/bin/arkopel")};
    for (const char *word : words)
        list.append(QString::fromUtf8(word));
    return list;
}

QString sourceFile(const char *path)
{
    QFile file(QStringLiteral(ARKOPEL_SOURCE_DIR "/") + QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

const QString kVersion = QStringLiteral(ARKOPEL_VERSION);

// Words in Latin letters that are neither names (the program, its files and
// formats, the licence, its address), nor options, nor words the user typed:
// English left in a text that should be Greek.
QStringList englishWords(QString text, const std::vector<const char *> &typed)
{
    text.remove(QRegularExpression(QStringLiteral("(^|\\s)--?[A-Za-z][A-Za-z-]*")));
    QStringList allowed = {QStringLiteral("arkopel"), QStringLiteral("people"), QStringLiteral("txt"),
                           QStringLiteral("PDF"),     QStringLiteral("GNU"),    QStringLiteral("GPL"),
                           QStringLiteral("GPLv"),    QStringLiteral("https"),  QStringLiteral("www"),
                           QStringLiteral("gnu"),     QStringLiteral("org"),    QStringLiteral("licenses"),
                           QStringLiteral("gpl"),     QStringLiteral("html"),   QStringLiteral("rtf"),
                           QStringLiteral("docx"),    QStringLiteral("odt")};
    for (const char *word : typed)
        allowed += QString::fromUtf8(word).split(QRegularExpression(QStringLiteral("[^A-Za-z]+")));
    QStringList found;
    for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral("[A-Za-z]+")).globalMatch(text))
        if (!allowed.contains(m.captured()))
            found << m.captured();
    return found;
}

struct Case
{
    const char *name;
    std::vector<const char *> words;
};

void PrintTo(const Case &c, std::ostream *out)
{
    for (const char *word : c.words)
        *out << word << ' ';
}

std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

// --- runs that end before any window -------------------------------------

class Help : public testing::TestWithParam<Case>
{ };

TEST_P(Help, PrintsUsageAndOptionsAndSucceeds)
{
    const CommandLine::Outcome outcome = CommandLine::parse(commandLine(GetParam().words));
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.errors.isEmpty());
    EXPECT_TRUE(outcome.output.startsWith(u"Χρήση: arkopel [επιλογές] [ΦΑΚΕΛΟΣ] [ΚΕΙΜΕΝΟ]\n"))
        << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.contains(u"\nΕπιλογές:\n"));
    EXPECT_EQ(englishWords(outcome.output, GetParam().words), QStringList()) << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.contains(u"--help"));
    EXPECT_TRUE(outcome.output.contains(u"--version"));
    // Qt's own options are accepted but are not ours to document.
    EXPECT_FALSE(outcome.output.contains(u"platform")) << outcome.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CommandLine, Help,
                         testing::Values(Case{"long", {"--help"}}, Case{"short", {"-h"}},
                                         Case{"after_a_qt_option", {"-style", "Fusion", "--help"}},
                                         Case{"before_version", {"--help", "--version"}}),
                         caseName);

class Version : public testing::TestWithParam<Case>
{ };

TEST_P(Version, PrintsNameVersionAndLicenceAndSucceeds)
{
    const CommandLine::Outcome outcome = CommandLine::parse(commandLine(GetParam().words));
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.errors.isEmpty());
    const QStringList lines = outcome.output.split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("arkopel (Αρκοπέλ) ") + kVersion);
    EXPECT_TRUE(outcome.output.contains(u"GNU GPL, έκδοση 3 ή νεότερη"));
    EXPECT_EQ(englishWords(outcome.output, GetParam().words), QStringList()) << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.endsWith(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(CommandLine, Version,
                         testing::Values(Case{"long", {"--version"}}, Case{"short", {"-v"}},
                                         Case{"one_dash_long", {"-version"}}),
                         caseName);

class UsageError : public testing::TestWithParam<Case>
{ };

TEST_P(UsageError, SaysWhyOnStandardErrorAndFails)
{
    const CommandLine::Outcome outcome = CommandLine::parse(commandLine(GetParam().words));
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, CommandLine::kUsageError);
    EXPECT_TRUE(outcome.output.isEmpty());
    EXPECT_TRUE(outcome.errors.startsWith(u"arkopel: ")) << outcome.errors.toStdString();
    EXPECT_TRUE(outcome.errors.endsWith(u"Δείτε «arkopel --help» για περισσότερα.\n"))
        << outcome.errors.toStdString();
    // Qt's parser says why in English; the program says it in Greek.
    EXPECT_EQ(englishWords(outcome.errors, GetParam().words), QStringList()) << outcome.errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CommandLine, UsageError,
                         testing::Values(Case{"unknown_option", {"--frobnicate"}},
                                         Case{"unknown_short_option", {"-x"}},
                                         Case{"a_folder_that_does_not_exist", {"/nonexistent/arkopel"}},
                                         Case{"a_file_for_the_folder", {ARKOPEL_SOURCE_DIR "/README.md"}},
                                         Case{"two_folders", {ARKOPEL_SOURCE_DIR, ARKOPEL_SOURCE_DIR}},
                                         Case{"qt_option_without_its_value", {"-style"}},
                                         Case{"value_given_to_a_switch", {"--version=2"}},
                                         Case{"two_unknown_options", {"--frobnicate", "--twiddle"}}),
                         caseName);

// What Qt's parser finds wrong, in the program's own formal Greek.
TEST(CommandLine, ParserErrorsInGreek)
{
    const struct
    {
        std::vector<const char *> words;
        const char16_t *first; // the first line of the errors
    } cases[] = {
        {{"--frobnicate"}, u"arkopel: Άγνωστη επιλογή «frobnicate»."},
        {{"-style"}, u"arkopel: Λείπει η τιμή της επιλογής «-style»."},
        {{"--version=2"}, u"arkopel: Η επιλογή «--version» δεν δέχεται τιμή."},
        {{ARKOPEL_SOURCE_DIR, ARKOPEL_SOURCE_DIR}, u"arkopel: Περιττό όρισμα «" ARKOPEL_SOURCE_DIR "»."},
    };
    for (const auto &c : cases) {
        const QString errors = CommandLine::parse(commandLine(c.words)).errors;
        EXPECT_EQ(errors.section(u'\n', 0, 0), QString::fromUtf16(c.first)) << errors.toStdString();
    }
    const QString help = CommandLine::parse(commandLine({"--help"})).output;
    EXPECT_TRUE(help.contains(u"Εμφανίζει αυτή τη βοήθεια και τερματίζεται.")) << help.toStdString();
    EXPECT_TRUE(help.contains(u"Εμφανίζει την έκδοση και την άδεια και τερματίζεται.")) << help.toStdString();
}

// --- runs that go on to the window ----------------------------------------

class Start : public testing::TestWithParam<Case>
{ };

TEST_P(Start, GoesOnWithNothingPrinted)
{
    const CommandLine::Outcome outcome = CommandLine::parse(commandLine(GetParam().words));
    EXPECT_FALSE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.output.isEmpty());
    EXPECT_TRUE(outcome.errors.isEmpty()) << outcome.errors.toStdString();
}

// The options that QApplication takes out of argv once it exists.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, Start,
    testing::Values(Case{"no_arguments", {}}, Case{"qt_style", {"-style", "Fusion"}},
                    Case{"qt_style_with_equals", {"-style=Fusion"}},
                    Case{"qt_platform_two_dashes", {"--platform", "offscreen"}},
                    Case{"qt_reverse", {"-reverse"}}, Case{"a_register_folder", {ARKOPEL_SOURCE_DIR}},
                    Case{"qt_geometry_and_display", {"-display", ":1", "-geometry", "600x400"}}),
    caseName);

TEST(CommandLine, FolderGivenIsTheRegisterFolderOfTheRun)
{
    EXPECT_EQ(
        CommandLine::parse(commandLine({"-style", "Fusion", ARKOPEL_SOURCE_DIR})).options.registerFolder,
        QStringLiteral(ARKOPEL_SOURCE_DIR));
    EXPECT_TRUE(CommandLine::parse(commandLine({})).options.registerFolder.isEmpty());
    const QString error = CommandLine::parse(commandLine({"/nonexistent/arkopel"})).errors;
    EXPECT_TRUE(error.startsWith(u"arkopel: Ο φάκελος «/nonexistent/arkopel» δεν υπάρχει.\n"))
        << error.toStdString();
}

// A declaration text beside the register folder, in either order: a name
// that is no folder and ends as a text does (in any letter case) is the text,
// as a full name, whether it exists or not, so that the window tells what
// keeps it from loading; the register too, which the window then refuses.
TEST(CommandLine, TextArgumentIsLoadedIntoTheWindow)
{
    // Full names throughout but for one: under Wine a name from / is read on
    // the current drive, which the test would change by changing the folder.
    QTemporaryDir here;
    ASSERT_TRUE(here.isValid());
    ASSERT_TRUE(QDir(here.path()).mkdir(QStringLiteral("κείμενα.txt")));
    const auto at = [&](const char *name) { return here.filePath(QString::fromUtf8(name)); };
    const auto full = [](const QString &name) {
        return QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
    };
    const QString folder = QStringLiteral(ARKOPEL_SOURCE_DIR);
    const struct
    {
        QStringList words;
        QString registerFolder;
        QString textFile;
    } cases[] = {
        {{at("δήλωση.txt")}, QString(), full(at("δήλωση.txt"))},
        {{QStringLiteral("σχετικό.txt")},
         QString(),
         full(QDir::current().filePath(QStringLiteral("σχετικό.txt")))},
        {{folder, at("δήλωση.rtf")}, folder, full(at("δήλωση.rtf"))},
        {{at("Δήλωση.DOCX"), folder}, folder, full(at("Δήλωση.DOCX"))},
        {{QStringLiteral("-style"), QStringLiteral("Fusion"), at("έντυπο.odt")},
         QString(),
         full(at("έντυπο.odt"))},
        {{at("κείμενα.txt")}, at("κείμενα.txt"), QString()},
        {{at("people.txt")}, QString(), full(at("people.txt"))},
    };
    for (const auto &c : cases) {
        const CommandLine::Outcome outcome =
            CommandLine::parse(QStringList{QStringLiteral("arkopel")} + c.words);
        EXPECT_FALSE(outcome.finished) << outcome.errors.toStdString();
        EXPECT_EQ(outcome.options.registerFolder, c.registerFolder);
        EXPECT_EQ(outcome.options.textFile, c.textFile);
    }

    const struct
    {
        std::vector<const char *> words;
        const char16_t *first; // the first line of the errors
    } refused[] = {
        {{"α.txt", "β.rtf"}, u"arkopel: Περιττό όρισμα «β.rtf»."},
        {{"σημειώσεις.md"}, u"arkopel: Ο φάκελος «σημειώσεις.md» δεν υπάρχει."},
        {{"--export", "μητρώο.csv", "δήλωση.txt"},
         u"arkopel: Ένα κείμενο δήλωσης ως όρισμα φορτώνεται στο παράθυρο και δεν δίνεται μαζί με τις "
         u"--pdf, --export ή --import· στην --pdf το κείμενο δίνεται με την --text."},
    };
    for (const auto &r : refused) {
        const CommandLine::Outcome outcome = CommandLine::parse(commandLine(r.words));
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.exitCode, CommandLine::kUsageError);
        EXPECT_EQ(outcome.errors.section(u'\n', 0, 0), QString::fromUtf16(r.first))
            << outcome.errors.toStdString();
    }
}

// The manual pages, English and Greek, must describe every option that --help lists.
TEST(CommandLine, ManualPagesNameEveryOption)
{
    const QString help = CommandLine::parse(commandLine({"--help"})).output;
    const QRegularExpression longOption(QStringLiteral("--([a-z][a-z-]*)"));
    for (const char *page : {"dist/linux/arkopel.1.in", "dist/linux/el/arkopel.1.in"}) {
        const QString manual = sourceFile(page);
        ASSERT_FALSE(manual.isEmpty()) << page;
        int options = 0;
        for (const QRegularExpressionMatch &match : longOption.globalMatch(help)) {
            ++options;
            EXPECT_TRUE(manual.contains(QStringLiteral("\\-\\-") + match.captured(1)))
                << page << " lacks --" << match.captured(1).toStdString();
        }
        EXPECT_GT(options, 0);
    }
}

// --- the identity ---------------------------------------------------------

TEST(Identity, SettingsAndDataLiveUnderTheApplicationId)
{
    CommandLine::setIdentity();
    EXPECT_EQ(CommandLine::applicationId(), QStringLiteral("gr.arkopel.Arkopel"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), CommandLine::applicationId());
    EXPECT_EQ(QCoreApplication::applicationVersion(), kVersion);

    const QString settings = QDir::fromNativeSeparators(QSettings().fileName());
    EXPECT_TRUE(settings.endsWith(kSettingsPlace)) << settings.toStdString();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    EXPECT_TRUE(data.endsWith(u"/gr.arkopel/Arkopel")) << data.toStdString();
}

// Desktop entry, icon and metainfo are found by the id; a rename of one alone
// leaves the program without its icon or its entry in the software centre.
TEST(Identity, DesktopFilesBearTheApplicationId)
{
    const QString id = CommandLine::applicationId();
    const QString desktop = sourceFile("dist/linux/gr.arkopel.Arkopel.desktop");
    ASSERT_FALSE(desktop.isEmpty());
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nIcon=") + id + u'\n'));
    // A file opened with the program comes as its one argument, and every
    // type the entry offers to open is one the command line takes as a text.
    EXPECT_TRUE(desktop.contains(u"\nExec=arkopel %f\n"));
    const QRegularExpressionMatch types =
        QRegularExpression(QStringLiteral("\nMimeType=([^\n]*)\n")).match(desktop);
    ASSERT_TRUE(types.hasMatch());
    const std::map<QString, QString> suffixes = {
        {QStringLiteral("text/rtf"), QStringLiteral("rtf")},
        {QStringLiteral("application/rtf"), QStringLiteral("rtf")},
        {QStringLiteral("text/plain"), QStringLiteral("txt")},
        {QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
         QStringLiteral("docx")},
        {QStringLiteral("application/vnd.oasis.opendocument.text"), QStringLiteral("odt")},
    };
    QStringList offered = types.captured(1).split(u';', Qt::SkipEmptyParts);
    offered.sort();
    QStringList known;
    for (const auto &[type, suffix] : suffixes) {
        known << type;
        const QString word = QStringLiteral("/nonexistent/δήλωση.") + suffix;
        EXPECT_EQ(CommandLine::parse(commandLine({word.toUtf8().constData()})).options.textFile,
                  QDir::toNativeSeparators(QFileInfo(word).absoluteFilePath()))
            << type.toStdString();
    }
    EXPECT_EQ(offered, known);

    const QString metainfo = sourceFile("dist/linux/gr.arkopel.Arkopel.metainfo.xml");
    ASSERT_FALSE(metainfo.isEmpty());
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<id>") + id + QStringLiteral("</id>")));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">") + id +
                                  QStringLiteral(".desktop</launchable>")));
}

// One version everywhere: the program's, the package's and the newest release
// the software centre shows.
TEST(Identity, PackageAndMetainfoCarryTheProgramsVersion)
{
    const QString changelog = sourceFile("debian/changelog");
    ASSERT_FALSE(changelog.isEmpty());
    EXPECT_TRUE(changelog.startsWith(QStringLiteral("arkopel (") + kVersion + u')'))
        << changelog.section(u'\n', 0, 0).toStdString();

    const QString metainfo = sourceFile("dist/linux/gr.arkopel.Arkopel.metainfo.xml");
    const QRegularExpressionMatch newest =
        QRegularExpression(QStringLiteral("<release version=\"([^\"]+)\"")).match(metainfo);
    ASSERT_TRUE(newest.hasMatch());
    EXPECT_EQ(newest.captured(1), kVersion);
}

} // namespace
