// SPDX-License-Identifier: GPL-3.0-or-later
// A rewrite puts a new file in the register's place, and the day's backup
// and the journal are new files too: each must carry the register's own
// access entries (a second clerk allowed to write, others kept out), stay
// cut off from its folder when the register was, and take what the folder
// passes on as inherited entries, never as entries of its own. Access lists
// are written and read as SDDL, so that a failure shows them.
#include "register/backups.h"
#include "register/journal.h"
#include "register/registerfile.h"
#include "register/registerops.h"
#include "registertesting.h"

#include <QDir>
#include <QFile>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Register;
using namespace RegisterTesting;

std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// This user's security identifier, as SDDL writes it.
QString userSid()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    std::vector<DWORD> buffer(512 / sizeof(DWORD));
    DWORD size = 0;
    QString sid;
    wchar_t *text = nullptr;
    if (::GetTokenInformation(token, TokenUser, buffer.data(), DWORD(buffer.size() * sizeof(DWORD)), &size) &&
        ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid, &text)) {
        sid = QString::fromWCharArray(text);
        ::LocalFree(text);
    }
    ::CloseHandle(token);
    return sid;
}

// "%me" in a case's SDDL stands for this user.
QString forThisUser(const char *sddl)
{
    return QString::fromLatin1(sddl).replace(QStringLiteral("%me"), userSid());
}

QString sddlOf(PSECURITY_DESCRIPTOR descriptor)
{
    wchar_t *text = nullptr;
    if (!::ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                                DACL_SECURITY_INFORMATION, &text, nullptr))
        return QStringLiteral("<unwritable: %1>").arg(::GetLastError());
    const QString sddl = QString::fromWCharArray(text);
    ::LocalFree(text);
    return sddl;
}

// The access list of a file or folder, as the system reports it.
QString accessListOf(const QString &path)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    PACL list = nullptr;
    const DWORD error =
        ::GetNamedSecurityInfoW(native(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                nullptr, &list, nullptr, &descriptor);
    if (error != ERROR_SUCCESS)
        return QStringLiteral("<unreadable: %1>").arg(error);
    const QString sddl = sddlOf(descriptor);
    ::LocalFree(descriptor);
    return sddl;
}

// Gives a file or folder exactly this access list, as it is written: an
// entry marked inherited stays so, and nothing is added from the folder.
// 0, or the error number.
DWORD giveAccessList(const QString &path, const QString &sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(reinterpret_cast<LPCWSTR>(sddl.utf16()),
                                                                SDDL_REVISION_1, &descriptor, nullptr))
        return ::GetLastError();
    const BOOL given = ::SetFileSecurityW(native(path).c_str(), DACL_SECURITY_INFORMATION, descriptor);
    const DWORD error = given ? ERROR_SUCCESS : ::GetLastError();
    ::LocalFree(descriptor);
    return error;
}

// SDDL as this system writes it back.
QString canonical(const QString &sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(reinterpret_cast<LPCWSTR>(sddl.utf16()),
                                                                SDDL_REVISION_1, &descriptor, nullptr))
        return QStringLiteral("<unreadable SDDL %1>").arg(sddl);
    const QString written = sddlOf(descriptor);
    ::LocalFree(descriptor);
    return written;
}

// An access list as the tests compare it: whether it is cut off from the
// folder, its own entries and its inherited ones, each in its order.
struct AccessList
{
    bool cutOff = false;
    QStringList own, inherited;

    bool operator==(const AccessList &) const = default;
};

void PrintTo(const AccessList &list, std::ostream *os)
{
    *os << (list.cutOff ? "cut off, own " : "own ") << list.own.join(QString()).toStdString()
        << ", inherited " << list.inherited.join(QString()).toStdString();
}

bool markedInherited(const QString &entryFlags)
{
    for (qsizetype i = 0; i + 1 < entryFlags.size(); i += 2) {
        if (entryFlags.mid(i, 2) == u"ID")
            return true;
    }
    return false;
}

// "D:PAI(A;;FA;;;SY)(A;ID;0x1200a9;;;WD)": the flags, then the entries.
AccessList parse(const QString &sddl)
{
    AccessList list;
    const qsizetype first = sddl.indexOf(QLatin1Char('('));
    list.cutOff = sddl.mid(2, first < 0 ? -1 : first - 2).contains(QLatin1Char('P'));
    qsizetype start = first, depth = 0;
    for (qsizetype i = first < 0 ? sddl.size() : first; i < sddl.size(); ++i) {
        if (sddl[i] == u'(' && depth++ == 0)
            start = i;
        if (sddl[i] == u')' && --depth == 0) {
            const QString entry = sddl.mid(start, i - start + 1);
            (markedInherited(entry.section(QLatin1Char(';'), 1, 1)) ? list.inherited : list.own)
                .append(entry);
        }
    }
    return list;
}

// What any file made in folder now inherits there.
QString newFileAccessList(const QString &folder)
{
    const QString path = folder + QStringLiteral("/new-file.probe");
    const HANDLE h = ::CreateFileW(native(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return QStringLiteral("<cannot make a file in %1: %2>").arg(folder).arg(::GetLastError());
    ::CloseHandle(h);
    const QString sddl = accessListOf(path);
    ::DeleteFileW(native(path).c_str());
    return sddl;
}

// Why the file system cannot take part, when it says that it keeps no
// access lists.
std::optional<std::string> keepsNoAccessLists(const QString &folder)
{
    const HANDLE h = ::CreateFileW(native(folder).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    DWORD flags = 0;
    wchar_t system[MAX_PATH + 1] = {};
    const BOOL known =
        ::GetVolumeInformationByHandleW(h, nullptr, 0, nullptr, nullptr, &flags, system, MAX_PATH + 1);
    ::CloseHandle(h);
    if (known && !(flags & FILE_PERSISTENT_ACLS))
        return "the file system of " + folder.toStdString() + " (" +
            QString::fromWCharArray(system).toStdString() + ") keeps no access lists";
    return std::nullopt;
}

struct DaclCase
{
    const char *name;
    const char *folder;    // SDDL of the register's folder, given before the register is made
    const char *register_; // SDDL of people.txt, entries marked inherited (ID) included
};

void PrintTo(const DaclCase &c, std::ostream *os)
{
    *os << c.name;
}

using DaclParam = std::tuple<DaclCase, Rewrite>;

class WindowsRightsKeptTest : public testing::TestWithParam<DaclParam>
{ };

std::string daclCaseName(const testing::TestParamInfo<DaclParam> &info)
{
    return std::string(std::get<0>(info.param).name) + nameOf(std::get<1>(info.param));
}

TEST_P(WindowsRightsKeptTest, RewrittenRegisterJournalAndBackupGiveTheSameAccess)
{
    const auto &[c, op] = GetParam();
    TempRegister reg;
    ASSERT_TRUE(reg.dir.isValid());
    ASSERT_FALSE(userSid().isEmpty());
    if (const auto why = keepsNoAccessLists(reg.dir.path()))
        GTEST_SKIP() << *why;
    ASSERT_EQ(giveAccessList(reg.dir.path(), forThisUser(c.folder)), DWORD(ERROR_SUCCESS));
    // The day's backup goes into a folder of its own, which passes on to its
    // files what the register's folder passes on, as a folder made there
    // does on Windows (Wine makes a new folder from its file modes instead).
    const QString backups = Backups::Folder(reg.path);
    ASSERT_TRUE(QDir().mkdir(backups));
    ASSERT_EQ(giveAccessList(backups, forThisUser(c.folder)), DWORD(ERROR_SUCCESS));

    const std::string content = registerBefore(op);
    reg.write(content);
    const QString given = forThisUser(c.register_);
    ASSERT_EQ(giveAccessList(reg.path, given), DWORD(ERROR_SUCCESS)) << given.toStdString();
    const QString kept = accessListOf(reg.path);
    // A system that accepts an access list and keeps another (one that keeps
    // only what its file modes can say) cannot show whether it is kept.
    if (parse(kept) != parse(canonical(given)))
        GTEST_SKIP() << "the file system does not keep the access list it is given: given "
                     << canonical(given).toStdString() << ", kept " << kept.toStdString();
    const AccessList before = parse(kept);
    Os::Status st;
    ASSERT_EQ(Os::StatusOf(reg.path, st), 0);
    const std::uint64_t fileId = st.inode;

    const Outcome out = rewrite(op, reg.path);
    ASSERT_FALSE(out.failure.has_value()) << *out.failure;
    ASSERT_TRUE(out.message.has_value());
    ASSERT_NE(out.message->number, kBackupFailed) << out.message->text;
    ASSERT_EQ(Os::StatusOf(reg.path, st), 0);
    ASSERT_NE(st.inode, fileId) << "the register was not rewritten";
    ASSERT_NE(reg.read(), content);

    // Its own entries and its being cut off go with the register; inherited
    // entries are what the folder of each file passes on now.
    const QString backup = Backups::CopyPath(reg.path, QDate::currentDate());
    for (const QString &file : {reg.path, Journal::Path(reg.path), backup}) {
        SCOPED_TRACE(file.toStdString());
        AccessList expected = before;
        if (!before.cutOff)
            expected.inherited = parse(newFileAccessList(QFileInfo(file).absolutePath())).inherited;
        const QString now = accessListOf(file);
        EXPECT_EQ(parse(now), expected) << "before " << kept.toStdString() << ", now " << now.toStdString();
    }
}

// This user and the system may do anything in every folder; what others may
// do is what the cases vary. FA: every right; 0x1301ff: reading, writing,
// running and deleting; FRFX: reading and running; FRFW: reading and writing.
constexpr const char *kFolderLetsAllRead = "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;%me)(A;OICI;FRFX;;;WD)";
constexpr const char *kFolderLetsNoOneElse = "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;%me)";

INSTANTIATE_TEST_SUITE_P(
    Register, WindowsRightsKeptTest,
    testing::Combine(
        testing::Values(
            // Entries of its own, no inherited ones: everyone may write
            // although the folder lets everyone only read.
            DaclCase{"EveryoneMayWrite", kFolderLetsAllRead, "D:(A;;FA;;;SY)(A;;FA;;;%me)(A;;0x1301ff;;;WD)"},
            // Others may not even read, as a new file there could.
            DaclCase{"ClerkAlone", kFolderLetsNoOneElse, "D:(A;;FA;;;SY)(A;;FA;;;%me)"},
            // A second clerk (the local users) may write, guests never,
            // beside what the folder gives every file.
            DaclCase{"SecondClerkMayWrite", kFolderLetsAllRead,
                     "D:AI(D;;FW;;;BG)(A;;FRFW;;;BU)(A;ID;FA;;;SY)(A;ID;FA;;;%me)(A;ID;FRFX;;;WD)"},
            // Inheritance switched off: what the folder lets everyone do
            // stays away, the signed-in users keep their writing.
            DaclCase{"InheritanceOff", kFolderLetsAllRead, "D:PAI(A;;FA;;;SY)(A;;FA;;;%me)(A;;FRFW;;;AU)"},
            // Inherited from what the folder once passed on: gone with it,
            // not kept as the register's own.
            DaclCase{"InheritedNoLongerPassedOn", kFolderLetsNoOneElse,
                     "D:AI(A;;FRFW;;;BU)(A;ID;FA;;;SY)(A;ID;FA;;;%me)(A;ID;FRFX;;;WD)"}),
        testing::Values(Rewrite::Delete, Rewrite::Update, Rewrite::AddPastAPage)),
    daclCaseName);

} // namespace
