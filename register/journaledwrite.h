// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every change of the register is written through one of these two, which
// take the backups (backups.h) and record the change in the journal
// (journal.h) before they write the register.

#include "journal.h"
#include "linescan.h"
#include "registerfile.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace Register {

// Of a journaled write: refusal when a backup could not be written (nothing
// changed; shown with the stop icon), failure when the register itself could
// not (the file layer's text, for the error report). A journal that cannot
// be written stops nothing: the change goes ahead without its undo.
struct Written
{
    std::optional<QString> refusal;
    std::optional<std::string> failure;
};

// Under the lock, with before the register as read: the day's backup (and
// for an import or a restore a copy of its own), the journal's record, then
// the text RewriteWithout makes of the same arguments, written safely.
Written JournaledRewrite(const QString &path, const Journal::Change &change, std::string_view before,
                         std::string_view content, const std::optional<LineSpan> &removed,
                         std::optional<std::string_view> appended, const FileAccess &access);
// The same for an add, which AppendLine writes.
Written JournaledAppend(const QString &path, const Journal::Change &change, std::string_view before,
                        std::string_view line, const FileAccess &access);
// The same with the register's new text as it is to be, byte for byte (RewriteAs).
Written JournaledReplace(const QString &path, const Journal::Change &change, std::string_view before,
                         std::string_view after, const FileAccess &access);

} // namespace Register
