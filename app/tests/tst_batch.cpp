// SPDX-License-Identifier: GPL-3.0-or-later
// Declarations of several persons at once from the records picker, as the
// user makes them: rows selected with the mouse and the keys, the search
// narrowing what Ctrl+A selects, one preview or one PDF of them all, read
// back from the PDF in the picker's order.
#include "app/arkopelwindows.h"
#include "app/controls.h"
#include "app/dialogs/filedialog.h"
#include "apptesting.h"
#include "register/shortdate.h"
#include "report/tests/pdftools.h"

#include <QAction>
#include <QDateEdit>
#include <QDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

using namespace AppTesting;

Q_CONSTRUCTOR_FUNCTION(pinLocale)

namespace {

// In file order; the picker lists them by surname: Αλεξίου, Βασιλείου, Γεωργίου, Δημητρίου.
const QString kPeople =
    QStringLiteral("1;Γεωργίου;Γεώργιος;ΓΓ3;5/5/2003;Νικόλαος;Μαρία;Λάρισα;-;Λάρισα;Ηρώων;3;41222;-;-\r\n"
                   "0;Αλεξίου;Άννα;ΑΑ1;12/3/1985;Κώστας;Σοφία;Πάτρα;-;Πάτρα;Κορίνθου;5;26221;-;-\r\n"
                   "1;Δημητρίου;Δημήτριος;ΔΔ4;1/1/1971;Γιάννης;Ελένη;Βόλος;-;Βόλος;Ιάσονος;7;38221;-;-\r\n"
                   "0;Βασιλείου;Βασιλική;ΒΒ2;9/7/1990;Πέτρος;Ειρήνη;Κοζάνη;-;Κοζάνη;Αιγών;1;50100;-;-\r\n");

const QStringList kSorted = {u"Αλεξίου"_qs, u"Βασιλείου"_qs, u"Γεωργίου"_qs, u"Δημητρίου"_qs};

// Which of the four each page shows, in page order.
QStringList surnamesOn(const QStringList &pages)
{
    QStringList shown;
    for (const QString &page : pages) {
        QString found;
        for (const QString &surname : kSorted)
            if (page.contains(surname))
                found = surname;
        shown << found;
    }
    return shown;
}

} // namespace

class TestBatch : public QObject, private ProgramUnderTest
{
    Q_OBJECT

private:
    QTemporaryDir m_out;

    // Runs action in the open picker, then closes it with Esc if still open.
    void inPicker(const std::function<void(Trecords &)> &action)
    {
        bool opened = false;
        const auto watch = whenModal([&](QWidget *modal) {
            auto *picker = qobject_cast<Trecords *>(modal);
            if (!picker)
                return;
            opened = QTest::qWaitForWindowActive(picker);
            action(*picker);
            if (picker->isVisible())
                picker->reject();
        });
        QTest::keyClick(lineEdit("LMDEdit1"), Qt::Key_F4);
        QVERIFY(opened);
    }

    // Runs action in the preview once it opens over the picker, then closes it.
    static ModalWatch whenPreview(std::function<void(QDialog *)> action)
    {
        return whenModal(
            [action](QWidget *modal) {
                auto *preview = static_cast<QDialog *>(modal);
                action(preview);
                preview->reject();
            },
            [](QWidget *modal) {
                return qobject_cast<QDialog *>(modal) && modal->objectName() == u"declarationPreview";
            });
    }

    static void clickRow(QTreeView *list, int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, at);
    }

    static ImageButton *button(Trecords &picker, const char *name)
    {
        return picker.findChild<ImageButton *>(QString::fromLatin1(name));
    }

    void fillTheForm()
    {
        control<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("ΔΗΜΟ ΑΘΗΝΑΙΩΝ"));
        control<QDateEdit>("DateTimePicker2")->setDate(QDate(2026, 12, 24));
        control<QTextEdit>("RichEdit1")
            ->setPlainText(QStringLiteral("Δηλώνω υπεύθυνα ότι διαμένω μόνιμα εδώ."));
    }

    QStringList pdfPages(const QString &path)
    {
        const std::optional<QStringList> pages = PdfTools::pageTexts(path);
        return pages ? *pages : QStringList{QStringLiteral("<unreadable>")};
    }

private Q_SLOTS:
    void initTestCase() { prepare(); }

    void init()
    {
        QVERIFY(start());
        folder->write(kPeople);
        FileDialog::clearHistory();
        fillTheForm();
    }

    void cleanup() { stop(); }

    // Ctrl-click and Shift-click select; the preview shows every page, and
    // its PDF holds them in the picker's order, each filled as a pick fills
    // the form, with the form's recipient, date and text.
    void previewsTheRowsSelectedWithTheMouse()
    {
        if (!PdfTools::available())
            QSKIP("pdftotext is not installed (scripts/install-deps)");
        const QString path = m_out.filePath(QStringLiteral("preview.pdf"));
        int pagesShown = 0;
        bool disabledAtFirst = false;
        form().SelectedId = u"ΒΒ2"_qs;
        lineEdit("LMDEdit1")->setText(u"Παπαδοπούλου"_qs);
        inPicker([&](Trecords &picker) {
            QTreeView *list = picker.list();
            disabledAtFirst = !button(picker, "BatchPreviewButton")->isEnabled() &&
                !button(picker, "BatchPdfButton")->isEnabled();
            clickRow(list, 3);                      // Δημητρίου
            clickRow(list, 0, Qt::ControlModifier); // Αλεξίου
            clickRow(list, 1, Qt::ControlModifier); // Βασιλείου
            clickRow(list, 1, Qt::ControlModifier); // and not Βασιλείου after all
            clickRow(list, 2, Qt::ControlModifier); // Γεωργίου
            FileDialog::setNextFileName(path);
            const auto previewWatch = whenPreview([&](QDialog *preview) {
                pagesShown = preview->findChild<QPrintPreviewWidget *>()->pageCount();
                preview->findChild<QAction *>(QStringLiteral("savePdfAction"))->trigger();
            });
            QTest::mouseClick(button(picker, "BatchPreviewButton"), Qt::LeftButton);
        });
        QVERIFY(disabledAtFirst);
        QCOMPARE(pagesShown, 3);
        QCOMPARE(FileDialog::history().size(), std::size_t(1));
        QCOMPARE(QFileInfo(FileDialog::history().front().proposedFile).fileName(),
                 QStringLiteral("Υπεύθυνες δηλώσεις - 3 άτομα - 24-12-2026.pdf"));
        const QStringList pages = pdfPages(path);
        QCOMPARE(surnamesOn(pages), QStringList({u"Αλεξίου"_qs, u"Γεωργίου"_qs, u"Δημητρίου"_qs}));
        const char16_t *const expected[][3] = {
            {u"Άννα", u"Δώδεκα Μαρτίου χίλια εννιακόσια ογδόντα πέντε", u"Η Δηλούσα"},
            {u"Γεώργιος", u"Πέντε Μαΐου δύο χιλιάδες τρία", u"Ο Δηλών"},
            {u"Δημήτριος", u"Πρώτη Ιανουαρίου χίλια εννιακόσια εβδομήντα ένα", u"Ο Δηλών"},
        };
        for (int i = 0; i < 3 && i < pages.size(); ++i) {
            for (const char16_t *text : expected[i])
                QVERIFY2(pages[i].contains(QString::fromUtf16(text)), qPrintable(pages[i]));
            QVERIFY(pages[i].contains(u"ΔΗΜΟ ΑΘΗΝΑΙΩΝ"_qs));
            QVERIFY(pages[i].contains(u"24/12/2026"_qs));
            QVERIFY(pages[i].contains(u"Δηλώνω υπεύθυνα ότι διαμένω μόνιμα εδώ."_qs));
        }
        // A batch is no pick, nor is closing with several rows selected:
        // the form's person is as it was.
        QCOMPARE(lineEdit("LMDEdit1")->text(), u"Παπαδοπούλου"_qs);
        QCOMPARE(lineEdit("Edit6")->text(), QString());
        QCOMPARE(form().SelectedId, QString());
    }

    // From the keyboard: the search narrows the list, Ctrl+A selects every
    // row it shows, and «PDF επιλεγμένων» writes them without a preview.
    void writesThePdfOfEveryRowTheSearchShows()
    {
        if (!PdfTools::available())
            QSKIP("pdftotext is not installed (scripts/install-deps)");
        const QString path = m_out.filePath(QStringLiteral("search.pdf"));
        FileDialog::setNextFileName(path);
        inPicker([&](Trecords &picker) {
            // Γεωργίου by his surname, Δημητρίου by his father's name.
            type(picker.searchLine(), QStringLiteral("γ"));
            QTest::keyClick(picker.searchLine(), Qt::Key_Down);
            QTest::keyClick(picker.list(), Qt::Key_A, Qt::ControlModifier);
            QWidget *pdf = button(picker, "BatchPdfButton");
            pdf->setFocus(Qt::TabFocusReason);
            QTest::keyClick(pdf, Qt::Key_Return);
        });
        QCOMPARE(FileDialog::history().size(), std::size_t(1));
        QCOMPARE(QFileInfo(FileDialog::history().front().proposedFile).fileName(),
                 QStringLiteral("Υπεύθυνες δηλώσεις - 2 άτομα - 24-12-2026.pdf"));
        QCOMPARE(surnamesOn(pdfPages(path)), QStringList({u"Γεωργίου"_qs, u"Δημητρίου"_qs}));
    }

    // Shift with the arrows selects a run; a text longer than the front
    // gives each person a front and a back, one after the other.
    void eachPersonTakesTheSidesTheTextNeeds()
    {
        if (!PdfTools::available())
            QSKIP("pdftotext is not installed (scripts/install-deps)");
        QStringList lines;
        for (int i = 1; i <= 30; ++i)
            lines << QStringLiteral("Γραμμή %1 της δήλωσης").arg(i);
        control<QTextEdit>("RichEdit1")->setPlainText(lines.join(u'\n'));
        const QString path = m_out.filePath(QStringLiteral("sides.pdf"));
        FileDialog::setNextFileName(path);
        inPicker([&](Trecords &picker) {
            clickRow(picker.list(), 1);
            QTest::keyClick(picker.list(), Qt::Key_Down, Qt::ShiftModifier);
            QTest::mouseClick(button(picker, "BatchPdfButton"), Qt::LeftButton);
        });
        QCOMPARE(surnamesOn(pdfPages(path)),
                 QStringList({u"Βασιλείου"_qs, u"Βασιλείου"_qs, u"Γεωργίου"_qs, u"Γεωργίου"_qs}));
        QCOMPARE(MessageBox::history().size(), std::size_t(1)); // the text goes on the back
    }

    // What the register or the text refuses stops the batch before any
    // preview or file, with the reason over the picker.
    void refusesBeforeAnyPreviewOrFile_data()
    {
        QTest::addColumn<bool>("personGone");
        QTest::addColumn<int>("textLines");
        QTest::addColumn<QString>("message");
        QTest::newRow("a person gone from the register since the listing")
            << true << 1 << QStringLiteral("Δεν βρέθηκε εγγραφή με ΑΔΑΤ ΒΒ2");
        QTest::newRow("a text too long even for the back")
            << false << 80
            << QStringLiteral(
                   "Το κείμενο δεν χωράει ούτε στην πίσω όψη: περισσεύουν 2 γραμμές. Συντομεύστε το "
                   "κείμενο για να εκτυπωθεί η δήλωση.");
    }

    void refusesBeforeAnyPreviewOrFile()
    {
        QFETCH(bool, personGone);
        QFETCH(int, textLines);
        QFETCH(QString, message);
        QStringList lines;
        for (int i = 1; i <= textLines; ++i)
            lines << QStringLiteral("Γραμμή %1").arg(i);
        control<QTextEdit>("RichEdit1")->setPlainText(lines.join(u'\n'));
        bool previewed = false;
        inPicker([&](Trecords &picker) {
            clickRow(picker.list(), 0);
            clickRow(picker.list(), 1, Qt::ControlModifier);
            if (personGone)
                folder->write(kPeople.section(u'\n', 0, 2) + u'\n');
            const auto previewWatch = whenPreview([&](QDialog *) { previewed = true; });
            QTest::mouseClick(button(picker, "BatchPreviewButton"), Qt::LeftButton);
            QTest::mouseClick(button(picker, "BatchPdfButton"), Qt::LeftButton);
        });
        QVERIFY(!previewed);
        QVERIFY(FileDialog::history().empty());
        QCOMPARE(MessageBox::history().size(), std::size_t(2));
        QVERIFY2(MessageBox::history().front().text.startsWith(message),
                 qPrintable(MessageBox::history().front().text));
    }
};

QTEST_MAIN(TestBatch)
#include "tst_batch.moc"
