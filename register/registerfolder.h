// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where people.txt lives for a run: one folder, decided once at start-up and
// made the current folder then and after every file dialog. The decision
// takes the first that applies of: a folder given on the command line; the
// folder current at start-up when it holds a people.txt that can be changed;
// the program's own folder when it holds one that can be changed (a portable
// copy); the user's data folder, where an empty register is made on the first
// start, or a copy of a register passed over because it cannot be changed
// (a copy unpacked into Program Files), when the user wants one.

#include <QString>

#include <functional>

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
    // The register there cannot be changed (RegisterChangeable): the run
    // reads it and changes nothing.
    bool readOnly = false;
    // The start or program folder whose register was passed over for the
    // data folder because it cannot be changed; empty when none was.
    QString passedOver;
    // Set by SettleFolder when the register passed over was to be copied
    // into the data folder and could not be; the text to show.
    QString copyFailure;
};

inline const QString kRegisterFileName = QStringLiteral("people.txt");

// Whether this user can change the register in folder, found by trying as
// far as can be done without changing it: people.txt is no file its owner
// may not write (the program's rule for every user), it opens for writing
// (closed again unwritten), and the folder takes the new file of a rewrite
// (one of a unique name is made there and removed). Permissions, Windows
// access lists and an immutable mark all answer so. Only a refusal counts: a
// file held by another program for the moment can be changed. False when
// folder holds no people.txt.
bool RegisterChangeable(const QString &folder);

// The decision alone: it looks at the candidates on disk and changes nothing,
// but for putting back a register that a rewrite cut short left set aside
// (RecoverSetAside) and the file that RegisterChangeable makes and removes.
FolderChoice ChooseFolder(const FolderCandidates &candidates);

// The register a command without a window works on: the one of the folder
// the window would choose, or, while the data folder holds none, the
// register passed over that the window would offer to copy there. A full name.
QString CommandLineRegister(const FolderCandidates &candidates);

// What is wrong with a folder given on the command line, or empty when it
// is an existing folder.
QString CommandLineFolderProblem(const QString &folder);

// The candidates of this run: the folder current now, the program's folder
// (which needs the application object) and the application's data folder
// (QStandardPaths::AppDataLocation, which needs the application's name set).
FolderCandidates StartCandidates(const QString &commandLineFolder);

// Asked once, when a register that cannot be changed was passed over for a
// data folder that holds none: whether to copy it there. Given the full name
// of the register passed over; true for Yes.
using CopyOffer = std::function<bool(const QString &registerFile)>;

// Start-up: decides, and when the data folder is chosen and holds no
// people.txt makes one there (its folder too): a copy of the register
// passed over when offerCopy says Yes, an empty one otherwise (so the offer
// is made once). A copy that fails makes nothing, and is offered again at the
// next start. Then uses the folder chosen.
FolderChoice SettleFolder(const FolderCandidates &candidates, const CopyOffer &offerCopy = {});

// Makes folder the register folder of the run and the current folder;
// readOnly says the run changes nothing of its register.
void UseFolder(const QString &folder, bool readOnly = false);

// Whether the register of the run is opened for reading only.
bool FolderReadOnly();

// The register folder settled at start-up (or given to UseFolder); before
// either, the folder current when it is first asked for.
QString Folder();

// people.txt in Folder(), as a full name.
QString FolderRegisterFile();

} // namespace Register
