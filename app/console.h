// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's answers where the user can read them. On Windows the program is a
// window program, which no console is given: started from cmd.exe or PowerShell it
// borrows the console of the one that started it, and started with none (from Explorer,
// a shortcut, "Open with") it shows its errors in a message box. One implementation
// file per platform.

#include <QString>

#include <functional>

namespace Console {

// Called first thing in main(), before anything is written: on Windows, attaches the
// program to the console of the program that started it, where there is one and the
// standard output or error has nowhere else to go, and points them there. The window
// program lets go of that console again when its application object is made, so that
// neither Ctrl+C nor closing that console can end it. Does nothing on Unix.
void attach();

// What shows a text where there is no console: the text and whether it is an error.
using ShowText = std::function<void(const QString &text, bool error)>;

// Writes output to standard output and errors to standard error: into a console in its
// own characters (Greek stays Greek whatever the console's code page), into a pipe or a
// file in the code page of the console the program is attached to (else the system's).
// A text with nowhere to go goes to show(): the platform's message box by default.
void write(const QString &output, const QString &errors, const ShowText &show = {});

} // namespace Console
