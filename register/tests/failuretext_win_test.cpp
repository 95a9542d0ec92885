// SPDX-License-Identifier: GPL-3.0-or-later
// The register on Windows (fileaccess_win.cpp): the texts of the system's
// error numbers, and the operations on real files when Windows refuses them,
// from the numbers that the platform the program was made for reported.
#include "register/registerfile.h"
#include "register/registerlock.h"
#include "register/registerops.h"
#include "registertesting.h"

#include <QDir>
#include <QFile>

#include <windows.h>

#include <chrono>
#include <ostream>
#include <string>

namespace {

using namespace Register;
using namespace RegisterTesting;

const std::string CRLF = "\r\n";

// Like a row of a table: a Windows error number, whether the folder exists, and the text that must
// come out.
struct ErrorCase
{
    const char *name;
    int error;
    bool folderExists;
    const char *text;
};

void PrintTo(const ErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

class WindowsFailureTextTest : public testing::TestWithParam<ErrorCase>
{ };

TEST_P(WindowsFailureTextTest, NamesTheFailure)
{
    const ErrorCase &c = GetParam();
    TempRegister reg;
    // The subfolder missing is never created, so the second path has no folder to lie in.
    const QString path = c.folderExists ? reg.path : reg.dir.filePath(QStringLiteral("missing/people.txt"));
    EXPECT_EQ(FailureText(c.error, path), c.text);
}

// ERROR_FILE_NOT_FOUND gives two texts depending on the folder, while ERROR_PATH_NOT_FOUND means
// Invalid filename even where the folder exists. Sharing and lock violations keep their numbers,
// 32 and 33, which the tests on real files below expect to see.
INSTANTIATE_TEST_SUITE_P(
    Register, WindowsFailureTextTest,
    testing::Values(
        ErrorCase{"FileNotFound", ERROR_FILE_NOT_FOUND, true, "File not found"},
        ErrorCase{"FileNotFoundInAMissingFolder", ERROR_FILE_NOT_FOUND, false, "Invalid filename"},
        ErrorCase{"PathNotFound", ERROR_PATH_NOT_FOUND, true, "Invalid filename"},
        ErrorCase{"TooManyOpenFiles", ERROR_TOO_MANY_OPEN_FILES, true, "Too many open files"},
        ErrorCase{"AccessDenied", ERROR_ACCESS_DENIED, true, "File access denied"},
        ErrorCase{"DiskFull", ERROR_DISK_FULL, true, "Disk full"},
        ErrorCase{"HandleDiskFull", ERROR_HANDLE_DISK_FULL, true, "Disk full"},
        ErrorCase{"SharingViolationCarriesTheNumber", ERROR_SHARING_VIOLATION, true, "I/O error 32"},
        ErrorCase{"LockViolationCarriesTheNumber", ERROR_LOCK_VIOLATION, true, "I/O error 33"}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- real refusals

const AskYesNo yes = [](const Message &) { return true; };

// Each test starts with a register of two persons, K1 and K2. before gives the same bytes again,
// to show that a refused operation left the file alone.
class WindowsRegisterTest : public testing::Test
{
protected:
    void SetUp() override { reg.write(line("K1") + CRLF + line("K2") + CRLF); }
    std::string before() const { return line("K1") + CRLF + line("K2") + CRLF; }
    // The Win32 calls below take a wide string, here with backslashes.
    std::wstring native() const { return QDir::toNativeSeparators(reg.path).toStdWString(); }
    TempRegister reg;
};

TEST_F(WindowsRegisterTest, FileHeldWithoutSharingByAnotherProgram)
{
    // A program that opened the register for itself alone, as editors may.
    const HANDLE other = ::CreateFileW(native().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    // Without the handle the file would not be held, and the refusals below would prove nothing.
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    FileAccess quick;
    // A short wait, as these operations cannot succeed while the handle is open.
    quick.lockWait = std::chrono::milliseconds(100);
    EXPECT_EQ(AddPerson(reg.path, person("K3"), dates(), quick).failure, u"I/O error 32"_qs);
    EXPECT_EQ(DeletePerson(reg.path, person("K1"), yes, quick).failure, u"I/O error 32"_qs);
    EXPECT_EQ(UpdatePerson(reg.path, person("K1", "New"), u"K1"_qs, dates(), quick).failure,
              u"I/O error 32"_qs);
    ::CloseHandle(other);
    // Read only after CloseHandle, because a share mode of 0 would refuse this open too.
    EXPECT_EQ(reg.read(), before());

    // With the file released the same add succeeds, so the earlier refusals left nothing behind
    // that blocks it.
    const Outcome out = AddPerson(reg.path, person("K3"), dates());
    ASSERT_TRUE(out.message.has_value()) << out.failure.value_or(QString());
    EXPECT_EQ(reg.read(), before() + line("K3") + CRLF);
}

TEST_F(WindowsRegisterTest, ReadOnlyAttribute)
{
    ASSERT_TRUE(::SetFileAttributesW(native().c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(AddPerson(reg.path, person("K3"), dates()).failure, u"File access denied"_qs);
    // Update fails with another text than add: it names the file it could not create, with the
    // path in Windows form.
    EXPECT_EQ(UpdatePerson(reg.path, person("K1", "New"), u"K1"_qs, dates()).failure,
              u"Cannot create file "_qs + QDir::toNativeSeparators(reg.path));
    ::SetFileAttributesW(native().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(reg.read(), before());
}

TEST_F(WindowsRegisterTest, RegisterLockedByAnotherProgram)
{
    // Another copy of the program, in the middle of an operation.
    FileAccess access;
    // Holds the lock until the end of the test, so both operations below meet it.
    RegisterLock other(reg.path, access);
    ASSERT_FALSE(other.failure().has_value());
    FileAccess quick;
    quick.lockWait = std::chrono::milliseconds(150);
    // Error 33 and not 32: the lock does not keep others from opening the file, only from the
    // locked part of it.
    EXPECT_EQ(AddPerson(reg.path, person("K3"), dates(), quick).failure, u"I/O error 33"_qs);
    EXPECT_EQ(DeletePerson(reg.path, person("K1"), yes, quick).failure, u"I/O error 33"_qs);
    // The lock is still held here, yet the content can be read and is unchanged.
    EXPECT_EQ(reg.read(), before());
}

TEST(WindowsRegister, NamesThatAreNotFiles)
{
    TempRegister reg;
    // A folder stands where the register should be. Windows answers access denied when a folder is
    // opened as a file.
    ASSERT_TRUE(QDir(reg.dir.path()).mkdir(QStringLiteral("people.txt")));
    EXPECT_EQ(AddPerson(reg.path, person("K3"), dates()).failure, u"File access denied"_qs);

    const QString inMissingFolder = reg.dir.filePath(QStringLiteral("missing/people.txt"));
    EXPECT_EQ(AddPerson(inMissingFolder, person("K3"), dates()).failure, u"Invalid filename"_qs);
    // Here the folder exists and only the file is missing, which gives a different text from the
    // missing folder above.
    EXPECT_EQ(AddPerson(reg.dir.filePath(QStringLiteral("other.txt")), person("K3"), dates()).failure,
              u"File not found"_qs);
    // A failed add must not leave a new, empty register behind under a mistyped name.
    EXPECT_FALSE(QFile::exists(reg.dir.filePath(QStringLiteral("other.txt"))));
}

} // namespace
