// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's identity and its command line. Both are settled before the
// application object exists, so that --help and --version answer on a machine
// without a display. Every option of the program is declared in parse() and
// lands in Options; parse() only reads them, and main() acts on an Outcome
// (pdfcommand.h, registercommands.h) and never reads argv itself.

#include "app/pdfoptions.h"
#include "app/registercommands.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace CommandLine {

// The reverse-domain id: the desktop entry, the icon and the AppStream
// metainfo are named after it, and settings and data live under it.
QString applicationId();

// Organisation, application name, version and desktop file name, set on the
// application before it is created: QSettings then keep to
// ~/.config/gr.arkopel/Arkopel.conf, the data folder is
// ~/.local/share/gr.arkopel/Arkopel, and the window carries the id that its
// desktop entry is found by.
void setIdentity();

// What the command line asks of this run.
struct Options
{
    QString registerFolder; // the folder given as "arkopel FOLDER", or empty
    QString textFile; // a declaration text to load into the window (TextNames), as a full name, or empty
    std::optional<PdfCommand::Request> pdf;            // declarations into a PDF, no window (pdfcommand.h)
    std::optional<RegisterCommands::Request> transfer; // --export or --import, no window
};

struct Outcome
{
    // Set when the run ends here, before any window: print output and errors,
    // then leave with exitCode.
    bool finished = false;
    int exitCode = 0;
    QString output;
    QString errors;
    Options options;
};

// The arguments as QCoreApplication::arguments() has them, the program first.
// Qt's own options (-style, -platform, …) are accepted and left for the
// application object, which takes them out of argv itself.
Outcome parse(const QStringList &arguments);

// The words the program was started with, as the platform hands them over
// (Platform::processArguments), before any application object exists.
QStringList arguments(int argc, char **argv);

// Writes the outcome's texts to standard output and error; returns its exit code.
int finish(const Outcome &outcome);
int finish(int exitCode, const QString &output, const QString &errors);

// Exit status of a command line that cannot be understood.
inline constexpr int kUsageError = 2;

} // namespace CommandLine
