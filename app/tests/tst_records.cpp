// SPDX-License-Identifier: GPL-3.0-or-later
// The records picker: its layout, the rows it lists, every way of closing
// it, and the fill of the form from the person picked.
#include "app/arkopelwindows.h"
#include "app/controls.h"
#include "apptesting.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <memory>

using namespace AppTesting;

// Has to happen before main(), as the register's dates such as 21/7/1964 are read, and the bad one
// refused, under a known locale.
Q_CONSTRUCTOR_FUNCTION(pinLocale)

namespace {

// In file order; the list shows them by surname.
const QString kPeople = QStringLiteral(
    "1;Ζαχαρίου;Δημήτρης;ΑΖ1;21/7/1964;Ιωάννης Ζαχαρίου;Άννα "
    "Λάμπρου;Βόλος;2421012345;Αλμυρός;Ιάσονος;33;38221;2421099999;dz@example.gr\r\n"
    "0;Αλεξίου;Ελένη;ΑΗ2;2/11/1985;Κώστας Αλεξίου;Σοφία Δήμου;Πάτρα;2610123456;Πάτρα;Κορίνθου;5;26221;-;-\r\n"
    "2;Καραγιάννη;Κατερίνα;ΑΚ3;30/1/1992;Πέτρος;Ειρήνη\r\n");

// The ways a user can leave the picker. closing() performs each of them and expects the same rule
// from all: the row selected at that moment is the person picked.
enum class Way { CloseButton, CloseBox, EscKey, EnterKey, DoubleClickOnRow, DoubleClickBelowRows };

} // namespace

// Lets Way be a column of the data table; it has to come before the first addColumn<Way>() and
// outside the anonymous namespace.
Q_DECLARE_METATYPE(Way)

class TestRecords : public QObject, private ProgramUnderTest
{
    Q_OBJECT

private:
    // The picker belongs to the program's windows and outlives each showing, so it can be asked
    // about its selection after it has closed.
    Trecords &records() { return windows->records(); }
    QDateEdit *birthDate() { return control<QDateEdit>("DateTimePicker1"); }
    QCheckBox *male() { return control<QCheckBox>("CheckBox1"); }

    // The texts of one column from top to bottom as the list shows them, which is by surname and
    // not in file order.
    QStringList column(int c)
    {
        QStringList texts;
        const QAbstractItemModel *model = records().list()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            texts << model->index(r, c).data().toString();
        return texts;
    }
    // A double-click reaches a widget as a press, a release and a double-click event.
    static void doubleClick(QWidget *widget, QPoint at)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    }
    static void clickRow(QTreeView *list, int row, bool twice = false)
    {
        // The rectangle of an item is given in the coordinates of the viewport, which is also the
        // widget that receives a list's mouse events. The row has to be laid out, so this is
        // called with the picker open.
        const QPoint at = list->visualRect(list->model()->index(row, 1)).center();
        if (twice)
            doubleClick(list->viewport(), at);
        else
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Presses the button inside the surname field; action runs in the open picker.
    void pick(std::function<void(Trecords &)> action)
    {
        // Guards against a picker that never opens, in which case the checks inside action would
        // be skipped without a word.
        bool opened = false;
        const auto watch = whenModal([&](QWidget *modal) {
            opened = true;
            // The picker's own loop is running at this point, so action has to end by closing it
            // in some way, or the click below never returns.
            action(*qobject_cast<Trecords *>(modal));
        });
        QTest::mouseClick(form().findChild<QToolButton *>(QStringLiteral("LMDEdit1Button")), Qt::LeftButton);
        QVERIFY(opened);
        // Closing only hides the picker; the object stays and is shown again by the next pick().
        QVERIFY(!records().isVisible());
    }
    static QColor centreColour(const QVariant &decoration)
    {
        // The sex is shown by an icon and not by text, so a pixel from its middle stands for its
        // colour.
        return decoration.value<QIcon>().pixmap(16, 16).toImage().pixelColor(8, 8);
    }

private Q_SLOTS:
    void initTestCase() { prepare(); }

    void init() { QVERIFY(start()); }

    void cleanup() { stop(); }

    // Pins the measures of the window. The button ends at x 230 + 91 = 321, level with the right
    // edge of the list, and at y 379 + 25 = 404, three pixels above the bottom of the 407.
    void layout()
    {
        QCOMPARE(records().windowTitle(), QStringLiteral("Εγγραφές"));
        // It opens at the size it always had, and can now be made larger.
        QCOMPARE(records().size(), QSize(324, 407));
        QVERIFY(records().maximumSize().width() > 324 && records().maximumSize().height() > 407);
        QVERIFY(!(records().windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        QVERIFY(records().windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(records().font().family(), Look::windowFont().family());

        QTreeView *list = records().list();
        QCOMPARE(list->objectName(), QStringLiteral("ListView1"));
        // Below the search line, as wide as it always was.
        QCOMPARE(list->geometry(), QRect(0, 27, 321, 289)); // two rows of buttons below it
        // The line ends at 3 + 21 = 24 and the list starts at 27, so the same three pixels lie
        // above the line and below it.
        QCOMPARE(records().searchLine()->geometry(), QRect(0, 3, 321, 21));
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        QHeaderView *header = list->header();
        // The order by surname is fixed, so the headers must not invite a click.
        QVERIFY(!header->sectionsClickable());
        const QStringList titles = {QStringLiteral("Επώνυμο"), QStringLiteral("Όνομα"),
                                    QStringLiteral("A.Δ.Α.Τ.")};
        // Together 305 pixels, which fits in the 321 of the list.
        const int widths[] = {130, 100, 75};
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(list->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
            QCOMPARE(header->sectionSize(c), widths[c]);
        }
        // Checks the expected text above and not the program: the Latin letter looks just like the
        // Greek capital alpha, and the header comparison would mean something else if that were
        // typed here.
        QCOMPARE(titles[2].at(0).unicode(), u'A'); // Latin
        // The selection keeps its colour when the list loses the focus.
        QCOMPARE(list->palette().color(QPalette::Inactive, QPalette::Highlight),
                 list->palette().color(QPalette::Active, QPalette::Highlight));

        auto *close = records().findChild<ImageButton *>(QStringLiteral("BitBtn1"));
        QVERIFY(close);
        QCOMPARE(close->geometry(), QRect(230, 379, 91, 25));
        QCOMPARE(close->text(), QStringLiteral("Κλείσιμο")); // "Close", in the words of Qt's own buttons
        QCOMPARE(close->spacing(), 10);
        // The size is taken without the screen's scale factor, so it is 16 by 16 on a high-density
        // screen too.
        QCOMPARE(close->image().deviceIndependentSize().toSize(), QSize(16, 16));
    }

    // The register has the surnames in the order Ζ, Α, Κ and the list must show Α, Ζ, Κ. The other
    // two columns are checked as well, so that names and numbers are seen to move with their
    // surname.
    void rowsAreSortedBySurname()
    {
        folder->write(kPeople);
        pick([this](Trecords &dialog) {
            QCOMPARE(column(0),
                     (QStringList{QStringLiteral("Αλεξίου"), QStringLiteral("Ζαχαρίου"),
                                  QStringLiteral("Καραγιάννη")}));
            QCOMPARE(column(1),
                     (QStringList{QStringLiteral("Ελένη"), QStringLiteral("Δημήτρης"),
                                  QStringLiteral("Κατερίνα")}));
            QCOMPARE(column(2),
                     (QStringList{QStringLiteral("ΑΗ2"), QStringLiteral("ΑΖ1"), QStringLiteral("ΑΚ3")}));
            // Blue for field 1 being 1, pink for any other integer.
            const QAbstractItemModel *model = dialog.list()->model();
            // After the sorting, row 0 is the person whose first field is 0, row 1 the one with 1
            // and row 2 the one with 2.
            const QColor pink0 = centreColour(model->index(0, 0).data(Qt::DecorationRole));
            const QColor blue = centreColour(model->index(1, 0).data(Qt::DecorationRole));
            const QColor pink2 = centreColour(model->index(2, 0).data(Qt::DecorationRole));
            // Only the stronger channel is compared, so the shades may change as long as blue
            // stays blue and pink stays pink.
            QVERIFY(blue.blue() > blue.red());
            QVERIFY(pink0.red() > pink0.blue());
            QCOMPARE(pink2, pink0);
            // Nobody is selected when the picker opens, which is what lets a close without a click
            // pick no one.
            QVERIFY(dialog.list()->selectionModel()->selectedRows().isEmpty());
            dialog.close();
        });
        // The third person's line ends after seven fields; that is not an error, so no box is
        // shown.
        QVERIFY(MessageBox::history().empty());
    }

    // Row numbers are those of the sorted list: 0 is ΑΗ2, 1 is ΑΖ1 and 2 is ΑΚ3. An empty
    // selectedId means that no one is picked.
    void closing_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<int>("selectFirst"); // the row clicked before closing, -1 for none
        QTest::addColumn<QString>("selectedId");
        QTest::newRow("Close button with a row selected") << Way::CloseButton << 2 << "ΑΚ3";
        QTest::newRow("Close button with no row selected") << Way::CloseButton << -1 << "";
        QTest::newRow("close box with a row selected") << Way::CloseBox << 0 << "ΑΗ2";
        QTest::newRow("close box with no row selected") << Way::CloseBox << -1 << "";
        QTest::newRow("Esc with a row selected") << Way::EscKey << 1 << "ΑΖ1";
        QTest::newRow("Esc with no row selected") << Way::EscKey << -1 << "";
        QTest::newRow("Enter on the row clicked") << Way::EnterKey << 2 << "ΑΚ3";
        // No row is clicked beforehand; the double-click must both select its row and close the
        // picker.
        QTest::newRow("double-click on a row") << Way::DoubleClickOnRow << -1 << "ΑΖ1";
        QTest::newRow("double-click below the rows, none selected") << Way::DoubleClickBelowRows << -1 << "";
        // As in any list of rows, a press on empty space first clears the selection.
        QTest::newRow("double-click below the rows, one selected") << Way::DoubleClickBelowRows << 1 << "";
    }

    void closing()
    {
        QFETCH(Way, way);
        QFETCH(int, selectFirst);
        QFETCH(QString, selectedId);
        folder->write(kPeople);
        // A value from an earlier pick is put there so that the rows expecting nothing show that
        // it is cleared and not just left alone.
        form().SelectedId = u"previous"_qs;
        pick([&](Trecords &dialog) {
            QTreeView *list = dialog.list();
            if (selectFirst >= 0)
                clickRow(list, selectFirst);
            // Esc and the close box are no way of cancelling here: like the button, they hand over
            // the row that is selected.
            switch (way) {
            case Way::CloseButton:
                QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
                break;
            case Way::CloseBox:
                dialog.close();
                break;
            case Way::EscKey:
                // The key goes to the list, as it would with the focus there, and has to get from
                // there to the dialog.
                QTest::keyClick(list, Qt::Key_Escape);
                break;
            case Way::EnterKey:
                QTest::keyClick(list, Qt::Key_Return);
                break;
            case Way::DoubleClickOnRow:
                clickRow(list, 1, true);
                break;
            case Way::DoubleClickBelowRows:
                // Ten pixels above the lower edge. The three rows do not reach that far down, so
                // the click falls on empty space.
                doubleClick(list->viewport(), QPoint(50, list->viewport()->height() - 10));
                break;
            }
        });
        // The same answer is looked for in three places: the picker, the form that asked for it,
        // and the field that was filled from it.
        QCOMPARE(records().selectedId(), selectedId);
        QCOMPARE(form().SelectedId, selectedId);
        QCOMPARE(lineEdit("Edit6")->text(), selectedId); // filled, or untouched (it was empty)
    }

    // The whole window, frame and title bar included, is centred on the
    // screen, and at the same place at its first showing and every later one.
    void centredAtEveryShowing()
    {
        folder->write(kPeople);
        // Each frame is taken while the picker is on the screen, as the title bar and borders
        // count only for a window that is shown.
        QRect frames[3];
        for (QRect &frame : frames)
            pick([&frame](Trecords &dialog) {
                frame = dialog.frameGeometry();
                dialog.close();
            });
        const QRect screen = records().screen()->availableGeometry();
        // One pixel either way is allowed, because halving an odd size has to round. Between one
        // showing and the next no difference is allowed.
        QVERIFY(qAbs(frames[0].center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(frames[0].center().y() - screen.center().y()) <= 1);
        QCOMPARE(frames[1], frames[0]);
        QCOMPARE(frames[2], frames[0]);
    }

    // texts has the thirteen one-line fields in the order of the fields array in fill(). The birth
    // date and the sex, which go to other controls, have columns of their own and make up the
    // fifteen.
    void fill_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("texts"); // Surname, Name, FatherName ... Email, IdNumber
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<bool>("isMale");
        QTest::newRow("all fifteen fields, a man") << 1 << QStringList{QStringLiteral("Ζαχαρίου"),
                                                                       QStringLiteral("Δημήτρης"),
                                                                       QStringLiteral("Ιωάννης Ζαχαρίου"),
                                                                       QStringLiteral("Άννα Λάμπρου"),
                                                                       QStringLiteral("Βόλος"),
                                                                       QStringLiteral("2421012345"),
                                                                       QStringLiteral("Αλμυρός"),
                                                                       QStringLiteral("Ιάσονος"),
                                                                       QStringLiteral("33"),
                                                                       QStringLiteral("38221"),
                                                                       QStringLiteral("2421099999"),
                                                                       QStringLiteral("dz@example.gr"),
                                                                       QStringLiteral("ΑΖ1")}
                                                   << QDate(1964, 7, 21) << true;
        QTest::newRow("a woman, dashes as stored") << 0 << QStringList{QStringLiteral("Αλεξίου"),
                                                                       QStringLiteral("Ελένη"),
                                                                       QStringLiteral("Κώστας Αλεξίου"),
                                                                       QStringLiteral("Σοφία Δήμου"),
                                                                       QStringLiteral("Πάτρα"),
                                                                       QStringLiteral("2610123456"),
                                                                       QStringLiteral("Πάτρα"),
                                                                       QStringLiteral("Κορίνθου"),
                                                                       QStringLiteral("5"),
                                                                       QStringLiteral("26221"),
                                                                       QStringLiteral("-"),
                                                                       QStringLiteral("-"),
                                                                       QStringLiteral("ΑΗ2")}
                                                   << QDate(1985, 11, 2) << false;
        // The stored line has seven of the fifteen fields, so eight texts are expected empty. They
        // must replace the dash a field starts with, unlike a stored "-", which is kept.
        QTest::newRow("missing fields become empty, sex 2 is not a man")
            << 2
            << QStringList{QStringLiteral("Καραγιάννη"),
                           QStringLiteral("Κατερίνα"),
                           QStringLiteral("Πέτρος"),
                           QStringLiteral("Ειρήνη"),
                           QString(),
                           QString(),
                           QString(),
                           QString(),
                           QString(),
                           QString(),
                           QString(),
                           QString(),
                           QStringLiteral("ΑΚ3")}
            << QDate(1992, 1, 30) << false;
    }

    void fill()
    {
        QFETCH(int, row);
        QFETCH(QStringList, texts);
        QFETCH(QDate, birth);
        QFETCH(bool, isMale);
        folder->write(kPeople);
        // Set to the opposite of what is expected, so the fill has to change it for the test to
        // pass.
        male()->setChecked(!isMale);
        auto *memo = form().findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        auto *richEdit = form().findChild<QTextEdit *>(QStringLiteral("RichEdit1"));
        auto *declared = form().findChild<QDateEdit *>(QStringLiteral("DateTimePicker2"));
        // These three controls are no part of a person. They are given values first so that the
        // checks at the end can show that picking someone leaves them as they were.
        memo->setPlainText(QStringLiteral("Προς το Δημαρχείο"));
        richEdit->setPlainText(QStringLiteral("Δηλώνω ότι"));
        declared->setDate(QDate(2020, 5, 5));

        pick([row](Trecords &dialog) {
            clickRow(dialog.list(), row);
            dialog.accept();
        });
        // The order has to match that of texts, value by value, with Edit6 last.
        const char *fields[] = {"LMDEdit1", "Edit2",  "Edit3",  "Edit4",  "Edit5",  "Edit7", "Edit8",
                                "Edit9",    "Edit10", "Edit11", "Edit12", "Edit13", "Edit6"};
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(lineEdit(fields[i])->text(), texts[i]);
        QCOMPARE(birthDate()->date(), birth);
        QCOMPARE(male()->isChecked(), isMale);
        QCOMPARE(memo->toPlainText(), QStringLiteral("Προς το Δημαρχείο"));
        QCOMPARE(richEdit->toPlainText(), QStringLiteral("Δηλώνω ότι"));
        QCOMPARE(declared->date(), QDate(2020, 5, 5));
        QVERIFY(MessageBox::history().empty());
    }

    // The rows listed are those read before the failure, sorted by surname, so listed may differ
    // from the order in the file.
    void failures_data()
    {
        QTest::addColumn<QString>("content"); // "<missing>" for no register at all
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("missing register") << "<missing>"
                                          << "File not found." << QStringList{};
        // Βήτα and Άλφα are read, then the empty line gives '' where the sex should be. Reading
        // ends there, so Γάμα after it is not listed although its own line is sound.
        QTest::newRow("an empty line stops the listing")
            << QStringLiteral(
                   "1;Βήτα;Β;ΑΒ2;1/1/1970\r\n0;Άλφα;Α;ΑΒ1;1/1/1970\r\n\r\n1;Γάμα;Γ;ΑΒ3;1/1/1970\r\n")
            << "'' is not a valid integer value."
            << QStringList{QStringLiteral("Άλφα"), QStringLiteral("Βήτα")};
        // The failing line itself is left out: only Βήτα, read before it, is shown.
        QTest::newRow("a sex that is no integer")
            << QStringLiteral("1;Βήτα;Β;ΑΒ2;1/1/1970\r\nx;Άλφα;Α;ΑΒ1;1/1/1970\r\n")
            << "'x' is not a valid integer value." << QStringList{QStringLiteral("Βήτα")};
    }

    void failures()
    {
        QFETCH(QString, content);
        QFETCH(QString, report);
        QFETCH(QStringList, listed);
        if (content != u"<missing>")
            folder->write(content);
        // A mark that no register line contains, so that it can be seen afterwards that the field
        // was not filled.
        lineEdit("Edit6")->setText(QStringLiteral("ΖΖ9"));
        pick([&](Trecords &dialog) {
            // The report comes first, then the dialog opens with the rows read before the failure.
            QCOMPARE(MessageBox::history().size(), std::size_t(1));
            QCOMPARE(column(0), listed);
            dialog.close();
        });
        const MessageBox::Shown *box = lastBox();
        QVERIFY(box);
        QCOMPARE(box->text, report);
        QCOMPARE(box->caption, QStringLiteral("app_records_tests"));
        QCOMPARE(box->icon, MessageBox::Icon::Stop);
        // No row was selected before the close, so no one is picked even where some persons were
        // listed.
        QVERIFY(form().SelectedId.isEmpty());
        QCOMPARE(lineEdit("Edit6")->text(), QStringLiteral("ΖΖ9")); // not filled
    }

    // Shows the order of the fill through the point where it stops. The number, surname and name
    // are written before the date is read; the father's name and the sex come after it and stay as
    // they were.
    void fillStopsAtABadDate()
    {
        folder->write(QStringLiteral("1;Ράλλης;Πέτρος;ΑΡ1;31/2/1970;Πατέρας;Μητέρα;Σπάρτη\r\n"));
        // A known date to start from, so it can be told that the bad one left the control
        // untouched.
        birthDate()->setDate(QDate(2000, 1, 1));
        pick([](Trecords &dialog) {
            clickRow(dialog.list(), 0);
            dialog.accept();
        });
        const MessageBox::Shown *box = lastBox();
        QVERIFY(box);
        QCOMPARE(box->text, QStringLiteral("'31/2/1970' is not a valid date."));
        QCOMPARE(box->icon, MessageBox::Icon::Stop);
        QCOMPARE(lineEdit("Edit6")->text(), QStringLiteral("ΑΡ1"));
        QCOMPARE(lineEdit("LMDEdit1")->text(), QStringLiteral("Ράλλης"));
        QCOMPARE(lineEdit("Edit2")->text(), QStringLiteral("Πέτρος"));
        QCOMPARE(birthDate()->date(), QDate(2000, 1, 1));
        // Still the dash the field starts with, although the line has a father's name.
        QCOMPARE(lineEdit("Edit3")->text(), QStringLiteral("-"));
        // The line's first field is 1, which would have checked the box had the fill got that far.
        QVERIFY(!male()->isChecked());
    }
};

// Supplies main(), which runs the private slots in turn with init() and cleanup() around every
// data row. The include after it brings in the moc code for the class, which is declared in this
// source and not in a header.
QTEST_MAIN(TestRecords)
#include "tst_records.moc"
