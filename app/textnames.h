// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which files are declaration texts, for the command line and the text
// dialogs alike. A declaration text is named *.txt, *.rtf, *.docx or *.odt.
// The register is never one, whatever its name ends in: people.txt in any
// folder and in any letter case (this run's register or another copy of one),
// the files that sit beside it under its name (people.txt.lock, a rewrite's
// people.txt.*), the day's copies in a backups folder (people-YYYY-MM-DD.txt),
// and any name that leads to this run's register (a link to it).

#include <QString>

class QFileInfo;

namespace TextNames {

// Whether the name ends in one of the declaration texts' suffixes, in any letter case.
bool hasTextSuffix(const QString &fullName);

// Whether file is the register or one of its files (above); registerFile is
// this run's register.
bool isRegisterFile(const QFileInfo &file, const QString &registerFile);

// What the dialogs leave out of the folder list: the register's files, and
// the backups folder beside people.txt.
bool hiddenFromTexts(const QFileInfo &entry, const QString &registerFile);

// Why the register is not loaded as a declaration text.
QString loadRefusal(const QString &fullName);

} // namespace TextNames
