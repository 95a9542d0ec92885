// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The declarations of several persons at once, from the records picker: one
// page a person, each filled as a single pick would fill the form (the
// register's line for the person, the form's recipient, date and text),
// all of them in one preview or one PDF, in the order the picker lists
// them. fillForms() and fillPage() are the logic, without a window; preview() and
// writePdf() show what refuses over the window they are given.

#include "register/declarantform.h"
#include "register/registerops.h"
#include "register/shortdate.h"
#include "report/birthdate.h"
#include "report/pagetemplate.h"

#include <QString>

#include <vector>

class QTextDocument;
class QWidget;

namespace Batch {

struct Source
{
    QString registerPath;
    DeclarantForm form; // the form as it stands: its recipient and date go on every page
    const QTextDocument *text = nullptr;
    PageTemplate page; // the template the pages are filled on
    const DateWordTables &tables;
    ShortDateFormat dates = ShortDateFormat::system();
};

struct Forms
{
    std::vector<DeclarantForm> forms; // one a person, as a pick fills it; empty when the fill failed
    Register::Outcome outcome;        // the register's message or failure, if any
};

// One form for each number, in order, the register read once for all.
Forms fillForms(const Source &source, const std::vector<QString> &ids);

// The page of one of them, filled on the source's template.
void fillPage(PageTemplate &page, const Source &source, const DeclarantForm &form);

// One preview of all of them, or one PDF after the file dialog; the name
// proposed is "Υπεύθυνες δηλώσεις - <count> άτομα - <date>.pdf". Nothing
// is shown when no number is given, when the register refuses, or when the
// text does not fit even the back.
void preview(QWidget *owner, const Source &source, const std::vector<QString> &ids);
void writePdf(QWidget *owner, const Source &source, const std::vector<QString> &ids);

} // namespace Batch
