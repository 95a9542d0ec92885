// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the build draws from our SVGs must look as the SVGs do, at the
// small sizes of the buttons and large, as on paper: there they show that the
// picture stayed vector rather than a scaled bitmap. Qt SVG is the reference,
// so these run on the build machine only.
#include "report/picture.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct PictureCase
{
    std::string name; // the SVG's name, without .svg
    QString svg;      // the source
    QString resource; // what the build made of it
};

// Every SVG of the program: the page's emblem as the report library carries
// it, and the icons as this test's own resources, drawn by the same rule.
std::vector<PictureCase> allPictures()
{
    std::vector<PictureCase> cases;
    const QString source = QStringLiteral(ARKOPEL_SOURCE_DIR);
    cases.push_back(
        {"emblem", source + QStringLiteral("/report/emblem.svg"), QStringLiteral(":/report/emblem.pic")});
    const QDir icons(source + QStringLiteral("/app/icons"));
    for (const QString &file : icons.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        const QString name = file.chopped(4);
        cases.push_back(
            {name.toStdString(), icons.filePath(file), QStringLiteral(":/icons/%1.pic").arg(name)});
    }
    return cases;
}

QImage blank(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The share of pixels whose colour or coverage differs by more than a
// rounding of antialiasing would make.
double differingShare(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (d > 24)
                ++differing;
        }
    return double(differing) / (a.width() * a.height());
}

void PrintTo(const PictureCase &c, std::ostream *os)
{
    *os << c.name;
}

class PictureTest : public testing::TestWithParam<PictureCase>
{ };

TEST_P(PictureTest, LooksAsTheSvgDoesAtEverySize)
{
    const PictureCase &c = GetParam();
    QSvgRenderer svg(c.svg);
    ASSERT_TRUE(svg.isValid());
    const QPicture picture = Picture::load(c.resource);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.boundingRect(), svg.viewBoxF().toRect());

    for (int size : {16, 48, 400}) {
        SCOPED_TRACE(size);
        QImage expected = blank(size);
        {
            QPainter painter(&expected);
            svg.render(&painter);
        }
        QImage drawn = blank(size);
        {
            QPainter painter(&drawn);
            ASSERT_TRUE(Picture::draw(painter, c.resource, QRectF(0, 0, size, size)));
        }
        EXPECT_NE(drawn, blank(size));
        EXPECT_LT(differingShare(expected, drawn), 0.002);
    }
}

TEST_P(PictureTest, FillsAnyTargetAsTheSvgDoes)
{
    // Offset and stretched, as the page centres the emblem in its box.
    const PictureCase &c = GetParam();
    QSvgRenderer svg(c.svg);
    const QRectF target(30, 10, 60, 100);
    QImage expected = blank(128);
    {
        QPainter painter(&expected);
        svg.render(&painter, target);
    }
    QImage drawn = blank(128);
    {
        QPainter painter(&drawn);
        Picture::draw(painter, c.resource, target);
    }
    EXPECT_LT(differingShare(expected, drawn), 0.002);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureTest, testing::ValuesIn(allPictures()),
                         [](const testing::TestParamInfo<PictureCase> &info) {
                             std::string name = info.param.name;
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(Picture, MissingResourceDrawsNothing)
{
    EXPECT_TRUE(Picture::load(QStringLiteral(":/icons/no-such.pic")).isNull());
    QImage image = blank(16);
    QPainter painter(&image);
    EXPECT_FALSE(Picture::draw(painter, QStringLiteral(":/icons/no-such.pic"), QRectF(0, 0, 16, 16)));
    painter.end();
    EXPECT_EQ(image, blank(16));
}

} // namespace
