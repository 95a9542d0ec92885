// SPDX-License-Identifier: GPL-3.0-or-later
// Dates typed into the two date fields as clerks type them, key by key into
// the window: the whole date in one go from whatever part was clicked, the
// separators kept inside the field, Tab, the arrows and the calendar as
// before, and a date that cannot be refused rather than changed.
#include "app/arkopelwindows.h"
#include "app/controls.h"
#include "apptesting.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionComboBox>

using namespace AppTesting;

Q_CONSTRUCTOR_FUNCTION(pinLocale)

class TestDateTyping : public QObject, private ProgramUnderTest
{
    Q_OBJECT

private:
    // The control that holds the focus: a date field is itself the focus
    // widget, its inner edit passing the focus on to it.
    static QString focusName() { return QApplication::focusWidget()->objectName(); }

    // A click that puts the caret at that place of the date's text.
    void clickAt(DatePicker *picker, int caret)
    {
        auto *edit = picker->findChild<QLineEdit *>();
        QVERIFY(edit);
        QPoint at;
        for (int x = 0; x < edit->width() && at.isNull(); ++x) {
            if (edit->cursorPositionAt(QPoint(x, edit->height() / 2)) == caret)
                at = QPoint(x, edit->height() / 2);
        }
        QVERIFY(!at.isNull());
        QTest::mouseClick(edit, Qt::LeftButton, {}, at);
        QVERIFY(picker->hasFocus());
        QVERIFY(!edit->selectedText().isEmpty());
    }

    // A click inside a part of the date, as the clerk clicks it.
    void clickPart(DatePicker *picker, QDateTimeEdit::Section part)
    {
        const QString shown = picker->text();
        const int index = part == QDateTimeEdit::DaySection ? 0 : part == QDateTimeEdit::MonthSection ? 1 : 2;
        int caret = 0;
        for (int i = 0; i < index; ++i)
            caret = int(shown.indexOf(u'/', caret)) + 1;
        clickAt(picker, caret + 1); // one character into the part
        QCOMPARE(picker->currentSection(), part);
    }

    // Every field of the form but the one typed into.
    DeclarantForm othersOf(const QString &field)
    {
        DeclarantForm values = form().formValues();
        (field == u"DateTimePicker1" ? values.BirthDate : values.DeclarationDate) = QDate();
        return values;
    }

    void fillOtherFields()
    {
        int n = 0;
        for (const char *name : {"LMDEdit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
                                 "Edit9", "Edit10", "Edit11", "Edit12", "Edit13"})
            lineEdit(name)->setText(QStringLiteral("τιμή %1").arg(++n));
        control<QDateEdit>("DateTimePicker2")->setDate(QDate(2026, 12, 3));
    }

private Q_SLOTS:
    void initTestCase() { prepare(); }
    void init() { QVERIFY(start()); }
    void cleanup() { stop(); }

    void wholeDateInOneGo_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QDateTimeEdit::Section>("part");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("leavesTo");
        const QString keys[] = {QStringLiteral("15/03/1978"), QStringLiteral("15.3.1978"),
                                QStringLiteral("15-3-1978"), QStringLiteral("15 3 1978"),
                                QStringLiteral("15031978")};
        for (const QString &field : {QStringLiteral("DateTimePicker1"), QStringLiteral("DateTimePicker2")}) {
            for (const auto part : {QDateTimeEdit::DaySection, QDateTimeEdit::YearSection}) {
                for (const QString &k : keys) {
                    const QString row =
                        QStringLiteral("%1, %2 clicked, %3")
                            .arg(field, part == QDateTimeEdit::DaySection ? u"day" : u"year", k);
                    QTest::newRow(qPrintable(row))
                        << field << part << k
                        << (field == u"DateTimePicker1" ? QStringLiteral("DateTimePicker2")
                                                        : QStringLiteral("Edit2"));
                }
            }
        }
    }

    // The trap: each separator used to move the focus on, so that the rest of
    // the date went into the next fields; and "15031978" gave day 8.
    void wholeDateInOneGo()
    {
        QFETCH(QString, field);
        QFETCH(QDateTimeEdit::Section, part);
        QFETCH(QString, keys);
        QFETCH(QString, leavesTo);
        fillOtherFields();
        auto *picker = control<DatePicker>(field);
        picker->setDate(QDate(2005, 6, 24));
        const DeclarantForm others = othersOf(field);
        QSignalSpy refused(picker, &DatePicker::typingRefused);

        clickPart(picker, part);
        // Where the keyboard sends them.
        QTest::keyClicks(QApplication::focusWidget(), keys);
        QCOMPARE(focusName(), field);
        QCOMPARE(picker->date(), QDate(1978, 3, 15));
        QCOMPARE(othersOf(field), others);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), leavesTo);
        QCOMPARE(picker->date(), QDate(1978, 3, 15));
        QCOMPARE(othersOf(field), others);
        QCOMPARE(refused.count(), 0);
    }

    void clickThenType_data()
    {
        QTest::addColumn<int>("caret"); // where in "24/6/2005" the click puts the caret
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("date");
        QTest::newRow("day: click inside 24, type 12") << 1 << "12" << QDate(2005, 6, 12);
        QTest::newRow("day: click before it, type 7") << 0 << "7" << QDate(2005, 6, 7);
        QTest::newRow("day: 0 then 9") << 2 << "09" << QDate(2005, 6, 9);
        QTest::newRow("month: type 11") << 3 << "11" << QDate(2005, 11, 24);
        QTest::newRow("year: click inside, type 1959") << 7 << "1959" << QDate(1959, 6, 24);
    }

    // As the platform's picker: a click selects the part under the pointer,
    // and the digits typed replace it.
    void clickThenType()
    {
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QDate, date);
        auto *picker = control<DatePicker>("DateTimePicker1");
        QCOMPARE(picker->text(), QStringLiteral("24/6/2005"));
        clickAt(picker, caret);
        QTest::keyClicks(picker, keys);
        QCOMPARE(picker->date(), date);
        QCOMPARE(form().formValues().BirthDate, date);
    }

    void typedThenLeft_data()
    {
        QTest::addColumn<QDateTimeEdit::Section>("part");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("refused");
        const auto day = QDateTimeEdit::DaySection;
        const auto month = QDateTimeEdit::MonthSection;
        const auto year = QDateTimeEdit::YearSection;
        // What is not typed is kept: a clerk may type one part, or the date from the month on.
        QTest::newRow("day only") << day << "7" << QDate(2005, 6, 7) << false;
        QTest::newRow("day and month, the year kept") << day << "15/3" << QDate(2005, 3, 15) << false;
        QTest::newRow("day 4 cannot take a 5: the 5 is the month")
            << day << "45" << QDate(2005, 5, 4) << false;
        QTest::newRow("month and year from the month") << month << "3/1978" << QDate(1978, 3, 24) << false;
        QTest::newRow("month only") << month << "11" << QDate(2005, 11, 24) << false;
        QTest::newRow("year only") << year << "1959" << QDate(1959, 6, 24) << false;
        QTest::newRow("single digits, from the month") << month << "1.3.1978" << QDate(1978, 3, 1) << false;
        QTest::newRow("the 31st of a month that has it") << day << "31/7/1978" << QDate(1978, 7, 31) << false;
        QTest::newRow("29 February of a leap year") << day << "29021980" << QDate(1980, 2, 29) << false;
        // A date that cannot be is refused, and the field keeps what it had.
        const QDate before(2005, 6, 24);
        QTest::newRow("31/02 is not moved into March") << day << "31/02/1978" << before << true;
        QTest::newRow("31/02 typed without separators") << day << "31021978" << before << true;
        QTest::newRow("29 February of a common year") << day << "29/2/1978" << before << true;
        QTest::newRow("the 31st typed into June") << day << "31" << before << true;
        QTest::newRow("a two-digit year") << day << "15/3/78" << before << true;
        QTest::newRow("a two-digit year typed into the year") << year << "78" << before << true;
        QTest::newRow("a year of three digits") << day << "15/3/197" << before << true;
        QTest::newRow("month 13") << day << "15/13/1978" << before << true;
        // The 1 is the month, the 4 begins a year that never comes.
        QTest::newRow("14 typed into the month") << month << "14" << before << true;
        QTest::newRow("day 0") << day << "00/3/1978" << before << true;
        QTest::newRow("a year before the range") << day << "15/3/0999" << before << true;
        // A key after the whole date is refused; the date stays as typed.
        QTest::newRow("a digit after the date") << day << "150319781" << QDate(1978, 3, 15) << true;
    }

    // Typed, then left with Tab: the date typed, or a beep and the date kept.
    void typedThenLeft()
    {
        QFETCH(QDateTimeEdit::Section, part);
        QFETCH(QString, keys);
        QFETCH(QDate, date);
        QFETCH(bool, refused);
        auto *picker = control<DatePicker>("DateTimePicker1");
        QSignalSpy beeps(picker, &DatePicker::typingRefused);
        clickPart(picker, part);
        QTest::keyClicks(picker, keys);
        QTest::keyClick(picker, Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("DateTimePicker2"));
        QCOMPARE(picker->date(), date);
        QCOMPARE(form().formValues().BirthDate, date);
        QCOMPARE(beeps.count() > 0, refused);
    }

    void backspaceTakesBackAKey()
    {
        auto *picker = control<DatePicker>("DateTimePicker1");
        clickPart(picker, QDateTimeEdit::DaySection);
        QTest::keyClicks(picker, QStringLiteral("15/03/1979"));
        QTest::keyClick(picker, Qt::Key_Backspace);
        QTest::keyClicks(picker, QStringLiteral("8"));
        QTest::keyClick(picker, Qt::Key_Tab);
        QCOMPARE(picker->date(), QDate(1978, 3, 15));
    }

    void escapeGivesBackTheDate()
    {
        auto *picker = control<DatePicker>("DateTimePicker1");
        clickPart(picker, QDateTimeEdit::DaySection);
        QTest::keyClicks(picker, QStringLiteral("15/03/19"));
        QTest::keyClick(picker, Qt::Key_Escape);
        QCOMPARE(picker->date(), QDate(2005, 6, 24));
        QVERIFY(picker->hasFocus());
    }

    void separatorAloneMovesToTheNextPart()
    {
        auto *picker = control<DatePicker>("DateTimePicker1");
        clickPart(picker, QDateTimeEdit::DaySection);
        QTest::keyClick(picker, '/');
        QCOMPARE(picker->currentSection(), QDateTimeEdit::MonthSection);
        QTest::keyClick(picker, '/');
        QCOMPARE(picker->currentSection(), QDateTimeEdit::YearSection);
        QTest::keyClick(picker, '/');
        QCOMPARE(picker->currentSection(), QDateTimeEdit::YearSection);
        QCOMPARE(focusName(), QStringLiteral("DateTimePicker1"));
        QCOMPARE(picker->date(), QDate(2005, 6, 24));
    }

    void tabAndBacktabLeave()
    {
        auto *picker = control<DatePicker>("DateTimePicker2");
        clickPart(picker, QDateTimeEdit::MonthSection);
        QTest::keyClick(picker, Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Edit2"));
        clickPart(picker, QDateTimeEdit::MonthSection);
        QTest::keyClick(picker, Qt::Key_Backtab);
        QCOMPARE(focusName(), QStringLiteral("DateTimePicker1"));
        // Entered by Tab, typing starts at the first part.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("DateTimePicker2"));
        QTest::keyClicks(picker, QStringLiteral("15031978"));
        QTest::keyClick(picker, Qt::Key_Tab);
        QCOMPARE(picker->date(), QDate(1978, 3, 15));
        QCOMPARE(focusName(), QStringLiteral("Edit2"));
    }

    void arrowsChangeThePart_data()
    {
        QTest::addColumn<QDateTimeEdit::Section>("part");
        QTest::addColumn<QString>("typedFirst");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QDate>("date");
        QTest::newRow("up on the day")
            << QDateTimeEdit::DaySection << QString() << Qt::Key_Up << QDate(2005, 6, 25);
        QTest::newRow("down on the month")
            << QDateTimeEdit::MonthSection << QString() << Qt::Key_Down << QDate(2005, 5, 24);
        QTest::newRow("up on the year")
            << QDateTimeEdit::YearSection << QString() << Qt::Key_Up << QDate(2006, 6, 24);
        // Typing ends with the part it ended in selected: the year.
        QTest::newRow("up after a whole date")
            << QDateTimeEdit::DaySection << QStringLiteral("15/03/1978") << Qt::Key_Up << QDate(1979, 3, 15);
        QTest::newRow("down after a day and a month")
            << QDateTimeEdit::DaySection << QStringLiteral("15/3") << Qt::Key_Down << QDate(2004, 3, 15);
        QTest::newRow("up after the day alone")
            << QDateTimeEdit::DaySection << QStringLiteral("4") << Qt::Key_Up << QDate(2005, 7, 4);
    }

    void arrowsChangeThePart()
    {
        QFETCH(QDateTimeEdit::Section, part);
        QFETCH(QString, typedFirst);
        QFETCH(Qt::Key, key);
        QFETCH(QDate, date);
        auto *picker = control<DatePicker>("DateTimePicker1");
        clickPart(picker, part);
        QTest::keyClicks(picker, typedFirst);
        QTest::keyClick(picker, key);
        QCOMPARE(picker->date(), date);
        QCOMPARE(focusName(), QStringLiteral("DateTimePicker1"));
        // The caret still moves through the text, and with it the part.
        QTest::keyClick(picker, Qt::Key_Home);
        QCOMPARE(picker->currentSection(), QDateTimeEdit::DaySection);
        QTest::keyClick(picker, Qt::Key_End);
        QCOMPARE(picker->currentSection(), QDateTimeEdit::YearSection);
    }

    // The drop-down calendar opens on the date typed and sets the date it is given.
    void calendarButton()
    {
        auto *picker = control<DatePicker>("DateTimePicker1");
        clickPart(picker, QDateTimeEdit::DaySection);
        QTest::keyClicks(picker, QStringLiteral("15/03/1978"));
        // The button is drawn as a drop-down box's arrow.
        QStyleOptionComboBox box;
        box.initFrom(picker);
        box.editable = true;
        const QRect arrow =
            picker->style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxArrow, picker);
        QVERIFY(arrow.isValid());
        QTest::mouseClick(picker, Qt::LeftButton, {}, arrow.center());
        QCalendarWidget *calendar = picker->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(1978, 3, 15));
        QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Right);
        QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(picker->date(), QDate(1978, 3, 16));
    }

    // The pickers offer the one range of dates the register takes.
    void rangeIsKept()
    {
        auto *picker = control<DatePicker>("DateTimePicker1");
        QCOMPARE(picker->minimumDate(), QDate(1000, 1, 1));
        QCOMPARE(picker->maximumDate(), QDate(9999, 12, 31));
        clickPart(picker, QDateTimeEdit::YearSection);
        QTest::keyClicks(picker, QStringLiteral("9999"));
        QTest::keyClick(picker, Qt::Key_Up);
        QCOMPARE(picker->date(), QDate(9999, 6, 24));
    }
};

QTEST_MAIN(TestDateTyping)
#include "tst_datetyping.moc"
