// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every message box of the program goes through here, so that a test can
// answer it in advance instead of a user, and can read what was shown.

#include <QString>
#include <deque>
#include <vector>

class QWidget;

class MessageBox
{
public:
    enum class Icon { Stop, Warning, Information };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    struct Shown
    {
        QString text;
        QString caption;
        Icon icon = Icon::Information;
        Buttons buttons = Buttons::Ok;
        Answer defaultAnswer = Answer::Ok;
        QString informative;
    };

    MessageBox() = delete;

    // A modal box over owner; returns the button pressed. A Yes/No box closed
    // without an answer counts as No. The informative text, when given,
    // stands beneath the text in smaller print: whom a question is about.
    static Answer show(QWidget *owner, const QString &text, const QString &caption, Icon icon,
                       Buttons buttons = Buttons::Ok, Answer defaultAnswer = Answer::Ok,
                       const QString &informative = {});

    // For tests: the answers of the next boxes, in order, given without
    // showing any window.
    static void setNextAnswer(Answer answer);
    // For tests: false makes a box with no answer waiting take its default
    // at once, so that no test can block on a modal window.
    static void setInteractive(bool interactive);
    static const std::vector<Shown> &history();
    static void clearHistory();

private:
    static std::deque<Answer> s_answers;
    static std::vector<Shown> s_history;
    static bool s_interactive;
};
