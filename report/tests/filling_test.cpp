// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/filling.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest makes a new object for each test and runs SetUp before it, so a test may change the
// form without affecting the next one.
class FillingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FillDateWordTables(tables);
        // Two lines on purpose: the break has to reach the page as it was typed.
        form.Recipient = QStringLiteral("ΔΗΜΟ ΑΘΗΝΑΙΩΝ\r\nΔιεύθυνση Δημοτικής Κατάστασης");
        form.Surname = QStringLiteral("Παπαδοπούλου");
        // The spaces around the name are there to show that the filling does not trim what the
        // user typed.
        form.Name = QStringLiteral(" Μαρία ");
        form.FatherName = QStringLiteral("Γεώργιος Παπαδόπουλος");
        form.MotherName = QStringLiteral("Ελένη Νικολάου");
        // The first of a month, so the words on the page must begin with the ordinal.
        form.BirthDate = QDate(1970, 1, 1);
        form.BirthPlace = QStringLiteral("Πάτρα");
        // Left empty to show that a field without a value prints nothing, not a placeholder. The
        // dash in Fax is the opposite case: it was typed, so it is printed.
        form.IdNumber = QString();
        form.Phone = QStringLiteral("2101234567");
        form.Residence = QStringLiteral("Αθήνα");
        form.Street = QStringLiteral("Πανεπιστημίου");
        form.StreetNumber = QStringLiteral("12");
        form.PostCode = QStringLiteral("10564");
        form.Fax = QStringLiteral("-");
        form.Email = QStringLiteral("maria@example.gr");
        form.DeclarationDate = QDate(2024, 11, 2);
    }

    DateWordTables tables;
    DeclarantForm form;
    const QLocale greek{QLocale::Greek, QLocale::Greece};
    // Without leading zeros: 2 November 2024 becomes 2/11/2024.
    const QString shortFormat = QStringLiteral("d/M/yyyy");
};

TEST_F(FillingTest, SeventeenLabelsInOrderWithTheFormsTexts)
{
    // The captions are checked first as a plain list, without a page, and then through
    // FillDeclaration on a template.
    const std::vector<LabelText> captions = DeclarationCaptions(form, tables, shortFormat, greek);
    QStringList order;
    for (const LabelText &c : captions)
        order << c.label;
    // Comparing one joined text checks the names, their order and their number together, so a
    // label added, lost or moved fails here.
    EXPECT_EQ(order.join(u' '),
              QStringLiteral("pros QRLabel28 onoma eponymo pateras mitera imerominia toposgennisis adat1 "
                             "tilefono katoikia odos arithmos tk fax email QRLabel27"));

    PageTemplate page = PageTemplate::declaration();
    // Starts from a fresh declaration, so the captions expected below come from this form and not
    // from an earlier filling.
    FillDeclaration(page, form, tables, shortFormat, greek);
    EXPECT_EQ(page.caption(u"pros"), form.Recipient); // line breaks kept
    EXPECT_EQ(page.caption(u"QRLabel28"), QStringLiteral("2/11/2024"));
    EXPECT_EQ(page.caption(u"onoma"), QStringLiteral(" Μαρία ")); // not trimmed
    EXPECT_EQ(page.caption(u"eponymo"), form.Surname);
    EXPECT_EQ(page.caption(u"pateras"), form.FatherName);
    EXPECT_EQ(page.caption(u"mitera"), form.MotherName);
    EXPECT_EQ(page.caption(u"imerominia"), QStringLiteral("Πρώτη Ιανουαρίου χίλια εννιακόσια εβδομήντα"));
    EXPECT_EQ(page.caption(u"toposgennisis"), form.BirthPlace);
    EXPECT_EQ(page.caption(u"adat1"), QString()); // an empty IdNumber prints nothing
    EXPECT_EQ(page.caption(u"tilefono"), form.Phone);
    EXPECT_EQ(page.caption(u"katoikia"), form.Residence);
    EXPECT_EQ(page.caption(u"odos"), form.Street);
    EXPECT_EQ(page.caption(u"arithmos"), form.StreetNumber);
    EXPECT_EQ(page.caption(u"tk"), form.PostCode);
    EXPECT_EQ(page.caption(u"fax"), QStringLiteral("-"));
    EXPECT_EQ(page.caption(u"email"), form.Email);
}

// Fills the same page for both, so the second title also has to replace the first. The capitals
// are written as escapes because Eta and Omicron look just like the Latin H and O, and a mix-up
// could not be seen in the source.
TEST_F(FillingTest, SignersTitleBySex)
{
    PageTemplate page = PageTemplate::declaration();
    form.Male = false;
    FillDeclaration(page, form, tables, shortFormat, greek);
    EXPECT_EQ(page.caption(u"QRLabel27"), QStringLiteral("\u0397 Δηλούσα")); // Greek capital Eta
    form.Male = true;
    FillDeclaration(page, form, tables, shortFormat, greek);
    EXPECT_EQ(page.caption(u"QRLabel27"), QStringLiteral("\u039F Δηλών")); // Greek capital Omicron
}

// One template is refilled for many declarants in a mail merge, so nothing of the one before may
// remain on the page.
TEST_F(FillingTest, NextFillingOverwritesTheLast)
{
    PageTemplate page = PageTemplate::declaration();
    FillDeclaration(page, form, tables, shortFormat, greek);
    form.Surname = QStringLiteral("Νέο");
    // The important case: an empty value must be written too. If it were skipped, the last
    // recipient would stay on the next declaration.
    form.Recipient.clear();
    form.DeclarationDate = QDate(2025, 3, 4);
    // Another format as well as another date: 4 March 2025 becomes 04/03/25, with leading zeros
    // and a year of two digits, so the format passed in is really used.
    FillDeclaration(page, form, tables, QStringLiteral("dd/MM/yy"), greek);
    EXPECT_EQ(page.caption(u"eponymo"), QStringLiteral("Νέο"));
    EXPECT_EQ(page.caption(u"pros"), QString());
    EXPECT_EQ(page.caption(u"QRLabel28"), QStringLiteral("04/03/25"));
    // Fixed texts are untouched.
    EXPECT_EQ(page.caption(u"QRLabel25"), QStringLiteral("Ημερομηνία :"));
}

} // namespace
