// SPDX-License-Identifier: GPL-3.0-or-later
// What a rewrite does when the register's access rights cannot be given to
// its new file, on every platform: the platforms' own ways of keeping them
// are tested beside their code.
#include "register/fileaccess.h"
#include "register/registerops.h"
#include "registertesting.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace Register;
using namespace RegisterTesting;

std::uint64_t fileIdOf(const QString &path)
{
    Os::Status st;
    return Os::StatusOf(path, st) == 0 ? st.inode : 0;
}

TEST(Register, RightsThatCannotBeKeptStopTheRewrite)
{
    // Rather a register unchanged, and said so, than one that others can no
    // longer reach or that more may read. The new file is removed.
    TempRegister reg;
    const std::string content = registerBefore(Rewrite::Delete);
    reg.write(content);
    const std::uint64_t fileId = fileIdOf(reg.path);
    ASSERT_NE(fileId, 0u);
    FileAccess access;
    access.copyRights = [](const Os::File &, const Os::File &) { return Os::AccessDeniedError(); };

    const Outcome deleted = DeletePerson(
        reg.path, person("K1"), [](const Message &) { return true; }, access);
    const Outcome updated =
        UpdatePerson(reg.path, person("K2", "New"), QStringLiteral("K2"), dates(), access);
    for (const Outcome *out : {&deleted, &updated}) {
        ASSERT_TRUE(out->failure.has_value());
        const QString text = *out->failure;
        EXPECT_TRUE(text.startsWith(u"Τα δικαιώματα πρόσβασης του αρχείου")) << text.toStdString();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(reg.path))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(u"(File access denied). Η αλλαγή δεν έγινε.")) << text.toStdString();
    }
    EXPECT_EQ(reg.read(), content);
    EXPECT_EQ(fileIdOf(reg.path), fileId);
    EXPECT_EQ(reg.entries(), QStringList{QStringLiteral("people.txt")});
}

} // namespace
