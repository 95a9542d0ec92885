// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The register from the command line: "--export FILE.csv" writes people.txt
// as CSV, "--import FILE.csv" appends the good rows of such a file to it;
// neither opens a window. The register is the one the window would take,
// with the folder given on the command line or without
// (Register::CommandLineRegister). The options are read with the rest of the command
// line (commandline.h); main() carries the request out with run().

#include <QString>

#include <optional>

class QCommandLineParser;

namespace RegisterCommands {

struct Request
{
    enum class Kind { Export, Import };
    Kind kind = Kind::Export;
    QString file; // the CSV file written or read
};

void addOptions(QCommandLineParser &parser);

// The export or import the command line asks for, nothing when it asks
// neither or both; error tells the second.
std::optional<Request> read(const QCommandLineParser &parser, QString &error);

struct Result
{
    int exitCode = 0;
    QString output; // for standard output
    QString errors; // for standard error, each reason a line
};

// Exit code 0 when it was done in full; 2 when it failed or refused a row,
// with the reasons in errors, each naming the file it is about, or when the
// export's file is one that OutputGuard refuses. registerPath
// is the register's full name.
Result run(const Request &request, const QString &registerPath);

// The register's full name for a run started with registerFolder given or
// not: the window's choice. Needs the application object, for the
// program's folder.
QString registerOf(const QString &registerFolder);

} // namespace RegisterCommands
