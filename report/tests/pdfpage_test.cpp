// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF as a reader shows it: a page written by the program, rendered back
// by poppler, against the same page painted into an image, part by part.
#include "pagecompare.h"
#include "pdftools.h"
#include "report/composition.h"
#include "report/pdfwriter.h"
#include "samplepage.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kDpi = 150;

QImage painted(const PageTemplate &page, const QTextDocument *text)
{
    QImage image = sheetImage(kDpi);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, text);
    return image;
}

TEST(PdfAsRead, EveryPartOfTheFrontAsPainted)
{
    if (!PdfTools::canRender())
        GTEST_SKIP() << "pdftoppm is not installed (scripts/install-deps)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("declaration.pdf"));
    const PageTemplate page = filledPage();
    const auto text = longText(12);
    ASSERT_TRUE(writePagePdf(path, page, text.get()));
    const QImage read = PdfTools::renderedPage(path, 1, kDpi);
    ASSERT_FALSE(read.isNull());
    const QImage expected = painted(page, text.get());
    // The reader rounds the sheet's size its own way.
    ASSERT_NEAR(read.width(), expected.width(), 1);
    ASSERT_NEAR(read.height(), expected.height(), 1);
    for (const PageCompare::Region &region : PageCompare::frontRegions()) {
        SCOPED_TRACE(region.name);
        const PageCompare::Difference d = PageCompare::difference(expected, read, region.mm, kDpi);
        EXPECT_GT(d.meanInk, 2.0); // something to compare
        EXPECT_LT(d.mean, 2.0);
        EXPECT_LT(d.largest, 96.0);
    }
}

} // namespace
