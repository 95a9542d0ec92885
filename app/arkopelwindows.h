// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three windows of the program, made in their start-up order: the main
// window first, then the hidden report holder bound to its declaration text,
// then the hidden records picker whose choice the main window takes.

#include "register/registerfolder.h"
#include "unit1.h"
#include "unit21.h"
#include "unit3.h"

// Start-up's choice of the register folder (Register::SettleFolder), asking
// through a message box whether a register that cannot be changed is to be
// copied into the data folder, and telling when the copy fails.
Register::FolderChoice SettleRegisterFolder(const Register::FolderCandidates &candidates);

// The windows are made after the register folder is settled: a register
// opened read-only (Register::FolderReadOnly) says so in the main window's
// title, and every button that would change it is disabled.
struct ArkopelWindows
{
    ArkopelWindows();
    ArkopelWindows(const ArkopelWindows &) = delete;
    ArkopelWindows &operator=(const ArkopelWindows &) = delete;

    TForm1 Form1;
    TForm3 Form3;
    Trecords records;
};
