// SPDX-License-Identifier: GPL-3.0-or-later
// What the preview proposes for the PDF and which printer it preselects,
// against the settings of a run before.
#include "app/preview/choices.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Checks the PreviewChoices functions without opening a window: the PDF names they build, the
// folder they propose and the printer they preselect. Qt Test calls each _data() slot to fill a
// table, then runs the slot of the same name once for each row. What ties the calls together is
// QSettings: the remember functions write there and the proposing ones read back. So each case
// must do its remembering before it asks, and starts from cleared settings.
class ChoicesTest : public QObject
{
    Q_OBJECT

private:
    // Asked from Qt at run time, so the expected fallback folder holds on any system and in any
    // language.
    static QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

private Q_SLOTS:
    void initTestCase()
    {
        // These two names decide which store a plain QSettings() opens. They must be set before
        // init() first runs, since its clear() would otherwise empty some other store.
        QCoreApplication::setOrganizationName(QStringLiteral("arkopel-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("preview_choices_tests"));
    }

    // Runs before every row too, not just every slot, so a printer remembered in one row cannot
    // leak into the next.
    void init() { QSettings().clear(); }

    void namesThePdfAfterTheDeclarantAndTheDate_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("surname, name and date")
            << QStringLiteral("Παπαδόπουλος") << QStringLiteral("Γεώργιος") << QDate(2026, 12, 24)
            << QStringLiteral("Υπεύθυνη δήλωση - Παπαδόπουλος Γεώργιος - 24-12-2026.pdf");
        QTest::newRow("day and month with two digits")
            << QStringLiteral("Αλεξίου") << QStringLiteral("Ελένη") << QDate(2027, 3, 5)
            << QStringLiteral("Υπεύθυνη δήλωση - Αλεξίου Ελένη - 05-03-2027.pdf");
        // Spaces at the ends go and a run inside shrinks to one, so the surname gives "Νικολάου
        // Ράλλη".
        QTest::newRow("spaces as typed are tidied")
            << QStringLiteral("  Νικολάου   Ράλλη ") << QStringLiteral(" Αντώνης") << QDate(2026, 1, 9)
            << QStringLiteral("Υπεύθυνη δήλωση - Νικολάου Ράλλη Αντώνης - 09-01-2026.pdf");
        QTest::newRow("a blank name is left out")
            << QStringLiteral("Ζαχαρίου") << QStringLiteral("-") << QDate(2026, 6, 1)
            << QStringLiteral("Υπεύθυνη δήλωση - Ζαχαρίου - 01-06-2026.pdf");
        // A dash and an empty string both count as blank. With neither part left, the separator
        // goes as well, leaving one " - " before the date instead of two.
        QTest::newRow("no declarant at all") << QStringLiteral("-") << QString() << QDate(2026, 6, 1)
                                             << QStringLiteral("Υπεύθυνη δήλωση - 01-06-2026.pdf");
        // Each of the nine refused characters becomes its own underscore, while the tab counts as
        // a space.
        QTest::newRow("characters Windows or Linux refuse")
            << QStringLiteral("Α/Β\\Γ:Δ*Ε?Ζ\"Η<Θ>Ι|Κ") << QStringLiteral("Λ\tΜ") << QDate(2026, 2, 28)
            << QStringLiteral("Υπεύθυνη δήλωση - Α_Β_Γ_Δ_Ε_Ζ_Η_Θ_Ι_Κ Λ Μ - 28-02-2026.pdf");
        // A control character that is not white space is replaced, not dropped.
        QTest::newRow("a control character inside a word")
            << QStringLiteral("Καρα\x01γιάννη") << QStringLiteral("Κατερίνα") << QDate(2026, 2, 28)
            << QStringLiteral("Υπεύθυνη δήλωση - Καρα_γιάννη Κατερίνα - 28-02-2026.pdf");
    }

    void namesThePdfAfterTheDeclarantAndTheDate()
    {
        QFETCH(QString, surname);
        QFETCH(QString, name);
        QFETCH(QDate, date);
        QFETCH(QString, fileName);
        QCOMPARE(PreviewChoices::pdfFileName(surname, name, date), fileName);
    }

    // Linux stores at most 255 bytes of a name; Greek letters take two each in UTF-8.
    void aVeryLongNameIsShortenedToAFileNameLinuxTakes()
    {
        // One repeat is 12 Greek letters and a space, 25 bytes, so twelve make 300 and the surname
        // alone is over the limit.
        const QString surname = QStringLiteral("Παπαδοπούλου ").repeated(12);
        const QString name = QStringLiteral("Αικατερίνη");
        const QString fileName = PreviewChoices::pdfFileName(surname, name, QDate(2026, 12, 24));
        QVERIFY2(fileName.toUtf8().size() <= 255, qPrintable(fileName));
        // Guards against cutting too much. The fixed parts take 32 and 17 bytes, leaving 206;
        // going back to the last whole surname would keep 199 and give 248, which fails here.
        QVERIFY2(fileName.toUtf8().size() >= 250, qPrintable(fileName));
        QVERIFY(fileName.startsWith(QStringLiteral("Υπεύθυνη δήλωση - Παπαδοπούλου")));
        // Cut in the declarant's part only, never leaving a space before the date.
        QVERIFY(fileName.endsWith(QStringLiteral(" - 24-12-2026.pdf")));
        QVERIFY(!fileName.contains(QStringLiteral("  ")));
    }

    void namesABatchPdfAfterItsCountAndTheDate_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("fileName");
        // Only the noun after the count changes to the singular; the heading stays plural.
        QTest::newRow("one person") << 1 << QStringLiteral("Υπεύθυνες δηλώσεις - 1 άτομο - 24-12-2026.pdf");
        QTest::newRow("several") << 30 << QStringLiteral("Υπεύθυνες δηλώσεις - 30 άτομα - 24-12-2026.pdf");
    }

    void namesABatchPdfAfterItsCountAndTheDate()
    {
        QFETCH(int, count);
        QFETCH(QString, fileName);
        QCOMPARE(PreviewChoices::batchPdfFileName(count, QDate(2026, 12, 24)), fileName);
    }

    void proposesTheFolderOfTheLastPdf()
    {
        QTemporaryDir dir;
        const QString name = QStringLiteral("Υπεύθυνη δήλωση - 01-06-2026.pdf");
        // Nothing written yet: the documents folder.
        QCOMPARE(PreviewChoices::proposedPdfPath(name), QDir(documents()).filePath(name));

        // Takes the path of the file but keeps its folder. The file itself need not exist, as
        // here.
        PreviewChoices::rememberPdfFolder(dir.filePath(QStringLiteral("written.pdf")));
        QCOMPARE(PreviewChoices::proposedPdfPath(name), QDir(dir.path()).filePath(name));

        // The folder is gone: the documents folder again.
        const QString gone = dir.filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkpath(gone));
        // Remembered while the folder still exists, so its absence has to be noticed when the
        // proposal is made. The earlier folder, though still there, is not returned to.
        PreviewChoices::rememberPdfFolder(QDir(gone).filePath(QStringLiteral("x.pdf")));
        QVERIFY(QDir(gone).removeRecursively());
        QCOMPARE(PreviewChoices::proposedPdfPath(name), QDir(documents()).filePath(name));
    }

    void preselectsTheLastPrinterWhileItIsThere_data()
    {
        QTest::addColumn<QStringList>("remembered"); // in the order chosen; "" printed to a file
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QString>("preselected"); // "" for the default
        const QStringList printers{QStringLiteral("Laser_Grafeio"), QStringLiteral("Deskjet")};
        QTest::newRow("none chosen yet") << QStringList() << printers << QString();
        QTest::newRow("the last one chosen")
            << QStringList{QStringLiteral("Laser_Grafeio"), QStringLiteral("Deskjet")} << printers
            << QStringLiteral("Deskjet");
        // An empty name leaves the stored one alone: "Deskjet" then "" still gives "Deskjet".
        QTest::newRow("printing to a file keeps the printer before")
            << QStringList{QStringLiteral("Deskjet"), QString()} << printers << QStringLiteral("Deskjet");
        QTest::newRow("a printer that is gone")
            << QStringList{QStringLiteral("Παλιός εκτυπωτής")} << printers << QString();
        QTest::newRow("no printers at all")
            << QStringList{QStringLiteral("Deskjet")} << QStringList() << QString();
    }

    void preselectsTheLastPrinterWhileItIsThere()
    {
        QFETCH(QStringList, remembered);
        QFETCH(QStringList, available);
        QFETCH(QString, preselected);
        // Replays the choices in order, as successive prints would, so the last non-empty one
        // counts.
        for (const QString &printer : remembered)
            PreviewChoices::rememberPrinter(printer);
        QCOMPARE(PreviewChoices::printerToUse(available), preselected);
    }

    // Kept in the settings file, so the next run finds it.
    void theChoicesOutliveTheRun()
    {
        PreviewChoices::rememberPrinter(QStringLiteral("Deskjet"));
        PreviewChoices::rememberPdfFolder(QDir::temp().filePath(QStringLiteral("a.pdf")));
        // QSettings may delay its writing; this forces it out before the store is opened by its
        // path.
        QSettings().sync();
        const QSettings stored(QSettings().fileName(), QSettings::NativeFormat);
        // The keys are spelled out because they are what links one run to the next: renaming one
        // would lose the choice already stored.
        QCOMPARE(stored.value(QStringLiteral("preview/printer")).toString(), QStringLiteral("Deskjet"));
        QCOMPARE(stored.value(QStringLiteral("preview/pdfFolder")).toString(), QDir::tempPath());
    }
};

// Needs no display, as it creates only a QCoreApplication; printers are therefore passed in as
// plain names.
QTEST_GUILESS_MAIN(ChoicesTest)
#include "choices_test.moc"
