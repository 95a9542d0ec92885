// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnames.h"

#include "register/registerfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace TextNames {

namespace {

const QString kBackupsFolder = QStringLiteral("backups");

bool sameFile(const QFileInfo &a, const QFileInfo &b)
{
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

bool isBackupCopy(const QFileInfo &file)
{
    static const QRegularExpression copy(
        QRegularExpression::anchoredPattern(QStringLiteral("people-\\d{4}-\\d{2}-\\d{2}\\.txt")),
        QRegularExpression::CaseInsensitiveOption);
    return file.dir().dirName().compare(kBackupsFolder, Qt::CaseInsensitive) == 0 &&
        copy.match(file.fileName()).hasMatch();
}

} // namespace

bool hasTextSuffix(const QString &fullName)
{
    const QString suffix = QFileInfo(fullName).suffix();
    for (const char16_t *text : {u"txt", u"rtf", u"docx", u"odt"})
        if (suffix.compare(QString::fromUtf16(text), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isRegisterFile(const QFileInfo &file, const QString &registerFile)
{
    const QString name = file.fileName();
    const QString people = Register::kRegisterFileName;
    if (name.compare(people, Qt::CaseInsensitive) == 0 ||
        name.startsWith(people + u'.', Qt::CaseInsensitive) || isBackupCopy(file))
        return true;
    return !registerFile.isEmpty() && sameFile(file, QFileInfo(registerFile));
}

bool hiddenFromTexts(const QFileInfo &entry, const QString &registerFile)
{
    if (entry.isDir())
        return entry.fileName().compare(kBackupsFolder, Qt::CaseInsensitive) == 0 &&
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
