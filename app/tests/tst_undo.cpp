// SPDX-License-Identifier: GPL-3.0-or-later
// The register's safety nets as a clerk meets them in the windows: an update
// that would take another person's place asks first, the picker undoes the
// last change from its button or its keys, and the backups dialog restores
// a copy, which can be undone in its turn.
#include "app/backupsdialog.h"
#include "app/unit21.h"
#include "apptesting.h"
#include "register/backups.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

using namespace AppTesting;

Q_CONSTRUCTOR_FUNCTION(pinLocale)

namespace {

const QString kSavvidou =
    QStringLiteral("0;Σαββίδου;Ευαγγελία;ΑΗ112233;12/4/1968;Παύλος;Άννα;Δράμα;2521000000;"
                   "Δράμα;Κύπρου;4;66100;-;esav@example.gr\r\n");
const QString kPeople = QStringLiteral("1;Αλεξίου;Νίκος;ΑΑ1;1/1/1971;-;-;Πάτρα;-;-;-;-;-;-;-\r\n") +
    kSavvidou + QStringLiteral("1;Βλάχου;Γιάννης;ΑΒ2;2/2/1972;-;-;Σπάρτη;-;-;-;-;-;-;-\r\n");

// As whenModal, for the dialog of the class T once it is the modal one: the
// picker stays modal beneath the dialog it opens.
template<typename T>
ModalWatch whenModalOf(std::function<void(T *)> action)
{
    return whenModal([action](QWidget *modal) { action(static_cast<T *>(modal)); },
                     [](QWidget *modal) { return qobject_cast<T *>(modal) != nullptr; });
}

} // namespace

class TestUndo : public QObject, private ProgramUnderTest
{
    Q_OBJECT

private:
    Trecords &records() { return *form().records(); }

    // The picker opened from the surname field; inPicker runs in it, then it closes.
    void inPicker(const std::function<void(Trecords &)> &inPicker)
    {
        const auto watch = whenModal([&](QWidget *modal) {
            auto *picker = qobject_cast<Trecords *>(modal);
            QVERIFY(picker);
            modal->activateWindow();
            // The window shortcuts follow the application's active window,
            // which Wine may still give to the main window for a moment.
            QTRY_COMPARE(QApplication::activeWindow(), modal);
            inPicker(*picker);
            if (modal->isVisible())
                modal->close();
        });
        lineEdit("LMDEdit1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(lineEdit("LMDEdit1"), Qt::Key_F4);
        form().activateWindow();
    }

private Q_SLOTS:
    void initTestCase() { prepare(); }
    void init() { QVERIFY(start()); }
    void cleanup() { stop(); }

    // Σαββίδου picked, the form cleared, a new person typed: the first
    // "Ενημέρωση" puts her number back, the second asks before her line is
    // replaced, and No leaves the register as it was, byte for byte.
    void updateAfterClearingAsksBeforeReplacingAnother()
    {
        folder->write(kPeople);
        inPicker([](Trecords &picker) {
            type(picker.searchLine(), QStringLiteral("Σαββ"));
            QTest::keyClick(picker.searchLine(), Qt::Key_Return);
        });
        QCOMPARE(lineEdit("Edit6")->text(), QStringLiteral("ΑΗ112233"));
        press("BitBtn6");
        lineEdit("LMDEdit1")->setFocus(Qt::TabFocusReason);
        lineEdit("LMDEdit1")->selectAll();
        type(lineEdit("LMDEdit1"), QStringLiteral("Λαμπράκης"));
        QTest::keyClick(lineEdit("LMDEdit1"), Qt::Key_Tab);
        lineEdit("Edit2")->selectAll();
        type(lineEdit("Edit2"), QStringLiteral("Γιάννης"));
        lineEdit("Edit6")->setFocus(Qt::TabFocusReason);
        lineEdit("Edit6")->selectAll();
        type(lineEdit("Edit6"), QStringLiteral("ΑΚ555555"));

        press("BitBtn7");
        QCOMPARE(lastBox()->text, QStringLiteral("Δεν μπορείτε να αλλάξετε τον Α.Δ.Α.Τ. του ατόμου."));
        QCOMPARE(lineEdit("Edit6")->text(), QStringLiteral("ΑΗ112233"));
        MessageBox::clearHistory();
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        press("BitBtn7");
        QCOMPARE(MessageBox::history().size(), std::size_t(1));
        const MessageBox::Shown &question = MessageBox::history().front();
        QCOMPARE(question.text,
                 QStringLiteral("Να αντικατασταθούν τα στοιχεία «Σαββίδου Ευαγγελία» "
                                "(Α.Δ.Α.Τ. ΑΗ112233) με «Λαμπράκης Γιάννης»;"));
        QCOMPARE(question.buttons, MessageBox::Buttons::YesNo);
        QCOMPARE(question.defaultAnswer, MessageBox::Answer::No);
        QCOMPARE(folder->read(), kPeople);
    }

    // Deleted from the main window, she comes back from the picker's keys,
    // after a question that names the change; the list shows her again.
    void pickerUndoesTheLastChangeFromItsKeys()
    {
        folder->write(kPeople);
        lineEdit("Edit6")->setText(QStringLiteral("ΑΗ112233"));
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        press("BitBtn5");
        QCOMPARE(MessageBox::history().front().informative,
                 QStringLiteral("Σαββίδου Ευαγγελία (Α.Δ.Α.Τ. ΑΗ112233)"));
        QVERIFY(!folder->read().contains(QStringLiteral("Σαββίδου")));
        MessageBox::clearHistory();

        int rowsAfter = 0;
        QString tooltip;
        inPicker([&](Trecords &picker) {
            tooltip = picker.findChild<QPushButton *>(QStringLiteral("UndoButton"))->toolTip();
            MessageBox::setNextAnswer(MessageBox::Answer::Yes);
            // The search line has the focus and leaves the keys to the picker.
            QTest::keyClick(picker.searchLine(), Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier);
            rowsAfter = picker.model()->rowCount();
        });
        QVERIFY2(tooltip.contains(QStringLiteral("η διαγραφή του «Σαββίδου Ευαγγελία»")),
                 qPrintable(tooltip));
        QVERIFY2(tooltip.contains(Trecords::undoShortcut().toString(QKeySequence::NativeText)),
                 qPrintable(tooltip));
        QCOMPARE(MessageBox::history().size(), std::size_t(2));
        QCOMPARE(MessageBox::history().front().text,
                 QStringLiteral("Να αναιρεθεί η διαγραφή του «Σαββίδου Ευαγγελία»;"));
        QCOMPARE(MessageBox::history().front().defaultAnswer, MessageBox::Answer::No);
        QCOMPARE(folder->read(), kPeople);
        QCOMPARE(rowsAfter, 3);
    }

    // A copy of the register restored from the backups dialog, and the
    // restore undone: the register is each time exactly as it was.
    void backupRestoredAndTheRestoreUndone()
    {
        folder->write(kPeople);
        lineEdit("Edit6")->setText(QStringLiteral("ΑΑ1"));
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        press("BitBtn5"); // the day's copy holds the three
        const QString afterDelete = folder->read();
        QVERIFY(afterDelete != kPeople);
        MessageBox::clearHistory();

        int listed = 0;
        QString persons, restored;
        std::vector<MessageBox::Shown> restoring;
        inPicker([&](Trecords &picker) {
            const auto backupsWatch = whenModalOf<BackupsDialog>([&](BackupsDialog *dialog) {
                listed = dialog->list()->topLevelItemCount();
                persons = dialog->list()->topLevelItem(0)->text(2);
                MessageBox::setNextAnswer(MessageBox::Answer::Yes);
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Restore")),
                                  Qt::LeftButton);
                if (dialog->isVisible())
                    dialog->reject();
            });
            QTest::mouseClick(picker.findChild<QPushButton *>(QStringLiteral("BackupsButton")),
                              Qt::LeftButton);
            restored = folder->read();
            restoring = MessageBox::history();
            MessageBox::clearHistory();
            // And at once undone, from the picker's button.
            MessageBox::setNextAnswer(MessageBox::Answer::Yes);
            QTest::mouseClick(picker.findChild<QPushButton *>(QStringLiteral("UndoButton")), Qt::LeftButton);
        });
        QCOMPARE(listed, 1);
        QCOMPARE(persons, QStringLiteral("3"));
        QVERIFY(!restoring.empty());
        QVERIFY2(restoring.front().text.startsWith(QStringLiteral("Να επανέλθει το μητρώο")),
                 qPrintable(restoring.front().text));
        QCOMPARE(restored, kPeople);
        // The register as it was before the restore is kept too.
        QCOMPARE(Backups::List(folder->dir.filePath(QStringLiteral("people.txt"))).size(), std::size_t(2));
        QVERIFY(!MessageBox::history().empty());
        QVERIFY2(MessageBox::history().front().text.startsWith(
                     QStringLiteral("Να αναιρεθεί η επαναφορά του αντιγράφου ασφαλείας της ")),
                 qPrintable(MessageBox::history().front().text));
        QCOMPARE(folder->read(), afterDelete);
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
