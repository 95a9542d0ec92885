// SPDX-License-Identifier: GPL-3.0-or-later
#include "outputguard.h"

#include "backups.h"
#include "fileaccess.h"
#include "journal.h"
#include "registerfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace Register {

OwnFiles RegisterOwnFiles(const QString &registerPath)
{
    // The lock file and its removal mark (RegisterLock) and the undo journal
    // are named after the register as given; a rewrite's new file and a
    // register set aside lie beside the file the rewrite replaces. Any other
    // file kept beside the register joins this list.
    const QString lock = registerPath + QStringLiteral(".lock");
    const QString target = RewriteTarget(registerPath);
    const QString folder = QFileInfo(registerPath).absolutePath();
    const QString targetFolder = QFileInfo(target).absolutePath();
    OwnFiles own;
    own.files = {registerPath,
                 target,
                 lock,
                 lock + QStringLiteral(".rmlock"),
                 Journal::Path(registerPath),
                 Backups::Folder(registerPath)};
    own.patterns = {{targetFolder, TemporaryFilePattern(registerPath)},
                    {targetFolder, Os::SetAsidePattern(target)},
                    {folder, Journal::TemporaryPattern(registerPath)}};
    own.folders = {Backups::Folder(registerPath)};
    return own;
}

} // namespace Register

namespace OutputGuard {
namespace {

using Register::Os::Status;

// Where a name leads: what is there, if anything, and the folder and name
// under which it is found, links and ".." followed by the system itself.
struct Place
{
    bool exists = false;
    bool link = false; // the name itself is a symbolic link
    Status status;     // of what the name reaches, when it exists
    bool inFolder = false;
    Status folder; // of the folder holding it
    QString name;
    bool caseSensitive = true;
};

// The folder part and the last name of path, as written: ".." is left for
// the system to follow, since a folder before it may be a link.
std::pair<QString, QString> split(const QString &path)
{
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::current().filePath(path);
    const QString normal = QDir::fromNativeSeparators(absolute);
    const qsizetype slash = normal.lastIndexOf(u'/');
    if (slash < 0)
        return {QDir::currentPath(), normal};
    return {slash == 0 ? QStringLiteral("/") : normal.left(slash + (normal.at(slash - 1) == u':' ? 1 : 0)),
            normal.mid(slash + 1)};
}

Place placeOf(const QString &path)
{
    Place p;
    Status self;
    p.link = Register::Os::LinkStatusOf(path, self) == 0 && self.link;
    p.exists = Register::Os::StatusOf(path, p.status) == 0;
    auto [folder, name] = split(path);
    if (p.exists) {
        // Found through its links: the folder and name it really has.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty())
            std::tie(folder, name) = split(canonical);
    }
    p.name = name;
    p.inFolder = Register::Os::StatusOf(folder, p.folder) == 0 && p.folder.folder;
    p.caseSensitive = !NamesIgnoreCase();
    return p;
}

bool sameIdentity(const Status &a, const Status &b)
{
    return a.device == b.device && a.inode == b.inode;
}

Qt::CaseSensitivity caseOf(const Place &p)
{
    return p.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

bool inFolder(const Place &p, const Place &folder)
{
    return p.inFolder && folder.exists && folder.status.folder && sameIdentity(p.folder, folder.status);
}

// The same file: by identity where both exist, by folder and name where
// neither does (the name the program would create later).
bool sameFile(const Place &out, const Place &kept)
{
    if (out.exists && kept.exists)
        return sameIdentity(out.status, kept.status);
    if (out.exists || kept.exists || !out.inFolder || !kept.inFolder)
        return false;
    return sameIdentity(out.folder, kept.folder) && out.name.compare(kept.name, caseOf(out)) == 0;
}

bool matchesPattern(const Place &out, const Register::OwnFiles::Pattern &pattern)
{
    if (!inFolder(out, placeOf(pattern.folder)))
        return false;
    const auto options =
        out.caseSensitive ? QRegularExpression::NoPatternOption : QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern.wildcard),
                                      options);
    return wildcard.match(out.name).hasMatch();
}

// A hard link elsewhere to a file of the folder reaches it as well.
bool linksIntoFolder(const Place &out, const QString &folder)
{
    if (!out.exists)
        return false;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        Status st;
        if (Register::Os::StatusOf(dir.filePath(name), st) == 0 && sameIdentity(st, out.status))
            return true;
    }
    return false;
}

std::optional<QString> reachedFile(const Place &out, const QString &registerPath, const QStringList &inputs)
{
    const Register::OwnFiles own = Register::RegisterOwnFiles(registerPath);
    for (const QStringList *names : {&own.files, &inputs}) {
        for (const QString &name : *names) {
            if (!name.isEmpty() && sameFile(out, placeOf(name)))
                return name;
        }
    }
    for (const Register::OwnFiles::Pattern &pattern : own.patterns) {
        if (matchesPattern(out, pattern))
            return registerPath;
    }
    for (const QString &folder : own.folders) {
        if (inFolder(out, placeOf(folder)) || linksIntoFolder(out, folder))
            return folder;
    }
    return std::nullopt;
}

QString shown(const QString &output)
{
    return QDir::toNativeSeparators(output);
}

} // namespace

Check check(const QString &output, const QString &registerPath, const QStringList &inputs)
{
    const Place out = placeOf(output);
    if (const std::optional<QString> reached = reachedFile(out, registerPath, inputs))
        return Check{Verdict::Protected, *reached, protectedRefusal(output)};
    if (out.link && !out.exists)
        return Check{Verdict::NotPlainFile, {}, notPlainFileRefusal(output)};
    if (!out.exists)
        return Check{Verdict::NewFile, {}, {}};
    if (!out.status.regular)
        return Check{Verdict::NotPlainFile, {}, notPlainFileRefusal(output)};
    // Its owner's mark counts even for an administrator, whom the system lets write anything.
    if (!out.status.ownerMayWrite || !Register::Os::MayWrite(output))
        return Check{Verdict::ReadOnly, {}, readOnlyRefusal(output)};
    return Check{Verdict::Replace, {}, {}};
}

QString protectedRefusal(const QString &output)
{
    return QStringLiteral("Στο «%1» δεν μπορεί να γραφτεί τίποτε: είναι το μητρώο, αρχείο του μητρώου ή "
                          "αρχείο από το οποίο διαβάζει η ίδια εργασία. Επιλέξτε άλλο όνομα αρχείου.")
        .arg(shown(output));
}

QString notPlainFileRefusal(const QString &output)
{
    return QStringLiteral("Το «%1» δεν είναι απλό αρχείο (είναι φάκελος, συσκευή ή κάτι άλλο) και δεν "
                          "μπορεί να αντικατασταθεί από αρχείο. Επιλέξτε άλλο όνομα αρχείου.")
        .arg(shown(output));
}

QString readOnlyRefusal(const QString &output)
{
    return QStringLiteral("Το αρχείο «%1» είναι μόνο για ανάγνωση και δεν αντικαταστάθηκε.")
        .arg(shown(output));
}

QString readOnlyQuestion(const QString &output)
{
    return QStringLiteral("Το αρχείο «%1» είναι μόνο για ανάγνωση. Να αντικατασταθεί παρ’ όλα αυτά;")
        .arg(shown(output));
}

ReadOnlyLifted::ReadOnlyLifted(const QString &path)
    : m_path(path)
    // The rights of "this user" are the system's answer for whoever runs the
    // program (an administrator may write anything): only the file's own are kept.
    , m_permissions(QFile::permissions(path) &
                    ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser))
{
    QFile::setPermissions(m_path, m_permissions | QFileDevice::WriteOwner);
}

ReadOnlyLifted::~ReadOnlyLifted()
{
    QFile::setPermissions(m_path, m_permissions);
}

bool mayWriteFromWindow(const QString &output, const QString &registerPath,
                        const std::function<void(const QString &)> &refuse,
                        const std::function<bool(const QString &)> &ask,
                        std::optional<ReadOnlyLifted> &lifted)
{
    const Check found = check(output, registerPath);
    if (found.verdict == Verdict::ReadOnly) {
        if (!ask(readOnlyQuestion(output)))
            return false;
        lifted.emplace(output);
        return true;
    }
    if (!found.refusal.isEmpty()) {
        refuse(found.refusal);
        return false;
    }
    return true;
}

} // namespace OutputGuard
