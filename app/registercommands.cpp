// SPDX-License-Identifier: GPL-3.0-or-later
#include "registercommands.h"

#include "register/csv.h"
#include "register/registerfolder.h"
#include "register/shortdate.h"

#include <QDir>

namespace RegisterCommands {
namespace {

const QString kExport = QStringLiteral("export");
const QString kImport = QStringLiteral("import");

QString lines(const QString &text)
{
    return text + u'\n';
}

} // namespace

void addOptions(QCommandLineParser &parser)
{
    QCommandLineOption exportOption(
        kExport,
        QStringLiteral("Γράφει χωρίς παράθυρο όλο το μητρώο people.txt σε <αρχείο> για λογιστικό φύλλο."),
        QStringLiteral("αρχείο"));
    QCommandLineOption importOption(
        kImport,
        QStringLiteral("Προσθέτει χωρίς παράθυρο στο people.txt τα άτομα ενός τέτοιου <αρχείου>, "
                       "ελεγμένα όπως στην Προσθήκη."),
        QStringLiteral("αρχείο"));
    parser.addOption(exportOption);
    parser.addOption(importOption);
}

std::optional<CommandLine::Outcome> run(const QCommandLineParser &parser, const QString &registerFolder)
{
    const QString registerPath = registerFolder.isEmpty()
        ? Register::kRegisterFileName
        : QDir(registerFolder).filePath(Register::kRegisterFileName);
    const bool exporting = parser.isSet(kExport), importing = parser.isSet(kImport);
    if (!exporting && !importing)
        return std::nullopt;
    CommandLine::Outcome outcome;
    outcome.finished = true;
    if (exporting && importing) {
        outcome.exitCode = CommandLine::kUsageError;
        outcome.errors = QStringLiteral("arkopel: --export and --import cannot be given together.\n");
        return outcome;
    }
    const ShortDateFormat dates = ShortDateFormat::system();
    if (exporting) {
        const QString file = parser.value(kExport);
        const Csv::ExportResult result = Csv::ExportRegister(registerPath, file, dates);
        if (result.failure) {
            outcome.exitCode = 2;
            outcome.errors = QStringLiteral("arkopel: ") + lines(*result.failure);
        } else {
            outcome.output = lines(Csv::ExportReport(result, file));
        }
        return outcome;
    }
    const Csv::ImportResult result = Csv::ImportRegister(registerPath, parser.value(kImport), dates);
    // Every refused row is listed here: a script may keep them.
    const QString report = lines(Csv::ImportReport(result, int(result.refused.size())));
    if (result.failure || !result.refused.empty()) {
        outcome.exitCode = 2;
        outcome.errors = report;
    } else {
        outcome.output = report;
    }
    return outcome;
}

} // namespace RegisterCommands
