// SPDX-License-Identifier: GPL-3.0-or-later
// Times each register operation on a generated register of 100,000 and of
// 1,000,000 persons against a baseline taken in the same run: reading the
// whole file into memory and counting its lines. Each operation is timed in
// turn with the baseline, one of each per round, so that both see the same
// machine (another program's load, the processor's clock); the ratio is of
// the two medians. Prints the times, the ratios and how each time grew from
// the smaller register to the larger (about 10 means it grows with the file's
// size).
#include "bench/register/benchregister.h"
#include "register/personrecord.h"
#include "register/registerlock.h"
#include "register/registerops.h"
#include "strman/cp1253.h"

#include <QCollator>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

using BenchRegister::dates;
using BenchRegister::makeSurnames;

DeclarantForm makePerson(int i, const std::vector<QString> &surnames)
{
    static const QStringList names = {u"Γιώργος"_qs,    u"Μαρία"_qs, u"Ελένη"_qs, u"Δημήτρης"_qs,
                                      u"Αικατερίνη"_qs, u"Νίκος"_qs, u"Σοφία"_qs, u"Κώστας"_qs};
    DeclarantForm f;
    f.Male = i % 2;
    // Spread so that equal surnames are not neighbours in the file.
    f.Surname = surnames[std::size_t(i * 7919) % surnames.size()];
    f.Name = names[i % names.size()];
    f.IdNumber = QStringLiteral("ΑΚ %1").arg(1000000 + i);
    f.BirthDate = QDate(1940 + i % 60, 1 + i % 12, 1 + i % 28);
    f.FatherName = u"Νικόλαος"_qs;
    BenchRegister::fillAddress(f, i);
    return f;
}

QString idOf(int i)
{
    return QStringLiteral("ΑΚ %1").arg(1000000 + i);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timeOnce(const std::function<void()> &f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Milliseconds of the median of runs calls of f(run).
double timeIt(int runs, const std::function<void(int)> &f)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r)
        times.push_back(timeOnce([&] { f(r); }));
    return median(times);
}

std::size_t sink = 0;
void readAndCountLines(const QString &path);

// An operation and the baseline, timed by turns: the medians of both. The
// baseline is read once untimed first, so that what the operation left
// behind (memory handed back to the system, other pages in the cache) does
// not slow the baseline and flatter the ratio.
struct Paired
{
    double ms = 0, baseline = 0;
    double ratio() const { return ms / baseline; }
};

Paired timePaired(int runs, const QString &path, const std::function<void(int)> &f)
{
    std::vector<double> times, baselines;
    for (int r = 0; r < runs; ++r) {
        readAndCountLines(path);
        baselines.push_back(timeOnce([&] { readAndCountLines(path); }));
        times.push_back(timeOnce([&] { f(r); }));
    }
    return Paired{median(times), median(baselines)};
}

// The baseline: the whole file into memory, and its lines counted.
void readAndCountLines(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        std::abort();
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, 0, SEEK_SET);
    auto buffer = std::make_unique_for_overwrite<char[]>(std::size_t(size) + 1);
    std::size_t got = 0;
    for (ssize_t n; (n = ::read(fd, buffer.get() + got, std::size_t(size) + 1 - got)) > 0;)
        got += std::size_t(n);
    ::close(fd);
    // memchr, as the register's own line splitter scans.
    const char *p = buffer.get();
    const char *const end = p + got;
    std::size_t lines = 0;
    while (p < end) {
        const void *lf = std::memchr(p, '\n', std::size_t(end - p));
        ++lines;
        if (!lf)
            break;
        p = static_cast<const char *>(lf) + 1;
    }
    sink += lines;
}

void expectMessage(const Register::Outcome &out, int number)
{
    if (out.failure || !out.message || out.message->number != number) {
        std::fprintf(stderr, "unexpected outcome: %s\n",
                     out.failure       ? qPrintable(*out.failure)
                         : out.message ? qPrintable(out.message->text)
                                       : "nothing");
        std::exit(1);
    }
}

struct Figures
{
    double baseline;
    Paired add, update, del, fill, list;
};

Figures run(int persons, const std::vector<QString> &surnames)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("people.txt"));
    {
        std::string all;
        all.reserve(std::size_t(persons) * 160);
        for (int i = 0; i < persons; ++i)
            all += PersonRecord::Compose(makePerson(i, surnames), dates()).line + "\r\n";
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(all.data(), qint64(all.size())) != qint64(all.size()))
            std::abort();
        std::printf("\n%d persons, %.1f MB, %zu distinct surnames\n", persons, double(all.size()) / 1e6,
                    std::set<QString>(surnames.begin(), surnames.end()).size());
    }
    readAndCountLines(path); // warm the page cache

    // Rounds enough for a steady median; fewer where each takes long.
    const int kRuns = persons > 300000 ? 7 : 21;
    Figures f{};
    f.baseline = timeIt(kRuns, [&](int) { readAndCountLines(path); });
    // Each add is a new number, so the whole file is searched before the append.
    f.add = timePaired(kRuns, path, [&](int r) {
        expectMessage(Register::AddPerson(path, makePerson(persons + r, surnames), dates()), 3);
    });
    f.update = timePaired(kRuns, path, [&](int r) {
        const QString id = idOf(persons / 2 + r);
        DeclarantForm form = makePerson(persons / 2 + r, surnames);
        form.Street = QStringLiteral("updated");
        expectMessage(Register::UpdatePerson(path, form, id, dates()), 8);
    });
    f.del = timePaired(kRuns, path, [&](int r) {
        const auto yes = [](const Register::Message &) { return true; };
        expectMessage(Register::DeletePerson(path, makePerson(persons / 3 + r, surnames), yes), 5);
    });
    // The person on the last line but one: the search reads nearly all.
    f.fill = timePaired(kRuns, path, [&](int) {
        DeclarantForm form;
        const auto out = Register::FillForm(path, idOf(persons - 1), form, dates());
        if (out.failure || out.message || form.IdNumber != idOf(persons - 1))
            std::abort();
    });
    const QCollator collator{QLocale(QLocale::Greek, QLocale::Greece)};
    std::size_t rows = 0;
    f.list = timePaired(kRuns, path, [&](int) {
        const auto listing = Register::LoadRecordList(path, collator);
        if (listing.failure)
            std::abort();
        rows = listing.rows.size();
    });

    // What the disk costs whatever the operation does: the locks beside the
    // register and on it, and a safe rewrite of the same bytes (the new file
    // is synced before it is renamed over the register).
    const double lockOnly = timeIt(kRuns, [&](int) {
        const Register::RegisterLock lock(path, Register::FileAccess{});
        if (!QFile::exists(path + QStringLiteral(".lock")))
            std::abort();
    });
    const double safeWrite = timeIt(kRuns, [&](int) {
        const Register::FileContent content = Register::ReadWholeFile(path);
        if (content.failure ||
            Register::RewriteWithout(path, content.view(), std::nullopt, std::nullopt,
                                     Register::FileAccess{}))
            std::abort();
    });

    std::printf("  %-10s %9.2f ms  (median of %d; each ratio below is to the baseline timed by turns with\n"
                "  %-10s               that operation, shown in brackets)\n",
                "baseline", f.baseline, kRuns, "");
    auto row = [&](const char *name, const Paired &p, double target) {
        std::printf("  %-10s %9.2f ms  %6.2fx baseline [%5.2f ms]  (target %4.0fx: %s)\n", name, p.ms,
                    p.ratio(), p.baseline, target, p.ratio() <= target ? "met" : "MISSED");
    };
    row("add", f.add, 2);
    row("fill", f.fill, 2);
    row("update", f.update, 4);
    row("delete", f.del, 4);
    row("listing", f.list, 10);
    std::printf("  disk floor: lock alone %.2f ms; read and safe rewrite of the same bytes %.2f ms\n",
                lockOnly, safeWrite);
    std::printf("  update and delete above that floor plus the lock: %.2f and %.2f ms\n",
                f.update.ms - safeWrite - lockOnly, f.del.ms - safeWrite - lockOnly);
    std::printf("  listing: %zu rows sorted%s\n", rows,
                persons == 100000 ? (f.list.ms < 150 ? ", under 150 ms: met" : ", under 150 ms: MISSED")
                                  : "");
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    // Other sizes may be given, smaller first: bench_register_ops 20000 200000
    const int smallSize = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int largeSize = argc > 2 ? std::atoi(argv[2]) : 1000000;
    const auto surnames = makeSurnames();
    const Figures small = run(smallSize, surnames);
    const Figures large = run(largeSize, surnames);
    std::printf("\ngrowth from %d to %d persons (%.0f = as the file):\n", smallSize, largeSize,
                double(largeSize) / smallSize);
    std::printf("  baseline %.1f, add %.1f, fill %.1f, update %.1f, delete %.1f, listing %.1f\n",
                large.baseline / small.baseline, large.add.ms / small.add.ms, large.fill.ms / small.fill.ms,
                large.update.ms / small.update.ms, large.del.ms / small.del.ms,
                large.list.ms / small.list.ms);
    return sink == 0;
}
