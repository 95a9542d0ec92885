// SPDX-License-Identifier: GPL-3.0-or-later
// The program under the C locale, as a machine without regional settings
// starts it: a register written under Greek settings still fills the form,
// and what is written is dated as Greek settings date it.
#include "app/arkopelwindows.h"
#include "app/controls.h"
#include "app/errorreport.h"
#include "apptesting.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

using namespace AppTesting;

namespace {

void cLocale()
{
    // LC_ALL outranks LANG and the single LC_ categories, so a Greek value set in one of those on
    // the machine cannot show through.
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
}

} // namespace

// Runs during static initialisation, ahead of main(), so the variables are in place before the
// application object exists and Qt looks up the system locale.
Q_CONSTRUCTOR_FUNCTION(cLocale)

class TestCLocale : public QObject, private ProgramUnderTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        prepare();
        // Proves the premise: if the environment were not taken up, a machine with Greek settings
        // would pass the tests below without testing anything.
        QCOMPARE(QLocale::system().language(), QLocale::C);
    }
    void init() { QVERIFY(start()); }
    void cleanup() { stop(); }

    void fillsARegisterWrittenUnderGreekSettings()
    {
        folder->write(QStringLiteral("1;Ζαχαρίου;Δημήτρης;ΑΖ1;20/7/1959;Ιωάννης;Άννα;Βόλος;2421012345;"
                                     "Αλμυρός;Ιάσονος;33;38221;-;dz@example.gr\r\n"));
        // Set before the click, because the click opens a modal dialog and the test goes on only
        // once this action has closed it.
        const auto watch = whenModal([](QWidget *modal) {
            auto *list = modal->findChild<QTreeView *>();
            QVERIFY(list);
            list->setCurrentIndex(list->model()->index(0, 0));
            static_cast<QDialog *>(modal)->accept();
        });
        QTest::mouseClick(form().findChild<QToolButton *>(QStringLiteral("LMDEdit1Button")), Qt::LeftButton);

        QVERIFY(MessageBox::history().empty()); // no "'20/7/1959' is not a valid date"
        QCOMPARE(control<QDateEdit>("DateTimePicker1")->date(), QDate(1959, 7, 20));
        // The date above shows that the text was parsed; this shows that the field also displays
        // it day first, without padding zeros.
        QCOMPARE(control<QDateEdit>("DateTimePicker1")->text(), QStringLiteral("20/7/1959"));
        QCOMPARE(lineEdit("Edit13")->text(), QStringLiteral("dz@example.gr")); // filled to the last field
    }

    // The drop-down calendar speaks Greek although the system does not.
    void calendarInGreek()
    {
        auto *picker = control<DatePicker>("DateTimePicker1");
        picker->setDate(QDate(1985, 11, 2));
        QCalendarWidget *calendar = picker->calendarWidget();
        QCOMPARE(calendar->locale().language(), QLocale::Greek);
        QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
        // The calendar is never opened here, so its page is turned to November by hand.
        calendar->setSelectedDate(QDate(1985, 11, 2));
        QStringList shown;
        // QCalendarWidget has no accessor for its month button, so the texts of all its tool
        // buttons are gathered and searched.
        for (const QToolButton *b : calendar->findChildren<QToolButton *>())
            shown << b->text();
        QVERIFY2(shown.contains(QStringLiteral("Νοέμβριος")), qPrintable(shown.join(u' ')));
        // The day names heading the columns.
        const QAbstractItemModel *days = calendar->findChild<QTableView *>()->model();
        // Row 0 of the calendar's model holds the day names; the weeks follow beneath.
        QStringList heading;
        for (int column = 0; column < days->columnCount(); ++column)
            heading << days->data(days->index(0, column)).toString();
        QVERIFY2(heading.contains(QStringLiteral("Δευ")) && heading.contains(QStringLiteral("Κυρ")),
                 qPrintable(heading.join(u' ')));
    }

    void writesDatesWithoutMonthNames()
    {
        // With the register emptied, the record saved below is the first, so counting fields from
        // the start of the file finds its date.
        folder->write(QString());
        control<QDateEdit>("DateTimePicker1")->setDate(QDate(1985, 11, 2));
        lineEdit("Edit6")->setText(QStringLiteral("ΑΗ2"));
        press("BitBtn1");
        QVERIFY(lastBox());
        QCOMPARE(lastBox()->text, QStringLiteral("Η καταχώρηση πραγματοποιήθηκε με επιτυχία."));
        // Sections count from 0, so 4 is the fifth field. 2 November tells the order apart: month
        // first would give 11/2/1985.
        QCOMPARE(folder->read().section(u';', 4, 4), QStringLiteral("2/11/1985"));
    }
};

// Written out instead of QTEST_MAIN so that the tests run under the program's own application
// class.
int main(int argc, char *argv[])
{
    ArkopelApplication app(argc, argv);
    TestCLocale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clocale.moc"
