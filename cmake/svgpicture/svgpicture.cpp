// SPDX-License-Identifier: GPL-3.0-or-later
// svgpicture picture IN.svg OUT.pic   the drawing as a QPicture whose bounding
//                                     rectangle is the SVG's view box
// svgpicture icon IN.svg OUT.ico      a Windows icon of PNG images at the sizes
//                                     Explorer, the task bar and the title bar ask for
// svgpicture pixels IN.svg OUT SIZE   the drawing as SIZE × SIZE pixels, premultiplied
//                                     ARGB, one little-endian 32-bit word each after
//                                     the width and the height: a program takes them
//                                     as they are, without an image reader
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "svgpicture: %s\n", qPrintable(message));
    return 1;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

int picture(QSvgRenderer &svg, const QString &out)
{
    // The view box is where the drawing lives; the program scales it into its
    // target box. Our pictures have whole-number view boxes.
    const QRectF box = svg.viewBoxF();
    const QRect bounds(0, 0, qRound(box.width()), qRound(box.height()));
    if (bounds.isEmpty())
        return fail(QStringLiteral("%1: empty view box").arg(out));
    QPicture picture;
    QPainter painter(&picture);
    svg.render(&painter, QRectF(bounds));
    picture.setBoundingRect(bounds);
    painter.end();
    if (!picture.save(out))
        return fail(QStringLiteral("cannot write %1").arg(out));
    return 0;
}

void put16(QByteArray &b, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char *>(&le), 2);
}

void put32(QByteArray &b, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char *>(&le), 4);
}

// The picture drawn over a transparent square of size × size pixels.
QImage drawn(QSvgRenderer &svg, int size, QImage::Format format)
{
    QImage image(size, size, format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    return image;
}

int icon(QSvgRenderer &svg, const QString &out)
{
    const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
    std::vector<QByteArray> images;
    for (int size : sizes) {
        const QImage image = drawn(svg, size, QImage::Format_ARGB32);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return fail(QStringLiteral("cannot make the %1 px image").arg(size));
        images.push_back(png);
    }
    // ICONDIR, one ICONDIRENTRY per image, then the images; a PNG entry keeps
    // its size in the PNG itself, and 0 in the entry stands for 256.
    QByteArray ico;
    put16(ico, 0);
    put16(ico, 1);
    put16(ico, quint16(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = sizes[i];
        ico.append(char(size >= 256 ? 0 : size));
        ico.append(char(size >= 256 ? 0 : size));
        ico.append(char(0)); // no palette
        ico.append(char(0));
        put16(ico, 1);  // colour planes
        put16(ico, 32); // bits per pixel
        put32(ico, quint32(images[i].size()));
        put32(ico, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray &png : images)
        ico.append(png);
    if (!writeFile(out, ico))
        return fail(QStringLiteral("cannot write %1").arg(out));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing needs the GUI application (fonts, image formats), not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bool pixels = args.size() == 5 && args[1] == u"pixels" && args[4].toInt() > 0;
    if (!pixels && (args.size() != 4 || (args[1] != u"picture" && args[1] != u"icon")))
        return fail(QStringLiteral("usage: svgpicture picture|icon IN.svg OUT, or pixels IN.svg OUT SIZE"));
    QSvgRenderer svg(args[2]);
    if (!svg.isValid())
        return fail(QStringLiteral("%1 is not a valid SVG").arg(args[2]));
    if (pixels) {
        const int size = args[4].toInt();
        const QImage image = drawn(svg, size, QImage::Format_ARGB32_Premultiplied);
        QByteArray bytes;
        put32(bytes, quint32(size));
        put32(bytes, quint32(size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                put32(bytes, image.pixel(x, y));
        return writeFile(args[3], bytes) ? 0 : fail(QStringLiteral("cannot write %1").arg(args[3]));
    }
    return args[1] == u"picture" ? picture(svg, args[3]) : icon(svg, args[3]);
}
