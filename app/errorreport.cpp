// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"

#include "app/dialogs/messagebox.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace ErrorReport {

QString applicationTitle(const QString &programFilePath)
{
    const QString fileName = QFileInfo(programFilePath).fileName();
    // "PROG.EXE" gives "PROG" and then "Prog". Without a dot indexOf() is -1, and left(-1) keeps
    // the whole name.
    const QString stem = fileName.left(fileName.indexOf(u'.'));
    if (stem.isEmpty())
        return stem;
    return stem.left(1) + stem.mid(1).toLower();
}

QString applicationTitle()
{
    return applicationTitle(QCoreApplication::applicationFilePath());
}

void show(QWidget *owner, const QString &failureText)
{
    // An open modal dialog is preferred as owner, so that the box stands over it and not behind
    // it.
    if (!owner)
        owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                  : QApplication::activeWindow();
    MessageBox::show(owner, withFullStop(failureText), applicationTitle(), MessageBox::Icon::Stop);
}

QString currentExceptionText()
{
    try {
        // Rethrows the exception being handled to sort it by type; with none in flight this would
        // end the program through std::terminate.
        throw;
    } catch (const Failure &failure) {
        return failure.text();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Άγνωστο σφάλμα");
    }
}

} // namespace ErrorReport

ArkopelApplication::ArkopelApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool ArkopelApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorReport::show(nullptr, ErrorReport::currentExceptionText());
        // The event counts as handled, and the exception does not travel on into Qt's event loop.
        return true;
    }
}
