// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a file dialog opens: the folder the user last chose for files of its
// kind, kept in the program's settings (QSettings), or else the user's
// documents folder, where people look for what they wrote.

#include <QString>

namespace StartFolder {

// The folder kept under key when it still exists and is not avoided; else
// the documents folder unless avoided, else the home folder. An avoided
// folder is compared by where it leads (a link, "..").
QString folder(const QString &key, const QString &avoided = {});

// Keeps the folder of a file just chosen under key.
void remember(const QString &key, const QString &chosenFile);

} // namespace StartFolder
