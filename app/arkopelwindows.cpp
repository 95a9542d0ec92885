// SPDX-License-Identifier: GPL-3.0-or-later
#include "arkopelwindows.h"

#include "app/dialogs/filedialog.h"
#include "register/registerfolder.h"

ArkopelWindows::ArkopelWindows()
    : Form3(Form1.declarationText())
    , records(TForm1::kRegisterPath, &Form1)
{
    Form1.setReportHolder(&Form3);
    Form1.setRecords(&records);
    // Made after the register folder is settled; the file dialogs go back to it.
    BusyFileOperation::setWorkingFolder(Register::Folder());
}
