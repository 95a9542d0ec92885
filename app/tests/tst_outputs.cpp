// SPDX-License-Identifier: GPL-3.0-or-later
// Where the windows' outputs may go: the picker's export and its PDF of the
// persons selected, the preview's PDF and the text save, each through its own file dialog answered ahead.
// None writes over the register, a file of the register's own or what is not a plain file, by whatever name
// the dialog gives; a read-only file is asked about, and stays read-only when the user lets it be replaced.
#include "app/dialogs/filedialog.h"
#include "apptesting.h"
#include "oddfiles.h"
#include "register/fileaccess.h"
#include "register/outputguard.h"

#include <QAction>
#include <QDialog>
#include <QToolButton>
#include <QTreeView>

using namespace AppTesting;

namespace {

// Each value is one route by which a file leaves the program. write() turns it into the clicks a
// user would make, so a new value needs a case there as well as rows in the data functions.
enum class Output { PickerExport, PickerBatchPdf, PreviewPdf, TextSave };

// The register holds this one line, so the picker lists a single row and index(0, 0) in write()
// can only be this person.
const QString kPerson = QStringLiteral("1;Αλεξίου;Γιάννης;ΑΒ1;1/2/1970;-;-;-;-;-;-;-;-;-;-\r\n");

// What is by a name, down to the file's identity: a replaced file has a new one.
QString snapshot(const QString &path)
{
    Register::Os::Status st;
    // A name with nothing behind it gets a text of its own. Two equal snapshots of a name that was
    // free before therefore prove that no file was created there.
    if (Register::Os::LinkStatusOf(path, st) != 0)
        return QStringLiteral("<nothing>");
    QString seen = QStringLiteral("regular %1 folder %2 link %3 mode %4 inode %5 ")
                       .arg(st.regular)
                       .arg(st.folder)
                       .arg(st.link)
                       .arg(st.mode, 0, 8)
                       .arg(st.inode);
    QFile file(path);
    // The content is read for a regular file only, since opening a FIFO for reading would wait for
    // a writer. Hex keeps any byte printable when a comparison fails, for example "1;" shows as
    // 313b.
    if (st.regular && file.open(QIODevice::ReadOnly))
        seen += QString::fromLatin1(file.readAll().toHex());
    return seen;
}

QByteArray head(const QString &path, int bytes)
{
    // A file that cannot be opened gives an empty array, which differs from any expected
    // beginning, so the caller's comparison fails instead of passing unnoticed.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

} // namespace

// The macro specializes a Qt template, so it stands outside the anonymous namespace, and before
// the first addColumn<Output>() or QFETCH(Output, ...), which need the type to be known.
Q_DECLARE_METATYPE(Output)

class TestOutputs : public QObject, private ProgramUnderTest
{
    Q_OBJECT

    QDir here() const { return QDir(folder->dir.path()); }

    // The output chosen in the dialog of which, and whatever the output asks
    // answered by the answers queued before.
    void write(Output which, const QString &fullName)
    {
        // The answer is queued before any click, because the file dialog comes up in the middle of
        // the calls below, where the test has no chance to step in.
        FileDialog::setNextFileName(fullName);
        switch (which) {
        case Output::PickerExport: {
            // Set by the callback and checked after the click. Without it, a picker that never
            // opened would look like an output that was correctly refused.
            bool opened = false;
            // The callback is installed before the click, since the click does not come back until
            // the modal window is closed. Everything done in the picker has to happen inside this
            // lambda.
            const auto watch = whenModal([&](QWidget *modal) {
                opened = true;
                QWidget *exportButton = modal->findChild<QWidget *>(QStringLiteral("BitBtn2"));
                if (!exportButton) {
                    modal->close(); // nothing waits on it
                    // QFAIL returns from the lambda only. The picker is closed first so that the
                    // click which opened it can come back to write().
                    QFAIL("no BitBtn2 in the picker");
                }
                QTest::mouseClick(exportButton, Qt::LeftButton);
                modal->close();
            });
            QTest::mouseClick(form().findChild<QToolButton *>(QStringLiteral("LMDEdit1Button")),
                              Qt::LeftButton);
            QVERIFY(opened);
            break;
        }
        case Output::PickerBatchPdf: {
            bool opened = false;
            const auto watch = whenModal([&](QWidget *modal) {
                auto *list = modal->findChild<QTreeView *>();
                QVERIFY(list);
                opened = true;
                // Making the row current also selects it, and the batch PDF is made of the persons
                // selected.
                list->setCurrentIndex(list->model()->index(0, 0)); // the one person
                QWidget *pdf = modal->findChild<QWidget *>(QStringLiteral("BatchPdfButton"));
                if (!pdf) {
                    modal->close(); // nothing waits on it
                    QFAIL("no BatchPdfButton in the picker");
                }
                QTest::mouseClick(pdf, Qt::LeftButton);
                modal->close();
            });
            QTest::mouseClick(form().findChild<QToolButton *>(QStringLiteral("LMDEdit1Button")),
                              Qt::LeftButton);
            QVERIFY(opened);
            break;
        }
        case Output::PreviewPdf: {
            bool opened = false;
            const auto watch = whenModal([&](QWidget *modal) {
                // Modal windows of any other name are left alone, so opened becomes true for the
                // preview and nothing else.
                if (modal->objectName() != u"declarationPreview")
                    return;
                opened = true;
                // The action is triggered while the preview is still up, and reject() then ends
                // the preview so that press() can return.
                modal->findChild<QAction *>(QStringLiteral("savePdfAction"))->trigger();
                static_cast<QDialog *>(modal)->reject();
            });
            press("BitBtn4");
            QVERIFY(opened);
            break;
        }
        // This button is on the main window itself, with no window of its own to open first, so
        // there is nothing to watch for and no opened flag.
        case Output::TextSave:
            press("BitBtn2");
            break;
        }
        // Whichever route was taken, no modal window may be left behind, as it would block the
        // main window for the steps that follow.
        QVERIFY(!QApplication::activeModalWidget());
    }

private Q_SLOTS:
    void initTestCase() { prepare(); }

    // Qt Test calls this before every data row, so each row gets a newly started program, a
    // register of one person and one backup. Nothing a row writes or breaks is seen by the next
    // one.
    void init()
    {
        // Boxes are then recorded in the history and answered from the queue, with no user to wait
        // for.
        MessageBox::setInteractive(false);
        FileDialog::clearHistory();
        QVERIFY(start());
        folder->write(kPerson);
        QVERIFY(here().mkpath(QStringLiteral("backups")));
        // Stands for a file of the register's own. Its bytes matter only in that snapshot() must
        // find them unchanged; the QFile closes at the end of init(), before any snapshot is
        // taken.
        QFile backup(here().filePath(QStringLiteral("backups/people-2026-12-01.txt")));
        QVERIFY(backup.open(QIODevice::WriteOnly));
        backup.write("1;-;-;AB1\r\n");
    }

    void cleanup() { stop(); }

    // The rows pair the outputs with three kinds of forbidden target: the register under another
    // name, a file or a free name that belongs to the register, and a FIFO. notPlain picks which
    // of the two refusal texts is expected.
    void refusals_data()
    {
        QTest::addColumn<Output>("which");
        QTest::addColumn<QString>("name");  // in the register's folder
        QTest::addColumn<QString>("setup"); // "link to people.txt", "fifo", or nothing
        QTest::addColumn<bool>("notPlain"); // the refusal of what is not a plain file

        QTest::newRow("export over the register through a link") << Output::PickerExport << "μητρώο.csv"
                                                                 << "link to people.txt" << false;
        QTest::newRow("export over the day's backup")
            << Output::PickerExport << "backups/people-2026-12-01.txt"
            << "" << false;
        QTest::newRow("export onto a FIFO") << Output::PickerExport << "σωλήνας.csv"
                                            << "fifo" << true;
        // Once ".." is resolved this is people.txt itself, though the two names differ as text.
        // The backups folder made in init() has to exist for the path to lead anywhere.
        QTest::newRow("PDF over the register through ..") << Output::PreviewPdf << "backups/../people.txt"
                                                          << "" << false;
        QTest::newRow("PDF over the lock file") << Output::PreviewPdf << "people.txt.lock"
                                                << "" << false;
        QTest::newRow("PDF onto a FIFO") << Output::PreviewPdf << "σωλήνας.pdf"
                                         << "fifo" << true;
        QTest::newRow("batch PDF over the register through a link") << Output::PickerBatchPdf << "όλοι.pdf"
                                                                    << "link to people.txt" << false;
        // No such file exists beforehand, so the snapshot is "<nothing>" before and after. The row
        // shows that even a free name in that folder is refused.
        QTest::newRow("batch PDF among the backups") << Output::PickerBatchPdf << "backups/όλοι.pdf"
                                                     << "" << false;
        QTest::newRow("text over the day's backup") << Output::TextSave << "backups/people-2026-12-01.txt"
                                                    << "" << false;
        QTest::newRow("text into the backups") << Output::TextSave << "backups/κείμενο.txt"
                                               << "" << false;
    }

    void refusals()
    {
        QFETCH(Output, which);
        QFETCH(QString, name);
        QFETCH(QString, setup);
        QFETCH(bool, notPlain);
        // The refusals quote the name, and the texts are compared whole, so the name is given to
        // the dialog and to the expected text in one and the same spelling.
        const QString fullName = QDir::toNativeSeparators(here().filePath(name));
        if (setup == u"fifo" && !OddFiles::makeFifo(fullName))
            QSKIP("This system makes no FIFO in a folder.");
        if (setup == u"link to people.txt" &&
            !(QFile::link(here().filePath(QStringLiteral("people.txt")), fullName) &&
              QFileInfo(fullName).isSymLink()))
            QSKIP("This system makes a shortcut, not a symbolic link.");
        // Both snapshots are taken after the link or FIFO is made and before the output runs, so
        // the only difference they can show is one made by write().
        const QString registerBefore = snapshot(here().filePath(QStringLiteral("people.txt")));
        const QString before = snapshot(fullName);

        write(which, fullName);
        // back() on an empty history would be undefined behaviour, so a missing refusal has to end
        // the test here.
        QVERIFY(!MessageBox::history().empty());
        const MessageBox::Shown &box = MessageBox::history().back();
        if (which == Output::TextSave && notPlain)
            QCOMPARE(box.text, QStringLiteral("Cannot create file %1.").arg(fullName));
        else
            QCOMPARE(box.text,
                     notPlain ? OutputGuard::notPlainFileRefusal(fullName)
                              : OutputGuard::protectedRefusal(fullName));
        QCOMPARE(box.icon, MessageBox::Icon::Stop);
        // For the link rows this checks that the link is still a link. The register it points to
        // is compared separately on the next line.
        QCOMPARE(snapshot(fullName), before);
        QCOMPARE(snapshot(here().filePath(QStringLiteral("people.txt"))), registerBefore);
    }

    // Each output comes twice, once with the user answering No and once Yes. The beginning is
    // enough to tell the new file from the earlier text: the three bytes of the UTF-8 byte order
    // mark for the export, "%PDF" for a PDF.
    void readOnlyFileIsAskedAbout_data()
    {
        QTest::addColumn<Output>("which");
        QTest::addColumn<QByteArray>("written"); // how the output begins
        QTest::addColumn<bool>("yes");
        QTest::newRow("export, kept") << Output::PickerExport << QByteArray("\xEF\xBB\xBF") << false;
        QTest::newRow("export, replaced") << Output::PickerExport << QByteArray("\xEF\xBB\xBF") << true;
        QTest::newRow("PDF, kept") << Output::PreviewPdf << QByteArray("%PDF") << false;
        QTest::newRow("PDF, replaced") << Output::PreviewPdf << QByteArray("%PDF") << true;
        QTest::newRow("batch PDF, kept") << Output::PickerBatchPdf << QByteArray("%PDF") << false;
        QTest::newRow("batch PDF, replaced") << Output::PickerBatchPdf << QByteArray("%PDF") << true;
    }

    // Replaced only when the user says so, and read-only as before.
    void readOnlyFileIsAskedAbout()
    {
        QFETCH(Output, which);
        QFETCH(QByteArray, written);
        QFETCH(bool, yes);
        const QString fullName = QDir::toNativeSeparators(here().filePath(QStringLiteral("μόνο.out")));
        {
            // The inner block closes the file before its permissions are taken away and before the
            // snapshot reads it.
            QFile file(fullName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("an earlier file");
        }
        QVERIFY(QFile::setPermissions(fullName, QFile::ReadOwner | QFile::ReadGroup));
        const QString before = snapshot(fullName);
        // Kept apart from the snapshot because a file that was replaced may have a new inode and
        // new content, while its mode must still be the same.
        Register::Os::Status was;
        QVERIFY(Register::Os::StatusOf(fullName, was) == 0);

        // The answer has to wait in the queue before write() starts, as the question is asked and
        // answered within that call.
        MessageBox::setNextAnswer(yes ? MessageBox::Answer::Yes : MessageBox::Answer::No);
        write(which, fullName);
        // The whole history is searched, since after a Yes the question need not be the last box.
        // After a No it must be, which the else branch checks.
        const auto asked = std::find_if(MessageBox::history().begin(), MessageBox::history().end(),
                                        [&](const MessageBox::Shown &box) {
                                            return box.text == OutputGuard::readOnlyQuestion(fullName);
                                        });
        QVERIFY(asked != MessageBox::history().end());
        QCOMPARE(asked->buttons, MessageBox::Buttons::YesNo);
        // No is the default, so a user who only presses Enter keeps the file.
        QCOMPARE(asked->defaultAnswer, MessageBox::Answer::No);
        if (yes) {
            QCOMPARE(head(fullName, int(written.size())), written);
            Register::Os::Status now;
            QVERIFY(Register::Os::StatusOf(fullName, now) == 0);
            QVERIFY(!now.ownerMayWrite);
            QCOMPARE(now.mode, was.mode);
        } else {
            QCOMPARE(snapshot(fullName), before);
            QCOMPARE(MessageBox::history().back().text, OutputGuard::readOnlyQuestion(fullName));
        }
    }
};

QTEST_MAIN(TestOutputs)
#include "tst_outputs.moc"
