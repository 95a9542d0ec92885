// SPDX-License-Identifier: GPL-3.0-or-later
// The register's texts for the errors of the POSIX calls (fileaccess_posix.cpp).
#include "register/registerfile.h"
#include "registertesting.h"

#include <cerrno>
#include <ostream>

namespace {

using namespace Register;
using RegisterTesting::TempRegister;

// An errno value, the state of the folder and the text expected for the two together.
struct ErrnoCase
{
    const char *name;
    int error;
    // Chooses the path: in the test's own folder, or in a subfolder that is never created.
    bool folderExists;
    const char *text;
};

// Lets GoogleTest show the case's name when a test fails.
void PrintTo(const ErrnoCase &c, std::ostream *os)
{
    *os << c.name;
}

class FailureTextTest : public testing::TestWithParam<ErrnoCase>
{ };

TEST_P(FailureTextTest, NamesTheFailure)
{
    const ErrnoCase &c = GetParam();
    TempRegister reg;
    // ENOENT is the same number for a missing file and a missing folder, so FailureText must look
    // at the path as well to tell them apart.
    const QString path = c.folderExists ? reg.path : reg.dir.filePath(QStringLiteral("missing/people.txt"));
    EXPECT_EQ(FailureText(c.error, path), c.text);
}

// Several numbers share one text, such as EMFILE and ENFILE, or ENOSPC and EDQUOT. ENOTDIR gives
// Invalid filename even when the folder exists. A number without a text of its own is shown in
// decimal, so EIO reads I/O error 5.
INSTANTIATE_TEST_SUITE_P(Register, FailureTextTest,
                         testing::Values(ErrnoCase{"MissingFile", ENOENT, true, "File not found"},
                                         ErrnoCase{"MissingFolder", ENOENT, false, "Invalid filename"},
                                         ErrnoCase{"NotAFolderOnThePath", ENOTDIR, true, "Invalid filename"},
                                         ErrnoCase{"TooManyOpenFiles", EMFILE, true, "Too many open files"},
                                         ErrnoCase{"SystemTableFull", ENFILE, true, "Too many open files"},
                                         ErrnoCase{"AccessDenied", EACCES, true, "File access denied"},
                                         ErrnoCase{"NotPermitted", EPERM, true, "File access denied"},
                                         ErrnoCase{"ReadOnlyDisk", EROFS, true, "File access denied"},
                                         ErrnoCase{"DiskFull", ENOSPC, true, "Disk full"},
                                         ErrnoCase{"QuotaFull", EDQUOT, true, "Disk full"},
                                         ErrnoCase{"OtherCarriesTheNumber", EIO, true, "I/O error 5"},
                                         ErrnoCase{"BusyCarriesTheNumber", EBUSY, true, "I/O error 16"}),
                         [](const testing::TestParamInfo<ErrnoCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
