// SPDX-License-Identifier: GPL-3.0-or-later
// Our layers over the platform's dialogs and the application's error report.
#include "app/dialogs/filedialog.h"
#include "app/dialogs/startfolder.h"
#include "app/errorreport.h"
#include "app/windowplacement.h"
#include "apptesting.h"

#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <stdexcept>

// Exercises the error report, message boxes, file dialogs, start folder, window placement and busy
// file operations, mostly by calling them directly and reading back what they recorded. Qt Test
// pairs each data function with the test of the same name and runs init before each row, so the
// static histories of MessageBox and FileDialog start empty. Tests that need a real dialog put a
// watch on it before exec, since exec blocks until the watch's callback rejects the dialog. The
// small object declared first throws from its event handler, and main supplies the application
// object that event delivery passes through.
class Thrower : public QObject
{
public:
    bool event(QEvent *event) override
    {
        // Only the User event throws, so other events Qt may deliver to the object still reach the
        // base class. The text has no full stop at its end, which lets the test see that one is
        // added.
        if (event->type() == QEvent::User)
            throw Failure(QStringLiteral("Cannot open file C:\\δήλωση.txt"));
        return QObject::event(event);
    }
};

class TestLayers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppTesting::prepare(); }
    // Qt Test calls this before every data row, not once per function. The histories are static:
    // without the clearing, a box from one row would be counted by the size checks of the next.
    void init()
    {
        MessageBox::clearHistory();
        FileDialog::clearHistory();
    }

    // The rows fix the rule together: take the last part of the path, cut it at its first dot,
    // keep the first letter as it is and put the rest in lower case. So ArKoPel gives Arkopel,
    // while arkopel keeps its small first letter.
    void applicationTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("lower-case program") << "/usr/bin/arkopel"
                                            << "arkopel";
        QTest::newRow("upper-case name with extension") << "/opt/ARKOPEL.EXE"
                                                        << "Arkopel";
        QTest::newRow("mixed case after the first letter") << "/x/ArKoPel"
                                                           << "Arkopel";
        QTest::newRow("up to the first dot only") << "/x/My.Tool.exe"
                                                  << "My";
        // The folder must be taken off before the cut at the dot. Cutting the whole path first
        // would leave /home/a and the title would be wrong.
        QTest::newRow("dots in folders do not count") << "/home/a.b/prog"
                                                      << "prog";
        // The lower-casing has to work on Greek capitals too, not just on A to Z.
        QTest::newRow("Greek name") << "/x/ΑΡΚΟΠΕΛ.bin"
                                    << "Αρκοπελ";
    }

    void applicationTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ErrorReport::applicationTitle(path), title);
    }

    // What decides is the code of the last character. The rows sit on both sides of the boundary:
    // 47 gets a stop, while 46, 45 and 32 are left alone.
    void fullStop_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter gets a stop") << "File not found"
                                            << "File not found.";
        QTest::newRow("digit gets a stop") << "I/O error 32"
                                           << "I/O error 32.";
        QTest::newRow("Greek letter gets a stop") << "Σφάλμα"
                                                  << "Σφάλμα.";
        QTest::newRow("slash (47) gets a stop") << "a/"
                                                << "a/.";
        QTest::newRow("stop (46) stays alone") << "Done."
                                               << "Done.";
        QTest::newRow("hyphen (45) is kept as it is") << "a -"
                                                      << "a -";
        QTest::newRow("space (32) is kept as it is") << "a "
                                                     << "a ";
        QTest::newRow("quote (39) ends the not-a-date text") << "'x' is not a valid date"
                                                             << "'x' is not a valid date.";
        // There is no last character to look at here, so the empty text has to be handled before
        // any look at its end.
        QTest::newRow("empty stays empty") << ""
                                           << "";
    }

    void fullStop()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(ErrorReport::withFullStop(text), shown);
    }

    void guardedReportsAndGoesOn_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("a failure ends the operation and is reported") << true;
        QTest::newRow("an operation that does not fail shows nothing") << false;
    }

    void guardedReportsAndGoesOn()
    {
        QFETCH(bool, fails);
        QStringList done;
        // The operation runs before guarded returns: the list it fills through a reference is
        // compared right after the call.
        ErrorReport::guarded(nullptr, [&] {
            done << QStringLiteral("before");
            // A plain standard exception, not the application's own Failure, so the guard is shown
            // to take its text from what() as well.
            if (fails)
                throw std::runtime_error("Disk full");
            done << QStringLiteral("after");
        });
        // It stops where the failure happened; what it did before stays done.
        const QStringList expected = fails ? QStringList{QStringLiteral("before")}
                                           : QStringList{QStringLiteral("before"), QStringLiteral("after")};
        QCOMPARE(done, expected);
        if (!fails) {
            QVERIFY(MessageBox::history().empty());
            return;
        }
        const MessageBox::Shown *box = AppTesting::lastBox();
        // lastBox gives a pointer that may be null. QVERIFY leaves the test in that case, before
        // the lines below read through it.
        QVERIFY(box);
        // The thrown text was "Disk full"; its last letter gets the stop that withFullStop adds.
        QCOMPARE(box->text, QStringLiteral("Disk full."));
        QCOMPARE(box->caption, QStringLiteral("app_layers_tests"));
        QCOMPARE(box->icon, MessageBox::Icon::Stop);
        QCOMPARE(box->buttons, MessageBox::Buttons::Ok);
    }

    // No guard stands around the event here. The exception leaves Thrower::event and has to be
    // caught and reported during delivery, or it would come out of sendEvent and end this test.
    void failureEscapingAHandlerIsReported()
    {
        Thrower thrower;
        QEvent event(QEvent::User);
        // sendEvent delivers at once and does not take ownership, so the event may live on the
        // stack and the box is already recorded when the call returns.
        QCoreApplication::sendEvent(&thrower, &event);
        const MessageBox::Shown *box = AppTesting::lastBox();
        QVERIFY(box);
        QCOMPARE(box->text, QStringLiteral("Cannot open file C:\\δήλωση.txt."));
        QCOMPARE(box->icon, MessageBox::Icon::Stop);
    }

    void messageBoxAnswersInOrder()
    {
        // Answers wait in a queue, first in, first out. No is put in first because the default
        // below is Yes: the first call can only give No by taking it from the queue.
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        const auto ask = [] {
            return MessageBox::show(nullptr, QStringLiteral("Να διαγράψω;"), QStringLiteral("Μήνυμα"),
                                    MessageBox::Icon::Warning, MessageBox::Buttons::YesNo,
                                    MessageBox::Answer::Yes);
        };
        QCOMPARE(ask(), MessageBox::Answer::No);
        QCOMPARE(ask(), MessageBox::Answer::Yes);
        QCOMPARE(ask(), MessageBox::Answer::Yes); // none waiting: the default
        // The box answered by its default is recorded like the two answered from the queue.
        QCOMPARE(MessageBox::history().size(), std::size_t(3));
    }

    void saveDialogAsksBeforeReplacingOnlyWhenTold_data()
    {
        QTest::addColumn<bool>("confirmOverwrite");
        QTest::newRow("replaces without a question") << false;
        QTest::newRow("asks before replacing") << true;
    }

    // Through the real dialog, which is cancelled once it is up.
    void saveDialogAsksBeforeReplacingOnlyWhenTold()
    {
        QFETCH(bool, confirmOverwrite);
        bool shown = false;
        // Starts as the opposite of what is expected, so the comparison at the end fails if the
        // callback never reaches the dialog.
        bool asks = !confirmOverwrite;
        // The returned watch is kept in a variable so that it lives until exec has returned. It
        // must be in place before exec, which does not come back by itself.
        const auto watch = AppTesting::whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog)
                return;
            shown = true;
            // The option is worded as a negative: set means no question, hence the negation.
            asks = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            dialog->reject();
        });
        FileDialog dialog(nullptr,
                          {FileDialog::Kind::Save, QStringLiteral("Αποθήκευση"),
                           QStringLiteral("Data File (*.txt)"), QStringLiteral("txt"), confirmOverwrite});
        QVERIFY(!dialog.exec());
        QVERIFY(shown);
        QCOMPARE(asks, confirmOverwrite);
    }

    // Nothing keeps the platform's own dialog away; what it is given reaches
    // it through Qt's options, which Qt's dialog, the tests' one, shows alike.
    void fileDialogIsThePlatformsGivenOurTexts()
    {
        const QTemporaryDir start;
        bool shown = false;
        const auto watch = AppTesting::whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog)
                return;
            shown = true;
            QVERIFY(!dialog->testOption(QFileDialog::DontUseNativeDialog));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Φόρτωμα κειμένου"));
            // One filter text goes in and two filters come out, split at the double semicolon.
            QCOMPARE(dialog->nameFilters(),
                     (QStringList{QStringLiteral("Κείμενα (*.txt)"), QStringLiteral("Όλα τα αρχεία (*)")}));
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("txt"));
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
            // Compared as files rather than as texts, so a temporary folder reached through a
            // symbolic link still counts as the same one.
            QCOMPARE(QFileInfo(dialog->directory().path()), QFileInfo(start.path()));
            dialog->reject();
        });
        FileDialog::Request request{FileDialog::Kind::Open, QStringLiteral("Φόρτωμα κειμένου"),
                                    QStringLiteral("Κείμενα (*.txt);;Όλα τα αρχεία (*)"),
                                    QStringLiteral("txt")};
        request.folder = start.path();
        FileDialog dialog(nullptr, request);
        QVERIFY(!dialog.exec());
        QVERIFY(shown);
    }

    void startFolder_data()
    {
        QTest::addColumn<QString>("kept");     // %1 a folder that exists, %2 one gone, %d Documents
        QTest::addColumn<QString>("avoided");  // the same
        QTest::addColumn<QString>("expected"); // the same, %h the home folder
        QTest::newRow("nothing kept: Documents") << ""
                                                 << ""
                                                 << "%d";
        QTest::newRow("the folder kept") << "%1"
                                         << ""
                                         << "%1";
        // The path for %2 lies inside the temporary folder but is never created, so it stands for
        // a folder deleted since it was kept.
        QTest::newRow("the folder kept is gone") << "%2"
                                                 << ""
                                                 << "%d";
        QTest::newRow("the folder kept is avoided") << "%1"
                                                    << "%1"
                                                    << "%d";
        // For a folder /tmp/abc this becomes /tmp/abc/../abc. The text differs from the folder
        // kept but the place is the same, so comparing the two paths as texts would miss it.
        QTest::newRow("avoided by another name of it") << "%1"
                                                       << "%1/../%n"
                                                       << "%d";
        QTest::newRow("Documents avoided: home") << ""
                                                 << "%d"
                                                 << "%h";
    }

    // Where a dialog opens: the folder kept, else Documents, else home.
    void startFolder()
    {
        QFETCH(QString, kept);
        QFETCH(QString, avoided);
        QFETCH(QString, expected);
        const QTemporaryDir existing;
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The text is taken by value because replace changes it in place; the row's own strings
        // stay as they were. A text without marks, the empty one included, comes back unchanged.
        const auto placed = [&](QString text) {
            return text.replace(QStringLiteral("%n"), QFileInfo(existing.path()).fileName())
                .replace(QStringLiteral("%1"), existing.path())
                .replace(QStringLiteral("%2"), existing.filePath(QStringLiteral("λείπει")))
                .replace(QStringLiteral("%d"), documents)
                .replace(QStringLiteral("%h"), QDir::homePath());
        };
        const QString key = QStringLiteral("tests/folder");
        // A failed check leaves the test before the removal at its end, so a value kept by an
        // earlier row is cleared here as well.
        QSettings().remove(key);
        if (!kept.isEmpty())
            QSettings().setValue(key, placed(kept));
        QCOMPARE(StartFolder::folder(key, placed(avoided)), placed(expected));
        // What goes in is the path of a file, and what comes back is its folder. The file is never
        // created, so remembering does not depend on its being there.
        StartFolder::remember(key, existing.filePath(QStringLiteral("δήλωση.txt")));
        QCOMPARE(StartFolder::folder(key), existing.path());
        QSettings().remove(key);
    }

    // A window placed before the window system has told its frame takes the
    // frame of a window already shown, and is shown where it was put.
    void placedBeforeItsFrameIsKnown()
    {
        QWidget shown;
        shown.resize(200, 100);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        const QMargins frame = shown.windowHandle()->frameMargins();
        // With no frame the margins would be zero on both sides and the comparison below would
        // prove nothing, so the test is skipped.
        if (frame.isNull())
            QSKIP("this window system draws no frame");

        QDialog later(&shown);
        later.setFixedSize(324, 407);
        QVERIFY(!later.windowHandle()); // nothing told of it yet
        QCOMPARE(WindowPlacement::frameMargins(&later), frame);
        WindowPlacement::centreOnScreen(&later);
        // The geometry leaves out the frame. It is noted before show, so a window moved when its
        // real frame becomes known fails the comparison below.
        const QRect placed = later.geometry();
        later.show();
        QVERIFY(QTest::qWaitForWindowExposed(&later));
        QCOMPARE(later.geometry(), placed);
        const QRect screen = later.screen()->availableGeometry();
        // The centre of a rectangle is a whole number, so an odd width or height can put it one
        // pixel off.
        QVERIFY(qAbs(later.frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(later.frameGeometry().center().y() - screen.center().y()) <= 1);
    }

    void fileOperationPutsCursorAndFolderBack_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("file chosen") << false << false;
        QTest::newRow("cancelled") << false << true;
        QTest::newRow("failure while writing") << true << false;
    }

    void fileOperationPutsCursorAndFolderBack()
    {
        QFETCH(bool, fails);
        QFETCH(bool, cancelled);
        const AppTesting::RegisterFolder registerFolder;
        BusyFileOperation::setWorkingFolder(registerFolder.dir.path());
        QTemporaryDir elsewhere;
        // The program starts in a third folder, so ending in the register's folder proves that the
        // operation moved it there and did not merely leave it alone.
        QDir::setCurrent(elsewhere.path());
        // An empty optional stands for a cancelled dialog; a name stands for the file chosen.
        FileDialog::setNextFileName(cancelled ? std::nullopt
                                              : std::optional<QString>(QStringLiteral("/tmp/a.txt")));
        std::optional<QString> chosen;
        bool busyWhileOpen = false;
        ErrorReport::guarded(nullptr, [&] {
            FileDialog dialog(nullptr,
                              {FileDialog::Kind::Save, QStringLiteral("Αποθήκευση κειμένου"),
                               QStringLiteral("Data File (*.txt)"), QStringLiteral("txt")});
            // A local of the operation, so its destructor runs on a normal end and while a failure
            // unwinds the stack. That is what puts the cursor and folder back in all three rows,
            // before guarded returns.
            BusyFileOperation busy;
            chosen = dialog.exec();
            // overrideCursor is null when none is set, so it is tested before its shape is read.
            // The dialog has closed by now, yet the wait cursor must still be there for the
            // writing that would follow.
            busyWhileOpen = QGuiApplication::overrideCursor() &&
                QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
            if (fails)
                throw Failure(QStringLiteral("Failed to Save Stream"));
        });
        QVERIFY(busyWhileOpen);
        QCOMPARE(chosen.has_value(), !cancelled);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(QDir::currentPath(), registerFolder.dir.path());
        QCOMPARE(FileDialog::history().size(), std::size_t(1));
        QCOMPARE(FileDialog::history().front().title, QStringLiteral("Αποθήκευση κειμένου"));
        QCOMPARE(MessageBox::history().size(), std::size_t(fails ? 1 : 0));
    }
};

// The main is written out because the application object has to be an ArkopelApplication; the
// usual QTEST_MAIN would make a plain QApplication. It must exist before any widget does. qExec
// gives the number of failed tests, which becomes the exit code.
int main(int argc, char *argv[])
{
    ArkopelApplication app(argc, argv);
    TestLayers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_layers.moc"
