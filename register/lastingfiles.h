// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files the register keeps beside people.txt once an operation is done,
// named in one place: the register itself, its journal (journal.h) and the
// folder of its backups (backups.h). A check of what else lies there (the
// crash test's), or a guard that keeps outputs off them, takes them from here.

#include <QString>
#include <QStringList>

namespace Register {

struct LastingFiles
{
    QStringList files; // full names, whether they exist or not
    QString backups;   // the folder whose copies (Backups::IsCopyName) are the register's
};
LastingFiles LastingFilesOf(const QString &registerPath);

} // namespace Register
