// SPDX-License-Identifier: GPL-3.0-or-later
// Kills add, update, delete, a CSV import, undo and restore at random moments and checks that each kill
// leaves the register byte for byte as it was before the operation or as
// the operation makes it, and that the next operation leaves no file but
// the register in its folder. Run by scripts/crashtest (make crashtest):
//   register_crashtest [rounds per case, default 1000]
// In a folder that takes new files and in one that refuses them, with
// ordinary lines and lines of 64 KiB and of 4 MiB. Prints its counts; exits 1 when any
// register was torn or any stray file stayed. Each operation runs in a child
// process, this program started again, which says when it is ready and
// begins at a word from here, so that the kill falls within the operation
// and not in the child's start; on Windows (under Wine) too, where a kill
// between the two renames of a rewrite leaves the register set aside, and
// what counts is the register the program finds at its next start.
#include "refusingfolder.h"
#include "register/csv.h"
#include "register/registerops.h"
#include "registertesting.h"

#include "register/backups.h"
#include "register/journal.h"
#include "register/lastingfiles.h"
#include "register/registerfile.h"
#include "register/registerlock.h"
#include "register/undo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Register;
using namespace RegisterTesting;

enum class Op { Add, Update, Delete, Import, Undo, Restore };
constexpr const char *kOpNames[] = {"add", "update", "delete", "import", "undo", "restore"};

struct Case
{
    Op op;
    bool refusing;
    std::size_t longLines; // bytes in the long lines; 0 for ordinary lines only
};

DeclarantForm personFor(const Case &c, const std::string &id)
{
    DeclarantForm f = person(id, "S" + id);
    if (c.longLines)
        f.Street = QString(qsizetype(c.longLines), u's');
    return f;
}

// The register every round starts from: ordinary persons, and for long
// lines some of 64 KiB among them; the last line without its line end now
// and then, as an editor leaves it.
std::string registerFor(const Case &c, int variant)
{
    std::string text;
    for (int i = 0; i < 120; ++i) {
        DeclarantForm f = person("K" + std::to_string(i), "S" + std::to_string(i));
        if (c.longLines && i % 40 == 7 && (c.longLines < 1024 * 1024 || i == 7))
            f.Street = QString(qsizetype(c.longLines), u'o');
        text += line(f) + "\r\n";
    }
    text += std::string(std::size_t(variant) * 37, 'p') + ";pad;p;PAD" + (variant % 3 ? "\r\n" : "");
    return text;
}

// The CSV file an import reads: beside the register's folder, so that it is
// no stray file in it.
QString csvFor(const QString &path)
{
    return QFileInfo(path).absolutePath() + QStringLiteral(".csv");
}

// Two hundred new persons as the export writes them, the long lines' street among them.
void writeCsv(const Case &c, const QString &path)
{
    QString text;
    for (int i = 0; i < 200; ++i) {
        const QString id = QStringLiteral("N%1").arg(i);
        const QString street = c.longLines && i % 50 == 3 ? QString(qsizetype(c.longLines), u's') : u"St"_qs;
        text += Csv::FormatRow({u"1"_qs, u"S"_qs + id, u"N"_qs, id, u"1970-05-17"_qs, u"-"_qs, u"-"_qs,
                                u"-"_qs, u"-"_qs, u"-"_qs, street, u"1"_qs, u"-"_qs, u"-"_qs, u"-"_qs},
                               ',');
    }
    QFile f(csvFor(path));
    const QByteArray bytes = text.toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot prepare %s\n", qPrintable(f.fileName()));
        std::exit(2);
    }
}

// The backup that every restore takes the register back to.
QString backupOf(const QString &path)
{
    return QDir(Backups::Folder(path)).filePath(QStringLiteral("people-2000-01-01.txt"));
}

Outcome runOnce(const Case &c, const QString &path)
{
    FileAccess access;
    access.lockWait = std::chrono::milliseconds(2000);
    const auto yes = [](const Message &) { return true; };
    switch (c.op) {
    case Op::Undo:
        return UndoLastChange(path, yes, access);
    case Op::Restore:
        return RestoreBackup(path, backupOf(path), QDateTime(QDate(2000, 1, 1), QTime(0, 0)), 60, yes,
                             access);
    case Op::Add:
        return AddPerson(path, personFor(c, "NEW"), dates(), access);
    case Op::Update:
        return UpdatePerson(path, personFor(c, "K7"), u"K7"_qs, dates(), access);
    case Op::Delete:
        return DeletePerson(
            path, personFor(c, "K7"), [](const Message &) { return true; }, access);
    case Op::Import:
        Csv::ImportRegister(path, csvFor(path), dates(), access);
        return {};
    }
    return {};
}

void overwrite(const QString &path, const std::string &bytes)
{
    // In place, as a test may: the folder may refuse a new file.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        std::fprintf(stderr, "cannot prepare %s\n", qPrintable(path));
        std::exit(2);
    }
}

std::string contentOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    const QByteArray all = f.readAll();
    return std::string(all.constData(), std::size_t(all.size()));
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// What an operation may leave beside the register (lastingfiles.h): people.txt, its journal,
// and the backup folder holding nothing but finished copies (the day's and
// those of their own). Anything else is stray, named as it lies
// ("backups/…" for what is in the folder).
QStringList strayEntriesOf(const QString &folder)
{
    QStringList stray;
    const QString path = QDir(folder).filePath(QStringLiteral("people.txt"));
    const LastingFiles kept = LastingFilesOf(path);
    for (const QString &name : entriesOf(folder)) {
        const QString full = QDir(folder).absoluteFilePath(name);
        if (kept.files.contains(full))
            continue;
        if (full != kept.backups) {
            stray << name;
            continue;
        }
        for (const QString &inside : entriesOf(full))
            if (!Backups::IsCopyName(path, inside))
                stray << name + QLatin1Char('/') + inside;
    }
    return stray;
}

// The child: "--child OP LONGLINES PATH" runs one operation when told to.
int child(const QStringList &arguments)
{
    const Case c{Op(arguments.at(2).toInt()), false, arguments.at(3).toULongLong()};
    std::cout << "ready" << std::endl;
    std::string go;
    std::getline(std::cin, go);
    runOnce(c, arguments.at(4));
    return 0;
}

// A child for one operation on path, started and ready.
std::unique_ptr<QProcess> readyChild(const Case &c, const QString &path)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--child"), QString::number(int(c.op)), QString::number(c.longLines), path});
    // Kept whole: a pipe may hand the word over in pieces (Wine's does).
    QByteArray said;
    while (process->waitForReadyRead(60000)) {
        said += process->readAll();
        if (said.contains("ready"))
            return process;
    }
    std::fprintf(stderr, "cannot start the child\n");
    std::exit(2);
}

void go(QProcess &process)
{
    process.write("go\n");
    process.waitForBytesWritten();
}

// The register and its journal as a round starts from them.
struct Start
{
    std::string text;
    std::optional<std::string> journal; // none: no journal
};

void prepare(const QString &path, const Start &start)
{
    overwrite(path, start.text);
    if (start.journal)
        overwrite(Journal::Path(path), *start.journal);
    else
        QFile::remove(Journal::Path(path));
}

// How long the operation takes in a child process, from the word to its end.
std::chrono::microseconds timeOfOne(const Case &c, const QString &path, const Start &before)
{
    std::vector<long long> times;
    for (int i = 0; i < 9; ++i) {
        prepare(path, before);
        auto process = readyChild(c, path);
        QElapsedTimer timer;
        timer.start();
        go(*process);
        process->waitForFinished(-1);
        times.push_back(timer.nsecsElapsed() / 1000);
    }
    std::sort(times.begin(), times.end());
    return std::chrono::microseconds(times[times.size() / 2]);
}

struct Counts
{
    int rounds = 0, before = 0, after = 0, torn = 0, stray = 0;
    bool refused = true;  // the operation leaves the register as it was (a folder refusing new files)
    bool skipped = false; // no folder refusing new files can be had here
};

Counts runCase(const Case &c, int rounds, std::mt19937 &random)
{
    Counts counts;
    TempRegister reg;
    overwrite(reg.path, {});
    if (c.op == Op::Restore) {
        // The copy to restore: the first sixty persons.
        QDir().mkpath(Backups::Folder(reg.path));
        const std::string all = registerFor(c, 0);
        std::size_t end = 0;
        for (int i = 0; i < 60; ++i)
            end = all.find('\n', end) + 1;
        overwrite(backupOf(reg.path), all.substr(0, end));
    }
    if (c.refusing && !RefuseNewFiles(reg.dir.path(), true)) {
        counts.skipped = true;
        return counts;
    }
    if (c.op == Op::Import)
        writeCsv(c, reg.path);
    constexpr int kVariants = 5;
    Start before[kVariants];
    std::string after[kVariants];
    for (int v = 0; v < kVariants; ++v) {
        before[v].text = registerFor(c, v);
        if (c.op == Op::Undo) {
            // What is undone: an add, recorded in a journal of its own.
            prepare(reg.path, before[v]);
            AddPerson(reg.path, personFor(c, "NEW"), dates());
            before[v].text = contentOf(reg.path);
            if (QFile::exists(Journal::Path(reg.path)))
                before[v].journal = contentOf(Journal::Path(reg.path));
        }
        prepare(reg.path, before[v]);
        runOnce(c, reg.path);
        after[v] = contentOf(reg.path);
        counts.refused = counts.refused && after[v] == before[v].text;
    }
    const auto span = timeOfOne(c, reg.path, before[0]) * 13 / 10;
    for (int round = 0; round < rounds; ++round) {
        const int v = round % kVariants;
        prepare(reg.path, before[v]);
        const auto delay = std::chrono::microseconds(random() % std::uint32_t(span.count() + 1));
        auto process = readyChild(c, reg.path);
        go(*process);
        std::this_thread::sleep_for(delay);
        process->kill();
        process->waitForFinished(-1);
        ++counts.rounds;
        // The register as the program finds it when it starts next.
        RecoverSetAside(reg.path);
        const std::string now = contentOf(reg.path);
        if (now == before[v].text) {
            ++counts.before;
        } else if (now == after[v]) {
            ++counts.after;
        } else {
            ++counts.torn;
            if (counts.torn <= 3)
                std::fprintf(stderr, "  torn in round %d: %zu bytes, before %zu, after %zu\n", round,
                             now.size(), before[v].text.size(), after[v].size());
        }
        runOnce(c, reg.path);
        const QStringList left = strayEntriesOf(reg.dir.path());
        if (!left.isEmpty()) {
            ++counts.stray;
            if (counts.stray <= 3)
                std::fprintf(stderr, "  stray after round %d: %s\n", round,
                             qPrintable(left.join(QStringLiteral(" "))));
            for (const QString &name : left)
                QFile::remove(reg.dir.filePath(name));
        }
    }
    if (c.refusing)
        RefuseNewFiles(reg.dir.path(), false);
    QFile::remove(csvFor(reg.path));
    return counts;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 5 && arguments.at(1) == QStringLiteral("--child"))
        return child(arguments);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    std::mt19937 random(std::random_device{}());
    Counts total;
    std::printf("%-7s %-9s %-6s %7s %7s %7s %5s %5s\n", "op", "folder", "lines", "rounds", "before", "after",
                "torn", "stray");
    std::printf(
        "(before: the register as it was; after: as the operation makes it; refused: the two are one)\n");
    for (bool refusing : {false, true}) {
        for (std::size_t longLines : {std::size_t(0), std::size_t(64 * 1024), std::size_t(4 * 1024 * 1024)}) {
            for (Op op : {Op::Add, Op::Update, Op::Delete, Op::Import, Op::Undo, Op::Restore}) {
                const Case c{op, refusing, longLines};
                const Counts n = runCase(c, rounds, random);
                if (n.skipped) {
                    std::printf("%-7s %-9s left out: no folder here refuses new files\n", kOpNames[int(op)],
                                "refusing");
                    continue;
                }
                std::printf("%-7s %-9s %-6s %7d %7d %7d %5d %5d%s\n", kOpNames[int(op)],
                            refusing ? "refusing" : "writable",
                            !longLines                    ? "normal"
                                : longLines < 1024 * 1024 ? "64KiB"
                                                          : "4MiB",
                            n.rounds, n.before, n.after, n.torn, n.stray, n.refused ? "  refused" : "");
                std::fflush(stdout);
                total.rounds += n.rounds;
                total.before += n.before;
                total.after += n.after;
                total.torn += n.torn;
                total.stray += n.stray;
            }
        }
    }
    std::printf("%-24s %7d %7d %7d %5d %5d\n", "all", total.rounds, total.before, total.after, total.torn,
                total.stray);
    return total.torn == 0 && total.stray == 0 ? 0 : 1;
}
