// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo.h"

#include "backups.h"
#include "journaledwrite.h"
#include "registerlock.h"
#include "strman/cp1253.h"

#include <vector>

namespace Register {
namespace {

// Takes back the last journaled change of the register, or puts a backup in its place, and words
// the messages for both. Undo acts on a journal entry only when TrimToRegister finds the journal
// current for the fingerprint of the register's text. It holds the lock while it looks and writes,
// but not while it asks. Restore asks first, then locks and goes through JournaledReplace. Both
// answer with an Outcome that holds a message or a failure text, or neither when the user
// declines.
Message stop(int number, const QString &text)
{
    return Message{number, text, Icon::Stop, false, false, {}};
}

Message information(int number, const QString &text)
{
    return Message{number, text, Icon::Information, false, false, {}};
}

// Knows an entry again by its values, since each look reads the journal into a new vector and no
// pointer or index carries over. The subject and the number of persons take no part.
bool sameEntry(const Journal::Entry &a, const Journal::Entry &b)
{
    return a.change.kind == b.change.kind && a.when == b.when && a.before == b.before && a.after == b.after;
}

QString persons(int n)
{
    return n == 1 ? QStringLiteral("1 άτομο") : QStringLiteral("%1 άτομα").arg(n);
}

} // namespace

QString ChangeDescription(const Journal::Change &change)
{
    // Each phrase starts in lower case with its article, so that it fits inside "Να αναιρεθεί
    // %1;". There is no default case: a kind outside these falls through to the empty text at the
    // end.
    switch (change.kind) {
    case Journal::Kind::Add:
        return QStringLiteral("η καταχώρηση του «%1»").arg(change.subject);
    case Journal::Kind::Update:
        return QStringLiteral("η ενημέρωση του «%1»").arg(change.subject);
    case Journal::Kind::Delete:
        return QStringLiteral("η διαγραφή του «%1»").arg(change.subject);
    case Journal::Kind::Import:
        // One person needs the singular "ατόμου". In the plural the number goes in first: it can
        // hold no place marker, while a file name with "%1" in it would be open to the next arg().
        return change.persons == 1
            ? QStringLiteral("η εισαγωγή 1 ατόμου από το «%1»").arg(change.subject)
            : QStringLiteral("η εισαγωγή %1 ατόμων από το «%2»").arg(change.persons).arg(change.subject);
    case Journal::Kind::Restore:
        return QStringLiteral("η επαναφορά του αντιγράφου ασφαλείας της %1").arg(change.subject);
    }
    return {};
}

std::optional<QString> LastChange(const QString &path)
{
    // Without a journal there is no change to name, and the register need not be read.
    std::vector<Journal::Entry> entries = Journal::Read(path);
    if (entries.empty())
        return std::nullopt;
    // Read without the lock, as the answer is only shown; UndoLastChange looks again under the
    // lock before it writes.
    const FileContent now = ReadWholeFile(path);
    if (now.failure)
        return std::nullopt;
    // An empty chain and a register changed since both give nothing. Only Current makes back() the
    // change that led to the present text.
    if (Journal::TrimToRegister(entries, Journal::FingerprintOf(now.view())) != Journal::Chain::Current)
        return std::nullopt;
    return ChangeDescription(entries.back().change);
}

Outcome UndoLastChange(const QString &path, const AskYesNo &ask, const FileAccess &access)
{
    Outcome out;
    // The change is looked up, asked about with the lock let go, and looked
    // up again: only the change the user agreed to is undone.
    std::optional<Journal::Entry> asked;
    // The first round can only ask. After a yes, the next round undoes the entry if it is still
    // the last; if another change came in between, that one is asked about in its turn.
    for (;;) {
        {
            const LockedRegister locked(path, WriteKind::Rewrite, access);
            if (locked.failure) {
                out.failure = FailureAsText(locked.failure);
                return out;
            }
            // A view into the locked content, not a copy: it must not be used after this block
            // ends and the lock goes with it.
            const std::string_view now = locked.content.view();
            std::vector<Journal::Entry> entries = Journal::Read(path);
            switch (Journal::TrimToRegister(entries, Journal::FingerprintOf(now))) {
            case Journal::Chain::Empty:
                out.message = information(kNothingToUndo,
                                          QStringLiteral("Δεν υπάρχει αλλαγή του μητρώου για αναίρεση."));
                return out;
            case Journal::Chain::ChangedSince:
                out.message =
                    stop(kChangedSince,
                         QStringLiteral("Το μητρώο έχει αλλάξει από άλλο πρόγραμμα μετά την τελευταία "
                                        "αλλαγή του. Η αναίρεση δεν έγινε."));
                return out;
            case Journal::Chain::Current:
                break;
            }
            const Journal::Entry &last = entries.back();
            if (asked && sameEntry(*asked, last)) {
                // Works from the present text and the entry together, so it depends on the Current
                // check above. The result is a string of its own and stays good after the entry is
                // popped.
                const std::optional<std::string> before = Journal::Rebuild(last, now);
                if (!before) {
                    out.message = stop(kChangedSince,
                                       QStringLiteral("Η αλλαγή δεν μπορεί να αναιρεθεί: το αρχείο αναίρεσης "
                                                      "«%1» είναι κατεστραμμένο. Το μητρώο δεν άλλαξε.")
                                           .arg(Journal::Path(path)));
                    return out;
                }
                // Must come before the rewrite: when the backup fails, the register and its
                // journal are still as they were.
                if (auto failure = Backups::BeforeChange(path)) {
                    out.message = stop(kBackupFailed, Cp1253::decode(*failure));
                    return out;
                }
                // The register is written before the journal. If this fails, the entry is still
                // there and the undo can be tried again.
                if (auto failure = RewriteAs(path, *before, access)) {
                    out.failure = FailureAsText(failure);
                    return out;
                }
                // Should this fail, the entry stays behind the register it
                // describes and is dropped at the next look.
                entries.pop_back();
                // The undo adds no entry of its own: the journal now ends with the change before,
                // which the next undo can take back.
                Journal::Write(path, std::move(entries));
                out.message = information(kUndone, QStringLiteral("Η αναίρεση ολοκληρώθηκε με επιτυχία."));
                return out;
            }
            // Copied, because last refers into entries, which end with this block, while the
            // question and the next round still need it.
            asked = last;
        }
        Message question{
            kUndoQuestion, QStringLiteral("Να αναιρεθεί %1;").arg(ChangeDescription(asked->change)),
            Icon::Warning, true,
            true,          {}};
        question.informative = QStringLiteral("Η αλλαγή έγινε στις %1.")
                                   .arg(asked->when.toLocalTime().toString(u"d/M/yyyy HH:mm"));
        // Without a way to ask, the answer counts as no, and the outcome carries neither message
        // nor failure.
        if (!ask || !ask(question))
            return out;
    }
}

QString BackupLabel(const QDateTime &made)
{
    return made.toLocalTime().toString(u"d/M/yyyy HH:mm");
}

Outcome RestoreBackup(const QString &path, const QString &backupPath, const QDateTime &made, int personCount,
                      const AskYesNo &ask, const FileAccess &access)
{
    Outcome out;
    const QString label = BackupLabel(made);
    Message question{kRestoreQuestion,
                     QStringLiteral("Να επανέλθει το μητρώο όπως ήταν στο αντίγραφο ασφαλείας της %1 (%2);")
                         .arg(label, persons(personCount)),
                     Icon::Warning,
                     true,
                     true,
                     {}};
    question.informative =
        QStringLiteral("Το μητρώο, όπως είναι τώρα, φυλάσσεται πρώτα σε αντίγραφο ασφαλείας "
                       "και η επαναφορά μπορεί να αναιρεθεί.");
    if (!ask || !ask(question))
        return out;

    const LockedRegister locked(path, WriteKind::Rewrite, access);
    if (locked.failure) {
        out.failure = FailureAsText(locked.failure);
        return out;
    }
    // Read only after the yes and under the lock; a backup that cannot be read leaves the register
    // untouched.
    const FileContent copy = ReadWholeFile(backupPath);
    if (copy.failure) {
        out.failure = FailureAsText(copy.failure);
        return out;
    }
    // A copy of exactly the limit still passes.
    if (copy.size > RegisterSizeLimit()) {
        out.failure = FailureAsText(WouldPassLimitText(path));
        return out;
    }
    // The label becomes the journal's subject, which ChangeDescription later puts in the undo
    // question. The count is 0 because the wording for a restore does not use it.
    const Written w = JournaledReplace(path, Journal::Change{Journal::Kind::Restore, label, 0},
                                       locked.content.view(), copy.view(), access);
    if (w.refusal)
        out.message = stop(kBackupFailed, *w.refusal);
    else if (w.failure)
        out.failure = FailureAsText(w.failure);
    else
        out.message =
            information(kRestored, QStringLiteral("Το μητρώο επανήλθε όπως ήταν στις %1.").arg(label));
    return out;
}

} // namespace Register
