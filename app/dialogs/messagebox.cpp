// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagebox.h"

#include <QMessageBox>

std::deque<MessageBox::Answer> MessageBox::s_answers;
std::vector<MessageBox::Shown> MessageBox::s_history;
bool MessageBox::s_interactive = true;

namespace {

// Alike in shape, but each maps an enum of its own: a switch rather than a
// table indexed by the enum, so that the compiler names a value left out.
QMessageBox::StandardButton standardButton(MessageBox::Answer answer)
{
    switch (answer) {
    case MessageBox::Answer::Yes:
        return QMessageBox::Yes;
    case MessageBox::Answer::No:
        return QMessageBox::No;
    case MessageBox::Answer::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Icon::Stop:
        return QMessageBox::Critical;
    case MessageBox::Icon::Warning:
        return QMessageBox::Warning;
    case MessageBox::Icon::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

MessageBox::Answer MessageBox::show(QWidget *owner, const QString &text, const QString &caption, Icon icon,
                                    Buttons buttons, Answer defaultAnswer, const QString &informative)
{
    s_history.push_back(Shown{text, caption, icon, buttons, defaultAnswer, informative});
    if (!s_answers.empty()) {
        const Answer answer = s_answers.front();
        s_answers.pop_front();
        return answer;
    }
    if (!s_interactive)
        return defaultAnswer;

    QMessageBox box(standardIcon(icon), caption, text,
                    buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
    box.setInformativeText(informative);
    box.setDefaultButton(standardButton(defaultAnswer));
    // Without an Escape button a Yes/No box cannot be dismissed with Esc or its close box.
    if (buttons == Buttons::YesNo)
        box.setEscapeButton(QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

void MessageBox::setNextAnswer(Answer answer)
{
    s_answers.push_back(answer);
}

void MessageBox::setInteractive(bool interactive)
{
    s_interactive = interactive;
}

const std::vector<MessageBox::Shown> &MessageBox::history()
{
    return s_history;
}

void MessageBox::clearHistory()
{
    s_history.clear();
    s_answers.clear();
}
