// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mail merge of the command line: one declaration page per identity
// number, filled from the register as the records picker's fill does and
// from the page's labels as the preview button does, then painted into one
// PDF through the preview's own paint path. No window is made.

#include "app/pdfoptions.h"

#include "report/filling.h"

#include <QDate>
#include <QString>
#include <QTextDocument>

#include <memory>
#include <variant>
#include <vector>

namespace PdfCommand {

// Exit status of a run that wrote nothing: an unknown identity number, an
// unreadable register or text, a date that is not one or lies outside 1900
// to 2100, a person born after it, an output that OutputGuard refuses, a PDF
// that cannot be written. It is the command line's usage status too.
inline constexpr int kFailed = 2;

struct Result
{
    int exitCode = 0;
    QString errors; // for standard error, each reason a line
};

// What the pages are made of, read before anything is written: each
// identity number's person as the records picker's fill gives it to the
// form, with the request's recipient and date, and the declaration text as
// the load button reads it into the declaration field. The numbers are found
// in one pass over the register as add finds a number already there
// (Register::NumberLookup): one stored exactly so wins, one stored otherwise
// is taken, two stored otherwise are refused; every number refused or not
// found is named, and every failure names its file.
struct Pages
{
    std::vector<DeclarantForm> people; // one a page, in the request's order
    std::unique_ptr<QTextDocument> text;
};
std::variant<Pages, Result> readPages(const Request &request, const QString &registerPath, QDate today);

// Writes the request's pages with the register at registerPath. Either the
// whole PDF is written, or nothing is and any earlier file stays as it was.
// Needs a QGuiApplication.
Result write(const Request &request, const QString &registerPath, QDate today);

// Makes a QGuiApplication on the offscreen platform, so that no display is
// needed, writes the request with the register that the program started the
// same way (with registerFolder given or not) would use, and prints the
// reasons of a failure. Returns the exit status.
int run(int &argc, char **argv, const Request &request, const QString &registerFolder);

} // namespace PdfCommand
