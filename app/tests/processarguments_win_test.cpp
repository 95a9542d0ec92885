// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows argv holds the ANSI code page; the words are read from the
// process's UTF-16 command line instead, so a made-up argv is not what comes back.
#include "app/commandline.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(CommandLine, ReadsTheProcessCommandLineNotArgv)
{
    char program[] = "arkopel";
    char greek[] = "\xce\xb4\xce\xae\xce\xbb\xcf\x89\xcf\x83\xce\xb7"; // "δήλωση" in UTF-8
    char *argv[] = {program, greek, nullptr};
    const QStringList words = CommandLine::arguments(2, argv);
    ASSERT_FALSE(words.isEmpty());
    // The first word is the test program that was really started.
    EXPECT_EQ(QFileInfo(words.first()).fileName().toLower(), QStringLiteral("app_commandline_tests.exe"));
    EXPECT_FALSE(words.contains(QStringLiteral("arkopel")));
    EXPECT_FALSE(words.contains(QString::fromLocal8Bit(greek)));
}

// Windows keeps the settings in the user's registry, under the organisation's key.
extern const QString kSettingsPlace = QStringLiteral("/HKEY_CURRENT_USER/Software/gr.arkopel/Arkopel");
