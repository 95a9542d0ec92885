// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and picker timings of the windows.
//
// Start-up: from starting a process to its first window painted, the
// program's own start-up (as main() has it: the command line, the shared
// string manager, the look, the register folder settled, the main window
// shown) against a bare window that shows one line of text, so that it pays
// for the fonts as any window with text does; started by turns, one of each
// a round, offscreen and on an X server of our own (Xvfb), medians compared.
// Two figures each: the CPU time the process spent up to its first paint,
// and the wall time from its start to that paint.
// Picker: the time from showing the records picker over a register of
// 100,000 persons to its list painted, the whole listing read each time;
// then each key typed into its search line, to the list painted again.
#include "app/arkopelwindows.h"
#include "app/commandline.h"
#include "app/errorreport.h"
#include "app/look.h"
#include "app/translations/qttexts.h"
#include "bench/benchfigures.h"
#include "register/registerfolder.h"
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
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

namespace {

// CPU time of this process so far, in ms (user and system alike; the
// benchmarks are built for the build machine only, where clock() counts it).
double cpuMs()
{
    return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
}

// Once the watched widget has painted, prints "painted <CPU ms>" at once (the
// parent times the line) and ends the event loop.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *watched, bool report = false)
        : m_report(report)
    {
        watched->installEventFilter(this);
    }
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            QMetaObject::invokeMethod(
                qApp,
                [this] {
                    // After the paint event has been handled in full.
                    if (m_report) {
                        std::printf("painted %.3f\n", cpuMs());
                        std::fflush(stdout);
                    }
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_report;
};

int childMinimal(int argc, char **argv, bool withText)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(542, 576);
    // A window with one line of text pays for the fonts as every real window does.
    if (withText)
        new QLabel(QStringLiteral("Αρκοπέλ"), &window);
    FirstPaint watch(&window, true);
    window.show();
    return app.exec();
}

// What main() does up to its window shown, the command line read and the
// register folder settled too (the start folder holds a register).
int childArkopel(int argc, char **argv)
{
    CommandLine::setIdentity();
    const CommandLine::Outcome command = CommandLine::parse(CommandLine::arguments(1, argv));
    if (command.finished)
        return 1;
    TStringManager::Shared();
    ArkopelApplication app(argc, argv);
    QtTexts::install(app);
    Look::apply(app);
    SettleRegisterFolder(Register::StartCandidates(command.options.registerFolder));
    ArkopelWindows windows;
    FirstPaint watch(&windows.Form1, true);
    windows.Form1.show();
    return app.exec();
}

struct Start
{
    double wallMs = -1;
    double cpuMs = -1;
};

Start startOnce(const QString &mode, const QProcessEnvironment &environment, const QString &folder)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(folder); // all alike, the program's register in it
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    while (!child.canReadLine() && child.waitForReadyRead(10000)) { }
    Start start;
    start.wallMs = double(timer.nsecsElapsed()) / 1e6;
    const QByteArray line = child.readLine().trimmed();
    child.waitForFinished();
    if (child.exitCode() != 0 || !line.startsWith("painted "))
        qFatal("%s did not paint: %s", qPrintable(mode), line.constData());
    start.cpuMs = line.mid(8).toDouble();
    return start;
}

// An X server of our own on a display number nobody uses; stopped with us.
class OwnXServer
{
public:
    OwnXServer()
    {
        for (int number = 140; number < 200 && m_display.isEmpty(); ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
                QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                continue;
            m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            m_server.start(QStringLiteral("Xvfb"),
                           {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
            if (!m_server.waitForStarted(5000))
                return;
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            for (int i = 0; i < 100 && !QFile::exists(socket) && m_server.state() == QProcess::Running; ++i)
                m_server.waitForFinished(50);
            if (m_server.state() == QProcess::Running && QFile::exists(socket))
                m_display = QStringLiteral(":%1").arg(number);
            else
                m_server.kill(), m_server.waitForFinished(2000);
        }
    }
    ~OwnXServer()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(3000))
                m_server.kill(), m_server.waitForFinished(2000);
        }
    }
    OwnXServer(const OwnXServer &) = delete;
    OwnXServer &operator=(const OwnXServer &) = delete;
    const QString &display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

constexpr double kStartTarget = 1.15; // times the bare window

// Starts the bare windows and the program by turns and prints the figures.
void startUp(const char *platform, const QProcessEnvironment &environment, int rounds)
{
    // A start folder of a clerk's: the program, the register beside it.
    QTemporaryDir folder;
    if (!folder.isValid() || !QFile(folder.filePath(QStringLiteral("people.txt"))).open(QIODevice::WriteOnly))
        qFatal("cannot make a start folder");
    const auto start = [&](const QString &mode) { return startOnce(mode, environment, folder.path()); };
    std::vector<double> emptyWall, emptyCpu, bareWall, bareCpu, wall, cpu;
    for (const char *mode : {"--empty", "--label", "--arkopel"}) // the file cache warm for all
        start(QString::fromLatin1(mode));
    for (int i = 0; i < rounds; ++i) {
        const Start empty = start(QStringLiteral("--empty"));
        const Start bare = start(QStringLiteral("--label"));
        const Start program = start(QStringLiteral("--arkopel"));
        emptyWall.push_back(empty.wallMs);
        emptyCpu.push_back(empty.cpuMs);
        bareWall.push_back(bare.wallMs);
        bareCpu.push_back(bare.cpuMs);
        wall.push_back(program.wallMs);
        cpu.push_back(program.cpuMs);
    }
    const double c = Bench::median(cpu), bc = Bench::median(bareCpu), ec = Bench::median(emptyCpu);
    const double w = Bench::median(wall), bw = Bench::median(bareWall), ew = Bench::median(emptyWall);
    std::printf("start-up %s, medians of %d rounds: program CPU %.1f ms, wall %.1f ms; bare window with a "
                "label %.1f / %.1f ms (%.2f x / %.2f x); empty window %.1f / %.1f ms (%.2f x / %.2f x)\n",
                platform, rounds, c, w, bc, bw, c / bc, w / bw, ec, ew, c / ec, w / ew);
    const std::string cpuWork = std::string("start-up to first paint, CPU, ") + platform;
    const std::string wallWork = std::string("start-up to first paint, wall, ") + platform;
    Bench::figure(cpuWork.c_str(), c, "ms", bc, "bare window", kStartTarget * bc);
    Bench::figure(wallWork.c_str(), w, "ms", bw, "bare window", kStartTarget * bw);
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
    const Bench::SettingsApart settings; // the picker keeps its size in them

    // bench_app [rounds]: rounds of start-up, one of each process a round.
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 15;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    startUp("offscreen", environment, rounds);
    {
        const OwnXServer server;
        if (server.display().isEmpty()) {
            std::printf("start-up on X11: skipped, no Xvfb could start\n");
        } else {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            environment.insert(QStringLiteral("DISPLAY"), server.display());
            startUp("X11", environment, rounds);
        }
    }

    constexpr int kPersons = 100000;
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    writeRegister(QStringLiteral("people.txt"), kPersons);
    ArkopelWindows windows;
    windows.Form1.show();
    std::vector<double> opens;
    for (int i = 0; i < 5; ++i) {
        FirstPaint watch(windows.records().list()->viewport());
        QElapsedTimer timer;
        timer.start();
        windows.records().show();
        app.exec();
        opens.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (windows.records().model()->rowCount() != kPersons)
            qFatal("picker listed %d persons", windows.records().model()->rowCount());
        windows.records().hide();
    }
    std::printf("records picker on %d persons, from show to list painted: median %.1f ms, worst %.1f ms "
                "(target under 300 ms)\n",
                kPersons, Bench::median(opens), *std::max_element(opens.begin(), opens.end()));

    // Typing into the picker's search line, a key at a time: from the key
    // to the list painted again (the search index is made with the listing).
    windows.records().show();
    QCoreApplication::processEvents();
    QLineEdit *search = windows.records().searchLine();
    const QString typed = QStringLiteral("παπαδ γιωργ");
    std::vector<double> keys;
    for (int round = 0; round < 3; ++round) {
        search->clear();
        windows.records().model()->setTable(windows.records().model()->table());
        QCoreApplication::processEvents();
        for (const QChar c : typed) {
            QElapsedTimer timer;
            timer.start();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(search, &press);
            // Painted at once rather than at the next frame, so that the
            // time is the key's own.
            windows.records().list()->viewport()->repaint();
            keys.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (windows.records().model()->rowCount() == kPersons)
                qFatal("the search did not narrow the list");
        }
    }
    std::printf("picker search on %d persons, \"%s\" typed, from each key to the list painted: "
                "median %.1f ms, worst %.1f ms (target one frame, 16 ms)\n",
                kPersons, typed.toUtf8().constData(), Bench::median(keys),
                *std::max_element(keys.begin(), keys.end()));
    windows.records().hide();
    QDir::setCurrent(previous);
    return 0;
}
