// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Yesterday's register kept: before the first change of each day the
// register operations copy people.txt, byte for byte, into
// backups/people-YYYY-MM-DD.txt beside it, and the oldest copies beyond the
// last thirty are removed. The day comes from a clock the caller may give.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <string>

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

} // namespace Backups
