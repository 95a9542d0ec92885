// SPDX-License-Identifier: GPL-3.0-or-later
#include "registercommands.h"

#include "app/failuretext.h"
#include "register/csv.h"
#include "register/outputguard.h"
#include "register/registerfolder.h"
#include "register/shortdate.h"

#include <QCommandLineParser>
#include <QDir>

namespace RegisterCommands {
namespace {

// Carries a register export or import from command-line option to exit code. addOptions() has to
// run before the parser parses; read() then turns the parsed options into a Request, and run()
// does the work on the register path it is given, which registerOf() can supply. Nothing here
// prints or exits: run() hands back text and a code for the caller to use.
const QString kExport = QStringLiteral("export");
const QString kImport = QStringLiteral("import");

// Exit status of an export or import not done in full.
constexpr int kFailed = 2;

QString lines(const QString &text)
{
    return text + u'\n';
}

// The failures of the register's own name no file: they name it here.
QString aboutRegister(const QString &failure, const QString &registerPath, const QString &csvPath)
{
    const QString file = QDir::toNativeSeparators(registerPath);
    for (const QString &named : {file, registerPath, csvPath, QDir::toNativeSeparators(csvPath)}) {
        // Every string contains the empty one, so an empty path would count as named and the
        // failure would go out without the register's name.
        if (!named.isEmpty() && failure.contains(named))
            return failure;
    }
    // Both places are filled in one pass, so a "%2" inside the path is not taken for the failure's
    // place.
    return QStringLiteral("%1: %2").arg(file, failure);
}

} // namespace

void addOptions(QCommandLineParser &parser)
{
    QCommandLineOption exportOption(
        kExport,
        QStringLiteral("Γράφει χωρίς παράθυρο όλο το μητρώο people.txt σε <αρχείο> για υπολογιστικό φύλλο."),
        QStringLiteral("αρχείο"));
    QCommandLineOption importOption(
        kImport,
        QStringLiteral("Προσθέτει χωρίς παράθυρο στο people.txt τα άτομα ενός τέτοιου <αρχείου>, "
                       "ελεγμένα όπως με το κουμπί «Προσθήκη»."),
        QStringLiteral("αρχείο"));
    parser.addOption(exportOption);
    parser.addOption(importOption);
}

std::optional<Request> read(const QCommandLineParser &parser, QString &error)
{
    error.clear();
    const bool exporting = parser.isSet(kExport), importing = parser.isSet(kImport);
    if (exporting && importing) {
        error = QStringLiteral("Οι επιλογές --export και --import δεν δίνονται μαζί.");
        return std::nullopt;
    }
    if (exporting)
        return Request{Request::Kind::Export, parser.value(kExport)};
    if (importing)
        return Request{Request::Kind::Import, parser.value(kImport)};
    // Error is still empty here, which tells this result from the refusal of both options above.
    return std::nullopt;
}

QString registerOf(const QString &registerFolder)
{
    return Register::CommandLineRegister(Register::StartCandidates(registerFolder));
}

Result run(const Request &request, const QString &registerPath)
{
    const ShortDateFormat dates = ShortDateFormat::system();
    Result outcome;
    if (request.kind == Request::Kind::Export) {
        // The register is the export's input: never written over, as no file of its own is.
        const OutputGuard::Check output = OutputGuard::check(request.file, registerPath);
        // Returning here, before ExportRegister() is called, leaves a refused file untouched.
        if (!output.refusal.isEmpty()) {
            outcome.exitCode = kFailed;
            outcome.errors = QStringLiteral("arkopel: ") + ErrorReport::withFullStop(output.refusal) + u'\n';
            return outcome;
        }
        const Csv::ExportResult result =
            Csv::ExportRegister(registerPath, request.file, dates, Csv::ListSeparator(QLocale()));
        if (result.failure) {
            outcome.exitCode = kFailed;
            outcome.errors = QStringLiteral("arkopel: ") +
                lines(aboutRegister(*result.failure, registerPath, request.file));
        } else {
            outcome.output = lines(Csv::ExportReport(result, request.file));
        }
        return outcome;
    }
    Csv::ImportResult result = Csv::ImportRegister(registerPath, request.file, dates);
    // The name is put in before ImportReport() runs, because the report is made from this same
    // result.
    if (result.failure)
        result.failure = aboutRegister(*result.failure, registerPath, request.file);
    // Every refused row is listed here: a script may keep them.
    const QString report = lines(Csv::ImportReport(result, int(result.refused.size())));
    // Refused rows alone are enough for exit code 2: with no failure and 3 rows refused, the limit
    // passed to the report is 3, the whole report goes to errors and output stays empty.
    if (result.failure || !result.refused.empty()) {
        outcome.exitCode = kFailed;
        outcome.errors = report;
    } else {
        outcome.output = report;
    }
    return outcome;
}

} // namespace RegisterCommands
