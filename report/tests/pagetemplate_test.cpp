// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/pagetemplate.h"

#include <gtest/gtest.h>

namespace {

// Takes UTF-16 literals, the kind of name that find() and caption() are called with, and returns
// them in the order given. The tests can so compare whole lists with drawingOrder().
QStringList names(std::initializer_list<const char16_t *> list)
{
    QStringList out;
    for (const char16_t *n : list)
        out << QString::fromUtf16(n);
    return out;
}

TEST(PageTemplateTest, DrawingOrder)
{
    // Later elements are painted over earlier ones, so the sequence is part of the page's look: a
    // white rectangle moved behind the texts it encloses would cover them.
    QStringList expected = names({
        u"QRShape14",     u"QRLabel1",  u"QRImage1",  u"QRLabel2",  u"QRLabel3",
        u"QRShape1",      u"QRLabel4",  u"QRShape2",  u"QRShape3",  u"QRLabel5",
        u"QRShape11",     u"QRLabel6",  u"QRLabel7",  u"QRLabel8",  u"QRLabel9",
        u"QRLabel10",     u"QRLabel11", u"QRLabel12", u"QRLabel13", u"QRLabel14",
        u"QRLabel15",     u"QRLabel16", u"QRLabel17", u"QRLabel18", u"qrrichtext1",
        u"QRLabel25",     u"QRLabel26", u"QRLabel27", u"QRLabel28", u"QRShape4",
        u"QRShape5",      u"QRShape6",  u"QRShape7",  u"QRShape8",  u"QRShape9",
        u"QRLabel29",     u"QRLabel30", u"QRLabel32", u"QRLabel33", u"QRShape13",
        u"QRShape10",     u"QRShape16", u"QRShape17", u"QRShape18", u"QRShape19",
        u"QRShape21",     u"pros",      u"onoma",     u"QRShape12", u"QRShape15",
        u"eponymo",       u"pateras",   u"QRShape34", u"mitera",    u"imerominia",
        u"toposgennisis", u"adat1",     u"QRShape35", u"QRShape36", u"tilefono",
        u"QRShape37",     u"QRShape38", u"QRShape39", u"QRShape40", u"QRShape41",
        u"QRShape42",     u"QRShape43", u"katoikia",  u"odos",      u"arithmos",
        u"QRShape44",     u"QRShape45", u"QRShape46", u"tk",        u"fax",
        u"email",         u"QRShape20",
    });
    // Adds QRShape22 to QRShape33, twelve names in plain numerical order. With the 77 written out
    // above they make the 89 band elements counted below.
    for (int k = 22; k <= 33; ++k)
        expected << QStringLiteral("QRShape%1").arg(k);
    // These seven are the page's own labels, kept in pageLabels and drawn after the whole band.
    expected << names(
        {u"QRLabel19", u"QRLabel20", u"QRLabel21", u"QRLabel22", u"QRLabel23", u"QRLabel24", u"QRLabel31"});

    const PageTemplate page = PageTemplate::declaration();
    EXPECT_EQ(page.drawingOrder(), expected);
    EXPECT_EQ(page.bandElements.size(), 89u);
    EXPECT_EQ(page.pageLabels.size(), 7u);
}

TEST(PageTemplateTest, PageAndBandSettings)
{
    const PageTemplate page = PageTemplate::declaration();
    // Tenths of a millimetre: 2100 by 2970 is A4, 210 by 297 mm, and a margin of 100 is 10 mm.
    EXPECT_EQ(page.page.paperWidth, 2100);
    EXPECT_EQ(page.page.paperLength, 2970);
    EXPECT_EQ(page.page.topMargin, 100);
    EXPECT_EQ(page.page.bottomMargin, 100);
    EXPECT_EQ(page.page.leftMargin, 100);
    EXPECT_EQ(page.page.rightMargin, 100);
    EXPECT_EQ(page.band.name, QStringLiteral("QRSubDetail1"));
    // The band is measured in layout units of 1/96 inch, not in tenths of a millimetre. Its 718
    // units are 190 mm, just the width between the two side margins.
    EXPECT_EQ(page.band.width, 718);
    EXPECT_EQ(page.band.height, 954);
    EXPECT_EQ(page.band.colour, QColor(Qt::white));
}

// The place and kind one named element must have. The box gives left, top, width and height in
// layout units.
struct BoxCase
{
    const char *name;
    LayoutBox box;
    ElementKind kind;
};

// Lets a failure show the element's name in place of the bytes of the case.
void PrintTo(const BoxCase &c, std::ostream *os)
{
    *os << c.name;
}

class ElementBoxTest : public testing::TestWithParam<BoxCase>
{ };

// Each case builds the template anew and looks one element up by name, so a wrong number is
// reported under the element it belongs to.
TEST_P(ElementBoxTest, HasItsBox)
{
    const PageTemplate page = PageTemplate::declaration();
    const TemplateElement *e = page.find(QString::fromLatin1(GetParam().name));
    // find() answers an unknown name with a null pointer, so the test must stop here before the
    // pointer is used.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, GetParam().kind);
    EXPECT_DOUBLE_EQ(e->box.left, GetParam().box.left);
    EXPECT_DOUBLE_EQ(e->box.top, GetParam().box.top);
    EXPECT_DOUBLE_EQ(e->box.width, GetParam().box.width);
    EXPECT_DOUBLE_EQ(e->box.height, GetParam().box.height);
}

// A sample of the kinds and regions, not the full list. Many boxes have quarter units, which a
// double holds exactly. QRLabel19 and QRLabel23 start at 998.75 and 1040, below the band's height
// of 954, as they belong to the labels outside it.
INSTANTIATE_TEST_SUITE_P(
    Sample, ElementBoxTest,
    testing::Values(BoxCase{"QRLabel3", {42.5, 110, 632.5, 30}, ElementKind::Label},
                    BoxCase{"QRLabel26", {616.25, 926.25, 68.75, 17.5}, ElementKind::Label},
                    BoxCase{"QRLabel29", {368, 462, 89, 41}, ElementKind::Label},
                    BoxCase{"pros", {120, 181, 577, 28}, ElementKind::Label},
                    BoxCase{"tk", {641, 432, 57, 17}, ElementKind::Label},
                    BoxCase{"QRLabel28", {608.75, 836.25, 82.5, 17.5}, ElementKind::Label},
                    BoxCase{"QRLabel19", {43.75, 998.75, 565, 13.75}, ElementKind::Label},
                    BoxCase{"QRLabel23", {43.75, 1040, 705, 15}, ElementKind::Label},
                    BoxCase{"QRLabel31", {171, 360, 12, 17}, ElementKind::Label},
                    BoxCase{"QRShape14", {16.25, 106.25, 685, 35}, ElementKind::Shape},
                    BoxCase{"QRShape9", {16, 448, 689, 17}, ElementKind::Shape},
                    BoxCase{"QRShape37", {117, 422, 9, 34}, ElementKind::Shape},
                    BoxCase{"QRShape46", {461, 457, 9, 47}, ElementKind::Shape},
                    BoxCase{"QRShape13", {16, 581, 689, 9}, ElementKind::Shape},
                    BoxCase{"QRShape20", {16, 659, 689, 9}, ElementKind::Shape},
                    BoxCase{"QRShape33", {16, 815, 689, 9}, ElementKind::Shape},
                    BoxCase{"QRImage1", {332.5, 7.5, 52.5, 52.5}, ElementKind::Picture},
                    BoxCase{"qrrichtext1", {16, 560, 689, 265}, ElementKind::RichText}),
    [](const testing::TestParamInfo<BoxCase> &info) { return std::string(info.param.name); });

// The texts whose oddities are easy to "correct" by mistake.
TEST(PageTemplateTest, OddTextsKeptExactly)
{
    const PageTemplate page = PageTemplate::declaration();
    EXPECT_TRUE(page.caption(u"QRLabel3").endsWith(QStringLiteral("(άρθρο 8 παρ. 4 Ν.1599/1986)")));
    // The law is 1599/1986 wherever the page cites it.
    for (const QString &name : page.drawingOrder())
        EXPECT_FALSE(page.caption(name).contains(QStringLiteral("1896"))) << name.toStdString();
    EXPECT_EQ(page.caption(u"QRLabel2"), QStringLiteral("(άρθρο 8 Ν.1599/1986)"));
    // Two blanks stand before the comma and both belong to the text.
    EXPECT_TRUE(page.caption(u"QRLabel18").contains(QStringLiteral("κυρώσεις  , που")));
    const QString email = page.caption(u"QRLabel29");
    // The first letter of the last word is the Greek capital epsilon, written as an escape because
    // it looks just like the Latin E.
    EXPECT_EQ(email, QStringLiteral("Δ/νση Ηλεκτρ. Ταχυδρομείου (\u0395mail):"));
    EXPECT_TRUE(page.caption(u"QRLabel21").startsWith(QStringLiteral("(3) \"Όποιος")));
    // The quotation mark is opened and not closed in this caption, so one is the right count.
    EXPECT_EQ(page.caption(u"QRLabel21").count(u'"'), 1);
    // The blank at the end belongs to these four captions. QRLabel24 has none, so trimming them
    // all or padding them all would both fail.
    for (const char16_t *name : {u"QRLabel20", u"QRLabel21", u"QRLabel22", u"QRLabel23"})
        EXPECT_TRUE(page.caption(name).endsWith(u' ')) << QString::fromUtf16(name).toStdString();
    EXPECT_FALSE(page.caption(u"QRLabel24").endsWith(u' '));
}

// Samples one or two elements for each style setting. The results of find() are used without a
// check, so a renamed element would crash here; the drawing order test names it.
TEST(PageTemplateTest, LabelStyles)
{
    const PageTemplate page = PageTemplate::declaration();
    const TemplateElement *title = page.find(u"QRLabel1");
    EXPECT_TRUE(title->bold && title->autoSize);
    EXPECT_EQ(title->pointSize, 14);
    EXPECT_EQ(page.find(u"QRLabel30")->pointSize, 7);
    EXPECT_TRUE(page.find(u"QRLabel3")->centred);
    EXPECT_TRUE(page.find(u"QRLabel27")->centred);
    EXPECT_TRUE(page.find(u"QRLabel20")->autoStretch);
    EXPECT_TRUE(page.find(u"QRLabel31")->autoSize);
    EXPECT_FALSE(page.find(u"QRLabel19")->autoSize);
    // The rectangle paints its inside white, so it has to come early in the drawing order, before
    // the texts that lie on it.
    EXPECT_TRUE(page.find(u"QRShape1")->whiteFill);
    EXPECT_EQ(page.find(u"QRShape10")->pen, ShapePen::DottedSilver);
    // A vertical line runs down the middle of its box: a box 9 units wide has its rule 4.5 units
    // from the left.
    EXPECT_EQ(page.find(u"QRShape34")->shape, ShapeKind::VerticalLine);
}

TEST(PageTemplateTest, SetCaptionByName)
{
    PageTemplate page = PageTemplate::declaration();
    // Until it is filled, a value label carries its own name as its caption, so a page printed
    // from the bare template shows these names.
    EXPECT_EQ(page.caption(u"eponymo"), QStringLiteral("eponymo"));
    EXPECT_TRUE(page.setCaption(u"eponymo", QStringLiteral("Παπαδάκη")));
    EXPECT_EQ(page.caption(u"eponymo"), QStringLiteral("Παπαδάκη"));
    // A null string is accepted and clears the label; QString compares null and empty as equal.
    EXPECT_TRUE(page.setCaption(u"QRLabel19", QString()));
    EXPECT_EQ(page.caption(u"QRLabel19"), QString());

    // A fresh template to compare with, since page has already been changed by this point.
    const PageTemplate before = PageTemplate::declaration();
    // A name that does not exist is refused by the return value, and no element is created for it,
    // as the unchanged drawing order shows.
    EXPECT_FALSE(page.setCaption(u"nosuchlabel", QStringLiteral("x")));
    // The shape exists but is no label, so it is refused as well and its caption stays empty.
    EXPECT_FALSE(page.setCaption(u"QRShape1", QStringLiteral("x")));
    EXPECT_TRUE(page.find(u"QRShape1")->caption.isEmpty());
    EXPECT_EQ(page.drawingOrder(), before.drawingOrder());
}

} // namespace
