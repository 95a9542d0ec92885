// SPDX-License-Identifier: GPL-3.0-or-later
#include "register/registerfile.h"
#include "registertesting.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <map>

namespace {

using namespace Register;
using namespace RegisterTesting;

// Two programs on one register: one adds 500 new persons while the other
// updates the existing ones 500 times. Without the lock an update's rewrite
// drops the persons appended after it read the file.
TEST(RegisterTwoProcesses, NeitherLosesTheOthersChanges)
{
    constexpr int kOriginals = 10;
    constexpr int kAdds = 500;
    constexpr int kUpdates = 500;

    TempRegister reg;
    std::string before;
    for (int k = 0; k < kOriginals; ++k) {
        DeclarantForm f = person("P" + std::to_string(k));
        // A street that no update writes, so a person whose updates were all lost is recognised at
        // the end.
        f.Street = u"original"_qs;
        before += line(f) + "\r\n";
    }
    reg.write(before);

    // REGISTER_STRESS_NO_LOCK=1 runs both without the lock, to see this test fail.
    QStringList extra;
    // Only the variable's presence is tested, so a value of 0 also turns the lock off.
    if (qEnvironmentVariableIsSet("REGISTER_STRESS_NO_LOCK"))
        extra << QStringLiteral("--no-lock");
    const QString helper = QStringLiteral(REGISTER_STRESS_HELPER);
    QProcess adder, updater;
    adder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    updater.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Adds persons numbered A0 to A499, as the count at the end expects. Both programs are started
    // before either is waited for, so that their work overlaps.
    adder.start(helper,
                QStringList{reg.path, QStringLiteral("add"), QString::number(kAdds), QStringLiteral("A")} +
                    extra);
    updater.start(helper,
                  QStringList{reg.path, QStringLiteral("update"), QString::number(kUpdates),
                              QString::number(kOriginals)} +
                      extra);
    ASSERT_TRUE(adder.waitForStarted());
    ASSERT_TRUE(updater.waitForStarted());
    // Up to four minutes for each program. If the time runs out the test returns, and QProcess
    // kills a program still running when it is destroyed.
    ASSERT_TRUE(adder.waitForFinished(240000));
    ASSERT_TRUE(updater.waitForFinished(240000));
    EXPECT_EQ(adder.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(adder.exitCode(), 0);
    EXPECT_EQ(updater.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(updater.exitCode(), 0);

    const std::string after = reg.read();
    // Without two bytes the substr below would start past the end and throw.
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after.substr(after.size() - 2), "\r\n");
    std::map<std::string, int> seen;
    std::map<std::string, std::string> street;
    int malformed = 0;
    for (std::string_view l : SplitLines(after)) {
        // A whole record has fifteen fields, no sixteenth, no empty one and no stray carriage
        // return. The first tests also ensure that the line is not empty before front() reads it.
        bool wellFormed = l.find('\r') == std::string_view::npos && !FieldView(15, l).empty() &&
            FieldView(16, l).empty() && l.find(";;") == std::string_view::npos && l.front() != ';';
        if (!wellFormed) {
            ++malformed;
            continue;
        }
        const std::string id(FieldView(4, l));
        ++seen[id];
        street[id] = std::string(FieldView(11, l));
    }
    EXPECT_EQ(malformed, 0);
    int lostAdds = 0;
    // A number not in the map reads as 0, so both lost and doubled persons count.
    for (int i = 0; i < kAdds; ++i)
        lostAdds += seen["A" + std::to_string(i)] != 1;
    EXPECT_EQ(lostAdds, 0) << "added persons lost or doubled";
    for (int k = 0; k < kOriginals; ++k) {
        const std::string id = "P" + std::to_string(k);
        // The last update below 500 that falls on person k, as they take turns: for k = 3, 499 -
        // (496 % 10) = 493, so the street must be u493.
        const int last = (kUpdates - 1) - ((kUpdates - 1 - k) % kOriginals);
        EXPECT_EQ(seen[id], 1) << id;
        EXPECT_EQ(street[id], "u" + std::to_string(last)) << id;
    }
    EXPECT_EQ(SplitLines(after).size(), std::size_t(kOriginals + kAdds));
    // Neither program may leave another file beside the register.
    EXPECT_EQ(reg.entries(), QStringList{QStringLiteral("people.txt")});
}

} // namespace
