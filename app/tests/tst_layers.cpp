// SPDX-License-Identifier: GPL-3.0-or-later
// Our layers over the platform's dialogs and the application's error report.
#include "app/errorreport.h"
#include "app/dialogs/filedialog.h"
#include "apptesting.h"

#include <QCursor>
#include <QGuiApplication>
#include <stdexcept>

class Thrower : public QObject
{
public:
    bool event(QEvent *event) override
    {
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
    void init()
    {
        MessageBox::clearHistory();
        FileDialog::clearHistory();
    }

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
        QTest::newRow("dots in folders do not count") << "/home/a.b/prog"
                                                      << "prog";
        QTest::newRow("Greek name") << "/x/ΑΡΚΟΠΕΛ.bin"
                                    << "Αρκοπελ";
    }

    void applicationTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ErrorReport::applicationTitle(path), title);
    }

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
        QTest::newRow("empty stays empty") << ""
                                           << "";
    }

    void fullStop()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(ErrorReport::withFullStop(text), shown);
    }

    void guardedReportsAndGoesOn()
    {
        bool after = false;
        ErrorReport::guarded(nullptr, [] { throw std::runtime_error("Disk full"); });
        after = true;
        QVERIFY(after);
        const MessageBox::Shown *box = AppTesting::lastBox();
        QVERIFY(box);
        QCOMPARE(box->text, QStringLiteral("Disk full."));
        QCOMPARE(box->caption, QStringLiteral("app_layers_tests"));
        QCOMPARE(box->icon, MessageBox::Icon::Stop);
        QCOMPARE(box->buttons, MessageBox::Buttons::Ok);
    }

    void failureEscapingAHandlerIsReported()
    {
        Thrower thrower;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &event);
        const MessageBox::Shown *box = AppTesting::lastBox();
        QVERIFY(box);
        QCOMPARE(box->text, QStringLiteral("Cannot open file C:\\δήλωση.txt."));
        QCOMPARE(box->icon, MessageBox::Icon::Stop);
    }

    void messageBoxAnswersInOrder()
    {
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
        QCOMPARE(MessageBox::history().size(), std::size_t(3));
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
        QTemporaryDir elsewhere;
        QDir::setCurrent(elsewhere.path());
        FileDialog::setNextFileName(cancelled ? std::nullopt
                                              : std::optional<QString>(QStringLiteral("/tmp/a.txt")));
        std::optional<QString> chosen;
        bool busyWhileOpen = false;
        ErrorReport::guarded(nullptr, [&] {
            FileDialog dialog(nullptr,
                              {FileDialog::Kind::Save, QStringLiteral("Αποθήκευση κειμένου"),
                               QStringLiteral("Data File (*.txt)"), QStringLiteral("txt")});
            BusyFileOperation busy;
            chosen = dialog.exec();
            busyWhileOpen = QGuiApplication::overrideCursor() &&
                QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
            if (fails)
                throw Failure(QStringLiteral("Failed to Save Stream"));
        });
        QVERIFY(busyWhileOpen);
        QCOMPARE(chosen.has_value(), !cancelled);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(QDir::currentPath(), QCoreApplication::applicationDirPath());
        QCOMPARE(FileDialog::history().size(), std::size_t(1));
        QCOMPARE(FileDialog::history().front().title, QStringLiteral("Αποθήκευση κειμένου"));
        QCOMPARE(MessageBox::history().size(), std::size_t(fails ? 1 : 0));
    }
};

int main(int argc, char *argv[])
{
    ArkopelApplication app(argc, argv);
    TestLayers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_layers.moc"
