// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where an output may go. Every file the program writes for the user (a PDF,
// a CSV export, a declaration text) is looked at here first, so that none
// lands on the register or on a file of the register's own (its lock, the
// new file of a rewrite, a register set aside, the day's copies in backups/),
// nor on a file that the same command reads, by whatever name reaches it: a
// symbolic link, "..", another letter case where the file system ignores
// case, a hard link. An output is a regular file or a new name; a FIFO, a
// device, a folder or a link that leads nowhere is refused, since the writer
// would put a file in its place. A read-only file is the caller's to refuse
// (the command line) or to ask about (the windows).

#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace Register {

// The register's own files beside registerPath: a file the program keeps
// there is named here, so that no output is ever written over it.
struct OwnFiles
{
    QStringList files; // full names, whether they exist or not
    struct Pattern
    {
        QString folder;
        QString wildcard; // of names in folder, as QDir takes it
    };
    std::vector<Pattern> patterns;
    QStringList folders; // folders whose every file is the register's
};
OwnFiles RegisterOwnFiles(const QString &registerPath);

} // namespace Register

namespace OutputGuard {

// Whether the system's file names ignore letter case (outputguard_win.cpp,
// outputguard_posix.cpp).
bool NamesIgnoreCase();

enum class Verdict {
    NewFile,      // nothing by the name, in a folder that exists or not (the writer says)
    Replace,      // a regular file the user may write
    ReadOnly,     // a regular file its owner may not write, or this user may not
    Protected,    // the register, a file of the register's or one of the inputs
    NotPlainFile, // a folder, FIFO, device or socket, or a link that leads nowhere
};

struct Check
{
    Verdict verdict = Verdict::NewFile;
    // For Protected: which of the files kept the output reaches, as given.
    QString reached;
    // For the refusals: what to show, in the words of refusal() below.
    QString refusal;
};

// The output's name as the user gave it; registerPath is the register of
// the run, inputs the files the same command reads.
Check check(const QString &output, const QString &registerPath, const QStringList &inputs = {});

// The one refusal of an output that would reach a file kept.
QString protectedRefusal(const QString &output);
QString notPlainFileRefusal(const QString &output);
// The command line cannot ask.
QString readOnlyRefusal(const QString &output);
// The windows ask, No being the answer by default.
QString readOnlyQuestion(const QString &output);

// A read-only file that the user agreed to replace: writable while this
// lives, and then, whether written or not, read-only again with the very
// permissions it had (the file written in its place included).
class ReadOnlyLifted
{
public:
    explicit ReadOnlyLifted(const QString &path);
    ~ReadOnlyLifted();
    ReadOnlyLifted(const ReadOnlyLifted &) = delete;
    ReadOnlyLifted &operator=(const ReadOnlyLifted &) = delete;

private:
    QString m_path;
    QFileDevice::Permissions m_permissions;
};

// How a window goes on from its file dialog: refuse shows a refusal, ask
// asks a question and says whether the answer was Yes. Whether to write; a
// read-only file that the user agreed to replace comes lifted in lifted.
bool mayWriteFromWindow(const QString &output, const QString &registerPath,
                        const std::function<void(const QString &)> &refuse,
                        const std::function<bool(const QString &)> &ask,
                        std::optional<ReadOnlyLifted> &lifted);

} // namespace OutputGuard
