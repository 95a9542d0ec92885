// SPDX-License-Identifier: GPL-3.0-or-later
#include "lastingfiles.h"

#include "backups.h"
#include "journal.h"

#include <QFileInfo>

namespace Register {

// Derives the journal's and the backup folder's names from the register's absolute path.
LastingFiles LastingFilesOf(const QString &registerPath)
{
    // Symbolic links stay unresolved, and the file need not exist.
    const QString full = QFileInfo(registerPath).absoluteFilePath();
    return LastingFiles{{full, Journal::Path(full)}, Backups::Folder(full)};
}

} // namespace Register
