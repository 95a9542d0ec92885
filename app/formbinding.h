// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The declarant form's controls, each bound to the member of DeclarantForm
// that holds its value for the register and to the member of
// DeclarationFields that carries it to the page. Reading the form, writing
// it back and filling the page all walk this one list; the page takes the
// controls' texts as they are, with no detour through the code page.

#include "register/declarantform.h"
#include "report/filling.h"

#include <QDate>
#include <QString>
#include <string>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

class FormBinding
{
public:
    template<typename Control, typename FormValue, typename PageValue>
    struct Bound
    {
        Control *control = nullptr;
        FormValue DeclarantForm::*form = nullptr;
        PageValue DeclarationFields::*page = nullptr;
    };
    using Lines = Bound<QPlainTextEdit, std::string, QString>; // lines joined by CR LF
    using Text = Bound<QLineEdit, std::string, QString>;
    using Date = Bound<QDateEdit, QDate, QDate>;
    using Flag = Bound<QCheckBox, bool, bool>;

    FormBinding() = default;
    FormBinding(Lines recipient, std::vector<Text> texts, std::vector<Date> dates, Flag male);

    // The values as the register takes them: texts in Windows-1253 bytes.
    DeclarantForm read() const;
    // Back into the controls; a control whose value is unchanged is not touched.
    void write(const DeclarantForm &form) const;
    // The values as the page shows them.
    DeclarationFields page() const;

private:
    template<typename Visit>
    void forEach(Visit visit) const;

    Lines m_recipient;
    std::vector<Text> m_texts;
    std::vector<Date> m_dates;
    Flag m_male;
};
