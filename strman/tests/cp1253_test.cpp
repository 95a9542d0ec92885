// SPDX-License-Identifier: GPL-3.0-or-later
#include "strman/cp1253.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1253, GreekRoundTrip)
{
    const QString text = QStringLiteral("ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ άέήίόύώϊϋΐΰ ς €");
    const std::string bytes = Cp1253::encode(text);
    EXPECT_EQ(bytes.size(), std::size_t(text.size()));
    EXPECT_EQ(Cp1253::decode(bytes), text);
}

TEST(Cp1253, KnownBytes)
{
    // Alpha, omega with tonos, the euro sign and the no-break space.
    EXPECT_EQ(Cp1253::encode(u"Α"), "\xC1");
    EXPECT_EQ(Cp1253::encode(u"ώ"), "\xFE");
    EXPECT_EQ(Cp1253::encode(u"€"), "\x80");
    EXPECT_EQ(Cp1253::decode("\xA0"), QString(QChar(0xA0)));
    EXPECT_EQ(Cp1253::decode("\xA2"), QStringLiteral("Ά"));
}

TEST(Cp1253, EveryByteRoundTrips)
{
    // Unassigned bytes too: a register line read and written back keeps them.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(Cp1253::encode(Cp1253::decode(all)), all);
    EXPECT_TRUE(Cp1253::canHold(Cp1253::decode(all)));
}

struct HoldCase
{
    const char *name;
    QString text;
    bool held;
};

void PrintTo(const HoldCase &c, std::ostream *os)
{
    *os << c.name;
}

class CanHoldTest : public testing::TestWithParam<HoldCase>
{ };

TEST_P(CanHoldTest, Decides)
{
    EXPECT_EQ(Cp1253::canHold(GetParam().text), GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(Table, CanHoldTest,
                         testing::Values(HoldCase{"Empty", QString(), true},
                                         HoldCase{"Ascii", QStringLiteral("abc;-123"), true},
                                         HoldCase{"Greek", QStringLiteral("Παπαδόπουλος"), true},
                                         HoldCase{"QuestionMark", QStringLiteral("?"), true},
                                         HoldCase{"Cyrillic", QStringLiteral("Ж"), false},
                                         HoldCase{"Polytonic", QStringLiteral("ἀ"), false},
                                         HoldCase{"Emoji", QStringLiteral("a\U0001F600"), false},
                                         HoldCase{"LatinAccent", QStringLiteral("é"), false}),
                         [](const testing::TestParamInfo<HoldCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
