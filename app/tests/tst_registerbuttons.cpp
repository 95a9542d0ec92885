// SPDX-License-Identifier: GPL-3.0-or-later
// The register's three buttons as the user presses them: what each shows,
// what people.txt holds afterwards, and what comes back into the form and
// SelectedId. Message boxes are answered through our stub layer.
#include "app/arkopelwindows.h"
#include "app/errorreport.h"
#include "apptesting.h"

#include "register/fileaccess.h"
#include "register/tests/refusingfolder.h"

#include <QCheckBox>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

using namespace AppTesting;

// Presses add, delete and update on the main form and compares three things afterwards: the boxes
// shown, the whole content of people.txt, and the number left in Edit6 and SelectedId. The usual
// course is to write a register, fill the form, queue an answer if a question is due, press, then
// compare. Two tests stop the program that init started, settle the register's folder themselves
// and start it again there, since the choice of folder comes before the window. Another holds a
// lock on the register to see how the program waits. The locale function is registered here to run
// before main.
Q_CONSTRUCTOR_FUNCTION(pinLocale)

namespace {

// The texts below are compared whole with those of the boxes, so each must match the program's
// letter for letter, whatever its spelling.
const QString kCaption = QStringLiteral("Μήνυμα");
const QString kBlankNumber = QStringLiteral("Ο ΑΔΑΤ δεν μπορεί να είιναι κενός.");
const QString kDuplicate = QStringLiteral("Ο ΑΔΑΤ υπάρχει σε άλλο άτομο.");
const QString kAdded = QStringLiteral("Η καταχώρηση πραγματοποιήθηκε με επιτυχία.");
const QString kAskDelete = QStringLiteral("Να διαγράψω τον επιλεγμένο άτομο;");
const QString kDeleted = QStringLiteral("H διαγραφή ολοκληρώθηκε με επιτυχία");
// Only the beginning of the message: it ends in a space, and the number typed follows.
const QString kNotFound = QStringLiteral("Δεν βρέθηκε εγγραφή με ΑΔΑΤ ");
const QString kNumberChanged = QStringLiteral("Δεν μπορείτε να αλλάξετε τον Α.Δ.Α.Τ. του ατόμου.");
const QString kUpdated = QStringLiteral("H ενημέρωση ολοκληρώθηκε με επιτυχία");

QString person(const char *sex, const char *surname, const char *name, const char *id)
{
    // All four values go into a single arg call, so a percent sign in one of them would not be
    // taken for a placeholder. The line has fifteen fields and ends in CR LF, as the register's
    // lines do.
    return QStringLiteral("%1;%2;%3;%4;1/2/1970;-;-;-;-;-;-;-;-;-;-\r\n")
        .arg(QString::fromUtf8(sex), QString::fromUtf8(surname), QString::fromUtf8(name),
             QString::fromUtf8(id));
}

// The line the form below composes.
QString formLine(const char *id)
{
    // The date is not set by fillForm: 24/6/2005 is what the form holds when it starts. The
    // leading 1 comes from the ticked CheckBox1, and fields left empty are stored as a dash.
    return QStringLiteral("1;Παπάς;Νίκος;%1;24/6/2005;-;-;Αθήνα;-;-;-;-;-;-;nikos@example.gr\r\n")
        .arg(QString::fromUtf8(id));
}

const QString kFirst = person("1", "Αλεξίου", "Γιάννης", "ΑΒ1");
const QString kSecond = person("0", "Βλάχου", "Ελένη", "ΑΒ2");
// In small Latin letters on purpose, so that AB3 differs from it in case alone.
const QString kThird = person("1", "Γεωργίου", "Κώστας", "ab3");

} // namespace

class TestRegisterButtons : public QObject, private ProgramUnderTest
{
    Q_OBJECT

private:
    // Leaves SelectedId and the date alone; a test that needs a person picked sets SelectedId
    // itself.
    void fillForm(const QString &id)
    {
        lineEdit("LMDEdit1")->setText(QStringLiteral("Παπάς"));
        lineEdit("Edit2")->setText(QStringLiteral("Νίκος"));
        lineEdit("Edit5")->setText(QStringLiteral("Αθήνα"));
        lineEdit("Edit13")->setText(QStringLiteral("nikos@example.gr"));
        lineEdit("Edit6")->setText(id);
        control<QCheckBox>("CheckBox1")->setChecked(true);
    }
    // Compared as a whole list, this checks the number of boxes and their order as well as their
    // texts.
    QStringList shownTexts()
    {
        QStringList texts;
        for (const MessageBox::Shown &box : MessageBox::history())
            texts << box.text;
        return texts;
    }
    // Holds for the boxes of the three buttons themselves. An error such as a missing file is
    // shown under the application's name, so that test does not call this.
    void verifyRegisterBoxes()
    {
        for (const MessageBox::Shown &box : MessageBox::history())
            QCOMPARE(box.caption, kCaption);
    }

private Q_SLOTS:
    void initTestCase() { prepare(); }

    void init() { QVERIFY(start()); }

    void cleanup() { stop(); }

    void add_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("after");
        // Icons go through the table as plain numbers, and add converts the box's icon the same
        // way before comparing. This name hides the stop method within the function.
        const int stop = int(MessageBox::Icon::Stop);
        const int info = int(MessageBox::Icon::Information);
        QTest::newRow("blank number") << kFirst << "" << kBlankNumber << stop << kFirst;
        // Add looks for duplicates without regard to case: the stored ab3 refuses AB3. Delete is
        // stricter, as its own rows show.
        QTest::newRow("number stored in other Latin case") << kThird << "AB3" << kDuplicate << stop << kThird;
        QTest::newRow("number stored in other Greek case") << kFirst << "αβ1" << kDuplicate << stop << kFirst;
        QTest::newRow("added to an empty register") << ""
                                                    << "ΑΒ9" << kAdded << info << formLine("ΑΒ9");
        QTest::newRow("appended after the others")
            << kFirst + kSecond << "ΑΒ9" << kAdded << info << kFirst + kSecond + formLine("ΑΒ9");
    }

    void add()
    {
        QFETCH(QString, before);
        QFETCH(QString, id);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, after);
        folder->write(before);
        // Somebody else's number, so that a refused add, which must leave it, can be told from a
        // successful one, which replaces it.
        form().SelectedId = QStringLiteral("ΑΒ2");
        fillForm(id);
        press("BitBtn1");
        // One box exactly: the form's name and birth date fit nobody in these registers, so add
        // has no question to ask first.
        QCOMPARE(shownTexts(), QStringList{message});
        QCOMPARE(int(lastBox()->icon), icon);
        QCOMPARE(lastBox()->buttons, MessageBox::Buttons::Ok);
        verifyRegisterBoxes();
        QCOMPARE(folder->read(), after);
        // A person added is the one worked on; a refused add leaves SelectedId alone.
        QCOMPARE(form().SelectedId, message == kAdded ? id : QStringLiteral("ΑΒ2"));
    }

    // The person just added, corrected and updated at once: no refusal, and
    // the correction reaches the register.
    void updateRightAfterAdd()
    {
        folder->write(kFirst);
        fillForm(QStringLiteral("ΑΒ9"));
        press("BitBtn1");
        lineEdit("Edit2")->setText(QStringLiteral("Νικόλαος"));
        // Another name is asked about, even for a correction.
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        // Update demands that the number in the form equal SelectedId. Nothing here sets it by
        // hand; the add before has left ΑΒ9 in it.
        press("BitBtn7");
        QCOMPARE(shownTexts(),
                 (QStringList{
                     kAdded,
                     QStringLiteral(
                         "Να αντικατασταθούν τα στοιχεία «Παπάς Νίκος» (Α.Δ.Α.Τ. ΑΒ9) με «Παπάς Νικόλαος»;"),
                     kUpdated}));
        QCOMPARE(lineEdit("Edit6")->text(), QStringLiteral("ΑΒ9"));
        // Only the Greek name is replaced; nikos in the e-mail address is in Latin letters and
        // stays as it was.
        QCOMPARE(folder->read(),
                 kFirst + formLine("ΑΒ9").replace(QStringLiteral("Νίκος"), QStringLiteral("Νικόλαος")));
    }

    // Started where no register lies, as from a menu: the register is the
    // data folder's, made empty at start-up with its folder, and the first
    // person goes in. The run's own candidates, but for the user's data folder,
    // which is a temporary one on every platform.
    void firstStartAddsToANewRegister()
    {
        // init has already started the program in its own folder; it has to end before another
        // folder is settled.
        stop();
        QTemporaryDir data, start;
        // Kept because the current folder and the register's folder belong to the whole process
        // and would carry over into the next test.
        const QString previousFolder = QDir::currentPath();
        QDir::setCurrent(start.path());
        Register::FolderCandidates candidates = Register::StartCandidates(QString());
        candidates.dataFolder = data.filePath(QStringLiteral("Arkopel"));
        const Register::FolderChoice choice = Register::SettleFolder(candidates);

        const QString made = QDir(candidates.dataFolder).filePath(QStringLiteral("people.txt"));
        QCOMPARE(choice.source, Register::FolderSource::DataFolder);
        QCOMPARE(Register::FolderRegisterFile(), made);
        QCOMPARE(QFileInfo(made).size(), qint64(0));
        // Nothing may be left behind in the folder the program happened to be started from.
        QVERIFY(QDir(start.path()).isEmpty());

        // Named with its class because the temporary folder called start hides the method here.
        // With false the program works in the folder settled above, as the add going into that
        // file shows.
        QVERIFY(ProgramUnderTest::start(false));
        fillForm(QStringLiteral("ΑΒ9"));
        press("BitBtn1");
        QCOMPARE(shownTexts(), QStringList{kAdded});
        QFile file(made);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The register is kept in code page 1253, so its bytes are decoded before they are
        // compared with the line.
        QCOMPARE(Cp1253::decode(file.readAll().toStdString()), formLine("ΑΒ9"));
        // The temporary folders go when the function returns, so the register's folder must not go
        // on pointing into them.
        Register::UseFolder(previousFolder);
    }

    // A copy unpacked into a folder that refuses new files (Program Files)
    // and started from there: its register cannot be changed, so the run
    // takes the data folder, offering to copy the register there, and the
    // first add goes into the copy. Named on the command line, the same
    // folder opens read-only, and no button that would change it can be
    // pressed.
    void registerThatCannotBeChangedIsCopiedOrOpenedReadOnly()
    {
        stop();
        QTemporaryDir data, unpacked;
        const QString previousFolder = QDir::currentPath();
        // The bytes as they lie on the disk; the original and the copy are both compared with
        // them, not with decoded text.
        const std::string first = Cp1253::encode(kFirst);
        {
            // In a block of its own, so that the file is written out and closed before its folder
            // begins to refuse.
            QFile file(unpacked.filePath(QStringLiteral("people.txt")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(first.data(), qint64(first.size()));
        }
        // Lifts the refusal on every way out, a failed check or a skip included. It is declared
        // after unpacked and so destroyed before it, when the temporary folder can still be
        // emptied and removed.
        struct Refusing
        {
            QString folder;
            ~Refusing() { RegisterTesting::RefuseNewFiles(folder, false); }
        } refusing{unpacked.path()};
        if (!RegisterTesting::RefuseNewFiles(unpacked.path(), true))
            QSKIP("no folder here can refuse new files (the superuser needs a file system that keeps the "
                  "immutable mark)");
        // A missing file gives a text that no register holds, so it cannot pass for an empty one.
        const auto contentOf = [](const QString &name) {
            QFile file(name);
            return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
        };

        QDir::setCurrent(unpacked.path());
        Register::FolderCandidates candidates = Register::StartCandidates(QString());
        candidates.dataFolder = data.filePath(QStringLiteral("Arkopel"));
        // Boxes from the program started by init must not be counted with the question that
        // follows.
        MessageBox::clearHistory();
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        // The program's own step around the choice of folder: unlike Register::SettleFolder above,
        // it may ask the user, and the answer queued before it accepts the copy.
        const Register::FolderChoice choice = SettleRegisterFolder(candidates);
        QCOMPARE(shownTexts(),
                 QStringList{QStringLiteral("Το μητρώο στο «%1» δεν μπορεί να αλλάξει. Να "
                                            "αντιγραφεί στον φάκελό σας;")
                                 .arg(QDir::toNativeSeparators(unpacked.path()))});
        QCOMPARE(lastBox()->buttons, MessageBox::Buttons::YesNo);
        QCOMPARE(lastBox()->defaultAnswer, MessageBox::Answer::Yes);
        verifyRegisterBoxes();
        const QString copy = QDir(candidates.dataFolder).filePath(QStringLiteral("people.txt"));
        QCOMPARE(choice.source, Register::FolderSource::DataFolder);
        QCOMPARE(Register::FolderRegisterFile(), copy);
        QCOMPARE(contentOf(copy), first);

        QVERIFY(ProgramUnderTest::start(false));
        // The plain title: the copy can be changed, so nothing marks the window as read-only.
        QCOMPARE(form().windowTitle(), QStringLiteral("Αρκοπέλ"));
        fillForm(QStringLiteral("ΑΒ9"));
        press("BitBtn1");
        // The question about copying is no longer in the list, as starting the program empties the
        // history.
        QCOMPARE(shownTexts(), QStringList{kAdded});
        QCOMPARE(contentOf(copy), first + Cp1253::encode(formLine("ΑΒ9")));
        // The add went into the copy alone; the register in the refusing folder keeps its bytes.
        QCOMPARE(contentOf(unpacked.filePath(QStringLiteral("people.txt"))), first);

        stop();
        MessageBox::clearHistory();
        // A folder named on the command line goes before the data folder, although a copy that can
        // be changed now lies there. The user chose it, so no question is asked either.
        candidates.commandLine = unpacked.path();
        QVERIFY(SettleRegisterFolder(candidates).readOnly);
        QVERIFY(MessageBox::history().empty());
        QVERIFY(ProgramUnderTest::start(false));
        QCOMPARE(form().windowTitle(), QStringLiteral("Αρκοπέλ (μόνο για ανάγνωση)"));
        const QString why = QStringLiteral("Το μητρώο του φακέλου «%1» δεν μπορεί να αλλάξει: είναι ανοικτό "
                                           "μόνο για ανάγνωση.")
                                .arg(QDir::toNativeSeparators(unpacked.path()));
        // Add, delete and update are on the main form; the three looked up next are in the picker,
        // which need not be open for that.
        std::vector<QWidget *> changes{control("BitBtn1"), control("BitBtn5"), control("BitBtn7")};
        for (const char *picker : {"BitBtn3", "UndoButton", "BackupsButton"}) {
            changes.push_back(windows->records().findChild<QWidget *>(QString::fromLatin1(picker)));
            // A name that finds nothing is reported here, before the loop below would use the null
            // pointer.
            QVERIFY2(changes.back(), picker);
        }
        for (QWidget *change : changes) {
            QVERIFY2(!change->isEnabled(), qPrintable(change->objectName()));
            QCOMPARE(change->toolTip(), why);
        }
        // Nor do their Alt letters press them.
        fillForm(QStringLiteral("ΑΒ8"));
        form().SelectedId = QStringLiteral("ΑΒ1");
        // The focus is put into an ordinary field, so the letters arrive where a user would be
        // typing.
        lineEdit("Edit3")->setFocus(Qt::TabFocusReason);
        for (const char16_t letter : {u'Θ', u'Δ', u'Ε'})
            QTest::sendKeyEvent(QTest::Click, lineEdit("Edit3"), Qt::Key(letter),
                                QString(QChar(letter).toLower()), Qt::AltModifier);
        // Gives queued events time to be handled, so that a box opening late would still be found
        // in the history.
        QTest::qWait(50);
        QVERIFY(MessageBox::history().empty());
        QCOMPARE(contentOf(unpacked.filePath(QStringLiteral("people.txt"))), first);
        Register::UseFolder(previousFolder);
    }

    void missingRegisterIsReported_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("add") << "BitBtn1";
        QTest::newRow("delete") << "BitBtn5";
        QTest::newRow("update") << "BitBtn7";
    }

    // No register is written here, and the folder init prepares holds none. Each button is pressed
    // with a form that is otherwise fit for it, number and SelectedId alike, so the missing file
    // is the only thing to report.
    void missingRegisterIsReported()
    {
        QFETCH(QString, button);
        fillForm(QStringLiteral("ΑΒ1"));
        form().SelectedId = QStringLiteral("ΑΒ1");
        press(button.toLatin1().constData());
        const MessageBox::Shown *box = lastBox();
        QVERIFY(box);
        QCOMPARE(box->text, QStringLiteral("File not found."));
        // The name of the test program: this box is an error report and does not carry the
        // register's caption.
        QCOMPARE(box->caption, QStringLiteral("app_registerbuttons_tests"));
        QCOMPARE(box->icon, MessageBox::Icon::Stop);
        QCOMPARE(box->buttons, MessageBox::Buttons::Ok);
        QVERIFY(!folder->exists()); // the register is never created
        // The window goes on taking input.
        lineEdit("Edit2")->setFocus(Qt::TabFocusReason);
        // Focus by Tab selects the whole text, and the x would replace it. Moving to the end
        // without selecting lets it be added, giving Νίκοςx.
        lineEdit("Edit2")->end(false);
        type(lineEdit("Edit2"), QStringLiteral("x"));
        QCOMPARE(lineEdit("Edit2")->text(), QStringLiteral("Νίκοςx"));
    }

    void remove_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("after");
        QTest::newRow("confirmed") << kFirst + kSecond + kThird << "ΑΒ2" << true
                                   << QStringList{kAskDelete, kDeleted} << kFirst + kThird;
        QTest::newRow("answered No") << kFirst + kSecond << "ΑΒ2" << false << QStringList{kAskDelete}
                                     << kFirst + kSecond;
        // Delete compares the number exactly: ab3 is stored, AB3 is not found, and no question
        // comes up.
        QTest::newRow("number in other case is not found")
            << kFirst + kThird << "AB3" << true << QStringList{kNotFound + QStringLiteral("AB3")}
            << kFirst + kThird;
        QTest::newRow("the only line leaves an empty file")
            << kSecond << "ΑΒ2" << true << QStringList{kAskDelete, kDeleted} << "";
        // Without its CR LF the last line is still read as a person, and the rewritten file gives
        // it the line end it lacked.
        QTest::newRow("last line without line end") << kFirst + kSecond + kThird.chopped(2) << "ΑΒ2" << true
                                                    << QStringList{kAskDelete, kDeleted} << kFirst + kThird;
    }

    void remove()
    {
        QFETCH(QString, before);
        QFETCH(QString, id);
        QFETCH(bool, confirm);
        QFETCH(QStringList, messages);
        QFETCH(QString, after);
        folder->write(before);
        // Only the number is typed. SelectedId is left unset, so its value at the end can come
        // from nothing but the button.
        lineEdit("Edit6")->setText(id);
        // Set for every row; the one whose number is not found gets no question and does not use
        // it.
        MessageBox::setNextAnswer(confirm ? MessageBox::Answer::Yes : MessageBox::Answer::No);
        press("BitBtn5");
        QCOMPARE(shownTexts(), messages);
        // Asked only about a person the register holds, whom it names.
        const MessageBox::Shown &question = MessageBox::history().front();
        if (messages.front() == kAskDelete) {
            QCOMPARE(question.icon, MessageBox::Icon::Warning);
            QCOMPARE(question.buttons, MessageBox::Buttons::YesNo);
            // Enter deletes: Yes is the default here, while replacing another person's details
            // defaults to No.
            QCOMPARE(question.defaultAnswer, MessageBox::Answer::Yes);
            QVERIFY2(question.informative.endsWith(QStringLiteral(" (Α.Δ.Α.Τ. ") + id + QLatin1Char(')')),
                     qPrintable(question.informative));
        }
        if (messages.size() > 1)
            QCOMPARE(lastBox()->icon, MessageBox::Icon::Information);
        verifyRegisterBoxes();
        QCOMPARE(folder->read(), after);
        // Set from the typed number whatever the answer, and kept after the deletion.
        QCOMPARE(form().SelectedId, id);
        QCOMPARE(lineEdit("Edit6")->text(), id);
    }

    void update_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("selectedId");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("idAfter");
        // The form holds «Παπάς Νίκος»: replacing another person is asked first, and answered Yes here.
        QTest::addColumn<QString>("replaced");
        // Update takes the old line out and appends the new one, so ΑΒ1 goes from first to last
        // and the other two keep their order.
        QTest::newRow("first of three moves to the end")
            << kFirst + kSecond + kThird << "ΑΒ1"
            << "ΑΒ1" << kUpdated << kSecond + kThird + formLine("ΑΒ1") << "ΑΒ1"
            << "Αλεξίου Γιάννης";
        // The typed ΑΒ7 differs from the picked ΑΒ1, so nothing is written and Edit6 gets ΑΒ1
        // back.
        QTest::newRow("changed number is refused and put back")
            << kFirst + kSecond << "ΑΒ1"
            << "ΑΒ7" << kNumberChanged << kFirst + kSecond << "ΑΒ1"
            << "";
        // ΑΒ1 is in the register, but with nobody picked it still counts as a changed number.
        // Putting back SelectedId then means emptying the field.
        QTest::newRow("refused after picking nobody empties the number")
            << kFirst << ""
            << "ΑΒ1" << kNumberChanged << kFirst << ""
            << "";
        QTest::newRow("last line without line end") << kFirst + kSecond.chopped(2) << "ΑΒ2"
                                                    << "ΑΒ2" << kUpdated << kFirst + formLine("ΑΒ2") << "ΑΒ2"
                                                    << "Βλάχου Ελένη";
    }

    void update()
    {
        QFETCH(QString, before);
        QFETCH(QString, selectedId);
        QFETCH(QString, id);
        QFETCH(QString, message);
        QFETCH(QString, after);
        QFETCH(QString, idAfter);
        QFETCH(QString, replaced);
        folder->write(before);
        fillForm(id);
        form().SelectedId = selectedId;
        // An empty replaced stands for a row that is refused before any question, so no answer is
        // queued for it.
        if (!replaced.isEmpty())
            MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        press("BitBtn7");
        QStringList expected{message};
        if (!replaced.isEmpty()) {
            // The question comes before the outcome, and it names the person as stored first and
            // as typed in the form second.
            expected.prepend(
                QStringLiteral("Να αντικατασταθούν τα στοιχεία «%1» (Α.Δ.Α.Τ. %2) με «Παπάς Νίκος»;")
                    .arg(replaced, id));
            QCOMPARE(MessageBox::history().front().defaultAnswer, MessageBox::Answer::No);
        }
        QCOMPARE(shownTexts(), expected);
        QCOMPARE(lastBox()->icon,
                 message == kUpdated ? MessageBox::Icon::Information : MessageBox::Icon::Stop);
        verifyRegisterBoxes();
        QCOMPARE(folder->read(), after);
        QCOMPARE(lineEdit("Edit6")->text(), idAfter);
        // Neither a refusal nor an update touches SelectedId, so the same person can be corrected
        // again at once.
        QCOMPARE(form().SelectedId, selectedId);
    }

    void emptiedFieldIsStoredAsDash()
    {
        folder->write(QString());
        fillForm(QStringLiteral("ΑΒ9"));
        QLineEdit *name = lineEdit("Edit2");
        name->setFocus(Qt::TabFocusReason);
        // One Delete is enough to empty the field, as focus by Tab has selected all of its text.
        QTest::keyClick(name, Qt::Key_Delete);
        press("BitBtn1");
        QCOMPARE(folder->read(), formLine("ΑΒ9").replace(QStringLiteral("Νίκος"), QStringLiteral("-")));
    }

    void lockOfAnotherProgramIsWaitedForWithTheBusyCursor_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("add") << "BitBtn1";
        QTest::newRow("delete") << "BitBtn5";
    }

    void lockOfAnotherProgramIsWaitedForWithTheBusyCursor()
    {
        QFETCH(QString, button);
        folder->write(kFirst);
        // Another program's lock on the register itself.
        const Register::Os::Opened other = Register::Os::OpenExisting(
            folder->dir.filePath(QStringLiteral("people.txt")), Register::Os::Access::Read);
        int error = 0;
        // Without the lock really held, the button would succeed and the test would say nothing
        // about waiting.
        QCOMPARE(Register::Os::TryLock(other.file, error), Register::Os::Lock::Held);
        fillForm(QStringLiteral("ΑΒ1"));
        // Needed in the delete row, which asks before it deletes. In the add row the number is
        // already stored, yet the lock is reported and not the duplicate.
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        // Seen from inside the wait: events go on being handled, under the busy cursor.
        std::optional<Qt::CursorShape> during;
        // Fires only if the press is still waiting after half a second and handles events
        // meanwhile. Otherwise during stays empty and the comparison fails; an arrow stands for no
        // busy cursor at all.
        QTimer::singleShot(500, [&during] {
            during = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape()
                                                       : Qt::ArrowCursor;
        });
        press(button.toLatin1().constData());
        QCOMPARE(during, std::optional<Qt::CursorShape>(Qt::BusyCursor));
        QCOMPARE(lastBox()->text, QStringLiteral("I/O error %1.").arg(Register::Os::LockBusyError()));
        // The busy cursor must be taken off after a failed wait too, or it would stay over the
        // whole program.
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(folder->read(), kFirst);
    }
};

// As the class is declared in this source file, its moc output has to be included after it.
QTEST_MAIN(TestRegisterButtons)
#include "tst_registerbuttons.moc"
