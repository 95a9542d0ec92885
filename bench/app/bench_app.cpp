// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and picker timings of the windows.
//
// Start-up: the time from starting a process to its first window painted,
// for the program's own start-up (shared string manager, the three windows,
// the main window shown) against a process that shows one empty Qt window;
// each is started several times in turn and the medians are compared.
// Picker: the time from showing the records picker over a register of
// 100,000 persons to its list painted, the whole listing read each time;
// then each key typed into its search line, to the list painted again.
#include "app/arkopelwindows.h"
#include "app/errorreport.h"
#include "app/look.h"
#include "register/shortdate.h"
#include "strman/cp1253.h"
#include "strman/strman.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Prints once the watched widget has painted, then ends the event loop.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *watched) { watched->installEventFilter(this); }
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }
};

int childMinimal(int argc, char **argv, bool withText)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(542, 576);
    // A window with one line of text pays for the fonts as every real window does.
    if (withText)
        new QLabel(QStringLiteral("Αρκοπέλ"), &window);
    FirstPaint watch(&window);
    window.show();
    app.exec();
    std::puts("shown");
    return 0;
}

int childArkopel(int argc, char **argv)
{
    TStringManager::Shared();
    ArkopelApplication app(argc, argv);
    Look::apply(app);
    ArkopelWindows windows;
    FirstPaint watch(&windows.Form1);
    windows.Form1.show();
    app.exec();
    std::puts("shown");
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double startOnce(const QString &mode)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    while (!child.canReadLine() && child.waitForReadyRead(10000)) { }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    child.waitForFinished();
    return child.exitCode() == 0 ? ms : -1;
}

void writeRegister(const QString &path, int persons)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    const char16_t *surnames[] = {u"Παπαδόπουλος", u"Αλεξίου",  u"Ζαχαρίου",  u"Καραγιάννης", u"Νικολάου",
                                  u"Ιωάννου",      u"Γεωργίου", u"Δημητρίου", u"Μαυρίδης",    u"Σταύρου"};
    const char16_t *names[] = {u"Γιώργος", u"Ελένη", u"Δημήτρης", u"Κατερίνα", u"Αντώνης", u"Μαρία"};
    std::mt19937 random(7);
    const QString date = ShortDateFormat::system().toText(QDate(1970, 2, 1));
    std::string bytes;
    for (int i = 0; i < persons; ++i) {
        const QString line = QStringLiteral("%1;%2%3;%4;ΑΒ%5;%6;-;-;Αθήνα;-;-;-;-;-;-;-\r\n")
                                 .arg(random() % 2)
                                 .arg(QString::fromUtf16(surnames[random() % 10]))
                                 .arg(random() % 1000)
                                 .arg(QString::fromUtf16(names[random() % 6]))
                                 .arg(i, 6, 10, QLatin1Char('0'))
                                 .arg(date);
        bytes += Cp1253::encode(line);
    }
    file.write(bytes.data(), qint64(bytes.size()));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--empty") == 0)
        return childMinimal(argc, argv, false);
    if (argc > 1 && qstrcmp(argv[1], "--label") == 0)
        return childMinimal(argc, argv, true);
    if (argc > 1 && qstrcmp(argv[1], "--arkopel") == 0)
        return childArkopel(argc, argv);

    TStringManager::Shared();
    ArkopelApplication app(argc, argv);
    Look::apply(app);
    // The picker keeps its size in the settings: none of the user's are touched.
    QTemporaryDir settings;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());

    constexpr int kRuns = 11;
    std::vector<double> empty, label, arkopel;
    for (const char *mode : {"--empty", "--label", "--arkopel"}) // warm the file cache for all
        startOnce(QString::fromLatin1(mode));
    for (int i = 0; i < kRuns; ++i) {
        empty.push_back(startOnce(QStringLiteral("--empty")));
        label.push_back(startOnce(QStringLiteral("--label")));
        arkopel.push_back(startOnce(QStringLiteral("--arkopel")));
    }
    const double e = median(empty), l = median(label), a = median(arkopel);
    std::printf(
        "start-up to first window painted, median of %d runs (target: arkopel at most 1.5 x minimal)\n"
        "  minimal Qt window, empty          %7.1f ms\n"
        "  minimal Qt window, one label      %7.1f ms\n"
        "  arkopel main window               %7.1f ms   ratio %.2f to empty, %.2f to one label\n",
        kRuns, e, l, a, a / e, a / l);

    constexpr int kPersons = 100000;
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    writeRegister(QStringLiteral("people.txt"), kPersons);
    ArkopelWindows windows;
    windows.Form1.show();
    std::vector<double> opens;
    for (int i = 0; i < 5; ++i) {
        FirstPaint watch(windows.records.list()->viewport());
        QElapsedTimer timer;
        timer.start();
        windows.records.show();
        app.exec();
        opens.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (windows.records.model()->rowCount() != kPersons)
            qFatal("picker listed %d persons", windows.records.model()->rowCount());
        windows.records.hide();
    }
    std::printf("records picker on %d persons, from show to list painted: median %.1f ms, worst %.1f ms "
                "(target under 300 ms)\n",
                kPersons, median(opens), *std::max_element(opens.begin(), opens.end()));

    // Typing into the picker's search line, a key at a time: from the key
    // to the list painted again (the search index is made with the listing).
    windows.records.show();
    QCoreApplication::processEvents();
    QLineEdit *search = windows.records.searchLine();
    const QString typed = QStringLiteral("παπαδ γιωργ");
    std::vector<double> keys;
    for (int round = 0; round < 3; ++round) {
        search->clear();
        windows.records.model()->setTable(windows.records.model()->table());
        QCoreApplication::processEvents();
        for (const QChar c : typed) {
            QElapsedTimer timer;
            timer.start();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(search, &press);
            // Painted at once rather than at the next frame, so that the
            // time is the key's own.
            windows.records.list()->viewport()->repaint();
            keys.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (windows.records.model()->rowCount() == kPersons)
                qFatal("the search did not narrow the list");
        }
    }
    std::printf("picker search on %d persons, \"%s\" typed, from each key to the list painted: "
                "median %.1f ms, worst %.1f ms (target one frame, 16 ms)\n",
                kPersons, typed.toUtf8().constData(), median(keys),
                *std::max_element(keys.begin(), keys.end()));
    windows.records.hide();
    QDir::setCurrent(previous);
    return 0;
}
