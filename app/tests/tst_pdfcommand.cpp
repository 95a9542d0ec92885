// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's pages are the window's pages: a person picked in the
// records list, a recipient, a date and a loaded text, previewed, compose to
// the very same page as "arkopel --pdf" makes for that person's number with
// the same recipient, date and text file.
#include "app/arkopelwindows.h"
#include "app/pdfcommand.h"
#include "app/textfiles.h"
#include "apptesting.h"
#include "report/composition.h"

#include <QDateEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

using namespace AppTesting;

// Runs pinLocale() while the program is being loaded, before main() and so before the application
// object exists. Both pages contain dates written in the locale's format.
Q_CONSTRUCTOR_FUNCTION(pinLocale)

namespace {

// Every text drawn, where, and how much of the declaration text.
QStringList drawn(const PageComposition &composition)
{
    // Only texts and the declaration document become lines; drawing steps of other kinds are
    // passed over and take no part in the comparison. A moved baseline counts as a difference just
    // as a changed word does.
    QStringList out;
    for (const PageOp &op : composition.ops) {
        if (const auto *t = std::get_if<TextOp>(&op))
            out << QStringLiteral("%1 (%2, %3) %4")
                       .arg(t->element)
                       .arg(t->baseline.x())
                       .arg(t->baseline.y())
                       .arg(t->text);
        else if (const auto *d = std::get_if<DocumentOp>(&op))
            out << QStringLiteral("%1 %2 of %3 lines: %4")
                       .arg(d->element)
                       .arg(d->lineCount)
                       .arg(d->totalLines)
                       .arg(d->document->toHtml()); // text and formatting
    }
    return out;
}

} // namespace

// Makes the same page twice, once through the windows and once through PdfCommand, and compares
// what each would draw. The windows go first, and both read the same register and text file from
// the test's folder.
class TestPdfCommand : public QObject, private ProgramUnderTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepare(); }
    void init() { QVERIFY(start()); }
    void cleanup() { stop(); }

    // In each row id repeats the fourth field of line. It is both what the picker must put in
    // Edit6 and what the command is asked for.
    void thePageIsTheWindowsPage_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("id");
        QTest::newRow("a man, every field, a recipient of two lines")
            << QStringLiteral("1;Παπαδόπουλος;Γιώργος;ΑΒ123456;12/3/1971;Νικόλαος Παπαδόπουλος;Μαρία Ιωάννου;"
                              "Αθήνα;2101234567;Αθήνα;Πατησίων;12;10434;2101234568;gpapad@example.gr")
            << QStringLiteral("ΔΗΜΟ ΑΘΗΝΑΙΩΝ\nΤΜΗΜΑ ΔΗΜΟΤΟΛΟΓΙΟΥ")
            << QStringLiteral("Δηλώνω ότι κατοικώ στην Αθήνα.\r\nΚαι τίποτε άλλο.\r\n")
            << QStringLiteral("ΑΒ123456");
        // This line stops after six fields, so the missing ones have to print alike on both sides.
        // The repeated sentence makes a text of many lines, where the line counts printed by
        // drawn() matter as well.
        QTest::newRow("a woman, a line with fields missing, a long text")
            << QStringLiteral("0;Αλεξίου;Ελένη;ΑΗ778899;2/11/1899;Κώστας Αλεξίου")
            << QStringLiteral("ΕΦΟΡΙΑ ΠΑΤΡΩΝ")
            << QStringLiteral("Δηλώνω υπεύθυνα ότι τα στοιχεία που αναφέρω είναι αληθή και πλήρη. ")
                   .repeated(40)
            << QStringLiteral("ΑΗ778899");
        // The recipient is empty here. Fonts, bold and italics show in the comparison because
        // drawn() takes the document as HTML and not as plain text.
        QTest::newRow("an RTF text with its own fonts and bold words")
            << QStringLiteral(
                   "1;Ζαχαρίου;Δημήτρης;ΑΖ445566;21/7/1964;Ιωάννης Ζαχαρίου;Άννα Λάμπρου;Βόλος;-;Βόλος;"
                   "Ιάσονος;33;38221;-;-")
            << QString()
            << QStringLiteral(
                   "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset161 Liberation Serif;}}"
                   "\\f0\\fs20 Δηλώνω ότι \\b δεν\\b0  έχω οφειλές.\\par Στον \\i Βόλο\\i0 .\\par}")
            << QStringLiteral("ΑΖ445566");
    }

    void thePageIsTheWindowsPage()
    {
        QFETCH(QString, line);
        QFETCH(QString, recipient);
        QFETCH(QString, text);
        QFETCH(QString, id);
        folder->write(line + QStringLiteral("\r\n"));
        const QString textFile = folder->dir.filePath(QStringLiteral("text.txt"));
        {
            // The text is stored as Windows-1253 bytes, and the block closes the file before
            // either side loads it.
            QFile file(textFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const std::string bytes = Cp1253::encode(text);
            file.write(bytes.data(), qint64(bytes.size()));
        }
        // One fixed day for both sides, so the result does not depend on when the test is run.
        const QDate date(2026, 12, 24);

        // The window: pick the person, type the rest, load the text, preview.
        const auto pickerWatch = whenModal([this](QWidget *) {
            QTreeView *list = windows->records().list();
            list->selectionModel()->select(list->model()->index(0, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            windows->records().close();
        });
        QTest::mouseClick(form().findChild<QToolButton *>(QStringLiteral("LMDEdit1Button")), Qt::LeftButton);
        // Confirms that the picker filled the form before the pages are compared; otherwise a
        // difference found later would be hard to trace.
        QCOMPARE(lineEdit("Edit6")->text(), id);
        // These are set after the picking, so they are what the preview finds on the form.
        control<QPlainTextEdit>("Memo1")->setPlainText(recipient);
        control<QDateEdit>("DateTimePicker2")->setDate(date);
        DeclarationTextFile::load(*form().declarationText(), textFile, DeclarationTextFile::defaultFormat());
        QStringList windowPage;
        // The page is composed while the preview is open, when its labels have been filled from
        // the form. The geometry has to equal the one used for the command's page below, because
        // positions are compared too.
        const auto previewWatch = whenModal([this, &windowPage](QWidget *modal) {
            windowPage = drawn(composePage(windows->Form3().QuickRep1, windows->Form3().declarationText(),
                                           DeviceGeometry{300, 300, {}}));
            modal->close();
        });
        press("BitBtn4");
        // An empty list means that the preview never opened or drew nothing, and two empty pages
        // would compare as equal.
        QVERIFY(!windowPage.isEmpty());

        // The command line, with the same register, recipient, date and file.
        PdfCommand::Request request;
        request.ids = QStringList{id};
        request.recipient = recipient;
        request.textFile = textFile;
        // The command takes its date as text in ISO form, year first, so this day goes in as
        // 2026-12-24.
        request.date = date.toString(Qt::ISODate);
        auto read = PdfCommand::readPages(request, folder->dir.filePath(QStringLiteral("people.txt")), date);
        // The result is a variant, and get_if gives null when it holds something other than pages.
        // The pointer looks into read, which therefore has to stay alive until the page is
        // composed.
        const auto *pages = std::get_if<PdfCommand::Pages>(&read);
        QVERIFY(pages);
        QCOMPARE(pages->people.size(), std::size_t(1));
        // A fresh template is filled with the person from the command and with the form's word
        // tables, so a difference in the dates in words cannot come from two sets of tables.
        PageTemplate page = PageTemplate::declaration();
        const ShortDateFormat dates = ShortDateFormat::system();
        FillDeclaration(page, pages->people.front(), form().wordTables(), dates.pattern(), dates.locale());
        const QStringList commandPage =
            drawn(composePage(page, pages->text.get(), DeviceGeometry{300, 300, {}}));

        // Comparing lists makes Qt Test report the first line that differs, with its element and
        // its text.
        QCOMPARE(commandPage, windowPage);
    }
};

QTEST_MAIN(TestPdfCommand)
#include "tst_pdfcommand.moc"
