// SPDX-License-Identifier: GPL-3.0-or-later
// What the register takes for granted of each platform's file calls, on real
// files: reading at an offset leaves the position alone (the search reads the
// head, then reads on), appending writes at the end whatever was read, a
// rename replaces a register that the lock still holds open, and a lock keeps
// out every other holder until its file is closed. The same tests run on
// every platform, against fileaccess_posix.cpp or fileaccess_win.cpp.
#include "register/fileaccess.h"
#include "registertesting.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Register;
using RegisterTesting::TempRegister;

std::string readSome(const Os::File &file, std::size_t size)
{
    std::string bytes(size, '\0');
    const Os::Io n = Os::Read(file, bytes.data(), size);
    EXPECT_GE(n.bytes, 0) << n.error;
    bytes.resize(n.bytes < 0 ? 0 : std::size_t(n.bytes));
    return bytes;
}

bool writeAll(const Os::File &file, const std::string &bytes)
{
    const Os::Io n = Os::Write(file, bytes.data(), bytes.size());
    return n.bytes == std::ptrdiff_t(bytes.size());
}

TEST(FileAccess, ReadingAtAnOffsetKeepsThePosition)
{
    TempRegister reg;
    reg.write("0123456789");
    Os::Opened opened = Os::OpenExisting(reg.path, Os::Access::Read);
    ASSERT_EQ(opened.error, 0);
    EXPECT_EQ(readSome(opened.file, 3), "012");
    char head[4] = {};
    const Os::Io at = Os::ReadAt(opened.file, head, 4, 6);
    ASSERT_EQ(at.bytes, 4);
    EXPECT_EQ(std::string(head, 4), "6789");
    EXPECT_EQ(readSome(opened.file, 3), "345");
    // Past the end: nothing, and no failure.
    EXPECT_EQ(Os::ReadAt(opened.file, head, 4, 10).bytes, 0);
    EXPECT_EQ(readSome(opened.file, 100), "6789");
    EXPECT_EQ(readSome(opened.file, 100), "");
}

TEST(FileAccess, AppendingWritesAtTheEndAfterReadsAndACut)
{
    TempRegister reg;
    reg.write("AB\r\nCD");
    Os::Opened opened = Os::OpenExisting(reg.path, Os::Access::Append);
    ASSERT_EQ(opened.error, 0);
    char last = 0;
    ASSERT_EQ(Os::ReadAt(opened.file, &last, 1, 5).bytes, 1);
    EXPECT_EQ(last, 'D');
    ASSERT_EQ(Os::ReadAt(opened.file, &last, 1, 0).bytes, 1);
    ASSERT_TRUE(writeAll(opened.file, "\r\nEF"));
    EXPECT_EQ(reg.read(), "AB\r\nCD\r\nEF");
    // A failed append is cut back; what follows goes at the new end.
    ASSERT_EQ(Os::Truncate(opened.file, 6), 0);
    EXPECT_EQ(reg.read(), "AB\r\nCD");
    ASSERT_TRUE(writeAll(opened.file, "!"));
    EXPECT_EQ(opened.file.close(), 0);
    EXPECT_EQ(reg.read(), "AB\r\nCD!");
}

TEST(FileAccess, OpeningNeverCreatesAndCreatingNeverOpensAnExistingFile)
{
    TempRegister reg;
    for (Os::Access access : {Os::Access::Read, Os::Access::ReadWrite, Os::Access::Append}) {
        const Os::Opened opened = Os::OpenExisting(reg.path, access);
        EXPECT_FALSE(opened.file.isOpen());
        EXPECT_EQ(Os::FailureText(opened.error, reg.path), "File not found");
    }
    EXPECT_FALSE(reg.exists());

    reg.write("kept");
    const Os::Opened created = Os::CreateNew(reg.path);
    EXPECT_FALSE(created.file.isOpen());
    EXPECT_NE(created.error, 0);
    EXPECT_EQ(reg.read(), "kept");
}

TEST(FileAccess, StatusTellsFilesFromFoldersAndSizesAndWriteProtection)
{
    TempRegister reg;
    reg.write("12345");
    Os::Status byPath, byFile;
    ASSERT_EQ(Os::StatusOf(reg.path, byPath), 0);
    Os::Opened opened = Os::OpenExisting(reg.path, Os::Access::Read);
    ASSERT_EQ(Os::StatusOf(opened.file, byFile), 0);
    EXPECT_TRUE(byPath.regular);
    EXPECT_TRUE(byPath.ownerMayWrite);
    EXPECT_EQ(byPath.size, 5u);
    EXPECT_EQ(byFile.size, 5u);
    EXPECT_EQ(byPath.device, byFile.device);
    EXPECT_EQ(byPath.inode, byFile.inode);
    opened.file.close();

    ASSERT_TRUE(QFile::setPermissions(reg.path, QFileDevice::ReadOwner));
    Os::Status readOnly;
    ASSERT_EQ(Os::StatusOf(reg.path, readOnly), 0);
    EXPECT_FALSE(readOnly.ownerMayWrite);
    QFile::setPermissions(reg.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    Os::Status folder;
    ASSERT_EQ(Os::StatusOf(reg.dir.path(), folder), 0);
    EXPECT_FALSE(folder.regular);
}

TEST(FileAccess, ReplacingAFileThatIsHeldOpen)
{
    // The rewrite renames its new file over the register that the lock holds.
    TempRegister reg;
    reg.write("old");
    Os::Opened held = Os::OpenExisting(reg.path, Os::Access::Read);
    ASSERT_EQ(held.error, 0);
    Os::Status before;
    ASSERT_EQ(Os::StatusOf(held.file, before), 0);

    const QString fresh = reg.dir.filePath(QStringLiteral("new.tmp"));
    Os::Opened created = Os::CreateNew(fresh);
    ASSERT_EQ(created.error, 0);
    ASSERT_TRUE(writeAll(created.file, "new"));
    ASSERT_EQ(Os::Sync(created.file), 0);
    ASSERT_EQ(created.file.close(), 0);

    ASSERT_EQ(Os::Replace(fresh, reg.path), 0);
    EXPECT_EQ(reg.read(), "new");
    EXPECT_FALSE(QFile::exists(fresh));
    Os::Status after;
    ASSERT_EQ(Os::StatusOf(reg.path, after), 0);
    EXPECT_FALSE(after.device == before.device && after.inode == before.inode);
    EXPECT_EQ(held.file.close(), 0);
}

TEST(FileAccess, ALockKeepsOutEveryOtherHolderUntilItsFileCloses)
{
    TempRegister reg;
    reg.write("x");
    Os::Opened first = Os::OpenExisting(reg.path, Os::Access::Read);
    Os::Opened second = Os::OpenExisting(reg.path, Os::Access::Read);
    ASSERT_EQ(first.error, 0);
    ASSERT_EQ(second.error, 0);
    int error = 0;
    ASSERT_EQ(Os::TryLock(first.file, error), Os::Lock::Held);
    EXPECT_EQ(Os::TryLock(second.file, error), Os::Lock::Busy);

    // The locked file is still read and appended to through other handles.
    Os::Opened reader = Os::OpenExisting(reg.path, Os::Access::Read);
    EXPECT_EQ(readSome(reader.file, 10), "x");
    Os::Opened appender = Os::OpenExisting(reg.path, Os::Access::Append);
    EXPECT_TRUE(writeAll(appender.file, "y"));
    EXPECT_EQ(appender.file.close(), 0);
    EXPECT_EQ(reg.read(), "xy");

    first.file.close();
    EXPECT_EQ(Os::TryLock(second.file, error), Os::Lock::Held);
}

TEST(FileAccess, RemovingAFileThatIsHeldOpen)
{
    // The lock file goes while its holder still has it.
    TempRegister reg;
    reg.write("x");
    Os::Opened held = Os::OpenExisting(reg.path, Os::Access::ReadWrite);
    ASSERT_EQ(held.error, 0);
    EXPECT_EQ(Os::Remove(reg.path), 0);
    EXPECT_EQ(held.file.close(), 0);
    EXPECT_FALSE(reg.exists());
    EXPECT_EQ(Os::FailureText(Os::Remove(reg.path), reg.path), "File not found");
}

} // namespace
