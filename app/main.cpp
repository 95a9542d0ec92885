// SPDX-License-Identifier: GPL-3.0-or-later
#include "arkopelwindows.h"
#include "errorreport.h"
#include "look.h"
#include "strman/strman.h"

int main(int argc, char *argv[])
{
    TStringManager::Shared();
    ArkopelApplication app(argc, argv);
    Look::apply(app);
    ArkopelWindows windows;
    windows.Form1.show();
    return app.exec();
}
