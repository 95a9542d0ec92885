// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options of the mail merge that writes declarations into a PDF without
// any window: one page per identity number, all with one declaration text,
// recipient and date. Read with the rest of the command line, before any
// application object exists; pdfcommand.h carries the request out.

#include <QCommandLineOption>
#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

namespace PdfCommand {

struct Request
{
    QString output;    // the PDF to write
    QStringList ids;   // identity numbers, one page each, in this order
    QString textFile;  // the declaration text, read as the load button reads it; empty: no text
    QString recipient; // lines separated by "\n"
    QString date;      // the declaration date as typed; empty: today
};

struct Options
{
    QCommandLineOption pdf;
    QCommandLineOption id;
    QCommandLineOption text;
    QCommandLineOption to;
    QCommandLineOption date;
};

// Adds the options to the parser.
Options declare(QCommandLineParser &parser);

// The request when --pdf is given. Without it, nothing; the other options
// without --pdf, --pdf without --id, or an empty value set error.
std::optional<Request> read(const QCommandLineParser &parser, const Options &options, QString &error);

} // namespace PdfCommand
