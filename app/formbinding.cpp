// SPDX-License-Identifier: GPL-3.0-or-later
#include "formbinding.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

// Each kind of control: its value, and a value written back.

QString valueOf(const QLineEdit &edit)
{
    return edit.text();
}
void writeValue(QLineEdit &edit, const QString &value)
{
    if (edit.text() != value)
        edit.setText(value);
}

// The recipient's lines are kept with CR LF, as the register's texts are.
QString valueOf(const QPlainTextEdit &memo)
{
    QString text = memo.document()->toRawText(); // toPlainText() would turn no-break spaces into spaces
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}
void writeValue(QPlainTextEdit &memo, const QString &value)
{
    if (valueOf(memo) == value)
        return;
    QString text = value;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    memo.setPlainText(text);
}

QDate valueOf(const QDateEdit &picker)
{
    return picker.date();
}
void writeValue(QDateEdit &picker, const QDate &value)
{
    if (picker.date() != value)
        picker.setDate(value);
}

bool valueOf(const QCheckBox &box)
{
    return box.isChecked();
}
void writeValue(QCheckBox &box, bool value)
{
    box.setChecked(value);
}

// The value type each kind of control holds.
template<typename Control>
using ValueOf = std::decay_t<decltype(valueOf(std::declval<const Control &>()))>;

} // namespace

FormBinding::FormBinding(std::vector<Bound> controls)
{
    // Put in the table's order, so that a missing or doubled field shows at once.
    for (const FormFields::Field &field : FormFields::kFields) {
        const auto bound = std::find_if(controls.begin(), controls.end(),
                                        [&](const Bound &b) { return b.member == field.member; });
        Q_ASSERT(bound != controls.end());
        if (bound != controls.end())
            m_controls.push_back(*bound);
    }
    Q_ASSERT(m_controls.size() == controls.size());
}

template<typename Visit>
void FormBinding::forEach(Visit visit) const
{
    for (const Bound &bound : m_controls) {
        std::visit(
            [&](auto *control) {
                using Control = std::remove_pointer_t<decltype(control)>;
                using Member = ValueOf<Control> DeclarantForm::*;
                const auto member = std::get_if<Member>(&bound.member);
                Q_ASSERT(member && control);
                if (member && control)
                    visit(*control, *member);
            },
            bound.control);
    }
}

DeclarantForm FormBinding::read() const
{
    DeclarantForm form;
    forEach([&form](const auto &control, auto member) { form.*member = valueOf(control); });
    return form;
}

void FormBinding::write(const DeclarantForm &form) const
{
    forEach([&form](auto &control, auto member) { writeValue(control, form.*member); });
}
