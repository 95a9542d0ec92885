// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnames.h"

#include "register/backups.h"
#include "register/registerfolder.h"

#include <QDir>
#include <QFileInfo>

namespace TextNames {

namespace {

bool sameFile(const QFileInfo &a, const QFileInfo &b)
{
    // canonicalFilePath() follows links but gives an empty string for a missing file, so without
    // this test two different missing files would compare equal.
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    // With either file missing, only the spelling can be compared: "." and ".." are resolved,
    // links and letter case are not.
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

// The register that a folder of copies would belong to: the one beside it.
QString registerBeside(const QDir &copies)
{
    // Goes up one level by treating the folder's own path as a file name: /a/copies gives /a, then
    // the register's name in it.
    return QFileInfo(copies.absolutePath()).dir().filePath(Register::kRegisterFileName);
}

bool isBackupsFolder(const QDir &folder)
{
    return folder.dirName().compare(QFileInfo(Backups::Folder(registerBeside(folder))).fileName(),
                                    Qt::CaseInsensitive) == 0;
}

// Any copy the program makes there, the day's or an import's own, in any letter case.
bool isBackupCopy(const QFileInfo &file)
{
    return isBackupsFolder(file.dir()) &&
        Backups::IsCopyName(registerBeside(file.dir()), file.fileName(), Qt::CaseInsensitive);
}

} // namespace

bool hasTextSuffix(const QString &fullName)
{
    // Only the part after the last dot counts, so people.txt.lock yields "lock" and is no text.
    const QString suffix = QFileInfo(fullName).suffix();
    for (const char16_t *text : {u"txt", u"rtf", u"docx", u"odt"})
        if (suffix.compare(QString::fromUtf16(text), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isRegisterFile(const QFileInfo &file, const QString &registerFile)
{
    const QString name = file.fileName();
    // The name alone decides first, in any folder; the added dot catches people.txt.lock but not
    // people.txt2.
    const QString people = Register::kRegisterFileName;
    if (name.compare(people, Qt::CaseInsensitive) == 0 ||
        name.startsWith(people + u'.', Qt::CaseInsensitive) || isBackupCopy(file))
        return true;
    // Catches a link with an unrelated name; an empty registerFile skips this comparison.
    return !registerFile.isEmpty() && sameFile(file, QFileInfo(registerFile));
}

bool hiddenFromTexts(const QFileInfo &entry, const QString &registerFile)
{
    // entry.dir() is the parent, so a folder with the backups name stays listed unless a register
    // sits beside it.
    if (entry.isDir())
        return isBackupsFolder(QDir(entry.absoluteFilePath())) &&
            QFileInfo::exists(entry.dir().filePath(Register::kRegisterFileName));
    return isRegisterFile(entry, registerFile);
}

QString loadRefusal(const QString &fullName)
{
    return QStringLiteral("Το αρχείο %1 είναι μητρώο δηλούντων και όχι κείμενο δήλωσης· δεν φορτώθηκε. "
                          "Επιλέξτε ένα αρχείο κειμένου.")
        .arg(QDir::toNativeSeparators(fullName));
}

} // namespace TextNames
