// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The undo of the last change (journal.h) and the restore of a backup:
// register operations like add and delete, over the same lock and the same
// safe rewrite (journaledwrite.h).

#include "journal.h"
#include "registerops.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace Register {

// The messages of undo and restore; numbers beyond the register's own.
constexpr int kUndoQuestion = 13;
constexpr int kNothingToUndo = 14;
constexpr int kChangedSince = 15;
constexpr int kUndone = 16;
constexpr int kRestoreQuestion = 17;
constexpr int kRestored = 18;

// "η διαγραφή του «Σαββίδου Ευαγγελία»": the change as the question names it.
QString ChangeDescription(const Journal::Change &change);
// What the undo button's tooltip names: the change that an undo would take
// back now, or nothing when there is none.
std::optional<QString> LastChange(const QString &path);

// Puts the register back as it was before its last change, after asking
// "Να αναιρεθεί …;" (No by default) with the lock let go. Refused, changing
// nothing, when the register is not as that change left it.
Outcome UndoLastChange(const QString &path, const AskYesNo &ask, const FileAccess &access = {});

// "25/12/2026 14:30", the local time a backup was made.
QString BackupLabel(const QDateTime &made);
// Makes the register the backup's text again, after asking; the register as
// it was goes to a copy of its own first, and the restore can be undone.
Outcome RestoreBackup(const QString &path, const QString &backupPath, const QDateTime &made, int persons,
                      const AskYesNo &ask, const FileAccess &access = {});

} // namespace Register
