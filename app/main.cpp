// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/translations/qttexts.h"
#include "arkopelwindows.h"
#include "commandline.h"
#include "console.h"
#include "errorreport.h"
#include "look.h"
#include "pdfcommand.h"
#include "register/registerfolder.h"
#include "registercommands.h"
#include "strman/strman.h"

#include <QCoreApplication>

// Parses the command line, then takes one of four ways: a finished answer, a PDF, a register
// transfer or the windows. The first three return before any window is made. The last settles the
// register folder before building the windows, then runs the event loop.
int main(int argc, char *argv[])
{
    Console::attach();
    CommandLine::setIdentity();
    const CommandLine::Outcome command = CommandLine::parse(CommandLine::arguments(argc, argv));
    if (command.finished)
        return CommandLine::finish(command);
    // No application object may exist yet: run sets QT_QPA_PLATFORM, which Qt reads when run
    // builds its own QGuiApplication.
    if (command.options.pdf)
        return PdfCommand::run(argc, argv, *command.options.pdf, command.options.registerFolder);
    if (command.options.transfer) {
        const QCoreApplication app(argc, argv); // for the program's folder, a candidate
        const RegisterCommands::Result result = RegisterCommands::run(
            *command.options.transfer, RegisterCommands::registerOf(command.options.registerFolder));
        return CommandLine::finish(result.exitCode, result.output, result.errors);
    }

    TStringManager::Shared();
    ArkopelApplication app(argc, argv);
    QtTexts::install(app);
    // Needs the application object, whose palette and font it reads.
    Look::apply(app);
    SettleRegisterFolder(Register::StartCandidates(command.options.registerFolder));
    ArkopelWindows windows;
    windows.Form1.show();
    if (!command.options.textFile.isEmpty())
        windows.Form1.loadTextWhenShown(command.options.textFile);
    return app.exec();
}
