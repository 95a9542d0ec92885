// SPDX-License-Identifier: GPL-3.0-or-later
// The records picker over generated registers of 10,000, 100,000 and
// 1,000,000 persons (or the sizes given as arguments), each figure beside its
// floor measured in the same run, by turns:
// - open: from showing the picker over a register changed since its last
//   showing (so that it is read again) to its list painted; the floor is
//   reading the file and counting its lines plus a bare QTreeView of as many
//   rows shown and painted;
// - memory: the resident memory the listing adds, in a process of its own:
//   from the picker shown over an empty register (its window, fonts and
//   icons are not the listing's) to the same picker shown again over the
//   register, its list painted; the floor is the file;
// - keystroke: each key of an identity number's prefix typed into the search
//   line, to the list painted again; the slowest key, against one frame.
#include "app/errorreport.h"
#include "app/look.h"
#include "app/unit21.h"
#include "bench/benchfigures.h"
#include "register/recordlist.h"
#include "strman/cp1253.h"
#include "strman/strman.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Quits the event loop once the watched widget has painted.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_painted = false;
};

// As many rows as the register, each cell a short text: the least a list of
// them costs to show.
class BareModel : public QAbstractTableModel
{
public:
    explicit BareModel(int rows)
        : m_rows(rows)
    {
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return QString::number(index.row() * 3 + index.column());
    }

private:
    int m_rows;
};

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Reading the file whole and counting its lines, as the listing must at least.
double readAndCount(const QString &path, int expectedLines)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    std::vector<char> buffer(1 << 20);
    long long lines = 0;
    for (;;) {
        const qint64 n = file.read(buffer.data(), qint64(buffer.size()));
        if (n <= 0)
            break;
        lines += std::count(buffer.data(), buffer.data() + n, '\n');
    }
    const double ms = msSince(timer);
    if (lines != expectedLines)
        qFatal("counted %lld lines", lines);
    return ms;
}

double bareView(int rows)
{
    QElapsedTimer timer;
    timer.start();
    BareModel model(rows);
    QTreeView view;
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(Trecords::kStartSize);
    FirstPaint watch(view.viewport());
    view.show();
    qApp->exec();
    return msSince(timer);
}

// Changes the register's time as a register operation would, so that the
// picker must read it again.
void touch(const QString &path, int round)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(QDateTime::currentDateTime().addSecs(round + 1), QFileDevice::FileModificationTime))
        qFatal("cannot touch %s", qPrintable(path));
}

double openPicker(Trecords &records, int persons)
{
    FirstPaint watch(records.list()->viewport());
    QElapsedTimer timer;
    timer.start();
    records.show();
    qApp->exec();
    const double ms = msSince(timer);
    if (records.model()->rowCount() != persons)
        qFatal("the picker listed %d of %d persons", records.model()->rowCount(), persons);
    records.hide();
    return ms;
}

// Each key of typed, from the key to the list painted; the slowest.
double slowestKey(Trecords &records, const QString &typed, std::vector<std::vector<double>> *each = nullptr)
{
    QLineEdit *search = records.searchLine();
    search->clear();
    QCoreApplication::processEvents();
    double worst = 0;
    for (const QChar &c : typed) {
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(search, &press);
        // Painted at once rather than at the next frame: the time is the key's own.
        records.list()->viewport()->repaint();
        const double ms = msSince(timer);
        if (each)
            (*each)[std::size_t(&c - typed.data())].push_back(ms);
        worst = std::max(worst, ms);
    }
    if (records.model()->rowCount() == 0)
        qFatal("nobody found for %s", qPrintable(typed));
    return worst;
}

std::string label(const char *what, int persons)
{
    return std::string(what) + ", " + std::to_string(persons) + " persons";
}

// In a process of its own: the memory the listing adds, in MiB. The same
// picker is first shown over an empty register, so that its window, fonts,
// icons and styles are there before and after; then the register is put in
// place of the empty one and the picker shown again, which reads it anew.
int childMemory(const QString &path, int persons)
{
    const QString shown = path + QStringLiteral(".shown");
    QFile::remove(shown);
    QFile(shown).open(QIODevice::WriteOnly);
    Trecords records(shown);
    openPicker(records, 0);
    QCoreApplication::processEvents();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    const double before = Bench::residentMiB();
    if (!QFile::remove(shown) || !QFile::copy(path, shown))
        qFatal("cannot put %s in place", qPrintable(path));
    FirstPaint watch(records.list()->viewport());
    records.show();
    qApp->exec();
    QCoreApplication::processEvents();
    const double after = Bench::residentMiB();
    QFile::remove(shown);
    if (records.model()->rowCount() != persons)
        qFatal("the picker listed %d of %d persons", records.model()->rowCount(), persons);
    std::printf("%.2f\n", after - before);
    return 0;
}

double memoryOnce(const QString &path, int persons)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--memory"), path, QString::number(persons)});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        qFatal("the memory run failed");
    return child.readAllStandardOutput().trimmed().toDouble();
}

void run(int persons, const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("people-%1.txt").arg(persons));
    if (!Bench::writeRegister(path, persons))
        qFatal("cannot write %s", qPrintable(path));
    const double fileMiB = double(QFileInfo(path).size()) / (1024 * 1024);
    std::printf("\n%d persons, %.1f MiB\n", persons, fileMiB);

    Trecords records(path);
    const int rounds = persons >= 1000000 ? 5 : persons >= 100000 ? 9 : 15;
    openPicker(records, persons); // warms the file cache and the fonts
    bareView(persons);
    std::vector<double> opens, reopens, reads, views;
    for (int r = 0; r < rounds; ++r) {
        touch(path, r);
        opens.push_back(openPicker(records, persons));
        reopens.push_back(openPicker(records, persons));
        reads.push_back(readAndCount(path, persons));
        views.push_back(bareView(persons));
    }
    const double read = Bench::median(reads), view = Bench::median(views);
    std::printf("  floors: reading and counting %.1f ms, a bare QTreeView %.1f ms\n", read, view);
    std::printf("  reopened, register unchanged: %.1f ms\n", Bench::median(reopens));
    {
        // The listing alone, read anew each time: what of the opening is not the window's.
        std::vector<double> listings;
        for (int r = 0; r < 3; ++r) {
            touch(path, 3 * rounds + r);
            QElapsedTimer timer;
            timer.start();
            const Register::TableListing listing = Register::LoadRecordTable(path);
            listings.push_back(msSince(timer));
            if (listing.table->size() != std::size_t(persons))
                qFatal("listed %zu of %d persons", listing.table->size(), persons);
        }
        std::printf("  the listing alone, read anew: %.1f ms\n", Bench::median(listings));
    }
    {
        std::vector<double> indexes;
        for (int r = 0; r < 3; ++r) {
            QElapsedTimer timer;
            timer.start();
            const PersonSearch::SearchIndex index(*records.model()->table());
            indexes.push_back(msSince(timer));
        }
        std::printf("  the search index, made on its own: %.1f ms\n", Bench::median(indexes));
        // Each key's search alone, without the list, over an index that has searched nothing yet.
        const QString keys = QStringLiteral("ΑΚ 1000");
        std::vector<std::vector<double>> each(std::size_t(keys.size()));
        for (int r = 0; r < 3; ++r) {
            const PersonSearch::SearchIndex index(*records.model()->table());
            for (qsizetype n = 1; n <= keys.size(); ++n) {
                QElapsedTimer timer;
                timer.start();
                const auto found = index.filter(Cp1253::encode(keys.left(n)));
                each[std::size_t(n - 1)].push_back(msSince(timer));
            }
        }
        std::printf("  the search alone, each key of \"%s\":", qPrintable(keys));
        for (const auto &times : each)
            std::printf(" %.1f", Bench::median(times));
        std::printf(" ms\n");
    }
    const bool large = persons >= 1000000;
    Bench::figure(label("picker open -> painted", persons).c_str(), Bench::median(opens), "ms", read + view,
                  "read+count, bare view", large ? 500 : 80);

    std::vector<double> grown;
    for (int r = 0; r < (large ? 2 : 3); ++r)
        grown.push_back(memoryOnce(path, persons));
    Bench::figure(label("memory, picker open", persons).c_str(), Bench::median(grown), "MiB", fileMiB,
                  "the file", 1.2 * fileMiB);

    // An identity number's prefix as a clerk types it; the generated numbers
    // run from "ΑΚ 1000000". Each round over a listing read anew, so that no
    // key finds what an earlier round searched.
    const QString typed = QStringLiteral("ΑΚ 1000");
    std::vector<double> keys, firstKeys;
    std::vector<std::vector<double>> eachKey(std::size_t(typed.size()));
    const auto reopen = [&](int r) {
        records.hide();
        touch(path, rounds + r);
        openPicker(records, persons);
        records.show();
        QCoreApplication::processEvents();
    };
    for (int r = 0; r < rounds; ++r) {
        reopen(r);
        // The first key as soon as the list has painted, the index perhaps not made yet.
        firstKeys.push_back(slowestKey(records, typed.left(1)));
        reopen(r);
        QThread::msleep(persons >= 1000000 ? 1000 : 200); // a clerk's first key
        keys.push_back(slowestKey(records, typed, &eachKey));
    }
    std::printf("  each key of \"%s\":", qPrintable(typed));
    for (qsizetype n = 0; n < typed.size(); ++n)
        std::printf(" %.1f", Bench::median(eachKey[std::size_t(n)]));
    std::printf(" ms; the first key at once after the list painted: %.1f ms\n", Bench::median(firstKeys));
    std::vector<double> surnameKeys;
    for (int r = 0; r < rounds; ++r) {
        reopen(2 * rounds + r);
        QThread::msleep(persons >= 1000000 ? 1000 : 200);
        surnameKeys.push_back(slowestKey(records, QStringLiteral("παπα γιωρ")));
    }
    std::printf("  slowest key of \"παπα γιωρ\": %.1f ms\n", Bench::median(surnameKeys));
    Bench::figure(label("picker keystroke, worst", persons).c_str(), Bench::median(keys), "ms", 1000.0 / 60,
                  "one frame", large ? 33 : 16);
    records.hide();
    QFile::remove(path);
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TStringManager::Shared();
    ArkopelApplication app(argc, argv);
    Look::apply(app);
    const Bench::SettingsApart settings; // the picker keeps its size in them
    if (argc == 4 && qstrcmp(argv[1], "--memory") == 0)
        return childMemory(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));

    QTemporaryDir folder;
    for (const int persons : Bench::sizes(argc, argv))
        run(persons, folder.path());
    return 0;
}
