// SPDX-License-Identifier: GPL-3.0-or-later
// The program from the keyboard alone: the picker opened, walked and closed
// with keys, the focus it leaves behind, the buttons' Alt-letters, and the
// box that F1 opens.
#include "app/aboutbox.h"
#include "app/arkopelwindows.h"
#include "app/commandline.h"
#include "app/dialogs/filedialog.h"
#include "apptesting.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTreeView>
#include <optional>
#include <set>

using namespace AppTesting;

Q_CONSTRUCTOR_FUNCTION(pinLocale)

namespace {

// In file order; the picker lists them by surname: Αλεξίου, Βλάχου, Γεωργίου.
const QString kPeople = QStringLiteral("1;Γεωργίου;Κώστας;ΑΓ3;3/3/1973;-;-;Βόλος;-;-;-;-;-;-;-\r\n"
                                       "0;Αλεξίου;Ελένη;ΑΑ1;1/1/1971;-;-;Πάτρα;-;-;-;-;-;-;-\r\n"
                                       "1;Βλάχου;Γιάννης;ΑΒ2;2/2/1972;-;-;Σπάρτη;-;-;-;-;-;-;-\r\n");

using Keys = QList<QKeyCombination>;

} // namespace

class TestKeyboard : public QObject, private ProgramUnderTest
{
    Q_OBJECT

private:
    // Runs keys in the picker once it is up, then reports which modal came up
    // and where the main window's focus was meanwhile.
    struct Picked
    {
        bool opened = false;
        QString focusWhileOpen;
    };
    Picked openWith(QWidget *target, QKeyCombination opening, const Keys &inPicker)
    {
        Picked picked;
        const auto watch = whenModal([&](QWidget *modal) {
            picked.opened = modal->objectName() == u"records";
            picked.focusWhileOpen = form().focusWidget() ? form().focusWidget()->objectName() : QString();
            activate(modal);
            QWidget *keysTo = modal->focusWidget() ? modal->focusWidget() : modal;
            for (QKeyCombination k : inPicker)
                QTest::keyClick(keysTo, k.key(), k.keyboardModifiers());
            if (modal->isVisible())
                modal->close();
        });
        QTest::keyClick(target, opening.key(), opening.keyboardModifiers());
        // The offscreen platform has no window manager to give the main window back its activation.
        form().activateWindow();
        return picked;
    }
    // The offscreen platform leaves the main window active when a dialog opens;
    // a window manager would activate the dialog, and its first control take the focus.
    static void activate(QWidget *modal)
    {
        modal->activateWindow();
        QTRY_VERIFY(modal->isActiveWindow());
        QVERIFY(modal->focusWidget());
    }
    QString focusName()
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        CommandLine::setIdentity();
        prepare();
    }

    void init() { QVERIFY(start()); }

    void cleanup() { stop(); }

    void pickerOpensFromTheKeys_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QKeyCombination>("keys");
        QTest::addColumn<bool>("opens");
        QTest::newRow("F4 in the surname field") << "LMDEdit1" << QKeyCombination(Qt::Key_F4) << true;
        QTest::newRow("Alt+Down in the surname field") << "LMDEdit1" << (Qt::ALT | Qt::Key_Down) << true;
        QTest::newRow("Ctrl+F in the surname field") << "LMDEdit1" << (Qt::CTRL | Qt::Key_F) << true;
        QTest::newRow("Ctrl+F in the name field") << "Edit2" << (Qt::CTRL | Qt::Key_F) << true;
        QTest::newRow("Ctrl+F in the declaration text") << "RichEdit1" << (Qt::CTRL | Qt::Key_F) << true;
        QTest::newRow("Ctrl+F in the birth date") << "DateTimePicker1" << (Qt::CTRL | Qt::Key_F) << true;
        QTest::newRow("Ctrl+F on a button") << "BitBtn5" << (Qt::CTRL | Qt::Key_F) << true;
        // F4 and Alt+Down belong to the surname field; elsewhere they are the control's own.
        QTest::newRow("F4 in the name field") << "Edit2" << QKeyCombination(Qt::Key_F4) << false;
        QTest::newRow("Alt+Down in the name field") << "Edit2" << (Qt::ALT | Qt::Key_Down) << false;
    }

    // Opened by a key, the picker is walked with the arrows and Enter picks;
    // the form is filled and the focus is back in the surname field.
    void pickerOpensFromTheKeys()
    {
        QFETCH(QString, from);
        QFETCH(QKeyCombination, keys);
        QFETCH(bool, opens);
        folder->write(kPeople);
        QWidget *start = control(from);
        start->setFocus(Qt::TabFocusReason);
        if (!opens) {
            // Whatever comes up is closed at once, and counted.
            auto opened = std::make_shared<bool>(false);
            QTimer::singleShot(0, [opened] {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    *opened = true;
                    modal->close();
                }
            });
            QTest::keyClick(start, keys.key(), keys.keyboardModifiers());
            QTest::qWait(20);
            QVERIFY(!*opened);
            return;
        }
        const Picked picked =
            openWith(start, keys, {QKeyCombination(Qt::Key_Down), QKeyCombination(Qt::Key_Return)});
        QVERIFY(picked.opened);
        QCOMPARE(picked.focusWhileOpen, from); // opening did not move it
        QTRY_VERIFY(form().isActiveWindow());
        // The list takes the focus on its first row; Down moves to the second.
        QCOMPARE(form().SelectedId, QStringLiteral("ΑΒ2"));
        QCOMPARE(lineEdit("LMDEdit1")->text(), QStringLiteral("Βλάχου"));
        QCOMPARE(lineEdit("Edit5")->text(), QStringLiteral("Σπάρτη"));
        QCOMPARE(focusName(), QStringLiteral("LMDEdit1"));
        QCOMPARE(lineEdit("LMDEdit1")->selectedText(), QStringLiteral("Βλάχου"));
    }

    void pickerKeys_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("picked");
        const QKeyCombination down(Qt::Key_Down), up(Qt::Key_Up), enter(Qt::Key_Enter), ret(Qt::Key_Return),
            esc(Qt::Key_Escape), end(Qt::Key_End);
        QTest::newRow("Enter at once picks the first row, where the focus is") << Keys{ret} << "ΑΑ1";
        QTest::newRow("Enter of the keypad")
            << Keys{down, QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter)} << "ΑΒ2";
        QTest::newRow("down and up again") << Keys{down, down, up, enter} << "ΑΒ2";
        QTest::newRow("End goes to the last row") << Keys{end, ret} << "ΑΓ3";
        // Esc closes as "Close" does: the row selected is taken, and none is none.
        QTest::newRow("Esc after moving takes the row selected") << Keys{down, esc} << "ΑΒ2";
        QTest::newRow("Esc with no row selected picks nobody") << Keys{esc} << "";
        QTest::newRow("Tab to Close, Enter presses it")
            << Keys{down, QKeyCombination(Qt::Key_Tab), ret} << "ΑΒ2";
    }

    void pickerKeys()
    {
        QFETCH(Keys, keys);
        QFETCH(QString, picked);
        folder->write(kPeople);
        form().SelectedId = u"earlier"_qs;
        bool closedByKeys = false;
        const auto watch = whenModal([&](QWidget *modal) {
            activate(modal);
            for (QKeyCombination k : keys)
                QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, k.key(),
                                k.keyboardModifiers());
            closedByKeys = !modal->isVisible();
            if (!closedByKeys)
                modal->close();
        });
        QTest::keyClick(lineEdit("LMDEdit1"), Qt::Key_F4);
        QVERIFY(closedByKeys);
        QCOMPARE(form().SelectedId, picked);
        QCOMPARE(lineEdit("Edit6")->text(), picked); // filled, or untouched (it was empty)
    }

    // A line edit of the picker that closes it on Enter (a search line picking
    // its first row) passes the key on to the dialog: it must not close twice,
    // nor pick again.
    void enterClosingThePickerFromALineEditClosesOnce()
    {
        folder->write(kPeople);
        int finished = 0;
        QString pickedAtClose;
        const auto watch = whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<Trecords *>(modal);
            auto *line = new QLineEdit(dialog);
            line->show();
            QObject::connect(line, &QLineEdit::returnPressed, dialog, [dialog] {
                dialog->list()->selectionModel()->select(dialog->model()->index(2, 0),
                                                         QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
                dialog->accept();
            });
            QObject::connect(dialog, &QDialog::finished, line, [&] {
                ++finished;
                pickedAtClose = dialog->selectedId();
            });
            // The list's current row is the first; the line edit's own pick is the third.
            dialog->list()->setCurrentIndex(dialog->model()->index(0, 0));
            line->setFocus();
            QTest::keyClick(line, Qt::Key_Return);
            delete line;
            if (dialog->isVisible())
                dialog->close();
        });
        QTest::keyClick(lineEdit("LMDEdit1"), Qt::Key_F4);
        QCOMPARE(finished, 1);
        QCOMPARE(pickedAtClose, QStringLiteral("ΑΓ3"));
        QCOMPARE(form().SelectedId, QStringLiteral("ΑΓ3"));
    }

    // After "Διαγραφή" the focus must not stay on it while the next person is
    // picked: Enter, then Enter for the question's Yes, would delete them.
    void deleteIsNotTwoEntersAwayAfterPicking()
    {
        folder->write(kPeople);
        lineEdit("Edit6")->setText(QStringLiteral("ΑΒ2"));
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        press("BitBtn5");
        QCOMPARE(focusName(), QStringLiteral("BitBtn5"));
        const MessageBox::Shown *question = lastBox();
        QVERIFY(question);
        QCOMPARE(question->buttons, MessageBox::Buttons::YesNo);
        QCOMPARE(question->defaultAnswer, MessageBox::Answer::Yes); // kept as it is
        MessageBox::clearHistory();

        // The magnifier, clicked, leaves the focus where it is; the picker is walked by keys.
        const auto watch = whenModal([](QWidget *modal) {
            activate(modal);
            QTest::keyClick(modal->focusWidget(), Qt::Key_Down);
            QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
        });
        QTest::mouseClick(control("LMDEdit1Button"), Qt::LeftButton);
        form().activateWindow();
        QTRY_VERIFY(form().isActiveWindow());
        QCOMPARE(lineEdit("Edit6")->text(), QStringLiteral("ΑΒ2"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(MessageBox::history().empty());
        QCOMPARE(folder->read(), kPeople);
    }

    // On screen too the question has Yes as its default button, with the focus on it.
    void deleteQuestionOnScreenDefaultsToYes()
    {
        folder->write(kPeople);
        lineEdit("Edit6")->setText(QStringLiteral("ΑΒ2"));
        MessageBox::setInteractive(true);
        QString defaultButton, focused;
        bool active = false;
        const auto watch = whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                modal->close();
                return;
            }
            box->activateWindow();
            active = QTest::qWaitFor([box] { return box->isActiveWindow(); });
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            focused = box->focusWidget() ? box->focusWidget()->property("text").toString() : QString();
            box->button(QMessageBox::No)->click();
        });
        press("BitBtn5");
        MessageBox::setInteractive(false);
        QVERIFY(active);
        QCOMPARE(defaultButton, QStringLiteral("&Ναι"));
        QCOMPARE(focused, QStringLiteral("&Ναι"));
        QCOMPARE(folder->read(), kPeople);
    }

    void mnemonics_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QChar>("letter");
        QTest::newRow("Προσθήκη") << "BitBtn1" << QChar(u'Θ');
        QTest::newRow("Διαγραφή") << "BitBtn5" << QChar(u'Δ');
        QTest::newRow("Ενημέρωση") << "BitBtn7" << QChar(u'Ε');
        QTest::newRow("Καθάρισμα φόρμας") << "BitBtn6" << QChar(u'Κ');
        QTest::newRow("Αποθήκευση") << "BitBtn2" << QChar(u'Α');
        QTest::newRow("Φόρτωμα") << "BitBtn3" << QChar(u'Φ');
        QTest::newRow("Προεπισκόπηση") << "BitBtn4" << QChar(u'Π');
    }

    // Alt and the letter press the button, and that button alone, from any field.
    void mnemonics()
    {
        QFETCH(QString, button);
        QFETCH(QChar, letter);
        folder->write(QString());
        FileDialog::clearHistory();
        FileDialog::setNextFileName(std::nullopt); // for the two text buttons
        std::optional<ModalWatch> watch;
        if (button == u"BitBtn4")
            watch.emplace(whenModal([](QWidget *modal) { modal->close(); }));

        std::map<QString, std::unique_ptr<QSignalSpy>> spies;
        for (QPushButton *b : form().findChildren<QPushButton *>())
            if (b->window() == &form() && b->objectName().startsWith(u"BitBtn"))
                spies[b->objectName()] = std::make_unique<QSignalSpy>(b, &QPushButton::clicked);
        QCOMPARE(spies.size(), std::size_t(7));
        const QKeySequence mnemonic = QKeySequence::mnemonic(control<QPushButton>(button)->text());
        QCOMPARE(mnemonic, QKeySequence(Qt::ALT | Qt::Key(letter.unicode())));

        lineEdit("Edit3")->setFocus(Qt::TabFocusReason);
        // As a Greek keyboard sends it (QTest::keyClick knows only Latin-1 keys).
        QTest::sendKeyEvent(QTest::Click, lineEdit("Edit3"), Qt::Key(letter.unicode()),
                            QString(letter.toLower()), Qt::AltModifier);
        // A mnemonic clicks as the mouse does, a moment later.
        QTRY_COMPARE(spies[button]->count(), 1);
        for (const auto &[name, spy] : spies)
            QCOMPARE(spy->count(), name == button ? 1 : 0);
    }

    void mnemonicsDoNotClash()
    {
        std::set<int> letters;
        const QList<QPushButton *> buttons = form().findChildren<QPushButton *>();
        int withLetter = 0;
        for (QPushButton *b : buttons) {
            if (b->window() != &form() || !b->objectName().startsWith(u"BitBtn"))
                continue;
            const QKeySequence mnemonic = QKeySequence::mnemonic(b->text());
            QVERIFY2(!mnemonic.isEmpty(), qPrintable(b->objectName()));
            QVERIFY2(letters.insert(mnemonic[0].toCombined()).second, qPrintable(b->text()));
            ++withLetter;
        }
        QCOMPARE(withLetter, 7);
    }

    void aboutBoxOnF1()
    {
        QString title, version, folderShown, settings, licence;
        bool closedByEsc = false;
        const auto watch = whenModal([&](QWidget *modal) {
            title = modal->windowTitle();
            auto text = [modal](const char *name) {
                auto *label = modal->findChild<QLabel *>(QString::fromLatin1(name));
                return label ? label->text() : QStringLiteral("<none>");
            };
            version = text("aboutVersion");
            folderShown = text("aboutRegisterFolder");
            settings = text("aboutSettings");
            licence = text("aboutLicence");
            QTest::keyClick(modal, Qt::Key_Escape);
            closedByEsc = !modal->isVisible();
            if (!closedByEsc)
                modal->close();
        });
        QTest::keyClick(lineEdit("Edit2"), Qt::Key_F1);
        QCOMPARE(title, QStringLiteral("Σχετικά"));
        QVERIFY(!version.isEmpty());
        QCOMPARE(version, QCoreApplication::applicationVersion());
        QVERIFY(licence.contains(u"GNU GPL, έκδοση 3 ή νεότερη"));
        // The folder whose people.txt the buttons use, in full.
        QCOMPARE(QFileInfo(folderShown).canonicalFilePath(),
                 QFileInfo(folder->dir.path()).canonicalFilePath());
        QVERIFY(QDir::isAbsolutePath(folderShown));
        // The file the settings are kept in, in full, under the program's identity.
        const QFileInfo settingsFile(QDir::fromNativeSeparators(settings));
        QVERIFY2(settingsFile.isAbsolute(), qPrintable(settings));
        QCOMPARE(settingsFile.absolutePath(), settingsFolder() + u"/gr.arkopel"_qs);
        QCOMPARE(settingsFile.completeBaseName(), u"Arkopel"_qs);
        QVERIFY(closedByEsc);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
