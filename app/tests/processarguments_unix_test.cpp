// SPDX-License-Identifier: GPL-3.0-or-later
// On Unix the words are argv's bytes, UTF-8 on the Greek desktops the tests run on.
#include "app/commandline.h"

#include <gtest/gtest.h>

TEST(CommandLine, DecodesArgvAsUtf8)
{
    char program[] = "arkopel";
    char greek[] = "\xce\xb4\xce\xae\xce\xbb\xcf\x89\xcf\x83\xce\xb7"; // "δήλωση"
    char *argv[] = {program, greek, nullptr};
    EXPECT_EQ(CommandLine::arguments(2, argv),
              (QStringList{QStringLiteral("arkopel"), QStringLiteral("δήλωση")}));
}

// Unix keeps the settings in a file under the organisation's folder.
extern const QString kSettingsPlace = QStringLiteral("/gr.arkopel/Arkopel.conf");
