// SPDX-License-Identifier: GPL-3.0-or-later
// The font of the windows and the page must draw Greek itself: a family that
// lacks the letters (Wine's Tahoma) would leave the page to whatever fallback
// the system finds, with other widths than the layout was made for.
#include "report/pagefont.h"

#include <QFontInfo>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

TEST(PageFont, ChosenFamilyIsTheFontThatDrawsTheText)
{
    const QString family = uiFontFamily();
    EXPECT_TRUE(coversGreek(family)) << family.toStdString();
    for (bool bold : {false, true}) {
        SCOPED_TRACE(bold);
        const QFont font = pageFont(8, bold);
        EXPECT_EQ(QFontInfo(font).family(), family);
        const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Greek);
        EXPECT_EQ(raw.familyName(), family);
        EXPECT_TRUE(raw.supportsCharacter(U'Ω'));
        EXPECT_TRUE(raw.supportsCharacter(U'ΐ'));
    }
}

TEST(PageFont, TahomaOnlyWhereItHasGreek)
{
    const QString tahoma = QStringLiteral("Tahoma");
    EXPECT_EQ(uiFontFamily() == tahoma, coversGreek(tahoma));
    if (uiFontFamily() != tahoma) {
        EXPECT_EQ(uiFontFamily(), QStringLiteral("Liberation Sans"));
    }
}

TEST(PageFont, AMissingFamilyDoesNotCoverGreek)
{
    EXPECT_FALSE(coversGreek(QStringLiteral("No Such Family Anywhere")));
}

} // namespace
