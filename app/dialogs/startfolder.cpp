// SPDX-License-Identifier: GPL-3.0-or-later
#include "startfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace StartFolder {

namespace {

bool sameFolder(const QString &a, const QString &b)
{
    // An empty path matches nothing, so an empty avoided folder rules nothing out.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    // The canonical path resolves links but is empty for a missing path, which would make two
    // missing folders look equal; those are compared by their cleaned absolute paths.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

} // namespace

QString folder(const QString &key, const QString &avoided)
{
    const QString kept = QSettings().value(key).toString();
    if (!kept.isEmpty() && QFileInfo(kept).isDir() && !sameFolder(kept, avoided))
        return kept;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && !sameFolder(documents, avoided))
        return documents;
    // The last resort, returned without comparing it to avoided.
    return QDir::homePath();
}

void remember(const QString &key, const QString &chosenFile)
{
    QSettings().setValue(key, QFileInfo(chosenFile).absolutePath());
}

} // namespace StartFolder
