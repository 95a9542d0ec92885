// SPDX-License-Identifier: GPL-3.0-or-later
// A declaration text longer than the front's ruled area continues on the
// back side, on rules of the same pitch, under a heading that names the
// declarant, and ends with the date and the signature; a text longer than
// both sides is known before anything is printed.
#include "pdftools.h"
#include "report/composition.h"
#include "report/pagefont.h"
#include "report/pdfwriter.h"
#include "samplepage.h"

#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Short lines of the page's font, one rule each.
std::unique_ptr<QTextDocument> numberedLines(int count)
{
    // One line of the document must take exactly one rule, because the tests count lines and rules
    // against each other. A line long enough to wrap would take two.
    auto doc = std::make_unique<QTextDocument>();
    // The font decides where lines break and how high they stand, so the text gets the page's own
    // before it is laid out.
    doc->setDefaultFont(pageFont(8));
    QStringList lines;
    // Counting starts at 1, so the number printed in a line is also its place in the text: with 20
    // lines on the front, number 21 opens the back.
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Γραμμή %1 της δήλωσης").arg(i);
    // setPlainText starts a new block at each line break, and joining leaves none at the end, so
    // there is no empty last line to count.
    doc->setPlainText(lines.join(u'\n'));
    return doc;
}

// One length of text and the split expected of it. In each row min(lines, 20) + back + leftOut
// gives lines again: 79 is 20 + 58 + 1.
struct SidesCase
{
    const char *name;
    int lines;
    int pages;
    int back;
    int leftOut;
};

class SidesTest : public testing::TestWithParam<SidesCase>
{ };

// Lays out the text without printing and checks the counts on the layout itself, so it needs no
// PDF tools.
TEST_P(SidesTest, TheTextTakesTheSidesItNeeds)
{
    const SidesCase &c = GetParam();
    const auto text = numberedLines(c.lines);
    const TextAreaLayout layout = layOutTextArea(filledPage(), text.get());
    // The total includes the lines that fit neither side: 100 for the longest text, although 78
    // are placed.
    EXPECT_EQ(layout.totalLines, c.lines);
    EXPECT_EQ(layout.pageCount(), c.pages);
    EXPECT_EQ(int(layout.front.size()), std::min(c.lines, 20));
    EXPECT_EQ(int(layout.back.size()), c.back);
    EXPECT_EQ(layout.linesLeftOut(), c.leftOut);
    // This count is of what leaves the front, whether or not the back can hold it: 100 lines give
    // 80, of which 58 stand on the back and 22 are left out.
    EXPECT_EQ(overflowLineCount(filledPage(), text.get()), c.lines - int(layout.front.size()));
}

// The rows sit on both sides of each limit: 20 and 21 for the front, 78 and 79 for front and back
// together (20 + 58).
INSTANTIATE_TEST_SUITE_P(
    Texts, SidesTest,
    testing::Values(SidesCase{"FillsTheFront", 20, 1, 0, 0}, SidesCase{"OneLineOnTheBack", 21, 2, 1, 0},
                    SidesCase{"SixtyLines", 60, 2, 40, 0}, SidesCase{"FillsTheBack", 78, 2, 58, 0},
                    SidesCase{"OneLineTooMany", 79, 2, 58, 1}, SidesCase{"FarTooLong", 100, 2, 58, 22}),
    [](const testing::TestParamInfo<SidesCase> &info) { return info.param.name; });

TEST(BackSide, LinesStandOnItsRulesAtTheFrontsPitch)
{
    const PageTemplate front = filledPage();
    const PageTemplate back = front.backSide();
    // 78 lines fill both sides, so the back has one line for each of its 58 rules and the two
    // lists can be compared entry by entry.
    const auto text = numberedLines(78);
    const TextAreaLayout layout = layOutTextArea(front, text.get());
    // Points into the elements of back, which therefore has to stay alive and unchanged while box
    // is used.
    const TemplateElement *box = nullptr;
    std::vector<double> rules;
    for (const TemplateElement &e : back.bandElements) {
        if (e.kind == ElementKind::RichText)
            box = &e;
        // The dotted silver pen tells the writing rules from other shapes. The middle of the
        // shape's height is taken as the height of the rule.
        if (e.kind == ElementKind::Shape && e.pen == ShapePen::DottedSilver)
            rules.push_back(e.box.top + e.box.height / 2);
    }
    // Stops the test here, since box is dereferenced below.
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(rules.size(), 58u);
    for (std::size_t i = 1; i < rules.size(); ++i)
        EXPECT_DOUBLE_EQ(rules[i] - rules[i - 1], 13);
    ASSERT_EQ(layout.back.size(), rules.size());
    for (std::size_t i = 0; i < layout.back.size(); ++i) {
        // Rule numbers start again from 0 on the back; they do not run on from the front.
        EXPECT_EQ(layout.back[i].rule, int(i));
        // A baseline is measured from the top of the text box and stands kBaselineAboveRule higher
        // than its rule, so adding both must land on the rule.
        EXPECT_DOUBLE_EQ(box->box.top + layout.back[i].baseline + kBaselineAboveRule, rules[i]);
    }
    // Below the last line, the date and the signature as on the front.
    for (const char16_t *name : {u"QRLabel25", u"QRLabel26", u"QRLabel27", u"QRLabel28"}) {
        ASSERT_NE(back.find(name), nullptr);
        EXPECT_EQ(back.caption(name), front.caption(name));
        EXPECT_GT(back.find(name)->box.top, box->box.top + layout.back.back().baseline);
    }
}

TEST(BackSide, HeadingNamesTheDeclarant)
{
    // The captions are set before backSide() is called, as the heading is put together from them,
    // surname first.
    PageTemplate front = PageTemplate::declaration();
    front.setCaption(u"eponymo", QStringLiteral("Παπαδοπούλου"));
    front.setCaption(u"onoma", QStringLiteral("Ελένη"));
    EXPECT_EQ(front.backSide().caption(u"backHeading"),
              QStringLiteral("ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ (συνέχεια) — Παπαδοπούλου Ελένη"));
}

// Pads the number to six digits, so idOf(1) is ΑΚ000001.
QString idOf(qsizetype i)
{
    return QStringLiteral("ΑΚ%1").arg(i, 6, 10, QLatin1Char('0'));
}

// Each declarant's front and back, one after the other, as a reader reads them.
TEST(BackSidePdf, EveryDeclarantGetsBothSidesInOrder)
{
    if (!PdfTools::available())
        GTEST_SKIP() << "pdftotext and qpdf are not installed (scripts/install-deps)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sides.pdf"));
    // 60 lines put 20 on the front and 40 on the back, so each declarant takes two pages.
    const auto text = numberedLines(60);
    PageTemplate page = filledPage();
    constexpr int kDeclarants = 3;
    // The one template is refilled for each declarant. That works because the next page is asked
    // for only after the one before is drawn.
    ASSERT_TRUE(writePagesPdf(path, text.get(), kDeclarants, [&](qsizetype i) {
        page.setCaption(u"adat1", idOf(i));
        page.setCaption(u"eponymo", QStringLiteral("Επώνυμο%1").arg(i));
        return &page;
    }));
    EXPECT_EQ(PdfTools::structureErrors(path), QString());
    const std::optional<QStringList> pages = PdfTools::pageTexts(path);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 2 * kDeclarants);
    for (int i = 0; i < kDeclarants; ++i) {
        SCOPED_TRACE(i);
        // Pages go in pairs: declarant 1 has its front at index 2 and its back at index 3.
        const QString &front = pages->at(2 * i);
        const QString &back = pages->at(2 * i + 1);
        EXPECT_TRUE(front.contains(idOf(i)));
        EXPECT_TRUE(front.contains(QStringLiteral("Γραμμή 20 της")));
        EXPECT_FALSE(front.contains(QStringLiteral("Γραμμή 21 της")));
        EXPECT_TRUE(back.contains(
            QStringLiteral("ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ (συνέχεια) — Επώνυμο%1 Αικατερίνη-Μαρία Ευφροσύνη").arg(i)))
            << back.toStdString();
        EXPECT_TRUE(back.contains(QStringLiteral("Γραμμή 21 της")));
        EXPECT_TRUE(back.contains(QStringLiteral("Γραμμή 60 της")));
        EXPECT_FALSE(back.contains(QStringLiteral("Γραμμή 20 της")));
        // The identity number belongs to the front only; the back names its declarant in the
        // heading.
        EXPECT_FALSE(back.contains(idOf(i)));
        EXPECT_TRUE(back.contains(QStringLiteral("2/11/2024")));
        EXPECT_TRUE(back.contains(QStringLiteral("Η Δηλούσα")));
        EXPECT_TRUE(back.contains(QStringLiteral("(Υπογραφή)")));
    }
}

TEST(BackSidePdf, AFrontAloneWhenTheTextFits)
{
    if (!PdfTools::available())
        GTEST_SKIP() << "pdftotext and qpdf are not installed (scripts/install-deps)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("front.pdf"));
    // 20 lines are the most the front holds, so this is the longest text that must not open a
    // second page.
    const auto text = numberedLines(20);
    ASSERT_TRUE(writePagePdf(path, filledPage(), text.get()));
    const std::optional<QStringList> pages = PdfTools::pageTexts(path);
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->size(), 1);
}

} // namespace
