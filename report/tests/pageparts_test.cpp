// SPDX-License-Identifier: GPL-3.0-or-later
// What every declaration shares and what is its own: a side composed in the
// parts that a PDF of many declarations draws, and the templates whose
// shared parts are the same.
#include "report/composition.h"
#include "samplepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <variant>
#include <vector>

namespace {

// The element of each operation, in drawing order, a run of one element's
// operations counted once.
QStringList elementsOf(const PageComposition &composition)
{
    // Only neighbours are merged: operations of a, a, b, a give a, b, a. An element drawn at two
    // separate places is therefore listed twice, which the comparisons of sorted lists below can
    // notice.
    QStringList names;
    for (const PageOp &op : composition.ops) {
        // The generic lambda reads element from whichever alternative the variant holds, so an
        // alternative of PageOp without that member would not compile here.
        const QString name = std::visit([](const auto &o) { return o.element; }, op);
        if (names.isEmpty() || names.constLast() != name)
            names << name;
    }
    return names;
}

// Takes its list by value, so the caller's list keeps its drawing order. Duplicates stay in, so
// two sorted lists are equal only if each name occurs equally often in both.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// What one side must put in which part. The own list is compared as a whole, while below and above
// are only samples that must be present.
struct PartsCase
{
    const char *name;
    Side side;
    // Complete but in free order: a name missing here, or one too many, fails the case.
    std::vector<const char16_t *> own;
    // May be empty, as for the back; the loop over it then checks nothing, and the test still
    // requires the band first in that part.
    std::vector<const char16_t *> below;
    std::vector<const char16_t *> above;
};

// GoogleTest finds this by the argument's type and prints the case by its name in place of its raw
// bytes.
void PrintTo(const PartsCase &c, std::ostream *os)
{
    *os << c.name;
}

class PartsTest : public testing::TestWithParam<PartsCase>
{ };

// The filled elements alone are the side's own; the shared parts hold the
// rest, the dotted rules over the declaration text and the white fills under
// everything, as painted whole.
TEST_P(PartsTest, TheSideIsItsSharedPartsAndItsOwn)
{
    const PartsCase &c = GetParam();
    // The text is laid out against the front for both cases, and the back is composed from that
    // same layout.
    const PageTemplate front = filledPage();
    const PageTemplate &page = c.side == Side::Front ? front : front.backSide();
    const auto text = longText(100);
    const TextAreaLayout layout = layOutTextArea(front, text.get());
    // The back case expects qrrichtext1 among its own elements, so the text has to reach a second
    // page.
    ASSERT_EQ(layout.pageCount(), 2);
    const DeviceGeometry device{600, 600, {}};
    // The four compositions differ in the part asked for and in nothing else, which is what makes
    // their operation counts comparable.
    const auto part = [&](PagePart p) { return composePage(page, layout, device, c.side, p); };
    const PageComposition whole = part(PagePart::Whole);
    const PageComposition below = part(PagePart::SharedBelow);
    const PageComposition own = part(PagePart::Own);
    const PageComposition above = part(PagePart::SharedAbove);

    QStringList expectedOwn;
    for (const char16_t *name : c.own)
        expectedOwn << QString::fromUtf16(name);
    EXPECT_EQ(sorted(elementsOf(own)), sorted(expectedOwn));
    for (const char16_t *name : c.below)
        EXPECT_TRUE(elementsOf(below).contains(QString::fromUtf16(name)))
            << QString::fromUtf16(name).toStdString();
    for (const char16_t *name : c.above)
        EXPECT_TRUE(elementsOf(above).contains(QString::fromUtf16(name)))
            << QString::fromUtf16(name).toStdString();
    // Order matters at both ends: the band's fill has to come before whatever it would otherwise
    // cover, and the frame closes the drawing.
    EXPECT_EQ(elementsOf(below).constFirst(), page.band.name);
    EXPECT_EQ(elementsOf(above).constLast(), QStringLiteral("frame"));

    // Together the whole side, nothing twice; each part in the whole's order.
    EXPECT_EQ(below.ops.size() + own.ops.size() + above.ops.size(), whole.ops.size());
    // The equal counts above do not say which elements were drawn, so the names are compared too.
    // An element whose single run was split between two parts would be listed twice on the left
    // and once on the right.
    EXPECT_EQ(sorted(elementsOf(below) + elementsOf(own) + elementsOf(above)), sorted(elementsOf(whole)));
    QStringList wholeOrder = elementsOf(whole);
    for (const PageComposition *p : {&below, &own, &above}) {
        // Starts from the whole order and strikes the names this part lacks. With a, b, c, d as
        // the whole and b, d as the part, b, d remains; a part that drew d before b would differ.
        QStringList rest = wholeOrder;
        const QStringList names = elementsOf(*p);
        rest.erase(
            std::remove_if(rest.begin(), rest.end(), [&](const QString &n) { return !names.contains(n); }),
            rest.end());
        EXPECT_EQ(rest, names);
    }
}

// The last argument names each run after its case, so the names must be unique and fit for a test
// name: letters and digits, no blanks.
INSTANTIATE_TEST_SUITE_P(
    Sides, PartsTest,
    testing::Values(PartsCase{"Front",
                              Side::Front,
                              {u"qrrichtext1", u"QRLabel27", u"QRLabel28", u"pros", u"onoma", u"eponymo",
                               u"pateras", u"mitera", u"imerominia", u"toposgennisis", u"adat1", u"tilefono",
                               u"katoikia", u"odos", u"arithmos", u"tk", u"fax", u"email"},
                              {u"QRShape14", u"QRLabel1", u"QRImage1", u"QRShape1", u"QRLabel18"},
                              {u"QRLabel25", u"QRLabel26", u"QRShape10", u"QRShape33", u"QRShape9",
                               u"QRLabel30", u"QRLabel22", u"QRLabel31"}},
                    PartsCase{"Back",
                              Side::Back,
                              {u"backHeading", u"qrrichtext1", u"QRLabel27", u"QRLabel28"},
                              {},
                              {u"backRule1", u"backRule58", u"QRLabel25", u"QRLabel26"}}),
    [](const testing::TestParamInfo<PartsCase> &info) { return info.param.name; });

// One change to a copy of the filled page, and whether the two pages may still use the same shared
// parts afterwards.
struct SharesCase
{
    const char *name;
    std::function<void(PageTemplate &)> change;
    bool shares;
};

void PrintTo(const SharesCase &c, std::ostream *os)
{
    *os << c.name;
}

class SharesTest : public testing::TestWithParam<SharesCase>
{ };

// Both pages start out equal, so the one change decides the answer. It is asked in both directions
// because the relation must not depend on which page came first.
TEST_P(SharesTest, OnlyFilledCaptionsMayDiffer)
{
    const PageTemplate first = filledPage();
    PageTemplate other = first;
    GetParam().change(other);
    EXPECT_EQ(other.sharesFixedPart(first), GetParam().shares);
    EXPECT_EQ(first.sharesFixedPart(other), GetParam().shares);
}

// A value's caption may change but its box may not: moving onoma by one unit is enough to refuse
// sharing. The changes use the result of find() directly, so the names they look up have to exist
// in the template.
INSTANTIATE_TEST_SUITE_P(
    Changes, SharesTest,
    testing::Values(
        SharesCase{"Unchanged", [](PageTemplate &) {}, true},
        SharesCase{"AnotherDeclarant",
                   [](PageTemplate &page) {
                       // The tables are filled before FillDeclaration, which takes them as input.
                       // The result is the same template with other values in its captions.
                       DateWordTables tables;
                       FillDateWordTables(tables);
                       DeclarantForm form;
                       form.Surname = QStringLiteral("Νικολάου");
                       form.BirthDate = QDate(1950, 3, 1);
                       form.DeclarationDate = QDate(2025, 1, 2);
                       form.Male = true;
                       FillDeclaration(page, form, tables, QStringLiteral("d/M/yyyy"));
                   },
                   true},
        SharesCase{"AFixedCaption",
                   [](PageTemplate &page) { page.setCaption(u"QRLabel3", QStringLiteral("Άλλο")); }, false},
        SharesCase{"AValueBoxMoved", [](PageTemplate &page) { page.find(u"onoma")->box.left += 1; }, false},
        SharesCase{"AShapeMoved", [](PageTemplate &page) { page.find(u"QRShape2")->box.top += 1; }, false},
        SharesCase{"AnElementLess", [](PageTemplate &page) { page.pageLabels.pop_back(); }, false}),
    [](const testing::TestParamInfo<SharesCase> &info) { return info.param.name; });

} // namespace
