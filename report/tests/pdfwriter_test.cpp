// SPDX-License-Identifier: GPL-3.0-or-later
// PDFs of many declarations: every page there, in the order asked, in a
// file that PDF readers take, each declaration on the sides its text needs;
// and nothing left behind by a failure.
#include "pdftools.h"
#include "report/pdfwriter.h"
#include "samplepage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <numeric>

#include <gtest/gtest.h>

namespace {

// Pads the index with zeros to six digits, so idOf(7) ends in 000007. The fixed width keeps one id
// from being the beginning of another, which would let a search for id 1 succeed on the page of id
// 10.
QString idOf(qsizetype i)
{
    return QStringLiteral("ΑΚ%1").arg(i, 6, 10, QLatin1Char('0'));
}

class ManyPagesTest : public testing::TestWithParam<int>
{ };

// One page alone, and many.
TEST_P(ManyPagesTest, EveryPageInOrderInASoundFile)
{
    if (!PdfTools::available())
        GTEST_SKIP() << "pdftotext and qpdf are not installed (scripts/install-deps)";
    const int count = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pages.pdf"));
    const auto text = longText(2);
    PageTemplate page = filledPage();
    std::vector<qsizetype> asked;
    // One template serves all the declarations: each call overwrites its caption and returns the
    // same address. The ids come out right only if the writer is done with a page before it asks
    // for the next.
    ASSERT_TRUE(writePagesPdf(path, text.get(), count, [&](qsizetype i) {
        asked.push_back(i);
        page.setCaption(u"adat1", idOf(i));
        return &page;
    }));

    std::vector<qsizetype> inOrder(static_cast<std::size_t>(count));
    std::iota(inOrder.begin(), inOrder.end(), 0);
    // Equality with 0 to count - 1 catches an index skipped, asked twice or asked out of turn.
    EXPECT_EQ(asked, inOrder);
    EXPECT_EQ(PdfTools::structureErrors(path), QString());
    const std::optional<QStringList> pages = PdfTools::pageTexts(path);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const QString &p = pages->at(i);
        EXPECT_TRUE(p.contains(idOf(i))) << p.toStdString();
        // Ids below 100000 all start with these three characters, so a count of one shows that no
        // other declaration's id landed on this page.
        EXPECT_EQ(p.count(QStringLiteral("ΑΚ0")), 1);
        EXPECT_TRUE(p.contains(QStringLiteral("Δηλώνω υπεύθυνα ότι")));
        EXPECT_TRUE(p.contains(QStringLiteral("ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ")));
        EXPECT_TRUE(p.contains(QStringLiteral("Παπαδοπούλου-Καραγιαννοπούλου")));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ManyPagesTest, testing::Values(1, 101),
                         [](const testing::TestParamInfo<int> &info) {
                             return std::to_string(info.param) + "pages";
                         });

TEST(ManyPagesFailure, APageThatCannotBeHadLeavesTheEarlierFileAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pages.pdf"));
    {
        // The inner scope closes the file, so its bytes are on disk before the writer is given the
        // same path.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the earlier file");
    }
    // Fails at the very first page, then after 30 and after 140 of the 200 have been supplied.
    for (const qsizetype failAt : {qsizetype(0), qsizetype(30), qsizetype(140)}) {
        SCOPED_TRACE(failAt);
        const PageTemplate page = filledPage();
        EXPECT_FALSE(
            writePagesPdf(path, nullptr, 200, [&](qsizetype i) { return i == failAt ? nullptr : &page; }));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("the earlier file"));
        // Hidden files are listed too, so a leftover temporary file with a dot name would also
        // show.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("pages.pdf")});
    }
    // A count of zero must be refused too.
    EXPECT_FALSE(writePagesPdf(path, nullptr, 0, [](qsizetype) { return nullptr; }));
}

} // namespace
