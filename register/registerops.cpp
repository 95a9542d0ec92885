// SPDX-License-Identifier: GPL-3.0-or-later
#include "registerops.h"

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
    return Message{number, MessageText(number) + suffix, icon, yesNo, false, {}};
}

Message notFound(const QString &id)
{
    return makeMessage(6, Icon::Information, false, ShownText(id));
}

Message refused(const PersonRecord::Refusal &refusal)
{
    return Message{0, refusal.message, Icon::Stop, false, false, {}};
}

// Where the line keeps a text of the form.
constexpr int lineFieldOf(QString DeclarantForm::*member)
{
    for (const FormFields::Field &field : PersonRecord::kLineFields) {
        if (std::holds_alternative<QString DeclarantForm::*>(field.member) &&
            std::get<QString DeclarantForm::*>(field.member) == member)
            return field.line;
    }
    return 0;
}
constexpr int kSurnameField = lineFieldOf(&DeclarantForm::Surname);
constexpr int kNameField = lineFieldOf(&DeclarantForm::Name);

Message refusalMessage(const QString &refusal)
{
    return Message{kBackupFailed, refusal, Icon::Stop, false, false, {}};
}

// "Surname Name" as a question names a person.
QString namesOf(const QString &surname, const QString &name)
{
    return ShownText(surname + QLatin1Char(' ') + name);
}

QString namesOf(std::string_view line)
{
    return namesOf(Cp1253::decode(FieldView(kSurnameField, line)),
                   Cp1253::decode(FieldView(kNameField, line)));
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
// proceed sees the stored line under the lock; false stops before anything
// is written, the line kept in stopped for the question to ask.
struct Rewrite
{
    std::optional<QString> failure;
    std::optional<Message> refusal;
    bool found = false;
    std::optional<std::string> stopped;
};

using Proceed = std::function<bool(std::string_view storedLine)>;

Rewrite rewritePerson(const QString &path, const QString &id, std::optional<std::string_view> newLine,
                      const Proceed &proceed, const FileAccess &access)
{
    Rewrite result;
    const LockedRegister locked(path, WriteKind::Rewrite, access);
    if (locked.failure) {
        result.failure = FailureAsText(locked.failure);
        return result;
    }
    const std::string_view file = locked.content.view();
    const auto span = FindExactId(file, Cp1253::encode(id));
    if (!span)
        return result;
    result.found = true;
    const std::string_view stored = file.substr(span->begin, span->end - span->begin);
    if (!proceed(stored)) {
        result.stopped.emplace(stored);
        return result;
    }
    const Journal::Change change{newLine ? Journal::Kind::Update : Journal::Kind::Delete, namesOf(stored), 0};
    const Written w = JournaledRewrite(path, change, file, file, *span, newLine, access);
    if (w.refusal)
        result.refusal = refusalMessage(*w.refusal);
    result.failure = FailureAsText(w.failure);
    return result;
}

// The outcome of a rewrite that went ahead: done, or not found.
void finish(const Rewrite &done, int doneMessage, const QString &id, Outcome &out)
{
    if (done.failure)
        out.failure = done.failure;
    else if (done.refusal)
        out.message = done.refusal;
    else
        out.message = done.found ? makeMessage(doneMessage, Icon::Information) : notFound(id);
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

Message ReplaceQuestion(const QString &stored, const QString &id, const QString &typed)
{
    const QString text = QStringLiteral("Να αντικατασταθούν τα στοιχεία «%1» (Α.Δ.Α.Τ. %2) με «%3»;")
                             .arg(stored, ShownText(id), typed);
    return Message{kReplaceQuestion, text, Icon::Warning, true, true, {}};
}

Message SamePersonQuestion(const QString &surname, const QString &name, const QString &id)
{
    const QString text = QStringLiteral("Υπάρχει ήδη «%1 %2» (Α.Δ.Α.Τ. %3) με την ίδια ημερομηνία γέννησης. "
                                        "Να καταχωρηθεί;")
                             .arg(surname, name, id);
    return Message{kSamePersonQuestion, text, Icon::Warning, true, true, {}};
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
            // Read whole: the journal keeps what the add replaces.
            const FileContent whole = ReadWholeFile(path);
            if (whole.failure) {
                out.failure = FailureAsText(whole.failure);
                return out;
            }
            DuplicateSearch search(form, dates);
            search.visit(whole.view());
            if (search.duplicateNumber()) {
                out.message = makeMessage(2, Icon::Stop);
                return out;
            }
            if (search.samePerson() && !asked) {
                same = search.samePerson();
            } else {
                const Journal::Change change{Journal::Kind::Add, namesOf(form.Surname, form.Name), 0};
                const Written w = JournaledAppend(path, change, whole.view(), *line, access);
                if (w.refusal) {
                    out.message = refusalMessage(*w.refusal);
                    return out;
                }
                if (w.failure) {
                    out.failure = FailureAsText(w.failure);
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
    if (!ask)
        return out;

    // The person is found first, so that the question can name them; the
    // line asked about is the one deleted, or the question comes again.
    std::optional<std::string> confirmed;
    for (;;) {
        const Rewrite done = rewritePerson(
            path, id, std::nullopt,
            [&](std::string_view stored) { return confirmed && *confirmed == stored; }, access);
        if (!done.stopped) {
            finish(done, 5, id, out);
            return out;
        }
        Message question = makeMessage(4, Icon::Warning, true);
        question.informative = QStringLiteral("%1 (Α.Δ.Α.Τ. %2)").arg(namesOf(*done.stopped), ShownText(id));
        if (!ask(question))
            return out;
        confirmed = done.stopped;
    }
}

// ---------------------------------------------------------------- update

Outcome UpdatePerson(const QString &path, const DeclarantForm &form, const QString &selectedId,
                     const ShortDateFormat &dates, const FileAccess &access)
{
    return UpdatePerson(path, form, selectedId, dates, AskYesNo{}, access);
}

Outcome UpdatePerson(const QString &path, const DeclarantForm &form, const QString &selectedId,
                     const ShortDateFormat &dates, const AskYesNo &ask, const FileAccess &access)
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

    // SelectedId outlives a cleared form: a person typed anew over it would
    // take the stored person's place. Asked, with the lock let go, when the
    // names differ; the line agreed to is the one replaced.
    const std::string surname = Cp1253::encode(form.Surname), name = Cp1253::encode(form.Name);
    std::optional<std::string> confirmed;
    for (;;) {
        const Rewrite done = rewritePerson(
            path, selectedId, std::string_view(*line),
            [&](std::string_view stored) {
                if (!ask || (confirmed && *confirmed == stored))
                    return true;
                return SameName(FieldView(kSurnameField, stored), surname) &&
                    SameName(FieldView(kNameField, stored), name);
            },
            access);
        if (!done.stopped) {
            finish(done, 8, selectedId, out);
            return out;
        }
        if (!ask(ReplaceQuestion(namesOf(*done.stopped), selectedId, namesOf(form.Surname, form.Name))))
            return out;
        confirmed = done.stopped;
    }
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
    // Only a number stored exactly so: the picker's choice is its own line.
    NumberLookup search(std::move(encoded));
    if (auto failure = ScanWholeLines(path, [&](std::string_view piece) { return search.visit(piece); })) {
        out.failure = FailureAsText(failure);
        return out;
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].isEmpty())
            continue;
        const std::optional<std::string> &line = search.found(i).exact;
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
