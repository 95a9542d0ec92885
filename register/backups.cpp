// SPDX-License-Identifier: GPL-3.0-or-later
#include "backups.h"

#include "fileaccess.h"
#include "strman/cp1253.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace Backups {
namespace {

using namespace Register;

QString baseName(const QString &registerPath)
{
    return QFileInfo(registerPath).completeBaseName();
}

std::string failed(const QString &copy, const QString &reason)
{
    return Cp1253::encode(QStringLiteral("Δεν ήταν δυνατό να γραφτεί το αντίγραφο ασφαλείας «%1» (%2). "
                                         "Η αλλαγή δεν έγινε.")
                              .arg(QDir::toNativeSeparators(copy), reason));
}

QString systemText(int error, const QString &path)
{
    return Cp1253::decode(Os::FailureText(error, path));
}

const QString kDayCopy = QStringLiteral("^%1-\\d{4}-\\d{2}-\\d{2}\\.txt$");
const QString kExtraCopy = QStringLiteral("^%1-\\d{4}-\\d{2}-\\d{2}-\\d{6}(-\\d+)?\\.txt$");

// Oldest first: the names sort as their dates.
void removeOldest(const QString &registerPath, const QString &kind = kDayCopy)
{
    const QDir folder(Folder(registerPath));
    const QRegularExpression pattern(kind.arg(QRegularExpression::escape(baseName(registerPath))));
    QStringList copies;
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        if (pattern.match(name).hasMatch())
            copies << name;
    }
    for (qsizetype i = 0; i + kKept < copies.size(); ++i)
        QFile::remove(folder.filePath(copies[i]));
}

// The new files of copies that a killed program left; the register's lock
// keeps every other program from making one meanwhile.
const QString kTemporaryInfix = QStringLiteral(".~arkopel-");

void removeUnfinished(const QString &registerPath)
{
    const QDir folder(Folder(registerPath));
    const QString pattern =
        baseName(registerPath) + QStringLiteral("-*.txt") + kTemporaryInfix + QStringLiteral("*.tmp");
    for (const QString &name : folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
        Os::Remove(folder.filePath(name));
}

// The folder of the copies, made where missing with no wider rights than
// the register's own folder. A link by its name would take the register
// elsewhere: refused, as is anything else that is not a folder.
std::optional<QString> prepareFolder(const QString &registerPath)
{
    const QString folder = Folder(registerPath);
    Os::Status parent;
    if (const int error = Os::StatusOf(QFileInfo(registerPath).absolutePath(), parent))
        return systemText(error, registerPath);
    Os::Status st;
    if (Os::LinkStatusOf(folder, st) != 0) {
        // Looked at again whether made or not: another program may have made
        // it just now.
        if (Os::MakeFolder(folder, parent.mode) == 0)
            Os::SyncFolder(QFileInfo(registerPath).absolutePath());
        if (Os::LinkStatusOf(folder, st) != 0)
            return QStringLiteral("ο φάκελος δεν δημιουργείται");
    }
    if (st.link)
        return QStringLiteral("το «backups» είναι συμβολικός σύνδεσμος και όχι φάκελος");
    if (!st.folder)
        return QStringLiteral("το «backups» δεν είναι φάκελος");
    // A folder made wider by an earlier version, or by hand. The copies carry
    // the register's own rights, so one this user may not narrow still keeps
    // them from other readers.
    Os::NarrowFolder(folder, parent.mode);
    return std::nullopt;
}

// What stands by the name of today's copy: only a file that holds something
// is the copy; a link or an empty file is no copy, and gives way to one.
enum class Standing { Nothing, Copy, Folder };

Standing standingAt(const QString &copy)
{
    Os::Status st;
    if (Os::LinkStatusOf(copy, st) != 0)
        return Standing::Nothing;
    if (st.folder)
        return Standing::Folder;
    return st.regular && st.size > 0 ? Standing::Copy : Standing::Nothing;
}

bool writeAll(const Os::File &file, const char *data, std::size_t size, int &error)
{
    while (size > 0) {
        const Os::Io n = Os::Write(file, data, size);
        if (n.bytes <= 0) {
            error = n.bytes < 0 ? n.error : Os::DiskFullError();
            return false;
        }
        data += n.bytes;
        size -= std::size_t(n.bytes);
    }
    return true;
}

// The register byte for byte into to; 0, or the error.
int copyBytes(const Os::File &from, const Os::File &to)
{
    constexpr std::size_t kPiece = 256 * 1024;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kPiece);
    for (;;) {
        const Os::Io n = Os::Read(from, buffer.get(), kPiece);
        if (n.bytes < 0)
            return n.error;
        if (n.bytes == 0)
            return 0;
        int error = 0;
        if (!writeAll(to, buffer.get(), std::size_t(n.bytes), error))
            return error;
    }
}

// A new file beside the copy's name, given the register's rights, filled,
// synced and then renamed over the name: never a file opened by that name,
// which a link planted there would lead elsewhere.
std::optional<QString> writeCopy(const QString &registerPath, const QString &copy)
{
    const Os::Opened source = Os::OpenExisting(registerPath, Os::Access::Read);
    if (source.error != 0)
        return systemText(source.error, registerPath);
    Os::Status st;
    if (const int error = Os::StatusOf(source.file, st))
        return systemText(error, registerPath);
    if (!st.regular)
        return systemText(Os::AccessDeniedError(), registerPath);

    const QString temporary = copy + kTemporaryInfix + QString::number(Os::ProcessId()) + QLatin1Char('-') +
        QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
    Os::Opened created = Os::CreateNew(temporary);
    if (created.error != 0)
        return systemText(created.error, temporary);
    const auto fail = [&](const QString &reason) {
        created.file.close();
        Os::Remove(temporary);
        return std::optional<QString>(reason);
    };
    if (const int error = Os::CopyAccessRights(created.file, source.file))
        return fail(QStringLiteral("τα δικαιώματα πρόσβασης του μητρώου δεν μεταφέρονται: %1")
                        .arg(systemText(error, temporary)));
    if (const int error = copyBytes(source.file, created.file))
        return fail(systemText(error, temporary));
    if (const int error = Os::Sync(created.file))
        return fail(systemText(error, temporary));
    if (const int error = created.file.close()) {
        Os::Remove(temporary);
        return systemText(error, temporary);
    }
    if (const int error = Os::Replace(temporary, copy)) {
        Os::Remove(temporary);
        return systemText(error, copy);
    }
    // The name on the disk too, before the register changes.
    Os::SyncFolder(Folder(registerPath));
    return std::nullopt;
}

} // namespace

QDate SystemToday()
{
    return QDate::currentDate();
}

QString Folder(const QString &registerPath)
{
    return QFileInfo(registerPath).absoluteDir().filePath(QStringLiteral("backups"));
}

QString CopyPath(const QString &registerPath, QDate day)
{
    return QDir(Folder(registerPath))
        .filePath(QStringLiteral("%1-%2.txt").arg(baseName(registerPath), day.toString(u"yyyy-MM-dd")));
}

std::optional<std::string> BeforeChange(const QString &registerPath, const Clock &today)
{
    const QString copy = CopyPath(registerPath, today());
    if (auto refusal = prepareFolder(registerPath))
        return failed(copy, *refusal);
    switch (standingAt(copy)) {
    case Standing::Copy:
        return std::nullopt;
    case Standing::Folder: // which no file may replace
        return failed(copy, QStringLiteral("στη θέση του υπάρχει φάκελος"));
    case Standing::Nothing:
        break;
    }
    removeUnfinished(registerPath);
    if (auto refusal = writeCopy(registerPath, copy))
        return failed(copy, *refusal);
    removeOldest(registerPath);
    return std::nullopt;
}

std::optional<std::string> ExtraCopy(const QString &registerPath, const QDateTime &now)
{
    const QString stem = QDir(Folder(registerPath))
                             .filePath(QStringLiteral("%1-%2").arg(baseName(registerPath),
                                                                   now.toString(u"yyyy-MM-dd-HHmmss")));
    QString copy = stem + QStringLiteral(".txt");
    if (auto refusal = prepareFolder(registerPath))
        return failed(copy, *refusal);
    // Never over another copy: two in one second take the next number.
    Os::Status st;
    for (int n = 2; Os::LinkStatusOf(copy, st) == 0; ++n)
        copy = stem + QStringLiteral("-%1.txt").arg(n);
    removeUnfinished(registerPath);
    if (auto refusal = writeCopy(registerPath, copy))
        return failed(copy, *refusal);
    removeOldest(registerPath, kExtraCopy);
    return std::nullopt;
}

bool IsCopyName(const QString &registerPath, const QString &name, Qt::CaseSensitivity cs)
{
    const QString base = QRegularExpression::escape(baseName(registerPath));
    const auto options = cs == Qt::CaseInsensitive ? QRegularExpression::CaseInsensitiveOption
                                                   : QRegularExpression::NoPatternOption;
    return QRegularExpression(kDayCopy.arg(base), options).match(name).hasMatch() ||
        QRegularExpression(kExtraCopy.arg(base), options).match(name).hasMatch();
}

std::vector<Copy> List(const QString &registerPath)
{
    std::vector<Copy> copies;
    const QDir folder(Folder(registerPath));
    for (const QFileInfo &info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (info.isSymLink() || !IsCopyName(registerPath, info.fileName()))
            continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        Copy c{info.filePath(), info.lastModified(), 0};
        // Counted in pieces: a copy may be as large as the register.
        bool lineHasText = false;
        while (!file.atEnd()) {
            const QByteArray piece = file.read(256 * 1024);
            if (piece.isEmpty())
                break;
            for (const char ch : piece) {
                if (ch == '\n' || ch == '\r') {
                    c.persons += lineHasText;
                    lineHasText = false;
                } else {
                    lineHasText = true;
                }
            }
        }
        c.persons += lineHasText;
        copies.push_back(std::move(c));
    }
    std::stable_sort(copies.begin(), copies.end(),
                     [](const Copy &a, const Copy &b) { return a.made > b.made; });
    return copies;
}

} // namespace Backups
