// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's error report: a failure that an operation does not
// handle ends that operation and is shown in a modal stop box captioned with
// the application's title; the event loop then goes on.
//
// Operations report through show() directly, or throw a Failure
// (strman/failure.h) or any std::exception out of a handler run by
// guarded(); ArkopelApplication
// catches whatever still escapes a handler, so nothing ends the program.

#include "app/failuretext.h"
#include "strman/failure.h"

#include <QApplication>
#include <QString>
#include <exception>
#include <string>

class QWidget;

namespace ErrorReport {

// The program file's name up to its first ".", its first letter kept and
// every other letter in lower case.
QString applicationTitle(const QString &programFilePath);
QString applicationTitle();

// The modal stop box with OK, over owner (the active window when null); the
// failure's text ends as withFullStop (failuretext.h) ends it.
void show(QWidget *owner, const QString &failureText);

// The text of whatever is being caught; call inside a catch block.
QString currentExceptionText();

template<typename Operation>
void guarded(QWidget *owner, Operation &&operation)
{
    try {
        operation();
    } catch (...) {
        show(owner, currentExceptionText());
    }
}

} // namespace ErrorReport

class ArkopelApplication : public QApplication
{
public:
    ArkopelApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
