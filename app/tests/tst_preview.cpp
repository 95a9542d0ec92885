// SPDX-License-Identifier: GPL-3.0-or-later
// "Προεπισκόπηση" as the user presses it: the page's seventeen value labels
// filled from the form, the modal preview over the main window, and the
// word tables the main window made when it was created.
#include "app/arkopelwindows.h"
#include "app/dialogs/filedialog.h"
#include "app/errorreport.h"
#include "apptesting.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>
#include <map>
#include <memory>

using namespace AppTesting;

// pinLocale() runs before main(), so the dates expected below, such as 5/2/2024, do not depend on
// the settings of the machine.
Q_CONSTRUCTOR_FUNCTION(pinLocale)

namespace {

// The one-line fields and the labels they go to, as the page names them.
const std::pair<const char *, const char *> kFieldLabels[] = {
    {"Edit2", "onoma"},         {"LMDEdit1", "eponymo"}, {"Edit3", "pateras"},  {"Edit4", "mitera"},
    {"Edit5", "toposgennisis"}, {"Edit6", "adat1"},      {"Edit7", "tilefono"}, {"Edit8", "katoikia"},
    {"Edit9", "odos"},          {"Edit10", "arithmos"},  {"Edit11", "tk"},      {"Edit12", "fax"},
    {"Edit13", "email"},
};

// The thirteen labels of kFieldLabels and four that are not copied from a one-line field: the
// recipient, the birth date in words, the declaration date and the signature line. A label missing
// here would never be compared.
const char *const kAllLabels[] = {
    "pros",     "QRLabel28", "onoma", "eponymo",  "pateras", "mitera", "imerominia", "toposgennisis", "adat1",
    "tilefono", "katoikia",  "odos",  "arithmos", "tk",      "fax",    "email",      "QRLabel27"};

using Captions = std::map<QString, QString>;

// Readable when a comparison fails.
QStringList listed(const Captions &captions)
{
    // The map is ordered by label, so two sets of captions give their lines in the same order. The
    // brackets make spaces at either end of a value visible.
    QStringList lines;
    for (const auto &[label, text] : captions)
        lines << label + QStringLiteral(": [") + text + u']';
    return lines;
}

} // namespace

// Fills the main window's fields by their names, presses the preview button and reads the labels
// of the page behind it. The work in the open preview goes through preview(), which returns what
// was seen once the window has closed.
class TestPreview : public QObject, private ProgramUnderTest
{
    Q_OBJECT

private:
    // Reads the labels from the page itself and not from the preview window, so it works both
    // while the preview is open and after it has closed.
    Captions captions() const
    {
        Captions all;
        for (const char *label : kAllLabels)
            all[QString::fromLatin1(label)] = windows->Form3().QuickRep1.caption(QString::fromLatin1(label));
        return all;
    }

    // The defaults describe a preview that never opened: shown stays false, the captions stay
    // empty and boxesBefore stays 0.
    struct PreviewSeen
    {
        bool shown = false;
        bool overMainWindow = false;
        Captions captions;
        std::size_t boxesBefore = 0; // message boxes shown before the preview opened
    };

    // Presses the button; the preview, once up, is noted, given to inside, and closed.
    PreviewSeen preview(const std::function<void(QWidget *)> &inside = {})
    {
        // The lambda fills this by reference. That works because the click returns only after the
        // preview has closed, so the object is still there and is complete when it is returned.
        PreviewSeen seen;
        const auto watch = whenModal([this, &seen, inside](QWidget *modal) {
            // Any other modal window is passed over, so it is neither taken for the preview nor
            // closed here.
            if (modal->objectName() != u"declarationPreview")
                return;
            seen.shown = true;
            seen.overMainWindow = modal->parentWidget() == &form() && modal->isModal();
            seen.captions = captions();
            // Taken while the preview is up, so a box counted here came before it and one shown
            // later is not included.
            seen.boxesBefore = MessageBox::history().size();
            // Calling an empty std::function would throw, and most tests pass none.
            if (inside)
                inside(modal);
            modal->close();
        });
        QTest::mouseClick(control("BitBtn4"), Qt::LeftButton);
        return seen;
    }

private Q_SLOTS:
    void initTestCase() { prepare(); }

    void init() { QVERIFY(start(false)); }

    void cleanup() { stop(); }

    // The index is the number itself, so month 5 is MonthNames[5] and day 31 is NumberWords[31].
    // Entry 0 is left empty in the tables where it is checked.
    void wordTablesFilledAtCreation()
    {
        const DateWordTables &t = form().wordTables();
        QCOMPARE(t.MonthNames[1], QStringLiteral("Ιανουαρίου"));
        QCOMPARE(t.MonthNames[5], QStringLiteral("Μαΐου"));
        QCOMPARE(t.MonthNames[12], QStringLiteral("Δεκεμβρίου"));
        QCOMPARE(t.NumberWords[0], QString());
        QCOMPARE(t.NumberWords[1], QStringLiteral("Πρώτη"));
        QCOMPARE(t.NumberWords[31], QStringLiteral("Τριάντα μία"));
        // One thousand is a single word of its own, while from two on the number stands before the
        // plural. The years 1970 and 2003 in the next test use one form each.
        QCOMPARE(t.ThousandWords[1], QStringLiteral("χίλια"));
        QCOMPARE(t.ThousandWords[2], QStringLiteral("δύο χιλιάδες"));
        QCOMPARE(t.HundredWords[9], QStringLiteral("εννιακόσια"));
        // An empty word for no tens lets a year such as 2003 be put together from its thousands
        // and units alone.
        QCOMPARE(t.TenWords[0], QString());
        QCOMPARE(t.TenWords[9], QStringLiteral("ενενήντα"));
        QCOMPARE(t.UnitWords[3], QStringLiteral("τρία"));
    }

    // The first six columns are typed into the form, the last four are the labels that are worked
    // out from them. The other labels are copied from their fields, and their expected values are
    // made in the test.
    void fillsTheSeventeenLabels_data()
    {
        QTest::addColumn<bool>("male");
        QTest::addColumn<QString>("recipient"); // typed lines, as Memo1 holds them
        QTest::addColumn<bool>("fieldsFilled"); // otherwise every field keeps its "-"
        QTest::addColumn<QString>("idNumber");
        QTest::addColumn<QDate>("birthDate");
        QTest::addColumn<QDate>("declarationDate");
        QTest::addColumn<QString>("pros");
        QTest::addColumn<QString>("imerominia");
        QTest::addColumn<QString>("QRLabel28");
        QTest::addColumn<QString>("QRLabel27");

        // The year 1970 gives the words for 1000, 900 and 70 and none for its units. The first of
        // the month is written as an ordinal, and the declaration date has no leading zeros.
        QTest::newRow("a woman born on the first of a month, in a year ending in 0")
            << false << QStringLiteral("Προς το Δημαρχείο Αθηνών") << true << QStringLiteral("ΑΒ 123456")
            << QDate(1970, 1, 1) << QDate(2024, 2, 5) << QStringLiteral("Προς το Δημαρχείο Αθηνών")
            << QStringLiteral("Πρώτη Ιανουαρίου χίλια εννιακόσια εβδομήντα") << QStringLiteral("5/2/2024")
            << QStringLiteral("Η Δηλούσα");
        // The memo's single line feed has to reach the label as a carriage return and a line feed.
        QTest::newRow("a man, a recipient of two lines")
            << true << QStringLiteral("Προς το Δημαρχείο\nΑθηνών") << true << QStringLiteral("Χ 998877")
            << QDate(1985, 3, 12) << QDate(2005, 12, 31) << QStringLiteral("Προς το Δημαρχείο\r\nΑθηνών")
            << QStringLiteral("Δώδεκα Μαρτίου χίλια εννιακόσια ογδόντα πέντε") << QStringLiteral("31/12/2005")
            << QStringLiteral("Ο Δηλών");
        // The year 2003 has neither hundreds nor tens, so only two thousand and three are written,
        // with no gap where the others would stand.
        QTest::newRow("blank fields print their dash, no identity number prints nothing")
            << false << QString() << false << QString() << QDate(2003, 5, 5) << QDate(2005, 6, 24)
            << QString() << QStringLiteral("Πέντε Μαΐου δύο χιλιάδες τρία") << QStringLiteral("24/6/2005")
            << QStringLiteral("Η Δηλούσα");
    }

    void fillsTheSeventeenLabels()
    {
        QFETCH(bool, male);
        QFETCH(QString, recipient);
        QFETCH(bool, fieldsFilled);
        QFETCH(QString, idNumber);
        QFETCH(QDate, birthDate);
        QFETCH(QDate, declarationDate);
        QFETCH(QString, pros);
        QFETCH(QString, imerominia);
        QFETCH(QString, QRLabel28);
        QFETCH(QString, QRLabel27);

        // These four labels have no field of their own in kFieldLabels. The loop below adds the
        // other thirteen, which makes the seventeen that captions() returns.
        Captions expected{{QStringLiteral("pros"), pros},
                          {QStringLiteral("imerominia"), imerominia},
                          {QStringLiteral("QRLabel28"), QRLabel28},
                          {QStringLiteral("QRLabel27"), QRLabel27}};
        // Counts only the fields given a made-up text, so these run from " Τιμή 1 " to " Τιμή 12
        // ". No two are alike, and a value that lands on the wrong label is noticed.
        int n = 0;
        for (const auto &[field, label] : kFieldLabels) {
            QString value = QStringLiteral("-");
            // The string_view makes this a comparison of characters; two char pointers would be
            // compared by address. Edit6 has its own column, as its text may be empty even where
            // the other fields keep their dash.
            if (field == std::string_view("Edit6"))
                value = idNumber;
            else if (fieldsFilled) // a different text in every field, spaces kept as typed
                value = QStringLiteral(" Τιμή %1 ").arg(++n);
            control<QLineEdit>(field)->setText(value);
            expected[QString::fromLatin1(label)] = value;
        }
        control<QPlainTextEdit>("Memo1")->setPlainText(recipient);
        control<QDateEdit>("DateTimePicker1")->setDate(birthDate);
        control<QDateEdit>("DateTimePicker2")->setDate(declarationDate);
        control<QCheckBox>("CheckBox1")->setChecked(male);
        control<QTextEdit>("RichEdit1")->setPlainText(QStringLiteral("Δηλώνω υπεύθυνα."));

        const PreviewSeen seen = preview();
        QVERIFY(seen.shown);
        QVERIFY(seen.overMainWindow);
        QCOMPARE(listed(seen.captions), listed(expected)); // set before the page was composed
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(listed(captions()), listed(expected)); // and kept after the preview closed
        QVERIFY(MessageBox::history().empty());
        // The form is not changed by the preview.
        QCOMPARE(control<QCheckBox>("CheckBox1")->isChecked(), male);
        QCOMPARE(control<QLineEdit>("Edit6")->text(), idNumber);
    }

    void previewAgainShowsTheChangedForm()
    {
        control<QLineEdit>("Edit2")->setText(QStringLiteral("Νίκος"));
        control<QCheckBox>("CheckBox1")->setChecked(true);
        PreviewSeen first = preview();
        QVERIFY(first.shown);
        QCOMPARE(first.captions[QStringLiteral("onoma")], QStringLiteral("Νίκος"));
        QCOMPARE(first.captions[QStringLiteral("QRLabel27")], QStringLiteral("Ο Δηλών"));

        // Nothing was changed since the first preview, so pressing again must give equal captions:
        // the labels are replaced and not added to.
        const PreviewSeen same = preview();
        QCOMPARE(listed(same.captions), listed(first.captions));

        // Both the name and the check box are turned round from the first preview, so a label kept
        // from that time would fail the comparison.
        control<QLineEdit>("Edit2")->setText(QStringLiteral("Ελένη"));
        control<QCheckBox>("CheckBox1")->setChecked(false);
        control<QDateEdit>("DateTimePicker2")->setDate(QDate(2011, 11, 1));
        PreviewSeen second = preview();
        QVERIFY(second.shown);
        QCOMPARE(second.captions[QStringLiteral("onoma")], QStringLiteral("Ελένη"));
        QCOMPARE(second.captions[QStringLiteral("QRLabel27")], QStringLiteral("Η Δηλούσα"));
        QCOMPARE(second.captions[QStringLiteral("QRLabel28")], QStringLiteral("1/11/2011"));
    }

    // A text longer than the front's twenty lines continues on the back:
    // the button says so first, and the user goes on to the preview. One
    // that does not fit even the back is refused, and no preview opens.
    void warnsOfTheBackSideOrRefusesBeforeThePreview_data()
    {
        // The rows stand on both sides of each limit. The front holds 20 lines and the back 58, so
        // 78 is the last count accepted, 79 leaves 1 over and 100 leaves 22. Counts of one also
        // check the singular wording.
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::addColumn<bool>("refused");
        QTest::newRow("a text that fits") << 20 << QString() << false;
        QTest::newRow("one line on the back")
            << 21
            << QStringLiteral("Το κείμενο δεν χωράει στην πρώτη όψη: συνεχίζεται στην πίσω όψη με 1 γραμμή.")
            << false;
        QTest::newRow("the back full")
            << 78
            << QStringLiteral(
                   "Το κείμενο δεν χωράει στην πρώτη όψη: συνεχίζεται στην πίσω όψη με 58 γραμμές.")
            << false;
        QTest::newRow("one line more than the back")
            << 79
            << QStringLiteral("Το κείμενο δεν χωράει ούτε στην πίσω όψη: περισσεύει 1 γραμμή. Συντομεύστε το "
                              "κείμενο για να εκτυπωθεί η δήλωση.")
            << true;
        QTest::newRow("far too long")
            << 100
            << QStringLiteral(
                   "Το κείμενο δεν χωράει ούτε στην πίσω όψη: περισσεύουν 22 γραμμές. Συντομεύστε το "
                   "κείμενο για να εκτυπωθεί η δήλωση.")
            << true;
    }

    void warnsOfTheBackSideOrRefusesBeforeThePreview()
    {
        QFETCH(int, lines);
        QFETCH(QString, message);
        QFETCH(bool, refused);
        QStringList text;
        // Each line is short and ends in its own break, so the number of lines typed is meant to
        // be the number of lines laid out.
        for (int i = 1; i <= lines; ++i)
            text << QStringLiteral("Γραμμή %1 της δήλωσης").arg(i);
        control<QTextEdit>("RichEdit1")->setPlainText(text.join(u'\n'));

        const PreviewSeen seen = preview();
        QCOMPARE(seen.shown, !refused);
        // No text expected means that no box at all may have been shown, and there is nothing more
        // to look at.
        if (message.isEmpty()) {
            QVERIFY(MessageBox::history().empty());
            return;
        }
        QCOMPARE(MessageBox::history().size(), std::size_t(1));
        // The warning must already have been given when the preview opened. After a refusal there
        // was no preview to count from, so the check is left out.
        if (!refused)
            QCOMPARE(seen.boxesBefore, std::size_t(1));
        const MessageBox::Shown &box = MessageBox::history().front();
        QCOMPARE(box.text, message);
        QCOMPARE(box.caption, QStringLiteral("Μήνυμα"));
        QCOMPARE(box.icon, refused ? MessageBox::Icon::Stop : MessageBox::Icon::Warning);
        QCOMPARE(box.buttons, MessageBox::Buttons::Ok);
    }

    void proposesThePdfUnderTheDeclarantAndTheDeclarationDate()
    {
        lineEdit("LMDEdit1")->setText(QStringLiteral("Παπαδόπουλος"));
        lineEdit("Edit2")->setText(QStringLiteral("Γεώργιος"));
        control<QDateEdit>("DateTimePicker2")->setDate(QDate(2026, 12, 24));
        // Emptied so that the single entry expected below can only come from this save.
        FileDialog::clearHistory();
        // No name is given back, as when the user cancels. Only the proposed name is of interest,
        // and no PDF has to be written.
        FileDialog::setNextFileName(std::nullopt);
        const PreviewSeen seen = preview(
            [](QWidget *modal) { modal->findChild<QAction *>(QStringLiteral("savePdfAction"))->trigger(); });
        QVERIFY(seen.shown);
        QCOMPARE(FileDialog::history().size(), std::size_t(1));
        // The folder is cut off, since only the name is the subject here. It has the surname
        // before the first name, and dashes in the date, as a slash cannot be part of a file name.
        QCOMPARE(QFileInfo(FileDialog::history().front().proposedFile).fileName(),
                 QStringLiteral("Υπεύθυνη δήλωση - Παπαδόπουλος Γεώργιος - 24-12-2026.pdf"));
    }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
