// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The declarant form's controls, each bound to the member of DeclarantForm
// that holds its value. Reading the form and writing it back walk the form's
// field table (register/formfields.h), so every field has its control; the
// page and the register both take the form as read, its texts as the
// controls hold them.

#include "register/declarantform.h"
#include "register/formfields.h"

#include <QDate>
#include <QString>
#include <variant>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

class FormBinding
{
public:
    // A text in a line edit, or lines in a memo (joined by CR LF in the form);
    // a date in a date edit; the flag in a check box.
    using Control = std::variant<QLineEdit *, QPlainTextEdit *, QDateEdit *, QCheckBox *>;
    struct Bound
    {
        FormFields::Member member;
        Control control;
    };

    FormBinding() = default;
    // One control for each field of the table, its kind matching the member's.
    explicit FormBinding(std::vector<Bound> controls);

    DeclarantForm read() const;
    // Back into the controls; a control whose value is unchanged is not touched.
    void write(const DeclarantForm &form) const;

private:
    template<typename Visit>
    void forEach(Visit visit) const;

    std::vector<Bound> m_controls; // in the table's order
};
