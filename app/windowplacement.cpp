// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowplacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace WindowPlacement {

namespace {

bool decorated(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    return (type == Qt::Window || type == Qt::Dialog) &&
        !window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

QMargins toldFrame(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

} // namespace

QMargins frameMargins(const QWidget *window)
{
    if (!decorated(window))
        return {};
    if (const QMargins own = toldFrame(window); !own.isNull())
        return own;
    QWidgetList shown = QApplication::topLevelWidgets();
    if (const QWidget *parent = window->parentWidget())
        shown.prepend(parent->window());
    for (const QWidget *other : std::as_const(shown)) {
        if (other == window || !other->isVisible() || !decorated(other))
            continue;
        if (const QMargins told = toldFrame(other); !told.isNull())
            return told;
    }
    return {};
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QMargins frame = frameMargins(window);
    QRect outer = QRect(QPoint(), window->size()).marginsAdded(frame);
    outer.moveCenter(screen->availableGeometry().center());
    // The client area, not the frame: where the window system has not told
    // the frame yet, Qt could not turn a frame position into a client one.
    window->setGeometry(outer.marginsRemoved(frame));
}

} // namespace WindowPlacement
