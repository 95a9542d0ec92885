// SPDX-License-Identifier: GPL-3.0-or-later
#include "strman/cp1253.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Checks the Windows-1253 codec in both directions: fixed texts and bytes first, then each byte
// and nearly all 16-bit characters against the converter Qt offers, and last what canHold accepts
// and what fit keeps. The two comparisons skip themselves where Qt has no such converter, which
// leaves the fixed values and the round trip over the bytes. The tests share no state, so they can
// run in any order.
TEST(Cp1253, GreekRoundTrip)
{
    const QString text = QStringLiteral("ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ άέήίόύώϊϋΐΰ ς €");
    const std::string bytes = Cp1253::encode(text);
    // One byte for each UTF-16 unit holds only because the text has no surrogate pair, which
    // encode would shrink to a single "?".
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
    // Byte 0 is the special case: kFromUnicode uses 0 for "no byte", so byteFor accepts it for
    // U+0000 alone. The string carries its length, so this leading zero does not end it.
    EXPECT_EQ(Cp1253::encode(Cp1253::decode(all)), all);
    EXPECT_TRUE(Cp1253::canHold(Cp1253::decode(all)));
}

// The codec's table stands in for ICU's converter, which Qt has on Linux but not on Windows;
// where both exist they must agree on every byte.
TEST(Cp1253, AgreesWithIcuOnEveryByte)
{
    if (!QStringDecoder("windows-1253").isValid())
        GTEST_SKIP() << "this Qt has no windows-1253 converter to compare with";
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
        const char byte = char(b);
        // A new decoder for each byte, so that hasError below speaks of this byte and not of an
        // earlier one.
        QStringDecoder icuDecoder("windows-1253");
        const QString viaIcu = icuDecoder.decode(QByteArrayView(&byte, 1));
        const QString ours = Cp1253::decode(std::string_view(&byte, 1));
        // ASSERT rather than EXPECT, here and on the next line: it leaves the test at once, before
        // at(0) could index an empty string.
        ASSERT_EQ(viaIcu.size(), 1);
        ASSERT_EQ(ours.size(), 1);
        if (viaIcu.at(0) == QChar::ReplacementCharacter) {
            // A byte ICU leaves unassigned reads as a private-use character, never as
            // one that could stand for real text.
            EXPECT_EQ(ours.at(0).category(), QChar::Other_PrivateUse);
            EXPECT_TRUE(icuDecoder.hasError());
        } else {
            EXPECT_EQ(ours.at(0).unicode(), viaIcu.at(0).unicode());
            QStringEncoder icuEncoder("windows-1253");
            // The way back is checked too: the character must give the very byte it came from, not
            // merely some byte.
            EXPECT_EQ(icuEncoder.encode(ours), QByteArray(1, byte));
        }
    }
}

TEST(Cp1253, HoldsWhatIcuEncodesAndNothingElse)
{
    if (!QStringEncoder("windows-1253").isValid())
        GTEST_SKIP() << "this Qt has no windows-1253 converter to compare with";
    // The counter is 32 bits wide because a char16_t would wrap from 0xFFFF to 0 and never reach
    // the limit.
    for (char32_t u = 1; u < 0x10000; ++u) {
        // A lone surrogate is no character, and U+FFFD is what the decoder gives for an unassigned
        // byte, so neither can be compared meaningfully.
        if (QChar::isSurrogate(u) || u == QChar::ReplacementCharacter)
            continue;
        const QChar c{char16_t(u)};
        QStringEncoder icuEncoder("windows-1253");
        const QByteArray viaIcu = icuEncoder.encode(QStringView(&c, 1));
        // One byte without an error is not proof enough, since a converter may answer with the
        // byte of a similar character; only decoding back to the same character counts as holding
        // it.
        const bool icuHolds = !icuEncoder.hasError() && viaIcu.size() == 1 &&
            QStringDecoder("windows-1253").decode(viaIcu) == QString(c);
        const bool held = Cp1253::canHold(QStringView(&c, 1));
        // When neither side holds the character they agree, and nothing is asserted.
        if (icuHolds) {
            ASSERT_TRUE(held) << "U+" << std::hex << unsigned(u);
            ASSERT_EQ(Cp1253::encode(QStringView(&c, 1)), viaIcu.toStdString())
                << "U+" << std::hex << unsigned(u);
        } else if (held) {
            // Only the stand-ins for the bytes ICU leaves unassigned.
            const std::string byte = Cp1253::encode(QStringView(&c, 1));
            const QString viaIcuBack =
                QStringDecoder("windows-1253").decode(QByteArrayView(byte.data(), qsizetype(byte.size())));
            // For example U+F7D2 is held as byte 0xD2, which ICU decodes to U+FFFD. A wrong extra
            // entry in our table would instead come back as some real character and fail here.
            ASSERT_EQ(viaIcuBack, QString(QChar::ReplacementCharacter)) << "U+" << std::hex << unsigned(u);
        }
    }
}

struct HoldCase
{
    const char *name;
    QString text;
    bool held;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of HoldCase;
// without it a failure would print the raw bytes of the object.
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

// A single character without a place refuses the whole text, as the "a" before the emoji shows.
// The question mark is held in its own right, although encode also uses it as the substitute.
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
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

struct FitCase
{
    // Free text, unlike the name in HoldCase, as it is only shown in the trace of a failure.
    const char *name;
    QString typed;
    QString kept;
    bool dropped;
};

TEST(Cp1253Fit, KeepsWhatTheCodePageHoldsAndSaysWhenItDropped)
{
    // Iota, U+0308 and U+0301 compose to U+0390, which is byte 0xC0, so nothing is dropped. The
    // emoji is two surrogates, each refused by itself, so no half of it is left between "a" and
    // "b".
    const FitCase cases[] = {
        {"Greek as it is", QStringLiteral("Παπαδόπουλος;"), QStringLiteral("Παπαδόπουλος;"), false},
        {"decomposed accent composed", QStringLiteral("Νε\u0301ος"), QStringLiteral("Νέος"), false},
        {"decomposed diaeresis and accent", QStringLiteral("ι\u0308\u0301"), QStringLiteral("ΐ"), false},
        {"Greek question mark", QStringLiteral("Τι\u037E"), QStringLiteral("Τι;"), false},
        {"ano teleia", QStringLiteral("α\u0387β"), QStringLiteral("α·β"), false},
        {"Cyrillic dropped, the rest kept", QStringLiteral("Ζ1Ж2"), QStringLiteral("Ζ12"), true},
        {"emoji dropped whole", QStringLiteral("a\U0001F600b"), QStringLiteral("ab"), true},
        {"polytonic letter with no composed place", QStringLiteral("ἀγών"), QStringLiteral("γών"), true},
        {"nothing left", QStringLiteral("Ж"), QString(), true},
    };
    for (const FitCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, because fit sets the flag to true but never clears it.
        bool dropped = false;
        const QString kept = Cp1253::fit(c.typed, &dropped);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(dropped, c.dropped);
        // What fit returns must pass canHold, or encode would still put a "?" into it.
        EXPECT_TRUE(Cp1253::canHold(kept));
    }
}

} // namespace
