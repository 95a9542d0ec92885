// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three windows of the program, made in their start-up order: the main
// window first, then the hidden report holder bound to its declaration text,
// then the hidden records picker whose choice the main window takes.

#include "register/registerfolder.h"
#include "unit1.h"
#include "unit21.h"
#include "unit3.h"

#include <memory>

// Start-up's choice of the register folder (Register::SettleFolder), asking
// through a message box whether a register that cannot be changed is to be
// copied into the data folder, and telling when the copy fails.
Register::FolderChoice SettleRegisterFolder(const Register::FolderCandidates &candidates);

// The windows are made after the register folder is settled: a register
// opened read-only (Register::FolderReadOnly) says so in the main window's
// title, and every button that would change it is disabled. The report
// holder and the records picker are made when first needed (the preview,
// the picker opened), not at start: a clerk may need neither, and the main
// window shows sooner without them.
class ArkopelWindows
{
public:
    ArkopelWindows();
    ArkopelWindows(const ArkopelWindows &) = delete;
    ArkopelWindows &operator=(const ArkopelWindows &) = delete;
    ~ArkopelWindows();

    TForm1 Form1;
    // Made on the first call.
    TForm3 &Form3();
    Trecords &records();
    // Whether each has been made yet.
    bool hasForm3() const { return m_form3 != nullptr; }
    bool hasRecords() const { return m_records != nullptr; }

private:
    std::unique_ptr<TForm3> m_form3;
    std::unique_ptr<Trecords> m_records;
    // Why the register cannot change; empty when it can.
    QString m_readOnlyWhy;
};
