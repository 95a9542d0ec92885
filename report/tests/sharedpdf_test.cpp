// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF of many declarations draws what they share once: the written file
// read back with a PDF library and rendered by a reader, page by page.
#include "pagecompare.h"
#include "pdfread.h"
#include "pdftools.h"
#include "report/composition.h"
#include "report/pdfwriter.h"
#include "samplepage.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kDpi = 150;

QString idOf(qsizetype i)
{
    return QStringLiteral("ΑΚ%1").arg(i, 6, 10, QLatin1Char('0'));
}

QImage painted(const PageTemplate &page, const TextAreaLayout &text, Side side, PagePart part)
{
    QImage image = sheetImage(kDpi);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintComposition(painter, composePage(page, text, DeviceGeometry::of(&image), side, part));
    return image;
}

// Mean ink of a region, 0 (paper) to 255.
double inkIn(const QImage &image, const QRectF &mm)
{
    return PageCompare::difference(image, image, mm, kDpi, 2, 0).meanInk;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Three declarants of a text that continues on the back: every front draws
// the same forms, every back the same others, and no other form is in the
// file, however many declarants. Rendered, each page is the page painted
// whole; with the forms emptied, only what is its own.
TEST(SharedPartPdf, EveryPageDrawsTheSharedFormsAndOnlyItsOwn)
{
    if (!PdfTools::canRender())
        GTEST_SKIP() << "pdftoppm is not installed (scripts/install-deps)";
    constexpr int kDeclarants = 3;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("shared.pdf"));
    const auto text = longText(100);
    PageTemplate page = filledPage();
    const TextAreaLayout layout = layOutTextArea(page, text.get());
    ASSERT_EQ(layout.pageCount(), 2);
    std::vector<PageTemplate> drawn;
    ASSERT_TRUE(writePagesPdf(path, layout, kDeclarants, [&](qsizetype i) {
        page.setCaption(u"adat1", idOf(i));
        page.setCaption(u"eponymo", QStringLiteral("Επώνυμο%1").arg(i));
        drawn.push_back(page);
        return &page;
    }));

    const std::unique_ptr<PdfRead::Document> read = PdfRead::open(path);
    ASSERT_TRUE(read);
    const std::vector<QPDFPageObjectHelper> pages = read->pages();
    ASSERT_EQ(pages.size(), std::size_t(2 * kDeclarants));
    const std::set<QPDFObjGen> fronts = PdfRead::formsOf(pages[0]);
    const std::set<QPDFObjGen> backs = PdfRead::formsOf(pages[1]);
    EXPECT_FALSE(fronts.empty());
    EXPECT_FALSE(backs.empty());
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(PdfRead::formsOf(pages[i]), i % 2 == 0 ? fronts : backs) << i;
    std::set<QPDFObjGen> shared = fronts;
    shared.insert(backs.begin(), backs.end());
    EXPECT_EQ(shared.size(), fronts.size() + backs.size());
    EXPECT_EQ(PdfRead::allForms(read->pdf), shared);
    // What the file says of itself, and its fonts, once each.
    EXPECT_EQ(PdfRead::title(read->pdf), "ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ");
    const std::multimap<std::string, bool> fonts = PdfRead::fonts(read->pdf);
    EXPECT_FALSE(fonts.empty());
    for (const auto &[name, embedded] : fonts) {
        EXPECT_EQ(fonts.count(name), 1u) << name;
        EXPECT_TRUE(embedded) << name;
    }

    // The same file with every form drawing nothing.
    for (const QPDFObjGen &form : shared)
        read->pdf.getObjectByObjGen(form).replaceStreamData("", QPDFObjectHandle::newNull(),
                                                            QPDFObjectHandle::newNull());
    QPDFWriter writer(read->pdf);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> strippedBytes = writer.getBufferSharedPointer();
    const QString stripped = dir.filePath(QStringLiteral("stripped.pdf"));
    ASSERT_TRUE(writeBytes(stripped,
                           QByteArray(reinterpret_cast<const char *>(strippedBytes->getBuffer()),
                                      qsizetype(strippedBytes->getSize()))));

    for (int i = 0; i < 2 * kDeclarants; ++i) {
        SCOPED_TRACE(i);
        const Side side = i % 2 == 0 ? Side::Front : Side::Back;
        const PageTemplate &front = drawn[std::size_t(i / 2)];
        const PageTemplate sideTemplate = side == Side::Front ? front : front.backSide();
        const std::vector<PageCompare::Region> &regions =
            side == Side::Front ? PageCompare::frontRegions() : PageCompare::backRegions();

        const QImage whole = PdfTools::renderedPage(path, i + 1, kDpi);
        const QImage own = PdfTools::renderedPage(stripped, i + 1, kDpi);
        ASSERT_FALSE(whole.isNull());
        ASSERT_FALSE(own.isNull());
        const QImage expectedWhole = painted(sideTemplate, layout, side, PagePart::Whole);
        const QImage expectedOwn = painted(sideTemplate, layout, side, PagePart::Own);
        for (const PageCompare::Region &region : regions) {
            SCOPED_TRACE(region.name);
            const PageCompare::Difference d = PageCompare::difference(expectedWhole, whole, region.mm, kDpi);
            EXPECT_GT(d.meanInk, 2.0);
            EXPECT_LT(d.mean, 2.0);
            EXPECT_LT(d.largest, 96.0);
            const PageCompare::Difference o = PageCompare::difference(expectedOwn, own, region.mm, kDpi);
            EXPECT_LT(o.mean, 2.0);
            EXPECT_LT(o.largest, 96.0);
        }
        if (side == Side::Front) {
            // Nothing of its own where the page has only what every declaration shares.
            for (const char *shared : {"emblem", "title", "footnotes"}) {
                const auto region =
                    std::find_if(regions.begin(), regions.end(),
                                 [&](const PageCompare::Region &r) { return r.name == std::string(shared); });
                ASSERT_NE(region, regions.end());
                EXPECT_GT(inkIn(whole, region->mm), 2.0) << shared;
                EXPECT_LT(inkIn(own, region->mm), 0.01) << shared;
            }
        }
    }
}

// A declaration whose template differs beyond its filled captions cannot
// draw the others' shared part: it is drawn whole, and the others still
// share theirs.
TEST(SharedPartPdf, ADeclarationOfAnotherTemplateIsDrawnWhole)
{
    if (!PdfTools::available())
        GTEST_SKIP() << "pdftotext and qpdf are not installed (scripts/install-deps)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("mixed.pdf"));
    const auto text = longText(2);
    PageTemplate page = filledPage();
    PageTemplate other = filledPage();
    other.setCaption(u"QRLabel3", QStringLiteral("Σημείωση άλλου εντύπου"));
    ASSERT_TRUE(writePagesPdf(path, text.get(), 3, [&](qsizetype i) {
        PageTemplate &t = i == 1 ? other : page;
        t.setCaption(u"adat1", idOf(i));
        return &t;
    }));
    EXPECT_EQ(PdfTools::structureErrors(path), QString());
    const std::optional<QStringList> texts = PdfTools::pageTexts(path);
    ASSERT_TRUE(texts);
    ASSERT_EQ(texts->size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(texts->at(i).contains(idOf(i)));
        EXPECT_EQ(texts->at(i).contains(QStringLiteral("Σημείωση άλλου εντύπου")), i == 1);
        EXPECT_EQ(texts->at(i).contains(QStringLiteral("Η ακρίβεια των στοιχείων")), i != 1);
        EXPECT_TRUE(texts->at(i).contains(QStringLiteral("ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ")));
    }
    const std::unique_ptr<PdfRead::Document> read = PdfRead::open(path);
    ASSERT_TRUE(read);
    const std::vector<QPDFPageObjectHelper> pages = read->pages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_FALSE(PdfRead::formsOf(pages[0]).empty());
    EXPECT_EQ(PdfRead::formsOf(pages[2]), PdfRead::formsOf(pages[0]));
    EXPECT_TRUE(PdfRead::formsOf(pages[1]).empty());
}

} // namespace
