// SPDX-License-Identifier: GPL-3.0-or-later
#include "formbinding.h"

#include "strman/cp1253.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Each kind of control: its value for the page, its value for the register,
// and a register value written back.

QString pageValue(const QLineEdit &edit)
{
    return edit.text();
}
std::string formValue(const QLineEdit &edit)
{
    return Cp1253::encode(edit.text());
}
void writeValue(QLineEdit &edit, const std::string &value)
{
    const QString text = Cp1253::decode(value);
    if (edit.text() != text)
        edit.setText(text);
}

// The recipient's lines are kept with CR LF, as the register's texts are.
QString pageValue(const QPlainTextEdit &memo)
{
    QString text = memo.document()->toRawText(); // toPlainText() would turn no-break spaces into spaces
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}
std::string formValue(const QPlainTextEdit &memo)
{
    return Cp1253::encode(pageValue(memo));
}
void writeValue(QPlainTextEdit &memo, const std::string &value)
{
    if (formValue(memo) == value)
        return;
    QString text = Cp1253::decode(value);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    memo.setPlainText(text);
}

QDate pageValue(const QDateEdit &picker)
{
    return picker.date();
}
void writeValue(QDateEdit &picker, const QDate &value)
{
    if (picker.date() != value)
        picker.setDate(value);
}

bool pageValue(const QCheckBox &box)
{
    return box.isChecked();
}
void writeValue(QCheckBox &box, bool value)
{
    box.setChecked(value);
}

// The dates and the flag reach the register as they reach the page.
template<typename Control>
auto formValue(const Control &control)
{
    return pageValue(control);
}

} // namespace

FormBinding::FormBinding(Lines recipient, std::vector<Text> texts, std::vector<Date> dates, Flag male)
    : m_recipient(recipient)
    , m_texts(std::move(texts))
    , m_dates(std::move(dates))
    , m_male(male)
{
}

template<typename Visit>
void FormBinding::forEach(Visit visit) const
{
    visit(m_recipient);
    for (const Text &text : m_texts)
        visit(text);
    for (const Date &date : m_dates)
        visit(date);
    visit(m_male);
}

DeclarantForm FormBinding::read() const
{
    DeclarantForm form;
    forEach([&form](const auto &bound) { form.*bound.form = formValue(*bound.control); });
    return form;
}

void FormBinding::write(const DeclarantForm &form) const
{
    forEach([&form](const auto &bound) { writeValue(*bound.control, form.*bound.form); });
}

DeclarationFields FormBinding::page() const
{
    DeclarationFields fields;
    forEach([&fields](const auto &bound) { fields.*bound.page = pageValue(*bound.control); });
    return fields;
}
