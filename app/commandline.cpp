// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "registercommands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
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
                          "Copyright 2026 The Αρκοπέλ developers\n"
                          "Licence GPLv3+: GNU GPL version 3 or later "
                          "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n")
        .arg(kProgram, QStringLiteral(ARKOPEL_VERSION));
}

Outcome usageError(const QString &message)
{
    Outcome outcome;
    outcome.finished = true;
    outcome.exitCode = kUsageError;
    outcome.errors = QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(kProgram, message);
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
        QStringLiteral("Fills in and prints the Greek solemn declaration (ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ) and keeps\n"
                       "a register of declarants in people.txt in the current folder."));

    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and licence and exit."));
    parser.addOption(help);
    parser.addOption(version);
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
        return usageError(parser.errorText());

    Outcome outcome;
    if (parser.isSet(help)) {
        outcome.finished = true;
        QString text = parser.helpText();
        // Without an application object Qt cannot name the program in its usage line.
        const qsizetype usageEnd = text.indexOf(u'\n');
        text.replace(0, usageEnd, QStringLiteral("Usage: %1 [options]").arg(kProgram));
        outcome.output = text;
        return outcome;
    }
    if (parser.isSet(version)) {
        outcome.finished = true;
        outcome.output = versionText();
        return outcome;
    }
    if (auto transfer = RegisterCommands::run(parser))
        return *transfer;
    QString pdfError;
    outcome.options.pdf = PdfCommand::read(parser, pdf, pdfError);
    if (!pdfError.isEmpty())
        return usageError(pdfError);
    if (!parser.positionalArguments().isEmpty())
        return usageError(
            QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
    return outcome;
}

QStringList arguments(int argc, char **argv)
{
    QStringList list;
    list.reserve(argc);
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

int finish(const Outcome &outcome)
{
    const QByteArray output = outcome.output.toLocal8Bit();
    const QByteArray errors = outcome.errors.toLocal8Bit();
    std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
    std::fwrite(errors.constData(), 1, size_t(errors.size()), stderr);
    std::fflush(stdout);
    return outcome.exitCode;
}

} // namespace CommandLine
