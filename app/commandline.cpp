// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"
#include "console.h"

#include "processarguments.h"
#include "register/registerfolder.h"
#include "textnames.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdio>

#ifndef ARKOPEL_VERSION
#error "ARKOPEL_VERSION comes from the project's version in CMake"
#endif

namespace CommandLine {

namespace {

const QString kOrganisation = QStringLiteral("gr.arkopel");
const QString kApplication = QStringLiteral("Arkopel");
// The name the program is started by; help and errors speak of it.
const QString kProgram = QStringLiteral("arkopel");

// Options that QGuiApplication and QApplication take out of argv themselves
// (Qt's QApplication documentation lists them), so that a run such as
// "arkopel -style Fusion" still starts. They stay out of --help.
struct QtOption
{
    const char *name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"reverse", false},      {"session", true},
    {"style", true},         {"stylesheet", true},
    {"widgetcount", false},  {"display", true},
    {"geometry", true},
};

QString versionText()
{
    return QStringLiteral("%1 (Αρκοπέλ) %2\n"
                          "Πνευματικά δικαιώματα 2026: οι δημιουργοί του Αρκοπέλ.\n"
                          "Άδεια GPLv3+: GNU GPL, έκδοση 3 ή νεότερη "
                          "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                          "Είναι ελεύθερο λογισμικό: μπορείτε να το αλλάξετε και να το αναδιανείμετε.\n"
                          "Δεν παρέχεται ΚΑΜΙΑ ΕΓΓΥΗΣΗ, στον βαθμό που το επιτρέπει ο νόμος.\n")
        .arg(kProgram, QStringLiteral(ARKOPEL_VERSION));
}

// QCommandLineParser speaks English until an application object can load a
// catalogue, and --help answers before there is one: its few texts are put
// into Greek here.
QString greekParserError(const QString &error)
{
    static const struct
    {
        const char *english; // the whole text, %1 standing for the option
        const char16_t *greek;
    } kErrors[] = {
        {"Unknown option '(.*)'\\.", u"Άγνωστη επιλογή «%1»."},
        {"Unknown options: (.*)\\.", u"Άγνωστες επιλογές: %1."},
        {"Missing value after '(.*)'\\.", u"Λείπει η τιμή της επιλογής «%1»."},
        {"Unexpected value after '(.*)'\\.", u"Η επιλογή «%1» δεν δέχεται τιμή."},
    };
    for (const auto &e : kErrors) {
        const QRegularExpressionMatch match =
            QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(e.english)))
                .match(error);
        if (match.hasMatch())
            return QString::fromUtf16(e.greek).arg(match.captured(1));
    }
    return error;
}

QString greekHelp(QString text)
{
    // Qt cannot name the program in its usage line without an application object.
    const qsizetype usageEnd = text.indexOf(u'\n');
    text.replace(0, usageEnd, QStringLiteral("Χρήση: %1 [επιλογές] [ΦΑΚΕΛΟΣ] [ΚΕΙΜΕΝΟ]").arg(kProgram));
    text.replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\nΕπιλογές:\n"));
    text.replace(QStringLiteral("\nArguments:\n"), QStringLiteral("\nΟρίσματα:\n"));
    return text;
}

Outcome usageError(const QString &message)
{
    Outcome outcome;
    outcome.finished = true;
    outcome.exitCode = kUsageError;
    outcome.errors = QStringLiteral("%1: %2\nΔείτε «%1 --help» για περισσότερα.\n").arg(kProgram, message);
    return outcome;
}

} // namespace

QString applicationId()
{
    return kOrganisation + u'.' + kApplication;
}

void setIdentity()
{
    QCoreApplication::setOrganizationName(kOrganisation);
    QCoreApplication::setOrganizationDomain(QStringLiteral("arkopel.gr"));
    QCoreApplication::setApplicationName(kApplication);
    QCoreApplication::setApplicationVersion(QStringLiteral(ARKOPEL_VERSION));
    QGuiApplication::setDesktopFileName(applicationId());
}

Outcome parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's own options are spelt with one dash; ours take one or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Συμπληρώνει και τυπώνει την υπεύθυνη δήλωση (ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ) και τηρεί\n"
                       "μητρώο δηλούντων στο people.txt, μέσα στον ΦΑΚΕΛΟ όταν δοθεί."));

    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Εμφανίζει αυτή τη βοήθεια και τερματίζεται."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Εμφανίζει την έκδοση και την άδεια και τερματίζεται."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("ΦΑΚΕΛΟΣ"),
                                 QStringLiteral("Ο φάκελος του μητρώου people.txt."),
                                 QStringLiteral("[ΦΑΚΕΛΟΣ]"));
    parser.addPositionalArgument(QStringLiteral("ΚΕΙΜΕΝΟ"),
                                 QStringLiteral("Κείμενο δήλωσης (.txt, .rtf, .docx ή .odt), που φορτώνεται "
                                                "στο παράθυρο όπως με το «Φόρτωμα»."),
                                 QStringLiteral("[ΚΕΙΜΕΝΟ]"));
    const PdfCommand::Options pdf = PdfCommand::declare(parser);
    RegisterCommands::addOptions(parser);

    for (const QtOption &qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), QString());
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(arguments))
        return usageError(greekParserError(parser.errorText()));

    Outcome outcome;
    if (parser.isSet(help)) {
        outcome.finished = true;
        outcome.output = greekHelp(parser.helpText());
        return outcome;
    }
    if (parser.isSet(version)) {
        outcome.finished = true;
        outcome.output = versionText();
        return outcome;
    }
    QString pdfError;
    outcome.options.pdf = PdfCommand::read(parser, pdf, pdfError);
    if (!pdfError.isEmpty())
        return usageError(pdfError);
    QString transferError;
    outcome.options.transfer = RegisterCommands::read(parser, transferError);
    if (!transferError.isEmpty())
        return usageError(transferError);
    if (outcome.options.pdf && outcome.options.transfer)
        return usageError(QStringLiteral("Η επιλογή --pdf δεν δίνεται μαζί με την --export ή την --import."));
    // A folder and a declaration text, in either order: a name that is no
    // folder and ends as a text does is the text, whether it exists or not,
    // so that the window says what keeps it from loading.
    for (const QString &word : parser.positionalArguments()) {
        const bool text = !QFileInfo(word).isDir() && TextNames::hasTextSuffix(word);
        QString &taken = text ? outcome.options.textFile : outcome.options.registerFolder;
        if (!taken.isEmpty())
            return usageError(QStringLiteral("Περιττό όρισμα «%1».").arg(word));
        if (text) {
            // The register folder becomes the current one before the text is read.
            taken = QDir::toNativeSeparators(QFileInfo(word).absoluteFilePath());
            continue;
        }
        if (const QString problem = Register::CommandLineFolderProblem(word); !problem.isEmpty())
            return usageError(problem + u'.');
        taken = word;
    }
    if (!outcome.options.textFile.isEmpty() && (outcome.options.pdf || outcome.options.transfer))
        return usageError(QStringLiteral("Ένα κείμενο δήλωσης ως όρισμα φορτώνεται στο παράθυρο και δεν "
                                         "δίνεται μαζί με τις --pdf, --export ή --import· στην --pdf "
                                         "το κείμενο δίνεται με την --text."));
    return outcome;
}

QStringList arguments(int argc, char **argv)
{
    return Platform::processArguments(argc, argv);
}

int finish(const Outcome &outcome)
{
    return finish(outcome.exitCode, outcome.output, outcome.errors);
}

int finish(int exitCode, const QString &outputText, const QString &errorText)
{
    Console::write(outputText, errorText);
    return exitCode;
}

} // namespace CommandLine
