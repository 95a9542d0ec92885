// SPDX-License-Identifier: GPL-3.0-or-later
#include "backups.h"

#include "strman/cp1253.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace Backups {
namespace {

QString baseName(const QString &registerPath)
{
    return QFileInfo(registerPath).completeBaseName();
}

std::string failed(const QString &copy, const QString &reason)
{
    return Cp1253::encode(QStringLiteral("Δεν ήταν δυνατό να γραφτεί το αντίγραφο ασφαλείας «%1» (%2). "
                                         "Η αλλαγή δεν έγινε.")
                              .arg(QDir::toNativeSeparators(copy), reason));
}

// Oldest first: the names sort as their dates.
void removeOldest(const QString &registerPath)
{
    const QDir folder(Folder(registerPath));
    const QRegularExpression pattern(QStringLiteral("^%1-\\d{4}-\\d{2}-\\d{2}\\.txt$")
                                         .arg(QRegularExpression::escape(baseName(registerPath))));
    QStringList copies;
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        if (pattern.match(name).hasMatch())
            copies << name;
    }
    for (qsizetype i = 0; i + kKept < copies.size(); ++i)
        QFile::remove(folder.filePath(copies[i]));
}

} // namespace

QDate SystemToday()
{
    return QDate::currentDate();
}

QString Folder(const QString &registerPath)
{
    return QFileInfo(registerPath).absoluteDir().filePath(QStringLiteral("backups"));
}

QString CopyPath(const QString &registerPath, QDate day)
{
    return QDir(Folder(registerPath))
        .filePath(QStringLiteral("%1-%2.txt").arg(baseName(registerPath), day.toString(u"yyyy-MM-dd")));
}

std::optional<std::string> BeforeChange(const QString &registerPath, const Clock &today)
{
    const QString copy = CopyPath(registerPath, today());
    if (QFileInfo::exists(copy))
        return std::nullopt;
    if (!QDir().mkpath(Folder(registerPath)))
        return failed(copy, QStringLiteral("ο φάκελος δεν δημιουργείται"));

    QFile source(registerPath);
    if (!source.open(QIODevice::ReadOnly))
        return failed(copy, source.errorString());
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return failed(copy, source.errorString());

    QSaveFile target(copy);
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit())
        return failed(copy, target.errorString());
    removeOldest(registerPath);
    return std::nullopt;
}

} // namespace Backups
