// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the user meets it: where every control is, the Tab
// cycle, the focus rules, the blank and identity-number rules, and the keys
// that must do nothing.
#include "app/arkopelwindows.h"
#include "app/controls.h"
#include "app/dialogs/filedialog.h"
#include "app/errorreport.h"
#include "apptesting.h"
#include "register/formfields.h"
#include "report/picture.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <memory>
#include <optional>
#include <qdrawutil.h>

using namespace AppTesting;

// Drives the main window with real key and mouse events and compares its controls, focus, register
// file and message boxes with what a user should find. Each row of each test gets its own start
// and stop from init and cleanup, and reaches the window through form, control and lineEdit. Modal
// windows are handled by watches set before the click or key that opens them, because that call
// returns only once they close. The last tests compare pixels painted by the application's style
// with a reference painting. The locale function is registered to run during static
// initialisation, before main makes the application.
Q_CONSTRUCTOR_FUNCTION(pinLocale)

class TestMainWindow : public QObject, private ProgramUnderTest
{
    Q_OBJECT

private:
    // The named control that holds the focus, climbing out of a picker's inner edit.
    QString focusName()
    {
        // The focus in a date picker lies on its inner edit, whose name begins with qt_. The climb
        // passes over that and stops at the picker, so the result is a name such as
        // DateTimePicker1. With nothing focused the loop does not run and the name is empty.
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
                return w->objectName();
        return QString();
    }

private Q_SLOTS:
    void initTestCase() { prepare(); }

    // A failed QVERIFY in init makes Qt Test skip the test itself, so no test runs on a window
    // that did not start.
    void init() { QVERIFY(start()); }

    // Qt Test calls this after a failed test too, so a window left in an odd state does not reach
    // the next row.
    void cleanup() { stop(); }

    void layout_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");

        // Positions are relative to the parent named in the row. GroupBox1 stands at 2, 88, so
        // LMDEdit1 at 8, 112 inside it appears at 10, 200 in the window.
        const QString window = QStringLiteral("Form1");
        const QString group = QStringLiteral("GroupBox1");
        auto row = [](const char *name, const QString &parent, int l, int t, int w, int h,
                      const QString &text) { QTest::newRow(name) << parent << QRect(l, t, w, h) << text; };
        // The four buttons below lie within this box's rectangle but are children of the window,
        // not of the box, so their positions count from the window's corner.
        row("RadioGroup1", window, 2, 2, 537, 81, QStringLiteral(" Επιλογές "));
        row("BitBtn1", window, 8, 26, 113, 41, QStringLiteral("Προσθήκη"));
        row("BitBtn5", window, 128, 26, 113, 41, QStringLiteral("Διαγραφή"));
        row("BitBtn7", window, 252, 26, 125, 41, QStringLiteral("Ενημέρωση"));
        row("BitBtn6", window, 384, 26, 145, 41, QStringLiteral("Καθάρισμα φόρμας"));
        row("GroupBox1", window, 2, 88, 537, 337, QStringLiteral(" Στοιχεία δηλώντος "));
        row("Label1", group, 8, 24, 27, 13, QStringLiteral("ΠΡΟΣ"));
        row("Memo1", group, 8, 40, 521, 41, QString());
        row("Label2", group, 8, 96, 44, 13, QStringLiteral("Επώνυμο"));
        row("LMDEdit1", group, 8, 112, 169, 21, QStringLiteral("-"));
        row("Label3", group, 184, 96, 33, 13, QStringLiteral("Όνομα"));
        row("Edit2", group, 184, 112, 129, 21, QStringLiteral("-"));
        row("Label4", group, 320, 96, 133, 13, QStringLiteral("Όνομα και επώνυμο πατρός"));
        row("Edit3", group, 320, 112, 209, 21, QStringLiteral("-"));
        row("Label5", group, 8, 144, 138, 13, QStringLiteral("Όνομα και επώνυμο μητέρας"));
        row("Edit4", group, 8, 160, 177, 21, QStringLiteral("-"));
        row("Label6", group, 192, 144, 80, 13, QStringLiteral("Ημ/νία γέννησης"));
        row("DateTimePicker1", group, 192, 160, 161, 21, QStringLiteral("24/6/2005"));
        row("Label7", group, 360, 144, 78, 13, QStringLiteral("Τόπος γέννησης"));
        row("Edit5", group, 360, 160, 169, 21, QStringLiteral("-"));
        row("Label8", group, 8, 192, 87, 13, QStringLiteral("Αρ. Δελτίου Ταυτ."));
        row("Edit6", group, 8, 208, 113, 21, QString());
        row("Label9", group, 128, 192, 51, 13, QStringLiteral("Τηλέφωνο"));
        row("Edit7", group, 128, 208, 113, 21, QStringLiteral("-"));
        row("Label10", group, 248, 192, 76, 13, QStringLiteral("Τόπος κατοικίας"));
        row("Edit8", group, 248, 208, 113, 21, QStringLiteral("-"));
        row("Label11", group, 368, 192, 25, 13, QStringLiteral("Οδός"));
        row("Edit9", group, 368, 208, 161, 21, QStringLiteral("-"));
        row("Label12", group, 8, 240, 38, 13, QStringLiteral("Αριθμός"));
        row("Edit10", group, 8, 256, 49, 21, QStringLiteral("-"));
        row("Label13", group, 64, 240, 20, 13, QStringLiteral("Τ.Κ."));
        row("Edit11", group, 64, 256, 65, 21, QStringLiteral("-"));
        row("Label14", group, 136, 240, 36, 13, QStringLiteral("Αρ. fax"));
        row("Edit12", group, 136, 256, 113, 21, QStringLiteral("-"));
        row("Label15", group, 256, 240, 28, 13, QStringLiteral("e-mail"));
        row("Edit13", group, 256, 256, 273, 21, QStringLiteral("-"));
        row("Label16", group, 8, 288, 77, 13, QStringLiteral("Ημ/νία δήλωσης"));
        // The declaration date starts at today.
        row("DateTimePicker2", group, 8, 304, 105, 21, QDate::currentDate().toString(u"d/M/yyyy"));
        row("CheckBox1", group, 128, 306, 97, 17, QStringLiteral("Άνδρας"));
        row("Label17", window, 2, 432, 82, 13, QStringLiteral("Κείμενο δήλωσης"));
        row("RichEdit1", window, 2, 448, 536, 89, QString());
        row("BitBtn2", window, 2, 544, 121, 27, QStringLiteral("Αποθήκευση"));
        row("BitBtn3", window, 130, 544, 121, 27, QStringLiteral("Φόρτωμα"));
        row("BitBtn4", window, 416, 544, 122, 27, QStringLiteral("Προεπισκόπηση"));
    }

    void layout()
    {
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        // The tag of the row is the object name of the control, which is why each row needs the
        // exact name and not a description.
        QWidget *w = control(QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(w->font().family(), Look::windowFont().family());
        // This one font is set in points and the others in pixels. QFont gives -1 for the pixel
        // size of a font set in points, so one check cannot serve both.
        if (w->objectName() == u"RichEdit1")
            QCOMPARE(w->font().pointSizeF(), 8.0); // the size a saved text keeps
        else
            QCOMPARE(w->font().pixelSize(), 11);

        if (auto *label = qobject_cast<QLabel *>(w)) {
            // A label sizes itself to its caption: never narrower than given, never clipping.
            QCOMPARE(w->pos(), geometry.topLeft());
            QCOMPARE(w->height(), geometry.height());
            QVERIFY(w->width() >= geometry.width());
            QVERIFY(w->width() >= label->fontMetrics().horizontalAdvance(label->text()));
            // The wider of the two wins: a label given 27 pixels whose hint says 31 must be 31
            // wide, and one whose hint says 20 stays at 27.
            QCOMPARE(w->width(), std::max(geometry.width(), label->sizeHint().width()));
            QCOMPARE(label->text(), text);
            return;
        }
        QCOMPARE(w->geometry(), geometry);
        // None of the classes tried here derives from another, so the order of the casts does not
        // matter. A control of some other class falls to the failure at the end.
        if (auto *b = qobject_cast<QPushButton *>(w)) {
            // The caption reads as given; the "&" only marks its Alt-letter.
            QCOMPARE(QString(b->text()).remove(u'&'), text);
            // A default button would be pressed by Enter in a field, which keysThatDoNothing rules
            // out.
            QVERIFY(!b->isDefault());
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            QCOMPARE(g->title(), text);
            QCOMPARE(g->focusPolicy(), Qt::NoFocus);
        } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
            QCOMPARE(c->text(), text);
            QVERIFY(!c->isChecked());
        } else if (auto *d = qobject_cast<QDateEdit *>(w)) {
            QCOMPARE(d->date(),
                     w->objectName() == u"DateTimePicker1" ? QDate(2005, 6, 24) : QDate::currentDate());
            QCOMPARE(d->text(), text);
            QVERIFY(d->calendarPopup());
            // The two bounds keep the year at four digits.
            QCOMPARE(d->minimumDate(), QDate(1000, 1, 1));
            QCOMPARE(d->maximumDate(), QDate(9999, 12, 31));
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            QCOMPARE(e->text(), text);
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
            QCOMPARE(m->toPlainText(), text);
        } else if (auto *r = qobject_cast<QTextEdit *>(w)) {
            QCOMPARE(r->toPlainText(), text);
            QCOMPARE(r->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QVERIFY(!r->verticalScrollBar()->isEnabled()); // the empty text fits
        } else {
            QFAIL("unexpected kind of control");
        }
    }

    void window()
    {
        QCOMPARE(form().windowTitle(), QStringLiteral("Αρκοπέλ"));
        QCOMPARE(form().size(), QSize(542, 576));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(form().minimumSize(), QSize(542, 576));
        QCOMPARE(form().maximumSize(), QSize(542, 576));
        QVERIFY(!(form().windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form().windowFlags() & Qt::WindowMinimizeButtonHint);
        const QRect screen = form().screen()->availableGeometry();
        // One pixel of slack covers the rounding of a rectangle's centre to whole numbers.
        QVERIFY(qAbs(form().frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(form().frameGeometry().center().y() - screen.center().y()) <= 1);
        QVERIFY(form().SelectedId.isEmpty());
        QCOMPARE(control<QLabel>(QStringLiteral("Label8"))->palette().color(QPalette::WindowText),
                 Look::kMaroon);
        QCOMPARE(control<QLabel>(QStringLiteral("Label2"))->palette().color(QPalette::WindowText),
                 QColor(Qt::black));
        QCOMPARE(lineEdit(QStringLiteral("Edit6"))->palette().color(QPalette::Text), Look::kMaroon);
        // Only the main window is shown; the picker and the report holder,
        // made when first needed, are hidden then.
        QVERIFY(!windows->records().isVisible());
        // Asking for the picker or the report holder through these functions makes it, so this
        // also shows that making one does not show it.
        QVERIFY(!windows->Form3().isVisible());
        // The same document object, not a copy: what is typed into RichEdit1 is at once what the
        // report holder has. Replacing the document on one side only would break the link.
        QCOMPARE(windows->Form3().declarationText(),
                 control<QTextEdit>(QStringLiteral("RichEdit1"))->document());
    }

    void focusAtStartSelectsSurname()
    {
        QCOMPARE(focusName(), QStringLiteral("LMDEdit1"));
        // The dash that stands for an empty field is selected, so the first letter typed replaces
        // it and the user need not delete it.
        QCOMPARE(lineEdit(QStringLiteral("LMDEdit1"))->selectedText(), QStringLiteral("-"));
        type(QApplication::focusWidget(), QStringLiteral("Ζήσης"));
        QCOMPARE(lineEdit(QStringLiteral("LMDEdit1"))->text(), QStringLiteral("Ζήσης"));
    }

    // The cycle does not follow the places on the screen: it begins with the two dates and comes
    // to the surname only after the recipient. Adding a control to the window means adding it here
    // at its turn.
    void tabCycle()
    {
        const QStringList cycle = {
            QStringLiteral("DateTimePicker1"), QStringLiteral("DateTimePicker2"), QStringLiteral("Edit2"),
            QStringLiteral("Edit3"),           QStringLiteral("Edit4"),           QStringLiteral("Edit5"),
            QStringLiteral("Edit6"),           QStringLiteral("Edit7"),           QStringLiteral("Edit8"),
            QStringLiteral("Edit9"),           QStringLiteral("Edit10"),          QStringLiteral("Edit11"),
            QStringLiteral("Edit12"),          QStringLiteral("Edit13"),          QStringLiteral("CheckBox1"),
            QStringLiteral("Memo1"),           QStringLiteral("LMDEdit1"),        QStringLiteral("RichEdit1"),
            QStringLiteral("BitBtn1"),         QStringLiteral("BitBtn2"),         QStringLiteral("BitBtn3"),
            QStringLiteral("BitBtn4"),         QStringLiteral("BitBtn5"),         QStringLiteral("BitBtn6"),
            QStringLiteral("BitBtn7"),
        };
        control(QStringLiteral("DateTimePicker1"))->setFocus(Qt::TabFocusReason);
        QStringList visited{focusName()};
        // 25 controls take 25 presses, which gives 26 names, the last being the first again. One
        // Tab must leave a date picker altogether, not step through day, month and year, and must
        // leave Memo1 and RichEdit1 without putting a tab into them.
        for (int i = 0; i < cycle.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << focusName();
        }
        QCOMPARE(visited, cycle + QStringList{cycle.first()});

        // From the first control, going backwards must wrap to the last one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(focusName(), QStringLiteral("BitBtn7"));
    }

    void keyboardEntrySelectsTheText()
    {
        lineEdit(QStringLiteral("Edit3"))->setText(QStringLiteral("Νίκος Ζήσης"));
        // The focus is put on the field before with a mouse reason, so that the entry under test
        // is the Tab that follows.
        control(QStringLiteral("Edit2"))->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Edit3"));
        QCOMPARE(lineEdit(QStringLiteral("Edit3"))->selectedText(), QStringLiteral("Νίκος Ζήσης"));
        // Typing over the selection leaves just the new name; without the selection the old text
        // would still be there beside it.
        type(QApplication::focusWidget(), QStringLiteral("Πέτρος"));
        QCOMPARE(lineEdit(QStringLiteral("Edit3"))->text(), QStringLiteral("Πέτρος"));
    }

    void surnameSelectsOnEveryFocus()
    {
        QLineEdit *surname = lineEdit(QStringLiteral("LMDEdit1"));
        surname->setText(QStringLiteral("Ιωάννου"));
        // The focus is moved away first, as the start of the program puts it on the surname and a
        // click there would be no new entry.
        control(QStringLiteral("Edit2"))->setFocus(Qt::TabFocusReason);
        // A click usually sets the cursor and drops the selection. Here the point lies in the
        // text, so the surname has to select itself again after the click has been dealt with.
        QTest::mouseClick(surname, Qt::LeftButton, {}, QPoint(20, surname->height() / 2));
        // Tried repeatedly, since the selection may come only when the event loop has run on.
        QTRY_COMPARE(surname->selectedText(), QStringLiteral("Ιωάννου"));
        QCOMPARE(focusName(), QStringLiteral("LMDEdit1"));
    }

    void blankRule_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("afterLeaving");
        QTest::newRow("name emptied") << "Edit2"
                                      << ""
                                      << "-";
        QTest::newRow("surname emptied") << "LMDEdit1"
                                         << ""
                                         << "-";
        QTest::newRow("email of three spaces") << "Edit13"
                                               << "   "
                                               << "-";
        // The tab is refused on its way in, so the field is empty when it is left and gets the
        // dash for that reason.
        QTest::newRow("phone of a tab alone") << "Edit7"
                                              << "\t"
                                              << "-";
        // The rule looks at whether the text is blank but does not trim it: the spaces at both
        // ends stay.
        QTest::newRow("spaces around a name kept") << "Edit2"
                                                   << " Νίκος "
                                                   << " Νίκος ";
        // Qt counts U+00A0 as a space in isSpace and trimmed, so a blank test built on those would
        // turn this text into a dash. The rule must use a narrower idea of blank.
        QTest::newRow("no-break space is not blank")
            << "Edit5" << QString(QChar(0xA0)) << QString(QChar(0xA0));
        QTest::newRow("a dash stays a dash") << "Edit9"
                                             << "-"
                                             << "-";
        // Edit6 is the exception: left empty it stays empty, and identityNumberRule covers what it
        // does instead.
        QTest::newRow("identity number has no blank rule") << "Edit6"
                                                           << ""
                                                           << "";
    }

    void blankRule()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, afterLeaving);
        QLineEdit *edit = lineEdit(field);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        edit->insert(typed); // as a paste: a tab cannot be typed into a field
        // Lets waiting events run, so a rule that reacted late to the change would show itself
        // before the comparison.
        QTest::qWait(0);
        // Nothing happens while the focus stays, but for a control character
        // (a tab pasted), which the field never takes.
        QCOMPARE(edit->text(), QString(typed).remove(u'\t'));
        // Leaving the field is what sets the rule off. The check that follows makes sure the focus
        // really went, or the last comparison would prove nothing.
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!edit->hasFocus());
        QCOMPARE(edit->text(), afterLeaving);
    }

    // This field reacts while it is being changed, not when it is left: as soon as it holds
    // nothing but blanks it becomes empty. A space beside other characters is kept.
    void identityNumberRule_data()
    {
        QTest::addColumn<QStringList>("keys"); // texts typed one after the other; "<BS>" is a backspace
        QTest::addColumn<QString>("expected");
        QTest::newRow("a space into the empty field vanishes") << QStringList{QStringLiteral(" ")} << "";
        QTest::newRow("letters and digits around a space stay")
            << QStringList{QStringLiteral("ΑΒ 12")} << "ΑΒ 12";
        // After the two characters are typed, a backspace from position 1 removes the letter and
        // leaves a lone space, which the rule then clears.
        QTest::newRow("deleting down to the space empties the field")
            << QStringList{QStringLiteral("Α "), QStringLiteral("<BS>")} << "";
        // The dash has no special meaning in this field, unlike the others, where it stands for
        // nothing entered.
        QTest::newRow("a dash typed stays") << QStringList{QStringLiteral("-")} << "-";
    }

    void identityNumberRule()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);
        QLineEdit *edit = lineEdit(QStringLiteral("Edit6"));
        edit->setFocus(Qt::TabFocusReason);
        for (const QString &k : keys) {
            if (k == u"<BS>") {
                // Position 1 is just after the first character, so the backspace takes that one
                // and not the last one typed.
                edit->setCursorPosition(1);
                QTest::keyClick(edit, Qt::Key_Backspace);
            } else {
                type(edit, k);
            }
        }
        QCOMPARE(edit->text(), expected);
        // Set by an operation, the rule runs too.
        edit->setText(QStringLiteral("  \t"));
        QCOMPARE(edit->text(), QString());
    }

    void surnameButtonLeavesTheFocus()
    {
        // One person in the register, so the picker has something to show.
        folder->write(QStringLiteral("1;Ιωάννου;Νίκος;ΑΒ1;1/2/1970;-;-;-;-;-;-;-;-;-;-\r\n"));
        QLineEdit *name = lineEdit(QStringLiteral("Edit2"));
        name->setFocus(Qt::TabFocusReason);
        // Entering by Tab selected the dash, so a single Delete empties the field. The empty text
        // is the marker for later: it turns into a dash only when the focus leaves.
        QTest::keyClick(name, Qt::Key_Delete);
        QCOMPARE(name->text(), QString());

        auto *button = form().findChild<QToolButton *>(QStringLiteral("LMDEdit1Button"));
        QVERIFY(button);
        QVERIFY(button->isVisible());
        // Without this policy the click would move the focus to the button and set off the blank
        // rule of the field being left.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QCOMPARE(button->width(), 16);
        // Inside the surname field's right end.
        const QRect field = control(QStringLiteral("LMDEdit1"))->geometry();
        QVERIFY(field.contains(button->geometry()));
        QVERIFY(field.right() - button->geometry().right() <= 3);

        bool shown = false;
        QString focusWhileShown;
        const auto watch = whenModal([&](QWidget *modal) {
            shown = modal->objectName() == u"records";
            // The form's own focus widget is asked, not the application's: a window remembers its
            // focused child while another window is active, and the picker is active at this
            // moment.
            focusWhileShown = form().focusWidget() ? form().focusWidget()->objectName() : QString();
            modal->close();
        });
        // The picker runs its own event loop inside this click. The call returns after the
        // callback has closed it, so the flags can be read on the next lines.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(shown);
        QCOMPARE(focusWhileShown, QStringLiteral("Edit2")); // the click did not take it
        QVERIFY(!windows->records().isVisible());
        // The offscreen platform has no window manager to give the main window back its activation.
        form().activateWindow();
        QTRY_VERIFY(form().isActiveWindow());
        // Once the picker is closed the focus goes to the surname, and the name left runs its rule.
        QCOMPARE(focusName(), QStringLiteral("LMDEdit1"));
        // The dash shows the order: the name lost the focus only after the picker had closed.
        QCOMPARE(name->text(), QStringLiteral("-"));
    }

    void buttonsTakeTheFocusFirst_data()
    {
        QTest::addColumn<QString>("button");
        for (const char *b : {"BitBtn1", "BitBtn5", "BitBtn7", "BitBtn6", "BitBtn2", "BitBtn3", "BitBtn4"})
            QTest::newRow(b) << QString::fromLatin1(b);
    }

    void buttonsTakeTheFocusFirst()
    {
        QFETCH(QString, button);
        // Starts every button from an empty register file.
        folder->write(QString());
        QLineEdit *name = lineEdit(QStringLiteral("Edit2"));
        name->setFocus(Qt::TabFocusReason);
        QTest::keyClick(name, Qt::Key_Delete);
        QCOMPARE(name->text(), QString());
        // The dialogs the text buttons and the preview open are closed at once.
        FileDialog::clearHistory();
        // The cancelled answer has to be waiting before the click, as the dialog is asked for
        // during it. The condition keeps the answer from being left over for buttons that open no
        // file dialog.
        if (button == u"BitBtn2" || button == u"BitBtn3")
            FileDialog::setNextFileName(std::nullopt);
        // An optional, because the watch is wanted for the preview alone yet must outlive the
        // block that makes it, up to the click.
        std::optional<ModalWatch> watch;
        if (button == u"BitBtn4")
            watch.emplace(whenModal([](QWidget *modal) { modal->close(); }));
        // The button must take the focus before it does its work, so that the field being left
        // gets its dash first. Otherwise an operation such as adding would read an empty name from
        // the form.
        QTest::mouseClick(control(button), Qt::LeftButton);
        QCOMPARE(name->text(), QStringLiteral("-"));
        if (button == u"BitBtn4") {
            // The offscreen platform has no window manager to give the main window back its activation.
            form().activateWindow();
            QTRY_VERIFY(form().isActiveWindow());
        }
        if (button != u"BitBtn6") // clearing the form sends the focus to the surname
            QCOMPARE(focusName(), button);
    }

    // Four fields stand for the rest: the surname, an ordinary name, the identity number and the
    // e-mail. Enter must press no button, and Escape must not close the window.
    void keysThatDoNothing()
    {
        folder->write(QString());
        const QStringList edits = {QStringLiteral("LMDEdit1"), QStringLiteral("Edit2"),
                                   QStringLiteral("Edit6"), QStringLiteral("Edit13")};
        for (const QString &name : edits) {
            lineEdit(name)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(lineEdit(name), Qt::Key_Return);
            QTest::keyClick(lineEdit(name), Qt::Key_Enter);
            QTest::keyClick(lineEdit(name), Qt::Key_Escape);
            QCOMPARE(focusName(), name);
        }
        QVERIFY(MessageBox::history().empty()); // no button was pressed
        // The file was written empty and must still be so: no record was added by the keys.
        QCOMPARE(folder->read(), QString());
        QVERIFY(form().isVisible());
    }

    void enterStartsANewLine_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("Memo1") << "Memo1";
        QTest::newRow("RichEdit1") << "RichEdit1";
    }

    void enterStartsANewLine()
    {
        QFETCH(QString, field);
        QWidget *w = control(field);
        w->setFocus(Qt::TabFocusReason);
        type(w, QStringLiteral("Προς το"));
        QTest::keyClick(w, Qt::Key_Return);
        type(w, QStringLiteral("Δημαρχείο"));
        // The two fields have different classes with no common toPlainText, so the text is read
        // through whichever cast succeeds. If neither did, the second would be a null pointer.
        const QString text = qobject_cast<QPlainTextEdit *>(w)
            ? qobject_cast<QPlainTextEdit *>(w)->toPlainText()
            : qobject_cast<QTextEdit *>(w)->toPlainText();
        // Enter gives exactly one line break, and it belongs to the field instead of moving the
        // focus on.
        QCOMPARE(text, QStringLiteral("Προς το\nΔημαρχείο"));
        QCOMPARE(focusName(), field);
        QVERIFY(MessageBox::history().empty());
    }

    void everyFieldOfTheFormGoesToItsControlAndBack()
    {
        // A value of its own for every field of the form's table: a field
        // bound to no control, or to another's, reads back wrong.
        DeclarantForm values;
        // Counts the fields so that each text and date gets a value of its own: the first text
        // would be "Τιμή 1", and the fourth field, if a date, 5 May 1954.
        int n = 0;
        for (const FormFields::Field &field : FormFields::kFields) {
            ++n;
            // The member is a variant of pointers to members of the form. get_if gives a pointer
            // to the one held, or null, so one star reaches the member pointer and the other
            // applies it to the values. The remaining kind is the yes or no field, set to true
            // because false is what an untouched one might read as.
            if (const auto text = std::get_if<QString DeclarantForm::*>(&field.member))
                values.**text = QStringLiteral("Τιμή %1").arg(n);
            else if (const auto date = std::get_if<QDate DeclarantForm::*>(&field.member))
                values.**date = QDate(1950 + n, 1 + n % 12, 1 + n);
            else
                values.*std::get<bool DeclarantForm::*>(field.member) = true;
        }
        // Replaces the value from the loop, so it has to come after it. Two lines with CR LF check
        // the line ends on the way in and out as well.
        values.Recipient = QStringLiteral("Γραμμή 1\r\nΓραμμή 2");
        form().setFormValues(values);
        QCOMPARE(form().formValues(), values);
        // Going there and back would also succeed if two fields were swapped both ways. Looking at
        // the controls themselves catches that for the identity number and the recipient.
        QCOMPARE(lineEdit("Edit6")->text(), values.IdNumber);
        // The control holds a plain line feed; the carriage return belongs only to the form's
        // value.
        QCOMPARE(control<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText(),
                 QStringLiteral("Γραμμή 1\nΓραμμή 2"));
    }

    void recipientKeepsItsLinesWithCrLf()
    {
        QWidget *memo = control(QStringLiteral("Memo1"));
        memo->setFocus(Qt::TabFocusReason);
        // toPlainText turns a no-break space into an ordinary one, so the form must read the
        // recipient in some other way for this character to survive.
        type(memo, QStringLiteral("Α") + QChar(0xA0) + QStringLiteral("Β"));
        QTest::keyClick(memo, Qt::Key_Return);
        type(memo, QStringLiteral("Γ"));
        QCOMPARE(form().formValues().Recipient, QStringLiteral("Α\u00A0Β\r\nΓ"));
    }

    void keepsWhatCp1253CanHold_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept"); // of the input, typed or pasted
        QTest::addColumn<bool>("beeps");   // once for the typing, once for the paste
        // Composed accents and mapped marks are kept, not dropped: no beep.
        auto row = [](const char *name, const char *field, const QString &input, const QString &kept,
                      bool dropped) {
            QTest::newRow(name) << QString::fromLatin1(field) << input << kept << dropped;
        };
        row("Greek with accents into a name", "Edit2", QStringLiteral("Άννα Ϊ"), QStringLiteral("Άννα Ϊ"),
            false);
        row("euro sign into the e-mail", "Edit13", QStringLiteral("€"), QStringLiteral("€"), false);
        // Only the letter goes; the spaces on either side both stay, which is why two stand
        // together in the expected text.
        row("Cyrillic among Greek into a name", "Edit2", QStringLiteral("Αθ Ж 12"), QStringLiteral("Αθ  12"),
            true);
        row("Chinese into the surname", "LMDEdit1", QStringLiteral("中"), QString(), true);
        // A letter followed by a combining accent, which the code page lacks as a character of its
        // own. Typed, the accent arrives by itself and must join the letter already in the field,
        // so dropping it at once would lose it.
        row("decomposed accent into the surname", "LMDEdit1", QStringLiteral("Νε\u0301ος"),
            QStringLiteral("Νέος"), false);
        // Unicode defines this mark as equal to the semicolon, so composing the text changes one
        // into the other and nothing is lost.
        row("Greek question mark into a name", "Edit3", QStringLiteral("Τι\u037E"), QStringLiteral("Τι;"),
            false);
        row("Cyrillic among Greek into the recipient", "Memo1", QStringLiteral("Ζ Ж ώ"),
            QStringLiteral("Ζ  ώ"), true);
        row("decomposed accent into the recipient", "Memo1", QStringLiteral("Νε\u0301ος"),
            QStringLiteral("Νέος"), false);
        // Likewise equal by definition to the middle dot, U+00B7, which is what the field ends up
        // holding.
        row("ano teleia into the recipient", "Memo1", QStringLiteral("α\u0387β"), QStringLiteral("α·β"),
            false);
        row("Greek into the recipient", "Memo1", QStringLiteral("Ώ"), QStringLiteral("Ώ"), false);
    }

    // Typed key by key, then pasted whole after a letter: what fits is kept,
    // the rest dropped with one beep each time.
    void keepsWhatCp1253CanHold()
    {
        QFETCH(QString, field);
        QFETCH(QString, input);
        QFETCH(QString, kept);
        QFETCH(bool, beeps);
        int beeped = 0;
        // The hook is shared by the whole program and holds a reference to a local variable. It is
        // taken off again below, with no check in between that could leave the test early and keep
        // the reference alive.
        Cp1253Input::setOnDropped([&beeped] { ++beeped; });
        QWidget *w = control(field);
        w->setFocus(Qt::TabFocusReason);
        // A line edit starts with its dash, which would spoil the comparison; the recipient starts
        // empty.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->clear();
        type(w, input);
        const int typingBeeps = beeped;
        // The letter in front marks where the paste begins, and keeps the typed text and the
        // pasted one apart.
        QGuiApplication::clipboard()->setText(QStringLiteral("Ζ") + input);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        Cp1253Input::setOnDropped({});
        const QString text = qobject_cast<QLineEdit *>(w) ? qobject_cast<QLineEdit *>(w)->text()
                                                          : qobject_cast<QPlainTextEdit *>(w)->toPlainText();
        // For the Cyrillic row both halves read "Αθ  12" with the letter Ζ between them, so typing
        // and pasting must filter alike.
        QCOMPARE(text, kept + QStringLiteral("Ζ") + kept);
        // Only the beeps since the typing ended are counted, hence the difference. A paste gives
        // one beep however many characters it loses.
        QCOMPARE(beeped - typingBeeps, beeps ? 1 : 0);
        // Typing drops character by character; it beeps at each one dropped.
        QCOMPARE(typingBeeps > 0, beeps);
    }

    // No key types a control character; a paste may bring one, which no
    // field keeps: a NUL, an escape, a tab (the recipient keeps its lines).
    void controlCharactersArePastedIntoNoField()
    {
        // The literals carry their own length, so a NUL in the middle does not cut the text short
        // and does reach the clipboard.
        const struct
        {
            QString field, pasted, kept;
        } cases[] = {
            {QStringLiteral("Edit2"), QStringLiteral("Α\u0000Β"), QStringLiteral("ΑΒ")},
            {QStringLiteral("Edit6"), QStringLiteral("ΑΚ\u001B1"), QStringLiteral("ΑΚ1")},
            {QStringLiteral("Edit7"), QStringLiteral("210\t123"), QStringLiteral("210123")},
            {QStringLiteral("Memo1"), QStringLiteral("α\tβ\u0000γ\nδ"), QStringLiteral("αβγ\nδ")},
        };
        for (const auto &c : cases) {
            int beeped = 0;
            // Set anew for each case because the counter is a new variable each time; the hook is
            // emptied again before the checks, which may leave the test.
            Cp1253Input::setOnDropped([&beeped] { ++beeped; });
            QWidget *w = control(c.field);
            w->setFocus(Qt::TabFocusReason);
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->clear();
            else
                qobject_cast<QPlainTextEdit *>(w)->clear();
            QGuiApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
            Cp1253Input::setOnDropped({});
            const QString text = qobject_cast<QLineEdit *>(w)
                ? qobject_cast<QLineEdit *>(w)->text()
                : qobject_cast<QPlainTextEdit *>(w)->toPlainText();
            // The last case loses its tab and its NUL but keeps its line feed, so in the recipient
            // the line feed is not treated as a control character to drop.
            QCOMPARE(text, c.kept);
            // Two characters are dropped in the last case and one in each of the others, yet the
            // count is one throughout: the beep is for the paste.
            QCOMPARE(beeped, 1);
        }
    }

    void longTextIsPastedWhole()
    {
        // A pasted text longer than Qt's default limit of 32,767 characters.
        const QString text(40000, QChar(u'Ω'));
        // The surname field and an ordinary one are both tried. With the default limit in place
        // the text would end at 32,767 characters and the sizes would differ.
        for (const char16_t *name : {u"LMDEdit1", u"Edit13"}) {
            QLineEdit *e = lineEdit(QString::fromUtf16(name));
            e->setFocus(Qt::TabFocusReason);
            e->clear();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(e->text().size(), text.size());
        }
    }

    void clearForm()
    {
        // Set by hand so that the check after the click can show that clearing leaves the selected
        // record alone.
        form().SelectedId = QStringLiteral("ΑΒ1");
        const QStringList fields = {
            QStringLiteral("LMDEdit1"), QStringLiteral("Edit2"),  QStringLiteral("Edit3"),
            QStringLiteral("Edit4"),    QStringLiteral("Edit5"),  QStringLiteral("Edit6"),
            QStringLiteral("Edit7"),    QStringLiteral("Edit8"),  QStringLiteral("Edit9"),
            QStringLiteral("Edit10"),   QStringLiteral("Edit11"), QStringLiteral("Edit12"),
            QStringLiteral("Edit13")};
        // Each field gets a text of its own that is neither empty nor a dash, so one that is not
        // cleared cannot pass unseen.
        for (const QString &f : fields)
            lineEdit(f)->setText(QStringLiteral("τιμή ") + f);
        control<QPlainTextEdit>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("Προς"));
        control<QTextEdit>(QStringLiteral("RichEdit1"))->setHtml(QStringLiteral("<b>Δηλώνω</b>"));
        control<QDateEdit>(QStringLiteral("DateTimePicker1"))->setDate(QDate(1970, 2, 1));
        control<QDateEdit>(QStringLiteral("DateTimePicker2"))->setDate(QDate(2001, 1, 1));
        control<QCheckBox>(QStringLiteral("CheckBox1"))->setChecked(true);

        QTest::mouseClick(control(QStringLiteral("BitBtn6")), Qt::LeftButton);

        // Cleared means a dash, except for the identity number, which is emptied: its own rule has
        // no dash.
        for (const QString &f : fields)
            QCOMPARE(lineEdit(f)->text(), f == u"Edit6" ? QString() : QStringLiteral("-"));
        QCOMPARE(control<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText(), QString());
        QVERIFY(control<QTextEdit>(QStringLiteral("RichEdit1"))->document()->isEmpty());
        // Clearing does not touch the birth date or the check box below, while the declaration
        // date goes back to today. The values set above differ from the starting ones, so a reset
        // would show.
        QCOMPARE(control<QDateEdit>(QStringLiteral("DateTimePicker1"))->date(), QDate(1970, 2, 1));
        QCOMPARE(control<QDateEdit>(QStringLiteral("DateTimePicker2"))->date(), QDate::currentDate());
        QVERIFY(control<QCheckBox>(QStringLiteral("CheckBox1"))->isChecked());
        QCOMPARE(form().SelectedId, QStringLiteral("ΑΒ1"));
        QVERIFY(MessageBox::history().empty());
        QCOMPARE(focusName(), QStringLiteral("LMDEdit1"));
        // The form ends as it was at the start of the program, with the dash selected, so the next
        // surname can be typed straight over it.
        QCOMPARE(lineEdit(QStringLiteral("LMDEdit1"))->selectedText(), QStringLiteral("-"));
        type(QApplication::focusWidget(), QStringLiteral("Ράλλη"));
        QCOMPARE(lineEdit(QStringLiteral("LMDEdit1"))->text(), QStringLiteral("Ράλλη"));
    }

    // The picker, the report holder and the calendars are made when first
    // needed, not with the window; reached by keys, they work as before.
    void windowsMadeWhenFirstNeeded()
    {
        folder->write(QStringLiteral("0;Ράλλη;Ελένη;ΑΒ1;1/2/1970;-;-;-;-;-;-;-;-;-\r\n"));
        // These two only ask whether the window exists. The accessors used elsewhere, records and
        // Form3, would make it and spoil the test.
        QVERIFY(!windows->hasRecords());
        QVERIFY(!windows->hasForm3());
        QVERIFY(form().findChildren<Trecords *>().isEmpty());
        auto *date = control<DatePicker>("DateTimePicker1");
        QVERIFY(date->findChildren<QCalendarWidget *>().isEmpty());

        // The picker by F4 from the surname field; its search line's clear
        // button, named in Greek, empties it. Checked after the picker closes,
        // so that a failure cannot leave it open.
        QString clearName;
        // Results are carried out of the callback in these variables and checked once the picker
        // has closed.
        bool typed = false;
        bool cleared = false;
        const auto watch = whenModal([&](QWidget *modal) {
            auto *picker = qobject_cast<Trecords *>(modal);
            // Some other modal window is closed without being looked at, so the key press can
            // return; the flags then stay false and the test fails.
            if (!picker) {
                modal->close();
                return;
            }
            QLineEdit *search = picker->searchLine();
            type(search, QStringLiteral("Ράλ"));
            typed = search->text() == QStringLiteral("Ράλ");
            // The clear button is a child that the line edit makes for itself and offers no access
            // to, so it is found as the visible tool button with an icon. It is visible only while
            // there is text, which is why the typing comes first.
            for (QToolButton *b : search->findChildren<QToolButton *>()) {
                if (b->isVisible() && !b->icon().isNull()) {
                    clearName = b->accessibleName();
                    QTest::mouseClick(b, Qt::LeftButton);
                }
            }
            cleared = search->text().isEmpty();
            // Return on the list chooses the current person and should close the picker. If it
            // does not, the lines below reject it so that the F4 key press can return.
            QTest::keyClick(picker->list(), Qt::Key_Return);
            if (picker->isVisible())
                picker->reject();
        });
        QTest::keyClick(lineEdit("LMDEdit1"), Qt::Key_F4);
        QVERIFY(typed);
        QVERIFY(cleared);
        QCOMPARE(clearName, QStringLiteral("Καθαρισμός αναζήτησης"));
        QVERIFY(windows->hasRecords());
        // The record's identity number has become the selected one and its name has reached the
        // form, so a choice made by keys alone goes the whole way.
        QCOMPARE(form().SelectedId, QStringLiteral("ΑΒ1"));
        QCOMPARE(lineEdit("Edit2")->text(), QStringLiteral("Ελένη"));

        // The calendar, opened by its button, in Greek.
        QStyleOptionComboBox box;
        // A date edit with a calendar popup draws itself as an editable combo box, so the style is
        // asked for the arrow of such a box to learn where to click.
        box.initFrom(date);
        box.editable = true;
        const QRect arrow =
            date->style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxArrow, date);
        QTest::mouseClick(date, Qt::LeftButton, {}, arrow.center());
        QCalendarWidget *calendar = date->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->locale().language(), QLocale::Greek);
        // The key goes to the child of the calendar that has the focus, as a real key press would,
        // and to the calendar itself if there is none.
        QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Escape);
        QTRY_VERIFY(!calendar->isVisible());
    }

    // The pictures the build drew as pixels are the pictures the program
    // would draw itself: same size, same colours in the same places, at one
    // and two pixels a point and where no size was drawn at build time.
    void picturesDrawnAtBuildMatchTheirDrawing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("ratio");
        // The three rows give 32, 32 and 24 pixels a side: 16 points at a ratio of 2 make 32, and
        // at 1.5 make 24.
        for (const char *name : {"people", "prohibited", "magnifier", "clear", "arkopel"}) {
            QTest::addRow("%s 32", name) << QString::fromLatin1(name) << 32 << 1.0;
            QTest::addRow("%s 16 at 2x", name) << QString::fromLatin1(name) << 16 << 2.0;
            QTest::addRow("%s 16 at 1.5x, not drawn at build", name)
                << QString::fromLatin1(name) << 16 << 1.5;
        }
    }
    void picturesDrawnAtBuildMatchTheirDrawing()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(qreal, ratio);
        const QPixmap pixmap = Look::image(name, size, ratio);
        // The size in points must be the one asked for whatever the ratio. Without the ratio set
        // on it, a picture of 32 pixels would count as 32 points and appear twice too large.
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(size, size));
        const QImage shown = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        // As many pixels as the picture under test has, with no ratio set, so the drawing fills
        // its whole rectangle in pixels.
        QImage drawn(shown.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        QVERIFY(Picture::draw(painter, QStringLiteral(":/icons/%1.pic").arg(name), QRectF(drawn.rect())));
        // The painter must be finished before the image it paints on is replaced by the converted
        // one.
        painter.end();
        // Both images are compared in the same format, without premultiplied alpha, so equal
        // pixels give equal numbers.
        drawn = drawn.convertToFormat(QImage::Format_ARGB32);
        // Edges may differ by the rounding of two drawings of one picture.
        double difference = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = shown.pixel(x, y), b = drawn.pixel(x, y);
                difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) +
                    qAbs(qBlue(a) - qBlue(b)) + qAbs(qAlpha(a) - qAlpha(b));
            }
        }
        // The mean difference over four channels. At 32 by 32 pixels there are 4096 values, so the
        // sum must stay under 4096, less than one step in 255 on average.
        const double perChannel = difference / (4.0 * drawn.width() * drawn.height());
        QVERIFY2(perChannel < 1, qPrintable(QString::number(perChannel)));
    }

    // A caption is measured once, to the width Qt's own hint gives it: in the
    // window's font and larger ones, aligned and set off as labels may be.
    void captionWidthIsTheHintsWidth_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("margin");
        const int plain = int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::addRow("window font") << QStringLiteral("Ημ/νία δήλωσης") << 11 << plain << 0;
        QTest::addRow("large font") << QStringLiteral("Όνομα και Επώνυμο Μητρός") << 23 << plain << 0;
        QTest::addRow("centred") << QStringLiteral("Τόπος γέννησης") << 13 << int(Qt::AlignCenter) << 0;
        // The margin lies on both sides of the text, so the width has to include it twice.
        QTest::addRow("right, with margin") << QStringLiteral("Αρ. fax") << 11 << int(Qt::AlignRight) << 3;
        // With no text to measure, the result must still agree with the hint rather than be
        // assumed to be zero.
        QTest::addRow("empty") << QString() << 11 << plain << 0;
    }
    void captionWidthIsTheHintsWidth()
    {
        QFETCH(QString, caption);
        QFETCH(int, pixels);
        QFETCH(int, alignment);
        QFETCH(int, margin);
        QWidget parent;
        // The parent owns the label and deletes it when it goes out of scope; neither of them is
        // ever shown.
        auto *label = new QLabel(caption, &parent);
        QFont font = Look::windowFont();
        font.setPixelSize(pixels);
        label->setFont(font);
        label->setAlignment(Qt::Alignment(alignment));
        label->setMargin(margin);
        const int measured = captionWidth(label);
        QCOMPARE(measured, label->sizeHint().width());
    }

    // The group box frame, drawn in bands so that painting stays on this
    // thread, has every pixel of the frame stretched in one piece: tall and
    // wide boxes, boxes of a band or less, and boxes smaller than its corners.
    void groupBoxFrameIsTheStretchedPicture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addRow("the declarant's group") << QSize(537, 337) << 1.0;
        QTest::addRow("the options' group") << QSize(537, 81) << 1.0;
        QTest::addRow("at 2x") << QSize(537, 337) << 2.0;
        QTest::addRow("at 1.5x") << QSize(301, 200) << 1.5;
        QTest::addRow("narrow and tall") << QSize(14, 700) << 1.0;
        // The frame begins 3 pixels down, so 15 of the 18 are left for it: two corners of 6 and 3
        // pixels of side between them.
        QTest::addRow("one band high") << QSize(200, 18) << 1.0;
        // 9 pixels wide and, below the top margin, 9 high, while two corners need 12. The corners
        // cannot fit in full, and the style must give the same result as Qt does then.
        QTest::addRow("under its corners") << QSize(9, 12) << 1.0;
    }
    void groupBoxFrameIsTheStretchedPicture()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QGroupBox box; // untitled: the frame starts under Fusion's top margin
        box.resize(size);
        QStyleOptionFrame option;
        option.initFrom(&box);
        option.rect = QRect(QPoint(0, 0), size);
        const auto canvas = [&] {
            // The size in points times the ratio gives pixels: 301 by 200 at 1.5 makes 452 by 300
            // after rounding. With the ratio set on the image, the painting below goes on in
            // points.
            QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            // Many colours under it, since the frame blends over what is there.
            QLinearGradient ramp(0, 0, size.width(), size.height());
            ramp.setColorAt(0, Qt::white);
            ramp.setColorAt(0.5, QColor(0xEC, 0xE9, 0xE3));
            ramp.setColorAt(1, QColor(0x20, 0x60, 0xA0));
            QPainter(&image).fillRect(QRect(QPoint(0, 0), size), ramp);
            return image;
        };
        QImage shown = canvas();
        {
            // The block ends the painter before the image is compared.
            QPainter painter(&shown);
            box.style()->drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, &box);
        }
        QImage stretched = canvas();
        {
            QPainter painter(&stretched);
            // Corners of 6 pixels are taken from a picture of 16, so the 4 in the middle are what
            // is stretched. The 3 taken off the top is the margin left for an untitled box.
            qDrawBorderPixmap(&painter, option.rect.adjusted(0, 3, 0, 0), QMargins(6, 6, 6, 6),
                              Look::image(QStringLiteral("groupbox-frame"), 16, 1.0));
        }
        // No slack is given here, unlike the pictures above: a seam between two bands would show
        // as a difference of a few pixels.
        QCOMPARE(shown, stretched);
    }

    // A button's bevel, stretched from a narrow one, is Fusion's own bevel
    // pixel for pixel: the main window's buttons, every state Fusion draws
    // apart, and a button too narrow to stretch.
    void buttonBevelIsFusions_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("isDefault");
        const int on = QStyle::State_Enabled;
        QTest::addRow("Προσθήκη") << QSize(113, 41) << on << false;
        QTest::addRow("Καθάρισμα φόρμας") << QSize(145, 41) << on << false;
        QTest::addRow("low") << QSize(75, 23) << on << false;
        QTest::addRow("default") << QSize(113, 41) << on << true;
        QTest::addRow("focused from the keyboard")
            << QSize(125, 41) << int(on | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange)
            << false;
        QTest::addRow("pressed") << QSize(113, 41) << int(on | QStyle::State_Sunken) << false;
        QTest::addRow("under the mouse") << QSize(113, 41) << int(on | QStyle::State_MouseOver) << false;
        QTest::addRow("disabled") << QSize(113, 41) << int(QStyle::State_None) << false;
        // At 12 pixels there is no room for two ends with a middle to stretch, so the style needs
        // another way for such a button.
        QTest::addRow("too narrow to stretch") << QSize(12, 41) << on << false;
    }
    void buttonBevelIsFusions()
    {
        QFETCH(QSize, size);
        QFETCH(int, state);
        QFETCH(bool, isDefault);
        // Pixmaps kept from an earlier row could otherwise be used again, and the row would not
        // test the drawing it names.
        QPixmapCache::clear();
        // A Fusion of its own, apart from the application's style, serves as the reference.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QPushButton button;
        button.resize(size);
        QStyleOptionButton option;
        option.initFrom(&button);
        option.rect = QRect(QPoint(0, 0), size);
        // initFrom fills the state from the hidden button, so the row's state has to be set after
        // it.
        option.state = QStyle::State(state);
        option.features = isDefault ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
        // The option is captured by reference, so the change of palette further down is seen by
        // the next call without passing it again.
        const auto drawn = [&](const QStyle *style) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(0xEC, 0xE9, 0xE3));
            QPainter painter(&image);
            style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, &button);
            return image;
        };
        QCOMPARE(drawn(QApplication::style()), drawn(fusion.get()));
        // Another button of other colours is not given the first one's.
        option.palette.setColor(QPalette::Button, QColor(0x80, 0xA0, 0xD0));
        // The cache is not cleared between the two comparisons. What is kept must therefore be
        // looked up by colour as well as by size, or the first button's bevel would come back
        // here.
        QCOMPARE(drawn(QApplication::style()), drawn(fusion.get()));
    }

    // A line edit's panel, its ends drawn by Fusion and its middle stretched
    // from one column, is Fusion's own panel pixel for pixel over whatever is
    // under it: the form's fields, focused, read-only and disabled ones, one
    // too narrow to stretch, and the line edit of a spin box, which Fusion
    // leaves to the spin box.
    void lineEditPanelIsFusions_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("inSpinBox");
        // Sunken belongs to the ordinary state, as Qt sets it for a line edit with a frame; the
        // disabled row keeps it and lacks only the enabled flag.
        const int on = QStyle::State_Enabled | QStyle::State_Sunken;
        QTest::addRow("surname") << QSize(169, 21) << on << false;
        QTest::addRow("text of the options") << QSize(529, 21) << on << false;
        QTest::addRow("focused") << QSize(169, 21) << int(on | QStyle::State_HasFocus) << false;
        QTest::addRow("read-only") << QSize(169, 21) << int(on | QStyle::State_ReadOnly) << false;
        QTest::addRow("disabled") << QSize(169, 21) << int(QStyle::State_Sunken) << false;
        QTest::addRow("tall") << QSize(90, 60) << on << false;
        QTest::addRow("too narrow to stretch") << QSize(13, 21) << on << false;
        QTest::addRow("in a spin box") << QSize(100, 21) << on << true;
    }
    void lineEditPanelIsFusions()
    {
        QFETCH(QSize, size);
        QFETCH(int, state);
        QFETCH(bool, inSpinBox);
        QPixmapCache::clear();
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QSpinBox spinBox;
        QLineEdit alone;
        // The inner edit belongs to the spin box, and its parent is how a style can tell the two
        // cases apart. Both widgets live to the end of the test, so the pointer stays good.
        QLineEdit *edit = inSpinBox ? spinBox.findChild<QLineEdit *>() : &alone;
        QVERIFY(edit);
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = QRect(QPoint(0, 0), size);
        option.state = QStyle::State(state);
        // initFrom does not fill this in. At a width of 0 Qt's common style draws no frame round
        // the line edit, and the two paintings would agree on a panel without its border.
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const auto drawn = [&](const QStyle *style) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            // The colours change from pixel to pixel, so a middle that carried its background
            // along when stretched would differ from Fusion's painting.
            QLinearGradient ramp(0, 0, size.width(), size.height());
            ramp.setColorAt(0, QColor(0xEC, 0xE9, 0xE3));
            ramp.setColorAt(1, QColor(0x20, 0x60, 0xA0));
            QPainter painter(&image);
            painter.fillRect(image.rect(), ramp);
            style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, edit);
            return image;
        };
        for (int paint = 0; paint < 2; ++paint) // drawn, then from what was kept
            QCOMPARE(drawn(QApplication::style()), drawn(fusion.get()));
        // A field of other colours is not given the first one's.
        option.palette.setColor(QPalette::Base, QColor(0xFF, 0xF0, 0xC0));
        // The panel kept from the two paintings above is still in the cache, so this fails if the
        // base colour is left out of what it is looked up by.
        QCOMPARE(drawn(QApplication::style()), drawn(fusion.get()));
    }

    void closingAsksNothing()
    {
        // There is unsaved work both in a field and in the text, so a question about saving would
        // have a reason to appear.
        lineEdit(QStringLiteral("Edit2"))->setText(QStringLiteral("Νίκος"));
        control<QTextEdit>(QStringLiteral("RichEdit1"))->setPlainText(QStringLiteral("Κείμενο"));
        // close gives true only if the window accepted it, so a handler that refuses is caught
        // here.
        QVERIFY(form().close());
        QVERIFY(!form().isVisible());
        QVERIFY(MessageBox::history().empty());
    }
};

// Makes a QApplication and runs the tests on it. The locale function registered at the top has
// already run by then.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
