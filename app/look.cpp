// SPDX-License-Identifier: GPL-3.0-or-later
#include "look.h"

#include "accessibility.h"
#include "report/pagefont.h"
#include "report/picture.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QResource>
#include <QStyleFactory>
#include <QStyleOption>
#include <QSysInfo>
#include <QWidget>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <qdrawutil.h>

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

QIcon pictureIcon(const QString &name);

// The one colour of the picture's pixels in the given part (in its own
// pixels), if they are all alike and a fill of it blends as they do (the
// colour's premultiplied pixel is theirs); none otherwise. The answer for
// the last picture asked about is kept.
std::optional<QColor> evenColour(const QPixmap &picture, const QRectF &part)
{
    static qint64 lastKey = 0;
    static QRectF lastPart;
    static std::optional<QColor> lastColour;
    if (picture.cacheKey() == lastKey && part == lastPart)
        return lastColour;
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect pixels = QRect(QPoint(int(std::floor(part.left())), int(std::floor(part.top()))),
                               QPoint(int(std::ceil(part.right())) - 1, int(std::ceil(part.bottom())) - 1)) &
        image.rect();
    std::optional<QColor> colour;
    if (!pixels.isEmpty()) {
        const QRgb first = reinterpret_cast<const QRgb *>(image.constScanLine(pixels.top()))[pixels.left()];
        bool even = true;
        for (int y = pixels.top(); even && y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); even && x <= pixels.right(); ++x)
                even = reinterpret_cast<const QRgb *>(image.constScanLine(y))[x] == first;
        const QColor candidate = QColor::fromRgba(qUnpremultiply(first));
        if (even && candidate.rgba64().premultiplied().toArgb32() == first)
            colour = candidate;
    }
    lastKey = picture.cacheKey();
    lastPart = part;
    lastColour = colour;
    return colour;
}

// The group box frame stretched as qDrawBorderPixmap stretches it, its sides
// and middle drawn in bands of fewer rows than the raster engine spreads over
// its threads: a taller piece would start them (four, on the first paint) and
// wait for them. Each piece is even along its length, so that one line of it
// stretched gives the same pixels as the whole.
void drawGroupBoxFrame(QPainter *painter, const QRect &target, const QPixmap &frame)
{
    constexpr int kMargin = 6;
    // The engine shares out fills of 96 rows and more, and pictures stretched
    // over some 32,000 pixels and more.
    constexpr int kBandPixels = 16384;
    constexpr int kMaxBandRows = 64;
    const QSize source = frame.deviceIndependentSize().toSize();
    if (target.width() < 2 * kMargin || target.height() < 2 * kMargin || source.width() <= 2 * kMargin ||
        source.height() <= 2 * kMargin) {
        qDrawBorderPixmap(painter, target, QMargins(kMargin, kMargin, kMargin, kMargin), frame);
        return;
    }
    const qreal ratio = frame.devicePixelRatio();
    const auto piece = [&](const QRect &to, const QRectF &from) {
        if (!to.isEmpty())
            painter->drawPixmap(QRectF(to), frame, QRectF(from.topLeft() * ratio, from.size() * ratio));
    };
    const int sourceRight = source.width() - kMargin, sourceBottom = source.height() - kMargin;
    const int innerWidth = source.width() - 2 * kMargin;
    const int left = target.left(), right = target.left() + target.width() - kMargin;
    const int top = target.top(), bottom = target.top() + target.height() - kMargin;
    const int width = target.width() - 2 * kMargin;
    // The corners as they are, the top and bottom edges stretched along.
    piece(QRect(left, top, kMargin, kMargin), QRectF(0, 0, kMargin, kMargin));
    piece(QRect(right, top, kMargin, kMargin), QRectF(sourceRight, 0, kMargin, kMargin));
    piece(QRect(left, bottom, kMargin, kMargin), QRectF(0, sourceBottom, kMargin, kMargin));
    piece(QRect(right, bottom, kMargin, kMargin), QRectF(sourceRight, sourceBottom, kMargin, kMargin));
    piece(QRect(left + kMargin, top, width, kMargin), QRectF(kMargin, 0, innerWidth, kMargin));
    piece(QRect(left + kMargin, bottom, width, kMargin), QRectF(kMargin, sourceBottom, innerWidth, kMargin));
    // The sides and the middle from their middle line, a band at a time.
    const int line = source.height() / 2;
    const QRectF middleLine(kMargin, line, innerWidth, 1);
    const std::optional<QColor> middle =
        painter->opacity() == 1.0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver
        ? evenColour(frame, QRectF(middleLine.topLeft() * ratio, middleLine.size() * ratio))
        : std::nullopt;
    const int band = std::clamp(kBandPixels / target.width(), 1, kMaxBandRows);
    const auto side = [&](int x, int sourceX) {
        // Narrow, but as tall a piece starts the threads as a wide one.
        const int sideBand = std::max(1, int(kMaxBandRows / ratio));
        for (int y = top + kMargin; y < bottom; y += sideBand)
            piece(QRect(x, y, kMargin, std::min(sideBand, bottom - y)), QRectF(sourceX, line, kMargin, 1));
    };
    side(left, 0);
    side(right, sourceRight);
    for (int y = top + kMargin; y < bottom; y += band) {
        const int rows = std::min(band, bottom - y);
        // One colour all over, the middle is filled as the stretched picture
        // would blend it, at a fraction of the cost of stretching it.
        if (middle)
            painter->fillRect(QRect(left + kMargin, y, width, rows), *middle);
        else
            piece(QRect(left + kMargin, y, width, rows), middleLine);
    }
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
    // The icons that our windows show from the start are our own pictures:
    // the style's would be looked up in the desktop's icon themes (thousands
    // of folders searched for the clear button) or read through the image
    // plugins, which start-up then loads.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        if (const QString name = ownIcon(icon); !name.isEmpty())
            return pictureIcon(name);
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    // Fusion draws the frame of a group box from a picture of Qt's own, which
    // it reads without naming its format: the reader then loads every image
    // plugin to ask each whether the picture is its own, before the first
    // window paints. Ours is drawn at build time (icons/groupbox-frame.svg,
    // Fusion's faint line) and laid out as Fusion lays its own.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameGroupBox) {
            if (const QPixmap frame = groupBoxFrame(); !frame.isNull()) {
                const auto *box = qobject_cast<const QGroupBox *>(widget);
                constexpr int kTopMargin = 3; // Fusion's, under the title
                const int top = box && !box->isCheckable() && box->title().isEmpty()
                    ? kTopMargin
                    : qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                           option->fontMetrics.height()) +
                        kTopMargin;
                // Its middle and its edges are even along their length: stretched
                // without smoothing they keep their pixels, and the raster
                // engine does not spread a smooth scaling over threads.
                painter->save();
                painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
                drawGroupBoxFrame(painter, option->rect.adjusted(0, top, 0, 0), frame);
                painter->restore();
                return;
            }
        }
        if (element == PE_PanelButtonCommand && drawStretchedBevel(option, painter, widget))
            return;
        if (element == PE_PanelLineEdit && drawStretchedPanel(option, painter, widget))
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // Only where a picture of the part is copied one to one.
    static bool copiesOneToOne(const QPainter *painter)
    {
        return qApp && qFuzzyCompare(qApp->devicePixelRatio(), 1.0) &&
            qFuzzyCompare(painter->device()->devicePixelRatio(), 1.0) &&
            (painter->deviceTransform().type() | painter->worldTransform().type()) <= QTransform::TxTranslate;
    }

    // Fusion draws a line edit's panel straight onto the window, its outline
    // smoothed along its whole length: most of the first paint's drawing.
    // The columns between its rounded ends are alike and opaque, whatever is
    // under them, so one column is drawn once and stretched; the ends are
    // drawn by Fusion itself, each from a narrow panel cut to the end it
    // gives, so that their smoothed corners blend over the window as before.
    bool drawStretchedPanel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
    {
        constexpr int kSide = 6;
        constexpr int kNarrow = 2 * kSide + 1;
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        const QRect rect = option->rect;
        if (!frame || rect.width() <= kNarrow || rect.height() <= 1 || !copiesOneToOne(painter))
            return false;
        const QString colours = paletteKey(option->palette);
        if (colours.isEmpty())
            return false;
        const QString key = QStringLiteral("arkopel/panel/%1/%2/%3/%4/%5/%6")
                                .arg(rect.height())
                                .arg(uint(option->state), 0, 16)
                                .arg(frame->lineWidth)
                                .arg(frame->midLineWidth)
                                .arg(uint(frame->features), 0, 16)
                                .arg(colours);
        QStyleOptionFrame narrow(*frame);
        narrow.rect = QRect(0, 0, kNarrow, rect.height());
        QPixmap column;
        if (!QPixmapCache::find(key, &column)) {
            // Drawn over black and over white: a column that comes out the
            // same over both owes nothing to what is under it.
            const auto drawn = [&](QColor under) {
                QImage image(kNarrow, rect.height(), QImage::Format_ARGB32_Premultiplied);
                image.fill(under);
                QPainter drawing(&image);
                QProxyStyle::drawPrimitive(PE_PanelLineEdit, &narrow, &drawing, widget);
                drawing.end();
                return image.copy(kSide, 0, 1, rect.height());
            };
            const QImage overBlack = drawn(Qt::black);
            if (overBlack == drawn(Qt::white)) {
                column = QPixmap::fromImage(overBlack);
            } else {
                column = QPixmap(1, 1); // kept as the mark of a panel Fusion draws whole
                column.fill(Qt::transparent);
            }
            QPixmapCache::insert(key, column);
        }
        if (column.height() != rect.height())
            return false; // its middle shows what is under it
        const auto end = [&](int narrowLeft, int clipLeft) {
            painter->save();
            painter->setClipRect(QRect(clipLeft, rect.top(), kSide, rect.height()), Qt::IntersectClip);
            narrow.rect = QRect(narrowLeft, rect.top(), kNarrow, rect.height());
            QProxyStyle::drawPrimitive(PE_PanelLineEdit, &narrow, painter, widget);
            painter->restore();
        };
        end(rect.left(), rect.left());
        end(rect.left() + rect.width() - kNarrow, rect.left() + rect.width() - kSide);
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawPixmap(QRect(rect.left() + kSide, rect.top(), rect.width() - 2 * kSide, rect.height()),
                            column);
        painter->restore();
        return true;
    }

    // Fusion draws a push button's bevel into a picture of the button's size
    // (and keeps it for the next paint): its gradient runs from top to bottom
    // and its corners are rounded within a few pixels, so that every column
    // between them is alike. Drawn by Fusion at a narrow width, its middle
    // column stretched, the bevel has the same pixels for a fraction of the
    // drawing, which the first paint does for every button of the window.
    // Only where Fusion copies its picture one to one (no scaling).
    bool drawStretchedBevel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
    {
        constexpr int kSide = 6; // the rounded corners' columns, and room
        constexpr int kNarrow = 2 * kSide + 1;
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        const QRect rect = option->rect;
        const QString colours = button ? paletteKey(option->palette) : QString();
        if (colours.isEmpty() || rect.width() <= kNarrow || rect.height() <= 0 || !copiesOneToOne(painter))
            return false;
        const QString key = QStringLiteral("arkopel/bevel/%1/%2/%3/%4")
                                .arg(rect.height())
                                .arg(uint(option->state), 0, 16)
                                .arg(uint(button->features), 0, 16)
                                .arg(colours);
        QPixmap narrow;
        if (!QPixmapCache::find(key, &narrow)) {
            QImage image(kNarrow, rect.height(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QStyleOptionButton narrowButton(*button);
            narrowButton.rect = QRect(0, 0, kNarrow, rect.height());
            QPainter drawing(&image);
            QProxyStyle::drawPrimitive(PE_PanelButtonCommand, &narrowButton, &drawing, widget);
            drawing.end();
            narrow = QPixmap::fromImage(image);
            QPixmapCache::insert(key, narrow);
        }
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawPixmap(rect.topLeft(), narrow, QRect(0, 0, kSide, rect.height()));
        painter->drawPixmap(QRect(rect.left() + kSide, rect.top(), rect.width() - 2 * kSide, rect.height()),
                            narrow, QRect(kSide, 0, 1, rect.height()));
        painter->drawPixmap(QPoint(rect.left() + rect.width() - kSide, rect.top()), narrow,
                            QRect(kSide + 1, 0, kSide, rect.height()));
        painter->restore();
        return true;
    }

    // The palette's colours themselves: each widget holds a palette of its
    // own (its cache key differs), though the window's buttons share colours.
    // Empty for a palette of pictures. The key of the last palette asked
    // about is kept, for the next control is most often of the same colours.
    static QString paletteKey(const QPalette &palette)
    {
        static QPalette last;
        static QString lastKey;
        static bool known = false;
        if (known && (palette.isCopyOf(last) || palette == last))
            return lastKey;
        QByteArray colours;
        colours.reserve(int(QPalette::NColorGroups) * int(QPalette::NColorRoles) * int(sizeof(QRgba64) + 1));
        for (int group = 0; group < QPalette::NColorGroups && !colours.isNull(); ++group) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const QBrush &brush = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
                if (brush.style() == Qt::TexturePattern) {
                    colours = QByteArray(); // its picture is not in the key
                    break;
                }
                const QRgba64 colour = brush.color().rgba64();
                colours.append(reinterpret_cast<const char *>(&colour), sizeof colour);
                colours.append(char(brush.style()));
            }
        }
        last = palette;
        lastKey = QString::fromLatin1(colours); // a character for each byte
        known = true;
        return lastKey;
    }

    static QPixmap groupBoxFrame() { return image(QStringLiteral("groupbox-frame"), 16, 1.0); }

    static QString ownIcon(StandardPixmap icon)
    {
        switch (icon) {
        case SP_LineEditClearButton:
            return QStringLiteral("clear");
        case SP_ArrowLeft: // the calendar's months
            return QStringLiteral("arrow-left");
        case SP_ArrowRight:
            return QStringLiteral("arrow-right");
        default:
            return {};
        }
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

QIcon pictureIcon(const QString &name)
{
    return QIcon(new PictureIcon(name));
}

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
    app.setWindowIcon(pictureIcon(QStringLiteral("arkopel")));
}

QPixmap image(const QString &name, int size)
{
    return image(name, size, qApp ? qApp->devicePixelRatio() : 1.0);
}

namespace {

// The picture as the build drew it at the common sizes (PIXEL_SIZES in
// app/CMakeLists.txt, cmake/svgpicture): little-endian 32-bit premultiplied
// ARGB words after the width and the height. Null when not drawn at that size.
QImage drawnAtBuild(const QString &name, int pixels)
{
    // Stored uncompressed (cmake/ArkopelPictures.cmake): read in place, with
    // no file opened nor anything unpacked.
    const QResource resource(QStringLiteral(":/icons/%1-%2.argb").arg(name).arg(pixels));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const auto *bytes = resource.data();
    const auto word = [bytes](qsizetype at) { return qFromLittleEndian<quint32>(bytes + 4 * at); };
    if (resource.size() != 4 * (2 + qint64(pixels) * pixels) || word(0) != quint32(pixels) ||
        word(1) != quint32(pixels))
        return {};
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels; ++y) {
        const uchar *from = bytes + 4 * (2 + qsizetype(y) * pixels);
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            std::memcpy(image.scanLine(y), from, 4 * size_t(pixels));
        } else {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < pixels; ++x)
                line[x] = qFromLittleEndian<quint32>(from + 4 * x);
        }
    }
    return image;
}

} // namespace

QPixmap image(const QString &name, int size, qreal ratio)
{
    // Drawn once for each size and pixel ratio: the buttons and the icons ask
    // again on every paint.
    const QString key = QStringLiteral("arkopel/%1/%2/%3").arg(name).arg(size).arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QSize pixels = QSize(size, size) * ratio;
    if (qFuzzyCompare(size * ratio, qreal(pixels.width()))) {
        pixmap = QPixmap::fromImage(drawnAtBuild(name, pixels.width()));
        if (!pixmap.isNull()) {
            pixmap.setDevicePixelRatio(ratio);
            QPixmapCache::insert(key, pixmap);
            return pixmap;
        }
    }
    pixmap = QPixmap(pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Picture::draw(painter, QStringLiteral(":/icons/%1.pic").arg(name),
                  QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace Look
