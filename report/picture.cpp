// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

#include <map>

namespace Picture {

namespace {

// The bytes of each resource, read once.
QByteArray bytes(const QString &resource)
{
    static QMutex mutex;
    static std::map<QString, QByteArray> cache;
    QMutexLocker locker(&mutex);
    auto it = cache.find(resource);
    if (it == cache.end()) {
        QFile file(resource);
        QByteArray data;
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
        it = cache.emplace(resource, data).first;
    }
    return it->second;
}

} // namespace

QPicture load(const QString &resource)
{
    const QByteArray data = bytes(resource);
    QPicture picture;
    if (!data.isEmpty())
        picture.setData(data.constData(), uint(data.size()));
    if (picture.boundingRect().isEmpty())
        return QPicture();
    return picture;
}

bool draw(QPainter &painter, const QString &resource, const QRectF &target)
{
    return draw(painter, load(resource), target);
}

bool draw(QPainter &painter, const QPicture &picture, const QRectF &target)
{
    const QRect bounds = picture.boundingRect();
    if (picture.isNull() || target.isEmpty())
        return false;
    painter.save();
    painter.translate(target.topLeft());
    // Playing a picture scales it from the resolution it was recorded at to
    // the device's own, as if its coordinates were screen pixels; here they
    // are the view box's, so that scaling is undone. Left in, a 600-dpi PDF
    // or printer drew the emblem six times too large, and the clip of its
    // box kept only a blank corner of it.
    const QPaintDevice *device = painter.device();
    const double undoX = double(picture.logicalDpiX()) / device->logicalDpiX();
    const double undoY = double(picture.logicalDpiY()) / device->logicalDpiY();
    painter.scale(target.width() / bounds.width() * undoX, target.height() / bounds.height() * undoY);
    painter.drawPicture(-bounds.topLeft(), picture);
    painter.restore();
    return true;
}

} // namespace Picture
