// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three windows of the program, made in their start-up order: the main
// window first, then the hidden report holder bound to its declaration text,
// then the hidden records picker whose choice the main window takes.

#include "unit1.h"
#include "unit21.h"
#include "unit3.h"

struct ArkopelWindows
{
    ArkopelWindows();
    ArkopelWindows(const ArkopelWindows &) = delete;
    ArkopelWindows &operator=(const ArkopelWindows &) = delete;

    TForm1 Form1;
    TForm3 Form3;
    Trecords records;
};
