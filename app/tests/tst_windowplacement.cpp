// SPDX-License-Identifier: GPL-3.0-or-later
// Windows on a screen too small for them: a 1280×1024 screen at 200 % scaling
// leaves 640×512 to the program, less than the main window's 542×576 and its
// title bar. The window must fit, its title bar on the screen, and every
// control must be reachable from the keyboard.
#include "apptesting.h"

#include "app/windowplacement.h"

#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>

using namespace AppTesting;

class TestWindowPlacement : public QObject, public ProgramUnderTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepare(); }

    void placement_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");

        const QMargins frame(8, 31, 8, 8);
        const QRect screen(0, 0, 1280, 984); // a task bar of 40 below
        QTest::newRow("fits: centred") << QSize(542, 576) << frame << screen << QRect(369, 215, 542, 576);
        // The report's window at 200 % on 1280×1024: 1084×1152 client pixels.
        QTest::newRow("too tall: title bar at the top")
            << QSize(1084, 1152) << frame << screen << QRect(98, 31, 1084, 1152);
        QTest::newRow("too wide and too tall: at the top left")
            << QSize(1400, 1100) << frame << screen << QRect(8, 31, 1400, 1100);
        // A task bar on the left, or a second screen left of the first.
        QTest::newRow("area not at the origin")
            << QSize(542, 700) << frame << QRect(-1024, 48, 1024, 560) << QRect(-782, 79, 542, 700);
        QTest::newRow("no frame told")
            << QSize(300, 200) << QMargins() << QRect(0, 0, 640, 512) << QRect(170, 156, 300, 200);
    }

    void placement()
    {
        QFETCH(QSize, client);
        QFETCH(QMargins, frame);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(WindowPlacement::placement(client, frame, available), expected);
    }

    void fitting_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("fits") << QSize(542, 400) << QSize(542, 400);
        QTest::newRow("too tall") << QSize(542, 700) << QSize(542, 473);
        QTest::newRow("too wide and tall") << QSize(700, 700) << QSize(624, 473);
    }

    void fitting()
    {
        QFETCH(QSize, client);
        QFETCH(QSize, expected);
        QCOMPARE(WindowPlacement::fitting(client, QMargins(8, 31, 8, 8), QRect(0, 0, 640, 512)), expected);
    }

    // The main window on the small screen: its frame on the screen, and the
    // buttons of its bottom row scrolled into view as the keyboard reaches them.
    void mainWindowOnASmallScreen()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->geometry().size(), QSize(640, 512));
        QVERIFY(start());
        const QRect available = screen->availableGeometry();
        const QRect frame = form().frameGeometry();
        QVERIFY2(available.contains(frame),
                 qPrintable(QStringLiteral("frame %1,%2 %3×%4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())));
        QVERIFY(form().findChild<QScrollArea *>());

        // The tab order is the window's own still: from the surname field on,
        // the keyboard reaches the bottom row's buttons, each scrolled into view.
        auto *print = control<QPushButton>("BitBtn4");
        QVERIFY(!visibleInWindow(print));
        print->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(visibleInWindow(print));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != print);
        stop();
    }

private:
    // Whether the whole widget lies within the window's client area.
    bool visibleInWindow(QWidget *widget)
    {
        const QRect inWindow(widget->mapTo(&form(), QPoint()), widget->size());
        return form().rect().contains(inWindow);
    }
};

// The offscreen platform with one small screen, given before the application
// object exists: 1280×1024 device pixels, scaled by 2 as Windows' 200 % is.
int main(int argc, char *argv[])
{
    pinLocale();
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1280, "height": 1024,
                    "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    file.close();
    // Named from the current folder: the platform's options are split at colons, and a
    // Windows path has one after its drive letter.
    QDir::setCurrent(dir.path());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screen.json");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplacement.moc"
