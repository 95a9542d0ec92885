// SPDX-License-Identifier: GPL-3.0-or-later
#include "lockwait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace LockWait {

// Hands the operation a waiting callback; the busy flag it shares with the restoring guard pairs
// one cursor push with one pop.
Register::Outcome run(const std::function<Register::Outcome(const Register::FileAccess &access)> &operation)
{
    bool busy = false;
    Register::FileAccess access;
    access.waiting = [&busy] {
        // Override cursors stack, so a second push would outlast the single restore.
        if (!busy) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
            busy = true;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    struct Restore
    {
        // A reference, so the destructor sees what the callback set later.
        const bool &busy;
        ~Restore()
        {
            if (busy)
                QGuiApplication::restoreOverrideCursor();
        }
    } restore{busy};
    return operation(access);
}

} // namespace LockWait
