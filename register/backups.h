// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Yesterday's register kept: before the first change of each day the
// register operations copy people.txt, byte for byte, into
// backups/people-YYYY-MM-DD.txt beside it, and the oldest copies beyond the
// last thirty are removed. The day comes from a clock the caller may give.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Backups {

using Clock = std::function<QDate()>;
QDate SystemToday();

constexpr int kKept = 30;

// The folder beside the register, and the copy of the register for a day.
QString Folder(const QString &registerPath);
QString CopyPath(const QString &registerPath, QDate day);

// Makes today's copy unless it exists already, then removes the oldest
// copies beyond kKept. Returns the message to show, Windows-1253 bytes,
// when the copy could not be written; the change must then not go ahead.
// A copy that cannot be removed is left where it is.
std::optional<std::string> BeforeChange(const QString &registerPath, const Clock &today = SystemToday);

// A copy of its own before an import or a restore, whatever the day's copy
// holds: backups/people-YYYY-MM-DD-hhmmss.txt (a "-2" and on should that
// name be taken), made as the day's copy is. The last kKept of them are
// kept, apart from the day's. Fails as BeforeChange does.
std::optional<std::string> ExtraCopy(const QString &registerPath,
                                     const QDateTime &now = QDateTime::currentDateTime());

// The copies there are, the newest first: when each was made (the time its
// file was written) and how many persons (lines that are not empty) it holds.
// Whether a name in the folder is one of the copies: the day's or one of their own.
bool IsCopyName(const QString &registerPath, const QString &name, Qt::CaseSensitivity cs = Qt::CaseSensitive);

struct Copy
{
    QString path;
    QDateTime made;
    int persons = 0;
};
std::vector<Copy> List(const QString &registerPath);

} // namespace Backups
