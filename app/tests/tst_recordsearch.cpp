// SPDX-License-Identifier: GPL-3.0-or-later
// Working in the records picker: the search line, the window's size and
// columns, export and import, and add's question about the same person.
#include "app/arkopelwindows.h"
#include "apptesting.h"
#include "register/shortdate.h"

#include <QAction>
#include <QDateEdit>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>

#include "app/dialogs/filedialog.h"

using namespace AppTesting;

// Opens the records picker from the main form, acts in it as a user would, then checks what is
// left in the form, the register file and the recorded boxes. A test writes its register into the
// folder first and hands pick the code to run while the picker is modal; what the form took over
// can be checked once pick has returned. init and cleanup start and stop the program around every
// data row, so each begins with a freshly started one. The locale function is registered here to
// run before main.
Q_CONSTRUCTOR_FUNCTION(pinLocale)

namespace {

// In file order. Two Παπαδοπούλου, the later one in the file first by name.
const QString kPeople =
    QStringLiteral("0;Παπαδοπούλου;Μαρία;ΤΡ 42;3/4/1990;Γεώργιος Παπαδόπουλος;-;-;-;-;-;-;-;-;-\r\n"
                   "1;Τρίμης;Άγγελος;ΑΚ 7;1/1/1960;Πέτρος;-;-;-;-;-;-;-;-;-\r\n"
                   "0;Παπαδοπούλου;Ευαγγελία;ΑΚ 123456;9/3/1980;Νικόλαος Παπαδόπουλος;-;-;-;-;-;-;-;-;-\r\n"
                   "0;Αλεξίου;Ελένη;AK 99;2/11/1985;Κώστας;-;-;-;-;-;-;-;-;-\r\n");

} // namespace

// QObject has to stay the first base, as moc demands when there are several. Qt Test takes the
// private slots for tests, so the helpers stand in a plain private section above them.
class TestRecordSearch : public QObject, private ProgramUnderTest
{
    Q_OBJECT

private:
    Trecords &records() { return windows->records(); }

    // Reads the model behind the list, not the file, so the numbers come filtered and sorted as
    // the rows are shown.
    QStringList ids()
    {
        QStringList texts;
        const QAbstractItemModel *model = records().list()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            texts << model->index(r, RecordsModel::IdNumber).data().toString();
        return texts;
    }
    // Presses the button inside the surname field; action runs in the open picker.
    void pick(std::function<void(Trecords &)> action)
    {
        // Stays false when no modal window appeared, so a test whose action never ran cannot pass.
        bool opened = false;
        // Set up before the click, because the click returns only when the picker has closed. A
        // failed check inside action leaves the lambda alone, and control comes back here to close
        // the window.
        const auto watch = whenModal([&](QWidget *modal) {
            opened = true;
            auto &dialog = *qobject_cast<Trecords *>(modal);
            action(dialog);
            // Closed also when a check in action failed, so that nothing waits.
            if (dialog.isVisible())
                dialog.close();
        });
        QTest::mouseClick(form().findChild<QToolButton *>(QStringLiteral("LMDEdit1Button")), Qt::LeftButton);
        QVERIFY(opened);
        QVERIFY(!records().isVisible());
    }
    // A file that cannot be opened gives a text of its own, so a failed check tells it from an
    // empty file.
    QString fileText(const QString &name)
    {
        QFile f(folder->dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
    }

private Q_SLOTS:
    void initTestCase() { prepare(); }
    void init()
    {
        QVERIFY(start());
        // The history of file dialogs is static and would outlast a restart of the program;
        // cleared, its last entry belongs to the running test.
        FileDialog::clearHistory();
    }
    void cleanup() { stop(); }

    void search_data()
    {
        // Shown lists the numbers from top to bottom, so each row checks the order as well as the
        // filter.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty: every row, by surname then name")
            << QString() << QStringList{u"AK 99"_qs, u"ΑΚ 123456"_qs, u"ΤΡ 42"_qs, u"ΑΚ 7"_qs};
        // Both words must fit the same person: Μαρία shares the surname, but none of her fields
        // begins with ευα.
        QTest::newRow("surname and the start of the name, no accents")
            << u"παπαδοπουλου ευα"_qs << QStringList{u"ΑΚ 123456"_qs};
        // Τρίμης begins with the same two letters, but nothing of his begins with 42, so he is
        // left out.
        QTest::newRow("a number, not the surname it begins like") << u"ΤΡ 42"_qs << QStringList{u"ΤΡ 42"_qs};
        // Two different fields match here: the number ΤΡ 42 and the surname Τρίμης. The order is
        // still by surname, so Παπαδοπούλου comes before him.
        QTest::newRow("the start of a surname") << u"τρ"_qs << QStringList{u"ΤΡ 42"_qs, u"ΑΚ 7"_qs};
        QTest::newRow("Latin capitals find Greek, Greek find Latin")
            << u"AK"_qs << QStringList{u"AK 99"_qs, u"ΑΚ 123456"_qs, u"ΑΚ 7"_qs};
        QTest::newRow("father's name") << u"νικολ"_qs << QStringList{u"ΑΚ 123456"_qs};
        QTest::newRow("nobody") << u"ζ"_qs << QStringList{};
    }

    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        folder->write(kPeople);
        pick([&](Trecords &dialog) {
            // The search line has the focus as soon as the picker opens, so one can type without a
            // click.
            QCOMPARE(dialog.focusWidget(), dialog.searchLine());
            type(dialog.searchLine(), typed);
            QCOMPARE(ids(), shown);
            // Emptied again, the list is whole and in its order.
            dialog.searchLine()->clear();
            QCOMPARE(ids().size(), 4);
            dialog.close();
        });
    }

    // «παπ» leaves the two Παπαδοπούλου. Ευαγγελία stands later in the file but sorts before
    // Μαρία, so Enter must give ΑΚ 123456 and not ΤΡ 42.
    void enterPicksTheFirstRowShown()
    {
        folder->write(kPeople);
        pick([](Trecords &dialog) {
            type(dialog.searchLine(), u"παπ"_qs);
            QTest::keyClick(dialog.searchLine(), Qt::Key_Return);
        });
        QCOMPARE(form().SelectedId, u"ΑΚ 123456"_qs);
        QCOMPARE(lineEdit("Edit3")->text(), u"Νικόλαος Παπαδόπουλος"_qs); // the form is filled
    }

    void enterWithNothingShownPicksNobody()
    {
        folder->write(kPeople);
        // A value set beforehand shows that Enter on an empty list clears SelectedId; without it,
        // an untouched empty string would pass too.
        form().SelectedId = u"previous"_qs;
        pick([](Trecords &dialog) {
            type(dialog.searchLine(), u"ζζζ"_qs);
            QTest::keyClick(dialog.searchLine(), Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
        });
        QVERIFY(form().SelectedId.isEmpty());
    }

    // The rows for «ak» are AK 99, ΑΚ 123456 and ΑΚ 7. The first Down moves the focus and the
    // current row together, from 0 to 1, and the second goes on to 2. The picker is then closed
    // without Enter, and the row reached is still the one taken.
    void downGoesIntoTheList()
    {
        folder->write(kPeople);
        pick([](Trecords &dialog) {
            type(dialog.searchLine(), u"ak"_qs);
            // The first row shown is the current one, which Enter would pick.
            QCOMPARE(dialog.list()->currentIndex().row(), 0);
            QTest::keyClick(dialog.searchLine(), Qt::Key_Down);
            QCOMPARE(dialog.focusWidget(), dialog.list());
            QCOMPARE(dialog.list()->currentIndex().row(), 1);
            QTest::keyClick(dialog.list(), Qt::Key_Down);
            QCOMPARE(dialog.list()->currentIndex().row(), 2);
            dialog.close();
        });
        QCOMPARE(form().SelectedId, u"ΑΚ 7"_qs);
    }

    // A key that leaves the rows shown as they were starts the list afresh
    // all the same, as one that changes them does: nothing selected, the
    // first row current and at the top.
    void eachKeyStartsTheListAfresh_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        QTest::newRow("every row still shown") << u"α"_qs << 300;
        // The numbers run from 0 to 299, and those beginning with 1 are 1, 10 to 19 and 100 to
        // 199: 1 + 10 + 100 = 111. The surnames Σ1000 to Σ1299 all have a 1 inside, which does not
        // count, since only the start of a word is matched.
        QTest::newRow("fewer rows shown") << u"ακ 1"_qs << 111;
    }
    void eachKeyStartsTheListAfresh()
    {
        QFETCH(QString, typed);
        QFETCH(int, shown);
        QString people;
        // These lines end after the sixth field, and the picker lists them all the same. Every
        // number begins with ΑΚ, which is why «α» keeps all 300.
        for (int i = 0; i < 300; ++i)
            people += QStringLiteral("1;Σ%1;Ν;ΑΚ %2;1/1/1970;Π\r\n").arg(1000 + i).arg(i);
        folder->write(people);
        pick([&](Trecords &dialog) {
            QTreeView *list = dialog.list();
            list->setFocus();
            QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
            // End brings the current row and the scroll bar to the bottom. Everything is selected
            // again after it, since moving by a plain key can replace the selection.
            QTest::keyClick(list, Qt::Key_End);
            list->selectAll();
            // This check and the next make sure that there is something to undo; a list already at
            // the top with nothing selected would pass the later checks untested.
            QVERIFY(list->verticalScrollBar()->value() > 0);
            QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("BatchPdfButton"))->isEnabled());
            type(dialog.searchLine(), typed);
            QCOMPARE(list->model()->rowCount(), shown);
            QVERIFY(!list->selectionModel()->hasSelection());
            QCOMPARE(list->currentIndex().row(), 0);
            QCOMPARE(list->verticalScrollBar()->value(), 0);
            QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("BatchPdfButton"))->isEnabled());
            dialog.close();
        });
        // Row 0 was current but not selected when the picker closed, and that alone picks nobody.
        QVERIFY(form().SelectedId.isEmpty());
    }

    void eachShowingStartsWithAnEmptySearch()
    {
        folder->write(kPeople);
        pick([](Trecords &dialog) {
            type(dialog.searchLine(), u"τρ"_qs);
            dialog.close();
        });
        // The same picker window is shown a second time, so the text left in it by the first
        // showing has to be emptied.
        pick([this](Trecords &dialog) {
            QVERIFY(dialog.searchLine()->text().isEmpty());
            QCOMPARE(ids().size(), 4);
            dialog.close();
        });
    }

    void sizeAndColumnsKeptBetweenRuns()
    {
        folder->write(kPeople);
        // Taken once and used in both showings, as the list and its header belong to the one
        // picker the program keeps.
        QHeaderView *header = records().list()->header();
        pick([header](Trecords &dialog) {
            // At the start size only the original three columns fit.
            QVERIFY(header->isSectionHidden(RecordsModel::FatherName));
            QVERIFY(header->isSectionHidden(RecordsModel::BirthDate));
            dialog.resize(700, 500);
            QVERIFY(!header->isSectionHidden(RecordsModel::FatherName));
            QVERIFY(!header->isSectionHidden(RecordsModel::BirthDate));
            // Row 1 is the second by surname, Ευαγγελία, not the second line of the file.
            QCOMPARE(dialog.list()->model()->index(1, RecordsModel::BirthDate).data().toString(),
                     u"9/3/1980"_qs);
            dialog.close();
        });
        // Chosen in the header's menu: hidden however wide the window is.
        pick([header](Trecords &dialog) {
            // Queued before the signal is sent, because the menu holds up the handler until it
            // closes: the choice is checked straight after the signal, and by then the action must
            // have been triggered.
            QTimer::singleShot(0, [] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                QVERIFY(menu);
                menu->actions().at(1)->trigger(); // the birth date, shown, unticked
                menu->close();
            });
            Q_EMIT header->customContextMenuRequested(QPoint(10, 5));
            QCOMPARE(dialog.columnChoice(RecordsModel::BirthDate), Trecords::Choice::Hidden);
            QVERIFY(header->isSectionHidden(RecordsModel::BirthDate));
            QVERIFY(!header->isSectionHidden(RecordsModel::FatherName));
            dialog.close();
        });
        // A new run's picker opens as the last one closed.
        Trecords next(TForm1::kRegisterPath);
        // The size was set in the first showing and the column's choice in the second; both must
        // have been stored outside the window for a new object to find them.
        QCOMPARE(next.size(), QSize(700, 500));
        QCOMPARE(next.columnChoice(RecordsModel::BirthDate), Trecords::Choice::Hidden);
        // The father's name was visible at 700 pixels, yet no one chose it in the menu, so what is
        // kept is ByWidth and not its visibility at the time.
        QCOMPARE(next.columnChoice(RecordsModel::FatherName), Trecords::Choice::ByWidth);
    }

    void exportAndImportButtons()
    {
        folder->write(kPeople);
        const QString csv = folder->dir.filePath(QStringLiteral("register.csv"));
        // Given before the button is pressed, so that the file dialog answers with this name and
        // waits for nobody.
        FileDialog::setNextFileName(csv);
        pick([](Trecords &dialog) {
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("BitBtn2")), Qt::LeftButton);
            dialog.close();
        });
        QCOMPARE(FileDialog::history().back().kind, FileDialog::Kind::Save);
        QVERIFY(lastBox());
        // The path as the user's system writes it.
        QCOMPARE(lastBox()->text,
                 QStringLiteral("Εξήχθησαν 4 άτομα στο «%1».").arg(QDir::toNativeSeparators(csv)));
        QCOMPARE(lastBox()->icon, MessageBox::Icon::Information);
        // Greek regional settings: the list separator of a Greek spreadsheet.
        QCOMPARE(QLocale().decimalPoint(), u","_qs);
        const QString semicolon = u"Αρχεία CSV, διαχωριστικό «;» (*.csv)"_qs;
        const QString comma = u"Αρχεία CSV, διαχωριστικό «,» (*.csv)"_qs;
        QCOMPARE(FileDialog::history().back().filter, semicolon + u";;"_qs + comma);
        QCOMPARE(FileDialog::history().back().selectedFilter, semicolon);
        // The register's 3/4/1990 is day, month, year; the export writes it as 1990-04-03.
        QVERIFY(
            fileText(QStringLiteral("register.csv")).contains(u"ΤΡ 42;1990-04-03;Γεώργιος Παπαδόπουλος"_qs));
        // The other separator, as chosen in the dialog.
        FileDialog::setNextFileName(csv, comma);
        pick([](Trecords &dialog) {
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("BitBtn2")), Qt::LeftButton);
            dialog.close();
        });
        QVERIFY(
            fileText(QStringLiteral("register.csv")).contains(u"ΤΡ 42,1990-04-03,Γεώργιος Παπαδόπουλος"_qs));

        // One new person, one already there under a look-alike number.
        QFile in(folder->dir.filePath(QStringLiteral("in.csv")));
        QVERIFY(in.open(QIODevice::WriteOnly));
        // Separated by commas although this run's own separator is the semicolon, and no filter is
        // named for the import. AK7 lacks the space of the stored ΑΚ 7 and still counts as the
        // same number.
        in.write(QStringLiteral("1,Ζήσης,Νίκος,ΝΝ 1,1999-12-31,-,-,-,-,-,-,-,-,-,-\r\n"
                                "1,Τρίμης,Άγγελος,AK7,1960-01-01,-,-,-,-,-,-,-,-,-,-\r\n")
                     .toUtf8());
        // Closed before the picker opens, so that the lines are on the disk when the import reads
        // them.
        in.close();
        FileDialog::setNextFileName(in.fileName());
        pick([this](Trecords &dialog) {
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("BitBtn3")), Qt::LeftButton);
            // The list shows the person added at once.
            QVERIFY(ids().contains(u"ΝΝ 1"_qs));
            dialog.close();
        });
        // One line refused does not hold back the other. Lines are counted from 1, and one refusal
        // is enough to turn the icon into a warning.
        QCOMPARE(lastBox()->text,
                 u"Προστέθηκε 1 άτομο.\n\nΔεν καταχωρήθηκε 1 γραμμή:\n"
                 u"Γραμμή 2: Ο ΑΔΑΤ υπάρχει σε άλλο άτομο."_qs);
        QCOMPARE(lastBox()->icon, MessageBox::Icon::Warning);
        // The imported line is appended in the register's own form: semicolons, and the date
        // turned back from 1999-12-31 to 31/12/1999.
        QVERIFY(folder->read().endsWith(u"1;Ζήσης;Νίκος;ΝΝ 1;31/12/1999;-;-;-;-;-;-;-;-;-;-\r\n"_qs));
    }

    void addAsksAboutTheSamePersonNoByDefault_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No, the default") << false;
        QTest::newRow("Yes") << true;
    }

    void addAsksAboutTheSamePersonNoByDefault()
    {
        QFETCH(bool, yes);
        folder->write(kPeople);
        lineEdit("LMDEdit1")->setText(u"Παπαδοπούλου"_qs);
        lineEdit("Edit2")->setText(u"Ευαγγελία"_qs);
        // A number nobody has, so that the add is not refused as a duplicate and gets as far as
        // the question.
        lineEdit("Edit6")->setText(u"ΧΧ 1"_qs);
        control<QDateEdit>("DateTimePicker1")->setDate(QDate(1980, 3, 9));
        // With no answer set, the box gives its default, which is what the first row tries.
        if (yes)
            MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        press("BitBtn1");
        const std::vector<MessageBox::Shown> &boxes = MessageBox::history();
        QVERIFY(!boxes.empty());
        const MessageBox::Shown &question = boxes.front();
        QCOMPARE(question.text,
                 u"Υπάρχει ήδη «Παπαδοπούλου Ευαγγελία» (Α.Δ.Α.Τ. ΑΚ 123456) με την ίδια "
                 u"ημερομηνία γέννησης. Να καταχωρηθεί;"_qs);
        QCOMPARE(question.buttons, MessageBox::Buttons::YesNo);
        QCOMPARE(question.defaultAnswer, MessageBox::Answer::No);
        QCOMPARE(question.caption, u"Μήνυμα"_qs);
        // After Yes a second box reports the add; after No the question stays the only one.
        QCOMPARE(boxes.size(), yes ? 2u : 1u);
        QCOMPARE(folder->read().contains(u";ΧΧ 1;"_qs), yes);
    }
};

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestRecordSearch)
#include "tst_recordsearch.moc"
