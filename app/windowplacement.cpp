// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowplacement.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>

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

// Moves a fixed-size window's children into a scroll area of the size that
// fits. The window's focus chain, and with it the tab order, stays as it was:
// the children change parent within the same window.
void scrollContents(QWidget *window, QSize fit)
{
    QWidget *focus = window->focusWidget();
    const QSize full = window->size();
    const QList<QWidget *> children = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);

    auto *area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("windowScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    area->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("windowContents"));
    contents->setFixedSize(full);
    area->setWidget(contents);
    for (QWidget *child : children) {
        if (!child->isWindow())
            child->setParent(contents);
    }
    window->setFixedSize(fit);
    area->setGeometry(QRect(QPoint(), fit));
    area->show();

    // Whatever takes the focus, by Tab, an Alt-letter or the program itself,
    // is scrolled into view.
    QObject::connect(qApp, &QApplication::focusChanged, area,
                     [area = QPointer<QScrollArea>(area)](QWidget *, QWidget *now) {
                         if (area && now && area->widget() && area->widget()->isAncestorOf(now))
                             area->ensureWidgetVisible(now, 8, 8);
                     });
    if (focus)
        focus->setFocus();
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

QSize fitting(QSize client, QMargins frame, const QRect &available)
{
    const QSize room = available.size().shrunkBy(frame);
    return client.boundedTo(room.expandedTo(QSize(1, 1)));
}

QRect placement(QSize client, QMargins frame, const QRect &available)
{
    QRect outer = QRect(QPoint(), client).marginsAdded(frame);
    outer.moveCenter(available.center());
    // A frame larger than the area starts at its edge; the part that does not
    // fit is off the right or the bottom, never the title bar.
    outer.moveLeft(std::max(outer.left(), available.left()));
    outer.moveTop(std::max(outer.top(), available.top()));
    return outer.marginsRemoved(frame);
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameMargins(window);
    if (const QSize fit = fitting(window->size(), frame, available); fit != window->size()) {
        if (window->minimumSize() == window->maximumSize())
            scrollContents(window, fit);
        else
            window->resize(fit.expandedTo(window->minimumSize()));
    }
    // The client area, not the frame: where the window system has not told
    // the frame yet, Qt could not turn a frame position into a client one.
    window->setGeometry(placement(window->size(), frame, available));
}

} // namespace WindowPlacement
