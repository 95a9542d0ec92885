// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The register operations over people.txt: add, delete and update, and the
// fill of the form from a stored person. Each takes the file's path, the
// form's values and SelectedId, and returns what the window must show and
// write back; nothing here touches a widget. They speak the form's texts: a
// person's values become the file's bytes where PersonRecord composes or
// reads the line, a searched number where the search meets the file, and the
// file layer's failure texts, kept in the code page, become text once on
// their way out. The picker's listing (recordlist.h) comes with them; add's
// duplicate test is duplicates.h, the exact search of the others idsearch.h.

#include "declarantform.h"
#include "idsearch.h"
#include "journaledwrite.h"
#include "recordlist.h"
#include "registerfile.h"
#include "shortdate.h"

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Register {

enum class Icon { Stop, Warning, Information };

// A message box of the register, always captioned "Μήνυμα". Number 1 to 8 for
// the register's own messages, 0 for a value refused from a register line,
// kSamePersonQuestion and kBackupFailed for the two below.
struct Message
{
    int number = 0;
    QString text;
    Icon icon = Icon::Information;
    bool yesNo = false;       // Yes and No; otherwise OK alone
    bool noByDefault = false; // for Yes and No: No the default, not Yes
    // Beneath the text, in the box's smaller print: whom a question is about.
    QString informative;
};

// Add's question when the register holds a person of the same surname, name
// and birth date under another number; No is the default.
constexpr int kSamePersonQuestion = 9;
// The day's backup of the register could not be written; nothing changed.
constexpr int kBackupFailed = 10;
// Update's question when the person it would replace has another surname or
// name; No is the default.
constexpr int kReplaceQuestion = 11;

// Asks delete's question; true for Yes.
using AskYesNo = std::function<bool(const Message &)>;

struct Outcome
{
    std::optional<Message> message;    // to show, modal
    std::optional<QString> selectedId; // the new SelectedId, when the operation set it
    std::optional<QString> idNumber;   // to write back into IdNumber
    // A failure the operation does not handle, for the application's error
    // report (the report adds the full stop).
    std::optional<QString> failure;
};

// Each writes through access (registerfile.h): tests inject failures there,
// or switch the lock off; the default is the real disk, locked. A person
// added becomes SelectedId, so that it can be updated at once. Delete acts on
// the number typed in IdNumber, which becomes SelectedId whatever follows;
// update acts on selectedId, which IdNumber must equal.
// Add refuses a number the register holds as duplicates.h compares numbers.
// For the same person under another number it asks first through ask, and
// adds nothing, saying nothing, unless the answer is Yes; without ask it
// does not ask. Add, delete and update make the day's backup (backups.h)
// before they change the register.
Outcome AddPerson(const QString &path, const DeclarantForm &form, const ShortDateFormat &dates,
                  const AskYesNo &ask, const FileAccess &access = {});
Outcome AddPerson(const QString &path, const DeclarantForm &form, const ShortDateFormat &dates,
                  const FileAccess &access = {});
Outcome DeletePerson(const QString &path, const DeclarantForm &form, const AskYesNo &ask,
                     const FileAccess &access = {});
// Delete finds the person first and names them beneath its question (a
// number no line holds gets message 6 without a question). Update asks
// through ask before it replaces a person whose surname or name (letter
// case and accents aside) is not the form's, and replaces nothing unless
// the answer is Yes; without ask it does not ask. Every change is recorded
// in the journal (undo.h) before it is written.
Outcome UpdatePerson(const QString &path, const DeclarantForm &form, const QString &selectedId,
                     const ShortDateFormat &dates, const AskYesNo &ask, const FileAccess &access = {});
Outcome UpdatePerson(const QString &path, const DeclarantForm &form, const QString &selectedId,
                     const ShortDateFormat &dates, const FileAccess &access = {});

// The texts of messages 1 to 8 (6 without the number).
QString MessageText(int number);

// "Να αντικατασταθούν τα στοιχεία «stored» (Α.Δ.Α.Τ. id) με «typed»;"
Message ReplaceQuestion(const QString &stored, const QString &id, const QString &typed);

// "Υπάρχει ήδη «surname name» (Α.Δ.Α.Τ. id) με την ίδια ημερομηνία
// γέννησης. Να καταχωρηθεί;", for the person found.
Message SamePersonQuestion(const QString &surname, const QString &name, const QString &id);

// Fills the form from the first line whose field 4 is selectedId, as
// PersonRecord::Read reads a line, so IdNumber becomes selectedId. Nothing
// happens for an empty selectedId. A failure part-way leaves the fields set
// so far; a file that cannot be read still leaves selectedId in IdNumber.
// When no line carries selectedId (the file changed after the listing) the
// form is left untouched, IdNumber included, and message 6 is returned.
Outcome FillForm(const QString &path, const QString &selectedId, DeclarantForm &form,
                 const ShortDateFormat &dates);

// FillForm for a batch, the file read once for all: forms[i] is filled from
// the line of ids[i] exactly as FillForm(path, ids[i], forms[i], dates)
// fills it, an empty number leaving its form as it is; forms is made one
// form for each number, the forms added empty. The outcome is that of the
// first number, in the request's order, whose fill fails or finds no line
// (message 6 for it): the forms before it are filled, the later ones left
// as they are. A file that cannot be read leaves every form as it is.
Outcome FillForms(const QString &path, const std::vector<QString> &ids, std::vector<DeclarantForm> &forms,
                  const ShortDateFormat &dates);

} // namespace Register
