// SPDX-License-Identifier: GPL-3.0-or-later
#include "arkopelwindows.h"

ArkopelWindows::ArkopelWindows()
    : Form3(Form1.declarationText())
    , records(TForm1::kRegisterPath, &Form1)
{
    Form1.setReportHolder(&Form3);
    Form1.setRecords(&records);
}
