// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading the declaration text through the two buttons: what the
// dialogs ask, what reaches the file and the field, the cursor and the
// working folder on every way out, and the failures the user is shown.
// About 650 lines: every case runs against one started program with its
// dialogs answered ahead, and each reads best beside the others of its button.
#include "app/arkopelwindows.h"
#include "app/dialogs/filedialog.h"
#include "app/errorreport.h"
#include "app/textfiles.h"
#include "app/textnames.h"
#include "apptesting.h"
#include "rtf/office.h"
#include "rtf/rtf.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QCursor>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <deque>
#include <memory>

using namespace AppTesting;

namespace {

// Drives the program's Save (BitBtn2) and Load (BitBtn3) buttons and compares the dialog, the file
// on disk, the rich text field, the override cursor and the current folder with what is expected.
// The cases work in two ways: some put an answer into FileDialog beforehand and read the recorded
// histories afterwards, while others set watches that operate Qt's real dialog while press() is
// still running. In both, the answer has to be in place before the button is pressed. init() gives
// each case a new register folder, a folder for texts and an unrelated folder to start from, and
// cleanup() removes them even after a failure. Data functions feed the table-driven cases, and the
// row's name or file name sometimes decides how the case is set up.
QByteArray cp1253(const QString &text)
{
    const std::string bytes = Cp1253::encode(text);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// A failed check here leaves only this helper: QVERIFY and QCOMPARE return from the function they
// stand in. The failure is still recorded, but the calling case goes on to its next line.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives the marker "<missing>" instead of an empty array, so one
// comparison can tell an absent file from an empty one. Cases also use the marker as the expected
// content when nothing should have been written.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

// The override cursor is null when none is set, so the pointer is tested before its shape is read.
bool busyCursor()
{
    return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// What the file dialog looked like while it was up.
struct DialogSeen
{
    bool shown = false;
    // Starts at the value that the checks reject: wayOut() wants true here, so it must have been
    // noted while the dialog was really up.
    bool busy = false;
    QString title;
    QStringList nameFilters;
    QString defaultSuffix;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    bool resizable = false;
    QString question; // the dialog's own question before it replaces a file
};

// How the dialog's question before replacing a file is answered, if it comes.
enum class Replace { NotAsked, Yes, No };

// What the error box saw, if one came up.
struct BoxSeen
{
    bool shown = false;
    // Starts true because the check wants false: a box that was never inspected cannot pass for
    // one shown with the default cursor.
    bool busy = true;
    QString text;
};

} // namespace

// Lets a Replace value travel through a test data column, which stores its values by meta type.
// The macro has to stand at global scope, which is why it comes after the unnamed namespace is
// closed.
Q_DECLARE_METATYPE(Replace)

class TestTextFiles : public QObject, private ProgramUnderTest
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_files;     // where the declaration texts go
    std::unique_ptr<QTemporaryDir> m_elsewhere; // the folder current before each operation
    // Noted once in initTestCase() and made current again in cleanup(), so the process does not
    // stay in a temporary folder that is about to be deleted.
    QString m_previousFolder;

    // Looked up anew at each call, so no pointer to the field outlives the program that init()
    // starts and cleanup() stops.
    QTextEdit *richEdit() { return control<QTextEdit>("RichEdit1"); }
    // Uses the platform's separators, because the error messages are compared with this same
    // string put in place of %1.
    QString path(const QString &name) const { return QDir::toNativeSeparators(m_files->filePath(name)); }
    // Makes a folder current that is neither the register's nor the texts'. Without this step
    // verifyWayOut() could pass merely because the register's folder had been current all along.
    void startElsewhere() { QVERIFY(QDir::setCurrent(m_elsewhere->path())); }
    // Holds after success, cancelling and failure alike: no override cursor is left on the stack,
    // and the register's folder is current again although startElsewhere() had moved away from it.
    void verifyWayOut()
    {
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(QDir::currentPath(), folder->dir.path());
    }

    // Greek text of two paragraphs, one word of it bold.
    void writeBoldGreek()
    {
        QTextCursor cursor(richEdit()->document());
        cursor.insertText(QStringLiteral("Δηλώνω υπεύθυνα ότι "));
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(QStringLiteral("δεν"), bold);
        // The explicit empty format ends the bold run; text inserted without a format would take
        // over the bold of the word before it. The new paragraph below then continues from this
        // plain format.
        cursor.insertText(QStringLiteral(" έχω άλλο ακίνητο."), QTextCharFormat());
        cursor.insertBlock();
        // Reaches beyond plain letters on purpose: quotation marks, the euro sign, a middle dot
        // and letters with dialytika must also survive the trip through the Greek code page.
        cursor.insertText(QStringLiteral("Ζητώ «βεβαίωση» για €10 · Ϊ ΰ"));
    }
    // A word that is not in the field counts as not bold, so a negative check proves something
    // only once the text itself has been compared, as roundTrip() does first.
    bool boldAt(const QString &word)
    {
        const int at = int(richEdit()->toPlainText().indexOf(word));
        if (at < 0)
            return false;
        QTextCursor cursor(richEdit()->document());
        // A cursor's charFormat() describes the character before its position, hence the + 1: for
        // a word found at index 0 the cursor goes to 1 and reports on the word's first letter.
        cursor.setPosition(at + 1);
        return cursor.charFormat().fontWeight() == QFont::Bold;
    }
    // Every character's format, fragment by fragment.
    template<typename Check>
    void forEachFragment(Check check)
    {
        // An empty block has no fragments, so on an empty document check is never called and
        // whatever it would verify passes. A QVERIFY inside check returns from that one call only;
        // the walk continues with the next fragment.
        for (QTextBlock block = richEdit()->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                check(it.fragment());
    }

    // Acts inside the real file dialog once it is up: cancels when name is
    // empty, otherwise types the name and confirms; then, when an error box
    // is expected, notes what it shows and closes it. The caller keeps the
    // watches until its button's work is done.
    using Watches = std::shared_ptr<std::deque<ModalWatch>>;
    // Only sets things up and returns at once; the work happens later, inside press(). dialog and
    // box are captured by reference and must therefore outlive the press, and the returned watches
    // must be held just as long.
    [[nodiscard]] Watches answerDialog(const QString &name, DialogSeen &dialog, BoxSeen &box, bool expectBox,
                                       Replace replace = Replace::NotAsked)
    {
        // A deque because watches are added while an earlier one is still running: push_back()
        // leaves the existing elements where they are in memory, where a vector might move them.
        // It is shared so that the callbacks can reach it after this function has returned.
        auto watches = std::make_shared<std::deque<ModalWatch>>();
        watches->push_back(whenModal([=, &dialog, &box](QWidget *modal) {
            // Other modal windows are ignored; the cast gives null for anything that is not a file
            // dialog.
            auto *fileDialog = qobject_cast<QFileDialog *>(modal);
            if (!fileDialog)
                return;
            dialog.shown = true;
            dialog.busy = busyCursor();
            dialog.title = fileDialog->windowTitle();
            dialog.nameFilters = fileDialog->nameFilters();
            dialog.defaultSuffix = fileDialog->defaultSuffix();
            dialog.mode = fileDialog->acceptMode();
            // A dialog of fixed size has equal minimum and maximum sizes, so a difference between
            // them means that the user can resize it.
            dialog.resizable = fileDialog->minimumSize() != fileDialog->maximumSize();
            // Kept as a callable because the moment to start watching differs: right away when no
            // question is expected, but only inside the question's own watch when one is.
            // Otherwise the watch for the error box could meet the question, which is a
            // QMessageBox as well.
            const auto watchBox = [expectBox, &box, watches] {
                if (!expectBox)
                    return;
                watches->push_back(whenModal([&box](QWidget *boxWindow) {
                    auto *messageBox = qobject_cast<QMessageBox *>(boxWindow);
                    if (!messageBox)
                        return;
                    box.shown = true;
                    box.busy = QGuiApplication::overrideCursor() != nullptr;
                    box.text = messageBox->text();
                    // Closes the box so that the program's modal loop ends and press() can return
                    // to the case.
                    messageBox->accept();
                }));
            };
            if (name.isEmpty()) {
                // Set before the dialog closes: anything the program reports afterwards comes up
                // within the same press(), before the case gets control back.
                watchBox();
                fileDialog->reject();
                return;
            }
            // This is the object name inside Qt's own widget dialog. A platform dialog has no such
            // child, and the check below then ends this callback before the null pointer is used.
            auto *edit = fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(name);
            // The watch has to exist before accept() is called, since accept() does not return
            // until the question has been answered.
            if (replace != Replace::NotAsked) {
                // Asked inside accept(), before the dialog closes.
                watches->push_back(whenModal([&dialog, replace, watchBox](QWidget *questionWindow) {
                    auto *question = qobject_cast<QMessageBox *>(questionWindow);
                    if (!question)
                        return;
                    dialog.question = question->text();
                    // An error box, if any, comes once the question is answered.
                    watchBox();
                    // Clicks the real button, so the dialog gets the answer the way it would from
                    // a user.
                    question->button(replace == Replace::Yes ? QMessageBox::Yes : QMessageBox::No)->click();
                }));
            } else {
                watchBox();
            }
            // QFileDialog makes accept() protected while QDialog has it public. The call through
            // the base is still virtual, so QFileDialog's own checks, its question before
            // replacing and its default suffix all apply.
            static_cast<QDialog *>(fileDialog)->accept(); // what its Save or Open button does
            // After a No the dialog stays open with the name still typed in. Unless it is rejected
            // here, its modal loop would go on and press() would not return.
            if (replace == Replace::No && fileDialog->isVisible())
                fileDialog->reject(); // back in the dialog: the user gives up
        }));
        return watches;
    }

private Q_SLOTS:
    void initTestCase()
    {
        prepare();
        // Read before init() starts the program for the first time, since the program changes the
        // current folder.
        m_previousFolder = QDir::currentPath();
    }

    void init()
    {
        // Boxes are then read back from MessageBox's history instead of being answered on screen.
        // wayOut() turns the real ones on for itself after this.
        MessageBox::setInteractive(false);
        // Cases count the recorded dialogs and look at the first and last, so those of an earlier
        // case must be gone.
        FileDialog::clearHistory();
        m_files = std::make_unique<QTemporaryDir>();
        m_elsewhere = std::make_unique<QTemporaryDir>();
        QVERIFY(m_files->isValid() && m_elsewhere->isValid());
        // The register folder is a temporary one, never the program's own.
        QVERIFY(start());
        // Several cases write, link to or try to overwrite people.txt. This guard stops a case
        // before it could do that next to the program itself.
        QVERIFY(folder->dir.path() != QCoreApplication::applicationDirPath());
    }

    // Qt Test runs this after a failed or skipped case too, so a case that leaves early needs no
    // tidying of its own. The order matters: the program stops first, then the process steps out
    // of the temporary folders, and only then are they deleted, because some systems refuse to
    // remove a folder that is current.
    void cleanup()
    {
        stop();
        QDir::setCurrent(m_previousFolder);
        m_files.reset();
        m_elsewhere.reset();
        // Undone here and not at the end of wayOut(), whose checks may return before reaching
        // their last line.
        MessageBox::setInteractive(false);
    }

    // The input alternates descriptions and patterns between bars, and the result is the form
    // QFileDialog takes: entries joined by ";;", with spaces between the patterns of one entry.
    void fileTypeList_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("nameFilters");
        QTest::newRow("the save list: text, RTF and all files")
            << DeclarationTextFile::kFilter << "Data File (*.txt);;Έγγραφα RTF (*.rtf);;Όλα τα αρχεία (*)";
        QTest::newRow("the load list: the word processors' files too")
            << DeclarationTextFile::kLoadFilter
            << "Data File (*.txt);;Έγγραφα RTF (*.rtf);;Έγγραφα Word (*.docx);;Έγγραφα ODF (*.odt);;Όλα τα "
               "αρχεία (*)";
        QTest::newRow("a description without its patterns shows them") << "Κείμενα|*.txt"
                                                                       << "Κείμενα (*.txt)";
        // The semicolon between *.txt and *.rtf becomes a space. "Όλα (*.*)" already shows its
        // pattern and does not get it a second time, and the bar at the end starts no third entry.
        QTest::newRow("several patterns and entries") << "Κείμενα|*.txt;*.rtf|Όλα (*.*)|*.*|"
                                                      << "Κείμενα (*.txt *.rtf);;Όλα (*.*)";
        QTest::newRow("a description left without a pattern adds nothing") << "Data File (*.txt)|*.txt|Όλα"
                                                                           << "Data File (*.txt)";
    }

    void fileTypeList()
    {
        QFETCH(QString, filter);
        QFETCH(QString, nameFilters);
        QCOMPARE(DeclarationTextFile::nameFilters(filter), nameFilters);
    }

    // Through the real dialog: what it asks, the busy cursor while it is up,
    // and the default cursor and the register's folder on every way out.
    void wayOut_data()
    {
        // Each row gives the situation and the outcome together. A row with a message expects an
        // error box, a row without one expects none, and textAfter equals the field's starting
        // text wherever nothing was loaded.
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("chosen");    // relative to the files' folder; empty: cancelled
        QTest::addColumn<QByteArray>("before"); // the file's content before; null: no file
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("message"); // %1 is the chosen file's full name
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<bool>("writtenAsRtf"); // otherwise the file is as it was before
        QTest::addColumn<Replace>("replace");

        // Must stay the same as the text that wayOut() puts into the field, because the rows that
        // expect no change compare against it.
        const QString text = QStringLiteral("Κείμενο του πεδίου");
        // Plain text and not RTF, so a save that replaced it is recognised by the {\rtf1 at its
        // start and a refused one by these exact bytes.
        const QByteArray old = cp1253(QStringLiteral("Από το αρχείο"));
        QTest::newRow("save cancelled")
            << true << "" << QByteArray() << false << "" << text << false << Replace::NotAsked;
        QTest::newRow("save to a new file")
            << true << "νέο.txt" << QByteArray() << false << "" << text << true << Replace::NotAsked;
        QTest::newRow("save over an existing file, after a question answered Yes")
            << true << "υπάρχον.txt" << old << false << "" << text << true << Replace::Yes;
        QTest::newRow("save over an existing file, the question answered No")
            << true << "υπάρχον.txt" << old << false << "" << text << false << Replace::No;
        // The question is still asked and answered Yes; the refusal comes afterwards, from the
        // attempt to create the file, and the old bytes must survive it.
        QTest::newRow("save over a read-only file is refused")
            << true << "μόνο για ανάγνωση.txt" << old << true << "Cannot create file %1." << text << false
            << Replace::Yes;
        // The folder is never created, so reading the file back gives the "<missing>" marker: the
        // failed save made neither the folder nor the file.
        QTest::newRow("save into a missing folder")
            << true << "λείπει/νέο.txt" << QByteArray() << false << "Cannot create file %1." << text << false
            << Replace::NotAsked;
        QTest::newRow("load cancelled")
            << false << "" << QByteArray() << false << "" << text << false << Replace::NotAsked;
        QTest::newRow("load a file") << false << "υπάρχον.txt" << old << false << ""
                                     << QStringLiteral("Από το αρχείο") << false << Replace::NotAsked;
        QTest::newRow("load a missing file") << false << "λείπει.txt" << QByteArray() << false
                                             << "Cannot open file %1." << text << false << Replace::NotAsked;
    }

    void wayOut()
    {
        QFETCH(bool, save);
        QFETCH(QString, chosen);
        QFETCH(QByteArray, before);
        QFETCH(bool, readOnly);
        QFETCH(QString, message);
        QFETCH(QString, textAfter);
        QFETCH(bool, writtenAsRtf);
        QFETCH(Replace, replace);

        // An empty choice has to stay empty, because that is what tells answerDialog() to cancel;
        // path() would turn it into the name of the folder itself.
        const QString fullName = chosen.isEmpty() ? QString() : path(chosen);
        // Asks for null, not for empty: a null array means that no file exists beforehand, while
        // an empty one would stand for a file of zero bytes.
        if (!before.isNull())
            writeFile(fullName, before);
        if (readOnly)
            QVERIFY(QFile::setPermissions(fullName, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        richEdit()->setPlainText(QStringLiteral("Κείμενο του πεδίου"));
        // This case is about the real error box, with its text and the cursor at that moment, so
        // it has to appear on screen for the watch to find and close it.
        MessageBox::setInteractive(true);

        DialogSeen dialog;
        BoxSeen box;
        // Keep this variable although nothing reads it: it holds the watches alive until press()
        // has returned. dialog and box are declared before it because the callbacks write into
        // them.
        const auto watches = answerDialog(fullName, dialog, box, !message.isEmpty(), replace);
        startElsewhere();
        press(save ? "BitBtn2" : "BitBtn3");

        // Checked first, since the remaining fields mean nothing if no dialog was seen.
        QVERIFY(dialog.shown);
        QVERIFY(dialog.busy);
        QCOMPARE(dialog.title,
                 save ? QStringLiteral("Αποθήκευση κειμένου") : QStringLiteral("Φόρτωμα κειμένου"));
        const QStringList saved{QStringLiteral("Data File (*.txt)"), QStringLiteral("Έγγραφα RTF (*.rtf)"),
                                QStringLiteral("Όλα τα αρχεία (*)")};
        const QStringList loaded{QStringLiteral("Data File (*.txt)"), QStringLiteral("Έγγραφα RTF (*.rtf)"),
                                 QStringLiteral("Έγγραφα Word (*.docx)"),
                                 QStringLiteral("Έγγραφα ODF (*.odt)"), QStringLiteral("Όλα τα αρχεία (*)")};
        QCOMPARE(dialog.nameFilters, save ? saved : loaded);
        // Ties the question to the row in both directions: a row with Yes or No must have been
        // asked, and a row with NotAsked must not have recorded a question.
        QCOMPARE(dialog.question.isEmpty(), replace == Replace::NotAsked);
        if (!dialog.question.isEmpty())
            QVERIFY2(dialog.question.contains(QFileInfo(fullName).fileName()), qPrintable(dialog.question));
        QCOMPARE(dialog.defaultSuffix, QStringLiteral("txt"));
        QCOMPARE(dialog.mode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        QVERIFY(dialog.resizable);
        verifyWayOut();

        QCOMPARE(box.shown, !message.isEmpty());
        if (box.shown) {
            // The message names the file by the full name that was typed, with the platform's
            // separators, and not by its last part alone.
            QCOMPARE(box.text, message.arg(fullName));
            QVERIFY(!box.busy); // the default cursor is back before the report
            QCOMPARE(MessageBox::history().back().caption, ErrorReport::applicationTitle());
            QCOMPARE(MessageBox::history().back().icon, MessageBox::Icon::Stop);
        }
        QCOMPARE(richEdit()->toPlainText(), textAfter);

        // Cancelling must leave the texts' folder empty. Otherwise the file is either new RTF or
        // byte for byte what it was before, with the marker standing for a file that did not exist
        // and must not exist now.
        if (fullName.isEmpty())
            QVERIFY(QDir(m_files->path()).isEmpty());
        else if (writtenAsRtf)
            QVERIFY(readFile(fullName).startsWith("{\\rtf1"));
        else
            QCOMPARE(readFile(fullName), before.isNull() ? QByteArrayLiteral("<missing>") : before);
    }

    void nameWithoutExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension gets .txt") << "δήλωση"
                                                << "δήλωση.txt";
        QTest::newRow("an extension of its own is kept") << "δήλωση.rtf"
                                                         << "δήλωση.rtf";
    }

    void nameWithoutExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        writeBoldGreek();
        DialogSeen dialog;
        BoxSeen box;
        // Goes through the real dialog because adding the suffix is part of its accept(); a name
        // answered ahead would pass that step by.
        const auto watches = answerDialog(path(typed), dialog, box, false);
        press("BitBtn2");
        QVERIFY(dialog.shown);
        // Compares the whole listing, so a second file under the name without its extension would
        // fail the case as well.
        QCOMPARE(QDir(m_files->path()).entryList(QDir::Files), QStringList{saved});
        // The content is RTF under either extension: .txt in the name does not make the save drop
        // the formatting.
        QVERIFY(readFile(path(saved)).startsWith("{\\rtf1"));
        QVERIFY(MessageBox::history().empty());
    }

    void roundTrip_data()
    {
        QTest::addColumn<bool>("withText");
        QTest::newRow("Greek paragraphs with a bold word") << true;
        // An empty field must also save and load without a report. The document then still has one
        // block, as a QTextDocument always does.
        QTest::newRow("empty text") << false;
    }

    // Saved, overwritten in the field, loaded back: the same text and formatting.
    void roundTrip()
    {
        QFETCH(bool, withText);
        if (withText)
            writeBoldGreek();
        const QString saved = richEdit()->toPlainText();
        const QString name = path(QStringLiteral("δήλωση.txt"));

        // This answer stands in for the dialog, which is not shown; one is set ahead of each of
        // the two presses.
        FileDialog::setNextFileName(name);
        startElsewhere();
        press("BitBtn2");
        verifyWayOut();
        QVERIFY(MessageBox::history().empty());
        const QByteArray file = readFile(name);
        QVERIFY(file.startsWith("{\\rtf1"));
        // RTF in the Greek code page: no letter of the text appears as UTF-8.
        QVERIFY(!file.contains(QStringLiteral("Δηλώνω").toUtf8()));

        // Italic, with different words and another number of paragraphs, so anything that the load
        // fails to replace shows up in one of the checks below.
        richEdit()->setHtml(QStringLiteral("<i>Άλλο κείμενο</i><p>και δεύτερη γραμμή</p>"));
        FileDialog::setNextFileName(name);
        startElsewhere();
        press("BitBtn3");
        verifyWayOut();
        QVERIFY(MessageBox::history().empty());

        // Compared before the bold checks, which rely on the words being there: boldAt() also
        // gives false for a word it cannot find.
        QCOMPARE(richEdit()->toPlainText(), saved);
        QCOMPARE(richEdit()->document()->blockCount(), withText ? 2 : 1);
        // With the empty text there are no fragments and this passes without checking anything;
        // the comparisons above carry that row.
        forEachFragment([](const QTextFragment &f) { QVERIFY(!f.charFormat().fontItalic()); });
        if (withText) {
            QVERIFY(boldAt(QStringLiteral("δεν")));
            QVERIFY(!boldAt(QStringLiteral("Δηλώνω")));
            QVERIFY(!boldAt(QStringLiteral("ακίνητο")));
            QVERIFY(!boldAt(QStringLiteral("βεβαίωση")));
        }
        // init() cleared the history, so these two entries are exactly the save and the load of
        // this case, in that order.
        QCOMPARE(FileDialog::history().size(), std::size_t(2));
        QCOMPARE(FileDialog::history().front().kind, FileDialog::Kind::Save);
        QCOMPARE(FileDialog::history().back().kind, FileDialog::Kind::Open);
    }

    void plainTextFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("paragraphs");
        // The same three paragraphs are expected from several encodings and line ends, so these
        // rows differ only in their bytes.
        const QStringList three = {QStringLiteral("Προς το Δημαρχείο"), QStringLiteral("Αθηνών"),
                                   QStringLiteral("Ζητώ βεβαίωση.")};
        const auto joined = [&three](const char *end) {
            return cp1253(three.join(QString::fromLatin1(end)));
        };
        QTest::newRow("CR LF ends a line") << joined("\r\n") << three;
        QTest::newRow("LF alone ends a line") << joined("\n") << three;
        QTest::newRow("CR alone ends a line") << joined("\r") << three;
        // The loader has to recognise the encoding from the bytes: Α is the one byte C1 in code
        // page 1253 but the two bytes CE 91 in UTF-8, and read in the wrong one it would come out
        // as other characters.
        QTest::newRow("UTF-8 Greek loads as Greek") << three.join(QStringLiteral("\n")).toUtf8() << three;
        // The three bytes of the mark belong to the encoding. If they were kept as text, the first
        // paragraph would begin with an extra character and the comparison would fail.
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xEF\xBB\xBF") + three.join(QStringLiteral("\r\n")).toUtf8() << three;
        // Two CR LF pairs make two breaks, hence three paragraphs. Counting CR and LF separately
        // would make four breaks and five paragraphs.
        QTest::newRow("an empty line is an empty paragraph")
            << cp1253(QStringLiteral("Α\r\n\r\nΒ"))
            << QStringList{QStringLiteral("Α"), QString(), QStringLiteral("Β")};
    }

    // A file written by another program: its text in the field's own font,
    // every earlier format gone.
    void plainTextFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, paragraphs);
        // Leaves bold text in the field first, so a format that outlived the load would be caught
        // in the fragments below.
        writeBoldGreek();
        const QString name = path(QStringLiteral("άλλο.txt"));
        writeFile(name, bytes);
        FileDialog::setNextFileName(name);
        press("BitBtn3");
        QVERIFY(MessageBox::history().empty());

        QStringList blocks;
        // Goes block by block and not through toPlainText(), so that the empty paragraph is
        // compared as a paragraph of its own.
        for (QTextBlock block = richEdit()->document()->begin(); block.isValid(); block = block.next())
            blocks << block.text();
        QCOMPARE(blocks, paragraphs);
        const QString family = Look::windowFont().family();
        forEachFragment([&family](const QTextFragment &f) {
            QVERIFY(f.charFormat().fontWeight() != QFont::Bold);
            // Exactly one family is expected, the window font's, so a fallback list or a leftover
            // family would fail too.
            QCOMPARE(f.charFormat().fontFamilies().toStringList(), QStringList{family});
            QCOMPARE(f.charFormat().fontPointSize(), 8.0);
        });
    }

    void textTooLarge_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        using DeclarationTextFile::kMaxParagraphLength;
        using DeclarationTextFile::kMaxParagraphs;
        using DeclarationTextFile::kMaxTextBytes;
        // Each line takes length + 2 bytes, the letter being a single byte of the Greek code page.
        // The last CR LF opens no further paragraph, so count lines make count paragraphs.
        const auto lines = [](int count, int length) {
            const QByteArray line = QByteArray(length, '\xe1') + "\r\n";
            return line.repeated(count);
        };
        const auto rtf = [](const QByteArray &body) { return "{\\rtf1\\ansi\\ansicpg1253 " + body + "}"; };
        QTest::newRow("over 1 MB") << QByteArray(kMaxTextBytes + 1, 'a') << false;
        // 98 letters and CR LF make 100 bytes, and kMaxTextBytes / 100 such lines stay within the
        // byte limit. The refusal must therefore come from the number of paragraphs.
        QTest::newRow("1 MB of short lines, too many") << lines(kMaxTextBytes / 100, 98) << false;
        QTest::newRow("one paragraph too long") << QByteArray(kMaxParagraphLength + 1, 'a') << false;
        QTest::newRow("too many paragraphs") << lines(kMaxParagraphs + 1, 1) << false;
        // Each letter is written as the four bytes \'e1 but is one character once read, so the
        // paragraph holds one character more than is allowed.
        QTest::newRow("RTF paragraph too long, its bytes escaped")
            << rtf(QByteArray("\\'e1").repeated(kMaxParagraphLength + 1)) << false;
        QTest::newRow("RTF paragraphs too many")
            << rtf(QByteArray("a\\par ").repeated(kMaxParagraphs + 1)) << false;
        // kMaxParagraphs - 1 complete lines and a last one without a line end make exactly
        // kMaxParagraphs, the largest count that still loads.
        QTest::newRow("as many paragraphs as allowed") << lines(kMaxParagraphs - 1, 1) + "a" << true;
        QTest::newRow("a paragraph as long as allowed") << QByteArray(kMaxParagraphLength, 'a') << true;
        // Each piece is four letters and a line break, five characters, so kMaxParagraphLength / 5
        // pieces fill the paragraph without exceeding it. In the file a piece takes ten bytes,
        // about twice the limit in total, so what counts is the characters read and not the bytes
        // of the source.
        QTest::newRow("RTF as long as allowed, lines broken inside it")
            << rtf(QByteArray("abcd\\line ").repeated(kMaxParagraphLength / 5)) << true;
    }

    // The page shows about twenty lines; a text whose layout would keep the
    // program busy for minutes is refused whole, the text on screen kept.
    void textTooLarge()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        writeBoldGreek();
        // HTML and not plain text, so that a refused load which changed only the formatting would
        // be noticed as well.
        const QString before = richEdit()->toHtml();
        const QString name = path(QStringLiteral("μεγάλο.txt"));
        writeFile(name, bytes);
        FileDialog::setNextFileName(name);
        press("BitBtn3");
        verifyWayOut();
        if (accepted) {
            QVERIFY(MessageBox::history().empty());
            QVERIFY(richEdit()->toHtml() != before);
        } else {
            QVERIFY(lastBox());
            // The same message as for a file that fails while being read: it opened, but its
            // content was not taken.
            QCOMPARE(lastBox()->text, QStringLiteral("Failed to Load Stream."));
            QCOMPARE(richEdit()->toHtml(), before);
        }
    }

    // A text at the limits shows its first lines at once, and once the field
    // has laid out the rest, its scroll range is the one that the same text
    // given to a field of the same size gives.
    void longTextShowsWhole()
    {
        // The sentence is 57 characters long, so two of them give 114 bytes, cut to 100 and ended
        // with CR LF: 102 bytes a line. The cut comes after encoding and cannot split a letter,
        // since code page 1253 uses one byte for each.
        const QByteArray line =
            cp1253(QStringLiteral("Δηλώνω υπεύθυνα ότι τα στοιχεία που αναφέρω είναι αληθή. "))
                .repeated(2)
                .left(100) +
            "\r\n";
        const QByteArray bytes = line.repeated(DeclarationTextFile::kMaxParagraphs);
        // Makes sure that the text reaches the paragraph limit without passing the byte limit;
        // otherwise the load would be refused and the case would be about something else.
        QVERIFY(bytes.size() <= DeclarationTextFile::kMaxTextBytes);
        const QString name = path(QStringLiteral("μακρύ.txt"));
        writeFile(name, bytes);
        FileDialog::setNextFileName(name);
        press("BitBtn3");
        QVERIFY(MessageBox::history().empty());
        QTextEdit *field = richEdit();
        QCOMPARE(field->document()->blockCount(), DeclarationTextFile::kMaxParagraphs);
        // The point lies just inside the top left corner, so paragraph 0 there means that the view
        // starts at the beginning of the text and not at its end.
        QCOMPARE(field->cursorForPosition(QPoint(4, 4)).blockNumber(), 0);

        // Declared before the field that shows it, because setDocument() does not take ownership:
        // locals are destroyed in reverse order, so the field goes first and its document after
        // it.
        QTextDocument same;
        Rtf::readPlainText(bytes, same, DeclarationTextFile::defaultFormat());
        QTextEdit given;
        given.setDocument(&same);
        // Font, scroll bar policy, wrapping and size each affect where lines break or how far the
        // field scrolls. If one of them differed, the two ranges could not be compared.
        given.setFont(field->font());
        given.setVerticalScrollBarPolicy(field->verticalScrollBarPolicy());
        given.setLineWrapMode(field->lineWrapMode());
        given.setFixedSize(field->size());
        given.show();
        // The copy laid out to its end at once.
        same.documentLayout()->blockBoundingRect(same.lastBlock());
        // The scroll bar follows the layout only once events are handled, so the expected value is
        // not read before the range has opened.
        QTRY_VERIFY(given.verticalScrollBar()->maximum() > 0);
        const int whole = given.verticalScrollBar()->maximum();
        // The program's field lays out the rest while the event loop runs, so this keeps handling
        // events until the ranges agree and gives up after 30 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(field->verticalScrollBar()->maximum(), whole, 30000);
        QCOMPARE(field->toPlainText(), same.toPlainText());
    }

    // What the characters show at: their own size over the field's.
    qreal shownPointSize(const QString &word)
    {
        QTextCursor cursor(richEdit()->document());
        cursor.setPosition(int(richEdit()->toPlainText().indexOf(word)) + 1);
        // resolve() fills in whatever the characters do not set themselves from the document's
        // default font, so text without a size of its own reports the field's size and not an
        // unrelated default.
        const QFont font = cursor.charFormat().font().resolve(richEdit()->document()->defaultFont());
        // pointSizeF() is negative for a font given in pixels. The size is then converted at 96
        // pixels to the inch: 12 pixels become 9 points.
        return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    }
    void saveAndLoadBack(const QString &name)
    {
        FileDialog::setNextFileName(name);
        press("BitBtn2");
        // Emptied in between, so what the caller reads afterwards can only have come from the
        // file.
        richEdit()->clear();
        FileDialog::setNextFileName(name);
        press("BitBtn3");
        // One check is enough for both presses, because the history keeps the boxes of the save as
        // well as those of the load.
        QVERIFY(MessageBox::history().empty());
    }

    // Typed text, saved and loaded, comes back at the size it was typed in,
    // which is the size a plain-text file takes; a raised ordinal stays raised.
    void sizeAndSuperscriptSurviveSaveAndLoad()
    {
        const QString name = path(QStringLiteral("δήλωση.txt"));
        richEdit()->setFocus();
        // Typed as a user would and not set through the document, because the case is about the
        // size that typed characters get.
        type(richEdit(), QStringLiteral("Δηλώνω"));
        const qreal typed = shownPointSize(QStringLiteral("Δηλώνω"));
        saveAndLoadBack(name);
        QCOMPARE(richEdit()->toPlainText(), QStringLiteral("Δηλώνω"));
        QCOMPARE(shownPointSize(QStringLiteral("Δηλώνω")), typed);
        // RTF gives sizes in half points, so \fs16 is 8 points, the size that plainTextFile()
        // expects from a plain text.
        QVERIFY(readFile(name).contains("\\fs16"));

        writeFile(name, "Δηλώνω"); // a plain text (UTF-8) in the same size
        FileDialog::setNextFileName(name);
        press("BitBtn3");
        QCOMPARE(shownPointSize(QStringLiteral("Δηλώνω")), typed);

        // Written by hand so that the raised letter first comes from foreign RTF. The braces limit
        // \super to that one letter, and the word after it must be back on the line.
        writeFile(name,
                  "{\\rtf1\\ansi\\ansicpg1253{\\fonttbl{\\f0\\fcharset161 Tahoma;}}"
                  "\\f0\\fs16 \\'d4\\'e7\\'ed 1{\\super \\'e7} \\'cc\\'e1\\'c0\\'ef\\'f5\\par}");
        FileDialog::setNextFileName(name);
        press("BitBtn3");
        // Saves and loads once more, so the raised letter must be written by the program and read
        // again, not merely read.
        saveAndLoadBack(name);
        QCOMPARE(richEdit()->toPlainText(), QStringLiteral("Την 1η Μαΐου"));
        QTextCursor raised(richEdit()->document());
        // The search starts at index 3 to pass the η of "Την" at index 1 and finds the raised one
        // at 5. The cursor goes to 6, since the format belongs to the character before it.
        raised.setPosition(int(richEdit()->toPlainText().indexOf(u'η', 3)) + 1);
        QCOMPARE(raised.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
        raised.setPosition(int(richEdit()->toPlainText().indexOf(u'Μ')) + 1);
        QCOMPARE(raised.charFormat().verticalAlignment(), QTextCharFormat::AlignNormal);
    }

    void readErrorLeavesTheText()
    {
        // Opens for reading, but fails on the first read.
        const QString failing = QStringLiteral("/proc/self/mem");
        // Systems without this file, or that do not let it be opened, cannot produce the failure,
        // and the case is skipped there instead of failing.
        QFile probe(failing);
        if (!probe.open(QIODevice::ReadOnly))
            QSKIP("no file here that opens and then fails to read");
        probe.close();

        writeBoldGreek();
        const QString before = richEdit()->toHtml();
        FileDialog::setNextFileName(failing);
        // A failure halfway through the load is the way out on which the cursor and the folder are
        // most easily forgotten, so both are checked after it as well.
        startElsewhere();
        press("BitBtn3");
        verifyWayOut();
        QVERIFY(lastBox());
        QCOMPARE(lastBox()->text, QStringLiteral("Failed to Load Stream."));
        QCOMPARE(richEdit()->toHtml(), before);
    }

    void loadingAFolderCannotOpenIt()
    {
        writeBoldGreek();
        const QString before = richEdit()->toHtml();
        // Hides the inherited member of the same name within this case; verifyWayOut() still
        // compares with the register's folder through the member.
        const QString folder = path(QStringLiteral("φάκελος"));
        QVERIFY(QDir().mkpath(folder));
        FileDialog::setNextFileName(folder);
        press("BitBtn3");
        verifyWayOut();
        QVERIFY(lastBox());
        // A folder already fails at opening, so the message names it, unlike the general one for a
        // file that opens but cannot be read.
        QCOMPARE(lastBox()->text, QStringLiteral("Cannot open file %1.").arg(folder));
        QCOMPARE(richEdit()->toHtml(), before);
    }

    void savingOverTheRegisterIsRefused_data()
    {
        QTest::addColumn<QString>("name"); // in the register folder
        QTest::newRow("by its own name") << "people.txt";
        // %1 becomes the register folder's own name, so the path climbs out of the folder and
        // comes back in. It names the same file with different text, which a plain comparison of
        // strings would miss.
        QTest::newRow("through a detour") << "../%1/./people.txt";
        QTest::newRow("through a link to it") << "σύνδεσμος.txt";
        // The name stays reserved even when no file is there, so a save must not create a text in
        // the register's place.
        QTest::newRow("while it is missing") << "people.txt";
    }

    // The register is what a save dialog opened in its folder lists first:
    // nothing is written over it, and the user is told why.
    void savingOverTheRegisterIsRefused()
    {
        QFETCH(QString, name);
        const QString folderName = QFileInfo(folder->dir.path()).fileName();
        const QString fullName = folder->dir.path() + u'/' + name.arg(folderName);
        // The row's name decides this: renaming it without the word "missing" would make the case
        // write a register after all.
        const bool missing = QByteArray(QTest::currentDataTag()).contains("missing");
        if (!missing)
            folder->write(QStringLiteral("1;Αλεξίου;Γιάννης;ΑΒ1;1/2/1970;-;-;-;-;-;-;-;-;-;-\r\n"));
        // Only the link row starts with this letter. The link has to be made after the register
        // was written, so that it points to an existing file.
        if (name.startsWith(u'σ')) {
            QVERIFY(QFile::link(folder->dir.filePath(QStringLiteral("people.txt")), fullName));
            if (!QFileInfo(fullName).isSymLink())
                QSKIP("This system makes a shortcut, not a symbolic link: a file of its own, which a "
                      "save replaces without reaching the register (on Windows a symbolic link needs "
                      "a privilege that a clerk's account lacks).");
        }
        // For the row without a register this is the "<missing>" marker, so the comparison after
        // the press also proves that no file was created.
        const QByteArray before = readFile(folder->dir.filePath(QStringLiteral("people.txt")));
        writeBoldGreek();

        FileDialog::setNextFileName(fullName);
        press("BitBtn2");
        verifyWayOut();
        QVERIFY(lastBox());
        // The refusal names the file as it was chosen, detour or link included, and not the
        // register it leads to.
        QCOMPARE(lastBox()->text, DeclarationTextFile::registerRefusal(fullName));
        QCOMPARE(lastBox()->icon, MessageBox::Icon::Stop);
        QCOMPARE(readFile(folder->dir.filePath(QStringLiteral("people.txt"))), before);
        QCOMPARE(folder->exists(), !missing);
        // The save dialog must still ask before replacing a file; the refusal of the register
        // comes on top of that question.
        QVERIFY(FileDialog::history().back().confirmOverwrite);
    }

    // %1 stands for the register's folder, %2 for the texts' folder.
    QString placed(QString name) const
    {
        // Replaces the markers by their text because arg() fills the lowest number present: in a
        // name holding only %2 it would put the register's folder.
        name.replace(QStringLiteral("%1"), folder->dir.path()).replace(QStringLiteral("%2"), m_files->path());
        return QDir::toNativeSeparators(name);
    }
    static QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
    // Cancels the dialog and reads the folder it was given from the history. Cancelling does not
    // change the remembered folder, so a case may ask repeatedly without disturbing what it
    // checks.
    QString askedFolder(const char *button)
    {
        FileDialog::setNextFileName(std::nullopt);
        press(button);
        return FileDialog::history().back().folder;
    }

    // Both dialogs open where the last text was saved or loaded, and in the
    // documents folder before any was; never in the register's folder, even
    // when a text was saved there, as it may be.
    void dialogsOpenInTheLastTextFolder()
    {
        // If the two folders were the same, opening in the documents folder could not be told from
        // opening beside the register.
        QVERIFY(documents() != folder->dir.path());
        QCOMPARE(askedFolder("BitBtn2"), documents());
        QCOMPARE(askedFolder("BitBtn3"), documents());

        writeBoldGreek();
        FileDialog::setNextFileName(path(QStringLiteral("δήλωση.txt")));
        press("BitBtn2");
        QVERIFY(MessageBox::history().empty());
        // A save decides where the load dialog opens as well: both buttons share one remembered
        // folder.
        QCOMPARE(askedFolder("BitBtn3"), m_files->path());
        QCOMPARE(askedFolder("BitBtn2"), m_files->path());

        const QString beside = folder->dir.filePath(QStringLiteral("κείμενο.txt"));
        FileDialog::setNextFileName(beside);
        press("BitBtn2");
        QVERIFY(MessageBox::history().empty());
        QVERIFY(readFile(beside).startsWith("{\\rtf1"));
        // The text was written beside the register, yet the next dialog goes to the documents
        // folder. It does not fall back to the texts' folder remembered before that save.
        QCOMPARE(askedFolder("BitBtn3"), documents());

        // Loading sets the folder just as saving does, which brings it back from the documents
        // folder to the texts' folder.
        FileDialog::setNextFileName(path(QStringLiteral("δήλωση.txt")));
        press("BitBtn3");
        QCOMPARE(askedFolder("BitBtn2"), m_files->path());
        // Kept with the program's settings for the next run.
        QCOMPARE(QSettings().value(QStringLiteral("texts/folder")).toString(), m_files->path());
    }

    void registerIsNeverLoadedAsAText_data()
    {
        QTest::addColumn<QString>("name"); // %1 the register's folder, %2 the texts' folder
        QTest::addColumn<bool>("refused");
        QTest::newRow("the register") << "%1/people.txt" << true;
        // Refused in a folder that is not the register's, and whatever the case of its letters:
        // the name alone is enough.
        QTest::newRow("another register, in capitals") << "%2/PEOPLE.TXT" << true;
        QTest::newRow("a day's copy") << "%1/backups/people-2026-01-02.txt" << true;
        QTest::newRow("an import's own copy") << "%1/backups/people-2026-01-02-093015.txt" << true;
        QTest::newRow("a day's copy, in capitals") << "%2/BACKUPS/PEOPLE-2026-01-02.TXT" << true;
        QTest::newRow("the register's lock") << "%1/people.txt.lock" << true;
        QTest::newRow("a link to the register") << "%2/κείμενο.txt" << true;
        // This row and the next mark the edge of the rule: a name that only begins like the
        // register's, or that has no date after "people-" in a backups folder, belongs to an
        // ordinary text.
        QTest::newRow("a text named like it") << "%1/people2.txt" << false;
        QTest::newRow("a text in a folder of copies") << "%2/backups/people-σημειώσεις.txt" << false;
    }

    // Only Qt's own dialog can leave the register out of its list; the
    // platform's lists it, and a register chosen there is refused.
    void registerIsNeverLoadedAsAText()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        const QString fullName = placed(name);
        const QString line = QStringLiteral("1;Αλεξίου;Γιάννης;ΑΒ1;1/2/1970;-;-;-;-;-;-;-;-;-;-\r\n");
        // The same line serves as content in the refused and the accepted rows, so the outcome
        // depends on the file's name and place and not on what is in it.
        folder->write(line);
        QVERIFY(QDir().mkpath(QFileInfo(fullName).absolutePath()));
        // The Greek κ occurs only in the link row's name; the k of "backups" is a Latin letter and
        // does not match.
        if (name.contains(u'κ')) {
            // Where the system makes a shortcut instead of a link, the file is not the register
            // under another name and the row would prove nothing.
            if (!QFile::link(folder->dir.filePath(QStringLiteral("people.txt")), fullName) ||
                !QFileInfo(fullName).isSymLink())
                QSKIP("This system makes no symbolic link here.");
        } else if (!QFileInfo::exists(fullName)) {
            writeFile(fullName, cp1253(line));
        }
        writeBoldGreek();
        const QString before = richEdit()->toHtml();
        FileDialog::setNextFileName(fullName);
        startElsewhere();
        press("BitBtn3");
        verifyWayOut();
        if (refused) {
            QVERIFY(lastBox());
            QCOMPARE(lastBox()->text, TextNames::loadRefusal(fullName));
            QCOMPARE(lastBox()->icon, MessageBox::Icon::Stop);
            QCOMPARE(richEdit()->toHtml(), before);
            // A refused load must not leave its folder behind as the remembered one, or the next
            // dialog would open among the registers.
            QCOMPARE(askedFolder("BitBtn3"), documents()); // nothing was loaded from there
        } else {
            QVERIFY(MessageBox::history().empty());
            QCOMPARE(richEdit()->toPlainText().trimmed(), line.trimmed());
        }
        // Holds for accepted and refused rows alike: loading leaves the register as it was
        // written.
        QCOMPARE(folder->read(), line);
    }

    // Qt's own dialog, shown where the platform has none, brought to the
    // register's folder: the texts and folders there, none of the register's.
    void registerFilesAreNotListed()
    {
        // An empty register is enough: the file only has to exist, so that its absence from the
        // list is the dialog's doing.
        folder->write(QString());
        const QDir at(folder->dir.path());
        QVERIFY(at.mkpath(QStringLiteral("backups")) && at.mkpath(QStringLiteral("έγγραφα")));
        for (const char *name :
             {"people.txt.lock", "backups/people-2026-01-02.txt", "άλλο.txt", "σημειώσεις.rtf"})
            writeFile(at.filePath(QString::fromUtf8(name)), "Α");
        QStringList listed;
        // The watch must be held in a variable until press() has returned, as with answerDialog().
        const auto watch = whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog)
                return;
            // With the filter for all files no extension is filtered out, so whatever is absent
            // was left out for being the register's.
            dialog->selectNameFilter(QStringLiteral("Όλα τα αρχεία (*)"));
            dialog->setDirectory(at.path());
            auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
            // Reads the rows below the view's root index, which is the folder on display, and
            // sorts them so that the model's order does not matter.
            const auto names = [view] {
                QStringList found;
                for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                    found << view->model()->index(row, 0, view->rootIndex()).data().toString();
                found.sort();
                return found;
            };
            // The file system model fills in the background, so the rows arrive some time after
            // the folder was set. If three never come, listed stays empty and the comparison at
            // the end fails.
            if (view && QTest::qWaitFor([&] { return names().size() >= 3; })) {
                QTest::qWait(100); // the rest of the folder, were anything left out wrongly
                listed = names();
            }
            // Reached whether or not the list was read, so the dialog closes in either case and
            // press() returns.
            dialog->reject();
        });
        press("BitBtn3");
        // The comparison is with the whole list, so the backups folder must be absent as well as
        // the register and its lock.
        QCOMPARE(listed,
                 (QStringList{QStringLiteral("άλλο.txt"), QStringLiteral("έγγραφα"),
                              QStringLiteral("σημειώσεις.rtf")}));
    }

    void textNamedOnTheCommandLine_data()
    {
        QTest::addColumn<QString>("name");    // %1 the register's folder, %2 the texts' folder
        QTest::addColumn<QString>("message"); // empty: loaded; %1 the full name
        QTest::newRow("a text") << "%2/δήλωση.txt"
                                << "";
        QTest::newRow("a Word text") << "%2/δήλωση.docx"
                                     << "";
        QTest::newRow("an ODF text") << "%2/δήλωση.odt"
                                     << "";
        QTest::newRow("a missing text") << "%2/λείπει.rtf"
                                        << "Cannot open file %1.";
        // The empty message does not mean loaded here: the case recognises the register by its
        // name and expects the refusal from TextNames.
        QTest::newRow("the register") << "%1/people.txt"
                                      << "";
    }

    // As "arkopel [FOLDER] TEXT" starts: the window up first, then the text
    // loaded into it, or the reason it was not in the error box over it.
    void textNamedOnTheCommandLine()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QString fullName = placed(name);
        const bool isRegister = fullName.endsWith(QStringLiteral("people.txt"));
        QString expected = QStringLiteral("Δηλώνω υπεύθυνα.");
        const QString suffix = QFileInfo(fullName).suffix();
        if (isRegister) {
            folder->write(QStringLiteral("1;Αλεξίου;Γιάννης;ΑΒ1;1/2/1970;-;-;-;-;-;-;-;-;-;-\r\n"));
        } else if (suffix == u"docx" || suffix == u"odt") {
            // A document made by a word processor, read by its own reader.
            QFile fixture(QStringLiteral(":/fixtures/declaration.") + suffix);
            QVERIFY(fixture.open(QIODevice::ReadOnly));
            const QByteArray bytes = fixture.readAll();
            writeFile(fullName, bytes);
            QTextDocument document;
            // The expected text comes from the same reader, so the case checks the way from the
            // command line to the field and not the reader's accuracy.
            QVERIFY(Rtf::readDocument(bytes, document, DeclarationTextFile::defaultFormat()));
            expected = document.toPlainText();
            // Both formats are ZIP archives, which begin with the letters PK. This rules out that
            // the expected text is the raw archive read as plain text, or next to nothing.
            QVERIFY(expected.size() > 20 && !expected.contains(QStringLiteral("PK")));
        } else if (message.isEmpty()) {
            writeFile(fullName, cp1253(expected));
        }
        // Only arranges the load. The field is still empty straight after the call, and the text
        // arrives once the event loop runs in the wait below.
        form().loadTextWhenShown(fullName);
        QVERIFY(richEdit()->toPlainText().isEmpty()); // not before the window runs
        QTest::qWait(50);
        QVERIFY(form().isVisible());
        if (isRegister) {
            QVERIFY(lastBox());
            QCOMPARE(lastBox()->text, TextNames::loadRefusal(fullName));
            QVERIFY(richEdit()->toPlainText().isEmpty());
        } else if (message.isEmpty()) {
            QVERIFY(MessageBox::history().empty());
            QCOMPARE(richEdit()->toPlainText(), expected);
            // A text named at the start counts as the last one used, so the next dialog opens in
            // its folder.
            QCOMPARE(askedFolder("BitBtn3"), m_files->path());
        } else {
            QVERIFY(lastBox());
            QCOMPARE(lastBox()->text, message.arg(fullName));
            QVERIFY(richEdit()->toPlainText().isEmpty());
        }
    }

    void savingOverAFolderIsRefused()
    {
        // The name ends in .txt so that it looks like an ordinary text; only the file system shows
        // that it is a folder.
        const QString folder = path(QStringLiteral("φάκελος.txt"));
        QVERIFY(QDir().mkpath(folder));
        FileDialog::setNextFileName(folder);
        press("BitBtn2");
        verifyWayOut();
        QVERIFY(lastBox());
        QCOMPARE(lastBox()->text, QStringLiteral("Cannot create file %1.").arg(folder));
        // The refusal must leave the folder standing, not remove it to make room for the file.
        QVERIFY(QFileInfo(folder).isDir());
    }
};

// The application object comes first because widgets and the event loop need it, and being
// declared first it is destroyed last. The result of qExec() becomes the exit code, which is not
// zero when a case fails.
int main(int argc, char *argv[])
{
    ArkopelApplication app(argc, argv);
    TestTextFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textfiles.moc"
