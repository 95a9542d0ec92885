// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The register from the command line: "--export FILE.csv" writes people.txt
// of the folder given on the command line (the current folder when none is)
// as CSV, "--import FILE.csv" appends the good rows of such a file to it;
// neither opens a window.

#include "app/commandline.h"

#include <QCommandLineParser>
#include <QString>
#include <optional>

namespace RegisterCommands {

void addOptions(QCommandLineParser &parser);

// The outcome of the export or import the command line asks for, nothing
// when it asks neither. Exit code 0 when it was done in full; 2 when it
// failed or refused a row, with the reasons on standard error.
std::optional<CommandLine::Outcome> run(const QCommandLineParser &parser, const QString &registerFolder);

} // namespace RegisterCommands
