// SPDX-License-Identifier: GPL-3.0-or-later
#include "arkopelwindows.h"
#include "commandline.h"
#include "errorreport.h"
#include "look.h"
#include "pdfcommand.h"
#include "strman/strman.h"

int main(int argc, char *argv[])
{
    CommandLine::setIdentity();
    const CommandLine::Outcome command = CommandLine::parse(CommandLine::arguments(argc, argv));
    if (command.finished)
        return CommandLine::finish(command);
    if (command.options.pdf)
        return PdfCommand::run(argc, argv, *command.options.pdf);

    TStringManager::Shared();
    ArkopelApplication app(argc, argv);
    Look::apply(app);
    ArkopelWindows windows;
    windows.Form1.show();
    return app.exec();
}
