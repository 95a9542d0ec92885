// SPDX-License-Identifier: GPL-3.0-or-later
// The "Σχετικά" box names the libraries the program runs on and their licence, and
// opens Qt's own box, whose licence and source it tells, at a click.
#include "apptesting.h"

#include "app/aboutbox.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using namespace AppTesting;

// Builds the box without a parent and finds its label and button by object name, so those names
// must stay as they are. The label is checked first; then the button is clicked and the box that
// opens is read from a callback.
class TestAboutBox : public QObject, public ProgramUnderTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepare(); }

    void namesQtAndOpensQtsOwnBox()
    {
        AboutBox box(nullptr);
        auto *libraries = box.findChild<QLabel *>(QStringLiteral("aboutLibraries"));
        QVERIFY(libraries);
        // qVersion() is the version of the Qt loaded at run time, which may differ from the one
        // compiled against.
        QVERIFY2(libraries->text().startsWith(QStringLiteral("Qt %1, υπό την άδεια GNU LGPL, έκδοση 3.")
                                                  .arg(QString::fromLatin1(qVersion()))),
                 qPrintable(libraries->text()));

        auto *aboutQt = box.findChild<QPushButton *>(QStringLiteral("aboutQtButton"));
        QVERIFY(aboutQt);
        QCOMPARE(QKeySequence::mnemonic(aboutQt->text()), QKeySequence(Qt::ALT | Qt::Key_Q));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QString title;
        QString text;
        // Set before the click, because the box is modal: the callback copies its texts and closes
        // it, and the comparisons after the click need both done.
        const auto watch = whenModal([&](QWidget *modal) {
            title = modal->windowTitle();
            if (auto *message = qobject_cast<QMessageBox *>(modal))
                text = message->text() + message->informativeText();
            modal->close();
        });
        aboutQt->click();
        QCOMPARE(title, QStringLiteral("Σχετικά με το Qt"));
        QVERIFY2(text.contains(QStringLiteral("GPL")), qPrintable(text));
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
