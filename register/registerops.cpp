// SPDX-License-Identifier: GPL-3.0-or-later
#include "registerops.h"

#include "backups.h"
#include "duplicates.h"
#include "idsearch.h"
#include "personrecord.h"
#include "registerlock.h"
#include "shownvalue.h"
#include "strman/cp1253.h"

#include <iterator>
#include <utility>

namespace Register {
namespace {

// ---------------------------------------------------------------- messages

Message makeMessage(int number, Icon icon, bool yesNo = false, const QString &suffix = {})
{
    return Message{number, MessageText(number) + suffix, icon, yesNo};
}

Message notFound(const QString &id)
{
    return makeMessage(6, Icon::Information, false, ShownText(id));
}

Message refused(const PersonRecord::Refusal &refusal)
{
    return Message{0, refusal.message, Icon::Stop, false};
}

// Before the register changes: the day's backup, or the message that stops
// the change.
std::optional<Message> backUp(const QString &path)
{
    if (auto failure = Backups::BeforeChange(path))
        return Message{kBackupFailed, Cp1253::decode(*failure), Icon::Stop, false};
    return std::nullopt;
}

bool isBlank(const QString &text)
{
    return FormRules::IsBlank(text);
}

// Add and update before they touch the file: the line the form makes, or,
// in out, the message that refuses a blank identity number or a value that
// would break the line.
std::optional<std::string> lineToWrite(const DeclarantForm &form, const ShortDateFormat &dates, Outcome &out)
{
    if (isBlank(form.IdNumber)) {
        out.message = makeMessage(1, Icon::Stop);
        return std::nullopt;
    }
    auto composed = PersonRecord::Compose(form, dates);
    if (composed.refusal) {
        out.message = refused(*composed.refusal);
        return std::nullopt;
    }
    return std::move(composed.line);
}

// Delete and update once they know which person: under the lock, read,
// search exactly, and rewrite without the line (plus the new one for update).
struct Rewrite
{
    std::optional<QString> failure;
    std::optional<Message> backupFailed;
    bool found = false;
};

Rewrite rewritePerson(const QString &path, const QString &id, std::optional<std::string_view> newLine,
                      const FileAccess &access)
{
    Rewrite result;
    const LockedRegister locked(path, WriteKind::Rewrite, access);
    if (locked.failure) {
        result.failure = FailureAsText(locked.failure);
        return result;
    }
    const FileContent &file = locked.content;
    const auto span = FindExactId(file.view(), Cp1253::encode(id));
    if (!span)
        return result;
    result.found = true;
    if ((result.backupFailed = backUp(path)))
        return result;
    result.failure = FailureAsText(RewriteWithout(path, file.view(), *span, newLine, access));
    return result;
}

} // namespace

QString MessageText(int number)
{
    // As the register has always shown them, oddities included: "είιναι" in 1,
    // a Latin "H" opening 5 and 8, a space closing 6 before the number. The
    // Greek question mark closing 4 is byte 59 in Windows-1253, hence ";".
    static const char16_t *const texts[] = {
        u"Ο ΑΔΑΤ δεν μπορεί να είιναι κενός.",
        u"Ο ΑΔΑΤ υπάρχει σε άλλο άτομο.",
        u"Η καταχώρηση πραγματοποιήθηκε με επιτυχία.",
        u"Να διαγράψω τον επιλεγμένο άτομο;",
        u"H διαγραφή ολοκληρώθηκε με επιτυχία",
        u"Δεν βρέθηκε εγγραφή με ΑΔΑΤ ",
        u"Δεν μπορείτε να αλλάξετε τον Α.Δ.Α.Τ. του ατόμου.",
        u"H ενημέρωση ολοκληρώθηκε με επιτυχία",
    };
    if (number < 1 || number > int(std::size(texts)))
        return {};
    return QString::fromUtf16(texts[number - 1]);
}

Message SamePersonQuestion(const QString &surname, const QString &name, const QString &id)
{
    const QString text = QStringLiteral("Υπάρχει ήδη «%1 %2» (Α.Δ.Α.Τ. %3) με την ίδια ημερομηνία γέννησης. "
                                        "Να καταχωρηθεί;")
                             .arg(surname, name, id);
    return Message{kSamePersonQuestion, text, Icon::Warning, true, true};
}
// ---------------------------------------------------------------- add

Outcome AddPerson(const QString &path, const DeclarantForm &form, const ShortDateFormat &dates,
                  const FileAccess &access)
{
    return AddPerson(path, form, dates, AskYesNo{}, access);
}

Outcome AddPerson(const QString &path, const DeclarantForm &form, const ShortDateFormat &dates,
                  const AskYesNo &ask, const FileAccess &access)
{
    Outcome out;
    const auto line = lineToWrite(form, dates, out);
    if (!line)
        return out;

    // The question is asked with the lock let go, so that no other program
    // waits on the user; after a Yes the register is searched again.
    bool asked = !ask;
    for (;;) {
        std::optional<DuplicateSearch::Person> same;
        {
            const LockedRegister locked(path, WriteKind::Append, access);
            if (locked.failure) {
                out.failure = FailureAsText(locked.failure);
                return out;
            }
            // Nothing of the text is kept, so it is read in pieces of whole lines.
            DuplicateSearch search(form, dates);
            if (auto failure =
                    ScanWholeLines(path, [&](std::string_view piece) { return search.visit(piece); })) {
                out.failure = FailureAsText(failure);
                return out;
            }
            if (search.duplicateNumber()) {
                out.message = makeMessage(2, Icon::Stop);
                return out;
            }
            if (search.samePerson() && !asked) {
                same = search.samePerson();
            } else {
                if ((out.message = backUp(path)))
                    return out;
                if (auto failure = AppendLine(path, *line, access)) {
                    out.failure = FailureAsText(failure);
                    return out;
                }
                // The person just added is the one being worked on: an update right
                // after it changes that person instead of refusing the number.
                out.selectedId = form.IdNumber;
                out.message = makeMessage(3, Icon::Information);
                return out;
            }
        }
        if (!ask(SamePersonQuestion(same->surname, same->name, same->id)))
            return out;
        asked = true;
    }
}

// ---------------------------------------------------------------- delete

Outcome DeletePerson(const QString &path, const DeclarantForm &form, const AskYesNo &ask,
                     const FileAccess &access)
{
    // SelectedId becomes the typed number first, whatever follows.
    Outcome out;
    const QString id = form.IdNumber;
    out.selectedId = id;
    // An empty number would match a damaged line with fewer than four fields
    // and delete it; there is no person to delete without a number.
    if (isBlank(id)) {
        out.message = makeMessage(1, Icon::Stop);
        return out;
    }
    if (!ask || !ask(makeMessage(4, Icon::Warning, true)))
        return out;

    const Rewrite done = rewritePerson(path, id, std::nullopt, access);
    if (done.failure)
        out.failure = done.failure;
    else if (done.backupFailed)
        out.message = done.backupFailed;
    else
        out.message = done.found ? makeMessage(5, Icon::Information) : notFound(id);
    return out;
}

// ---------------------------------------------------------------- update

Outcome UpdatePerson(const QString &path, const DeclarantForm &form, const QString &selectedId,
                     const ShortDateFormat &dates, const FileAccess &access)
{
    Outcome out;
    if (form.IdNumber != selectedId) {
        out.message = makeMessage(7, Icon::Stop);
        out.idNumber = selectedId;
        return out;
    }
    // IdNumber is selectedId now. As in delete, an empty key would replace a
    // damaged line, so it is refused as add refuses it.
    const auto line = lineToWrite(form, dates, out);
    if (!line)
        return out;

    const Rewrite done = rewritePerson(path, selectedId, std::string_view(*line), access);
    if (done.failure)
        out.failure = done.failure;
    else if (done.backupFailed)
        out.message = done.backupFailed;
    else
        out.message = done.found ? makeMessage(8, Icon::Information) : notFound(selectedId);
    return out;
}
// ---------------------------------------------------------------- fill

Outcome FillForm(const QString &path, const QString &selectedId, DeclarantForm &form,
                 const ShortDateFormat &dates)
{
    Outcome out;
    if (selectedId.isEmpty())
        return out;

    // Only the person's line is kept, so the text is read in pieces.
    const std::string id = Cp1253::encode(selectedId);
    std::optional<std::string> found;
    if (auto failure = ScanWholeLines(path, [&](std::string_view piece) {
            if (const auto span = FindExactId(piece, id))
                found.emplace(piece.substr(span->begin, span->end - span->begin));
            return found.has_value();
        })) {
        form.IdNumber = selectedId;
        out.failure = FailureAsText(failure);
        return out;
    }
    if (!found) {
        out.message = notFound(selectedId);
        return out;
    }
    // Field 4 of the line is selectedId, so reading it writes that into IdNumber.
    out.failure = PersonRecord::Read(*found, form, dates);
    return out;
}

Outcome FillForms(const QString &path, const std::vector<QString> &ids, std::vector<DeclarantForm> &forms,
                  const ShortDateFormat &dates)
{
    Outcome out;
    forms.resize(ids.size());
    std::vector<std::string> encoded;
    encoded.reserve(ids.size());
    for (const QString &id : ids)
        encoded.push_back(Cp1253::encode(id));
    ExactIdsSearch search(std::move(encoded));
    if (auto failure = ScanWholeLines(path, [&](std::string_view piece) { return search.visit(piece); })) {
        out.failure = FailureAsText(failure);
        return out;
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].isEmpty())
            continue;
        const std::optional<std::string> &line = search.lineOf(i);
        if (!line) {
            out.message = notFound(ids[i]);
            return out;
        }
        if (auto failure = PersonRecord::Read(*line, forms[i], dates)) {
            out.failure = failure;
            return out;
        }
    }
    return out;
}

} // namespace Register
