// SPDX-License-Identifier: GPL-3.0-or-later
#include "look.h"

#include "accessibility.h"
#include "report/pagefont.h"
#include "report/picture.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>
#include <cmath>

namespace Look {

QFont windowFont()
{
    // The page's own choice, so that the windows and the page never differ.
    QFont font(uiFontFamily());
    font.setPixelSize(11);
    return font;
}

QFont scaledFont(const QFont &system)
{
    QFont font = windowFont();
    // Points at the 96 dots an inch that Qt's logical pixels are counted in.
    const double systemPixels =
        system.pixelSize() > 0 ? system.pixelSize() : system.pointSizeF() * 96.0 / 72.0;
    font.setPixelSize(std::max(font.pixelSize(), int(std::lround(systemPixels))));
    return font;
}

namespace {

QPalette calmPalette()
{
    const QColor face(0xEC, 0xE9, 0xE3);
    const QColor button(0xE4, 0xE0, 0xD8);
    const QColor highlight(0x3B, 0x6E, 0xA5);
    QPalette p(button, face);
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF6, 0xF4, 0xF0));
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFB, 0xE6));
    p.setColor(QPalette::ToolTipText, Qt::black);
    // The grey that reads on white at 4.5:1, as WCAG asks of text.
    p.setColor(QPalette::PlaceholderText, QColor(0x76, 0x76, 0x76));
    // A selection that stays visible when its list loses the focus.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, highlight);
        p.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    // Text of controls that are off: WCAG asks no contrast of it, and it must
    // look unlike the text of the controls that are on.
    const QColor grey(0x8A, 0x87, 0x80);
    p.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    p.setColor(QPalette::Disabled, QPalette::Text, grey);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, grey);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0xB8, 0xB4, 0xAC));
    return p;
}

// Fusion frames the focused control only once the keyboard has moved the
// focus in its window; here every window counts as such from the moment it
// shows (showing clears the mark), so that the focus shows after a click or
// an Alt-letter too.
class VisibleFocusStyle : public QProxyStyle
{
public:
    using QProxyStyle::polish;
    using QProxyStyle::QProxyStyle;
    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        if (widget->isWindow())
            widget->installEventFilter(this);
    }
    void unpolish(QWidget *widget) override
    {
        widget->removeEventFilter(this);
        QProxyStyle::unpolish(widget);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
            static_cast<QWidget *>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        return QProxyStyle::eventFilter(watched, event);
    }
};

// Drawn at the size asked for, when it is asked for: a window without a
// title bar never asks, and start-up does not wait for it.
class PictureIcon : public QIconEngine
{
public:
    explicit PictureIcon(QString name)
        : m_name(std::move(name))
    {
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->drawPixmap(rect, image(m_name, qMax(rect.width(), rect.height())));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return image(m_name, qMax(size.width(), size.height()));
    }
    QIconEngine *clone() const override { return new PictureIcon(m_name); }

private:
    QString m_name;
};

} // namespace

QPalette palette(const QPalette &system)
{
    return Accessibility::followsSystemPalette(system) ? system : calmPalette();
}

void apply(QApplication &app)
{
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new VisibleFocusStyle(fusion));
    // The desktop's own palette first, with nothing of ours over it.
    QApplication::setPalette(QPalette());
    QApplication::setPalette(palette(QApplication::palette()));
    // The windows of a fixed layout set the window font on themselves; the
    // rest (message boxes, the preview, the about box) grow with the
    // desktop's text size, which the application's font is until set here.
    QApplication::setFont(scaledFont(QApplication::font()));
    // The caret blinks every 530 ms: one on-and-off cycle is twice that.
    QApplication::setCursorFlashTime(2 * 530);
    app.setWindowIcon(QIcon(new PictureIcon(QStringLiteral("arkopel"))));
}

QPixmap image(const QString &name, int size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Picture::draw(painter, QStringLiteral(":/icons/%1.pic").arg(name),
                  QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace Look
