// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where people.txt lives for a run: one folder, decided once at start-up and
// made the current folder then and after every file dialog. The decision
// takes the first that applies of: a folder given on the command line; the
// folder current at start-up when it holds people.txt; the program's own
// folder when it is writable and holds people.txt (a portable copy); the
// user's data folder, where an empty register is made on the first start.

#include <QString>

namespace Register {

enum class FolderSource { CommandLine, StartFolder, ProgramFolder, DataFolder };

// The folders the decision looks at; an empty commandLine means none given.
struct FolderCandidates
{
    QString commandLine;
    QString startFolder;
    QString programFolder;
    QString dataFolder;
};

struct FolderChoice
{
    QString folder; // absolute, without a trailing separator
    FolderSource source = FolderSource::DataFolder;
};

inline const QString kRegisterFileName = QStringLiteral("people.txt");

// The decision alone: it looks at the candidates on disk and changes nothing,
// but for putting back a register that a rewrite cut short left set aside
// (RecoverSetAside).
FolderChoice ChooseFolder(const FolderCandidates &candidates);

// What is wrong with a folder given on the command line, or empty when it
// is an existing folder.
QString CommandLineFolderProblem(const QString &folder);

// The candidates of this run: the folder current now, the program's folder
// (which needs the application object) and the application's data folder
// (QStandardPaths::AppDataLocation, which needs the application's name set).
FolderCandidates StartCandidates(const QString &commandLineFolder);

// Start-up: decides, makes an empty people.txt when the data folder is
// chosen and holds none (its folder too), and uses the folder chosen.
FolderChoice SettleFolder(const FolderCandidates &candidates);

// Makes folder the register folder of the run and the current folder.
void UseFolder(const QString &folder);

// The register folder settled at start-up (or given to UseFolder); before
// either, the folder current when it is first asked for.
QString Folder();

// people.txt in Folder(), as a full name.
QString FolderRegisterFile();

} // namespace Register
