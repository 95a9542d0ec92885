// SPDX-License-Identifier: GPL-3.0-or-later
// Writes mainwindow.png, picker.png, messagebox.png, filedialog.png,
// preview-overflow.png (the preview of a declaration text longer than the
// front, with its notice that the text continues on the back) and picker-search.png (the picker widened, a
// search typed), the windows as the documentation shows them, in Greek, and page.png, the declaration page
// that the preview button fills from the main window, and page-back.png, the back side of a text too long for
// the front, both as paper shows them: written as PDF by the program and rendered back by poppler's pdftoppm.
// Into the folder given (the current folder by default).
#include "app/arkopelwindows.h"
#include "app/dialogs/messagebox.h"
#include "app/errorreport.h"
#include "app/look.h"
#include "app/translations/qttexts.h"
#include "register/shortdate.h"
#include "report/pdfwriter.h"
#include "strman/cp1253.h"
#include "strman/strman.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace {

// Page pageNumber of the declaration as paper shows it: written as PDF by
// the program, rendered back by pdftoppm at 120 dpi into png.
bool savePdfPage(const PageTemplate &page, const QTextDocument *text, int pageNumber, const QString &png)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    if (!dir.isValid() || !writePagePdf(pdf, page, text))
        return false;
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("120"), QStringLiteral("-f"),
                QString::number(pageNumber), QStringLiteral("-l"), QString::number(pageNumber),
                QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                dir.filePath(QStringLiteral("page"))});
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return false;
    QFile::remove(png);
    return QFile::copy(dir.filePath(QStringLiteral("page.png")), png);
}

} // namespace

int main(int argc, char *argv[])
{
    // A Greek desktop's regional settings: dates, sizes and file types in Greek too.
    qputenv("LC_ALL", "el_GR.UTF-8");
    qputenv("LANG", "el_GR.UTF-8");
    qputenv("LANGUAGE", "el");
    TStringManager::Shared();
    // The picker keeps its size in the settings: none of the user's are read or written.
    const QTemporaryDir settings;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    ArkopelApplication app(argc, argv);
    Look::apply(app);
    QtTexts::install(app);
    // Made absolute now: the current folder changes to the register's below.
    const QDir out(QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath()).absolutePath());

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QFile file(QStringLiteral("people.txt"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    const ShortDateFormat dates = ShortDateFormat::system();
    // Fields 1 to 4, then 6 to 15; the birth date, field 5, is written in the short date format.
    struct Person
    {
        const char *head;
        QDate born;
        const char *tail;
    };
    const Person people[] = {
        {"1;Παπαδόπουλος;Γιώργος;ΑΒ123456",
         {1971, 3, 12},
         "Νικόλαος Παπαδόπουλος;Μαρία "
         "Ιωάννου;Αθήνα;2101234567;Αθήνα;Πατησίων;12;10434;2101234568;gpapad@example.gr"},
        {"0;Αλεξίου;Ελένη;ΑΗ778899",
         {1985, 11, 2},
         "Κώστας Αλεξίου;Σοφία Δήμου;Πάτρα;2610123456;Πάτρα;Κορίνθου;5;26221;-;-"},
        {"1;Ζαχαρίου;Δημήτρης;ΑΖ445566",
         {1964, 7, 21},
         "Ιωάννης Ζαχαρίου;Άννα Λάμπρου;Βόλος;2421012345;Βόλος;Ιάσονος;33;38221;-;-"},
        {"0;Καραγιάννη;Κατερίνα;ΑΚ102030",
         {1992, 1, 30},
         "Πέτρος Καραγιάννης;Ειρήνη Σταύρου;Χανιά;2821054321;Χανιά;Κυδωνίας;8;73135;-;-"},
        {"1;Νικολάου;Αντώνης;ΑΝ908070",
         {1958, 5, 15},
         "Σπύρος Νικολάου;Θεοδώρα Ράλλη;Λάρισα;2410111222;Λάρισα;Κύπρου;41;41222;-;-"},
        {"0;Παπαδοπούλου;Ευαγγελία;ΑΚ123456",
         {1980, 3, 9},
         "Νικόλαος Παπαδόπουλος;Ελένη Ρήγα;Αθήνα;2107654321;Αθήνα;Σόλωνος;7;10671;-;-"},
        {"0;Παπαδοπούλου;Ευαγγελία;ΤΡ 42",
         {1991, 6, 1},
         "Γεώργιος Παπαδόπουλος;Μαρία Σταύρου;Πάτρα;2610654321;Πάτρα;Μαιζώνος;19;26221;-;-"},
        {"0;Παπαδοπούλου;Μαρία;ΑΒ 778",
         {1975, 9, 30},
         "Ιωάννης Παπαδόπουλος;Άννα Ζήση;Αθήνα;2109876543;Αθήνα;Ακαδημίας;3;10679;-;-"},
    };
    for (const Person &p : people) {
        const QString line =
            QStringLiteral("%1;%2;%3\r\n")
                .arg(QString::fromUtf8(p.head), dates.toText(p.born), QString::fromUtf8(p.tail));
        const std::string bytes = Cp1253::encode(line);
        file.write(bytes.data(), qint64(bytes.size()));
    }
    file.close();

    ArkopelWindows windows;
    windows.Form1.show();
    if (!QTest::qWaitForWindowExposed(&windows.Form1))
        return 2;

    // The picker with a person selected, then the form filled from that person.
    bool pickerSaved = false;
    QTimer::singleShot(200, [&] {
        QTreeView *list = windows.records().list();
        list->selectionModel()->select(windows.records().model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::qWait(100);
        pickerSaved = windows.records().grab().save(out.filePath(QStringLiteral("picker.png")));
        windows.records().accept();
    });
    windows.Form1.findChild<QToolButton *>(QStringLiteral("LMDEdit1Button"))->click();
    if (!pickerSaved)
        return 3;
    windows.Form1.activateWindow();
    QTest::qWait(100);
    if (!windows.Form1.grab().save(out.filePath(QStringLiteral("mainwindow.png"))))
        return 4;

    // Whatever modal window comes up next is saved as name, then closed.
    auto grabNext = [&out](const QString &name, bool &saved) {
        QTimer::singleShot(300, [&out, name, &saved] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                saved = modal->grab().save(out.filePath(name));
                modal->close();
            }
        });
    };

    // The delete question, with its Greek buttons and Yes the default.
    bool boxSaved = false;
    grabNext(QStringLiteral("messagebox.png"), boxSaved);
    MessageBox::show(&windows.Form1, QStringLiteral("Να διαγράψω τον επιλεγμένο άτομο;"),
                     QStringLiteral("Μήνυμα"), MessageBox::Icon::Warning, MessageBox::Buttons::YesNo,
                     MessageBox::Answer::Yes);
    if (!boxSaved)
        return 5;

    // The load dialog over a folder with a few declaration texts.
    for (const char *name : {"Βεβαίωση διαμονής.txt", "Δήλωση απώλειας.txt", "Εξουσιοδότηση.txt"}) {
        QFile text(QString::fromUtf8(name));
        if (!text.open(QIODevice::WriteOnly))
            return 6;
    }
    bool dialogSaved = false;
    grabNext(QStringLiteral("filedialog.png"), dialogSaved);
    windows.Form1.findChild<QWidget *>(QStringLiteral("BitBtn3"))->setFocus();
    QMetaObject::invokeMethod(&windows.Form1, "BitBtn3Click");
    if (!dialogSaved)
        return 7;

    // A recipient, a date and a text typed in, then the preview button: the
    // page it fills, as a PDF shows it at 120 dpi.
    windows.Form1.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))
        ->setPlainText(QStringLiteral("ΔΗΜΟ ΑΘΗΝΑΙΩΝ - ΔΙΕΥΘΥΝΣΗ ΔΗΜΟΤΙΚΗΣ ΚΑΤΑΣΤΑΣΗΣ"));
    windows.Form1.findChild<QDateEdit *>(QStringLiteral("DateTimePicker2"))->setDate(QDate(2026, 12, 24));
    windows.Form1.findChild<QTextEdit *>(QStringLiteral("RichEdit1"))
        ->setPlainText(
            QStringLiteral("Δηλώνω υπεύθυνα ότι κατοικώ μόνιμα στην Αθήνα, στην οδό Πατησίων 12, "
                           "από το έτος 1998 έως σήμερα, και ότι δεν έχω μεταδημοτεύσει σε άλλο δήμο.\n"
                           "Η δήλωση αυτή χορηγείται για κάθε νόμιμη χρήση."));
    bool pageSaved = false;
    QTimer::singleShot(300, [&] {
        QWidget *preview = QApplication::activeModalWidget();
        pageSaved = savePdfPage(windows.Form3().QuickRep1, windows.Form3().declarationText(), 1,
                                out.filePath(QStringLiteral("page.png")));
        if (preview)
            preview->close();
    });
    windows.Form1.findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
    if (!pageSaved)
        return 8;

    // Twenty-six lines for the front's twenty: the warning is answered, the
    // preview shown with its notice above the page and its pages below it.
    QStringList text{QStringLiteral("Δηλώνω υπεύθυνα ότι έχω στην κυριότητά μου τα ακόλουθα ακίνητα:")};
    for (int i = 1; i <= 25; ++i)
        text << QStringLiteral("%1. Διαμέρισμα στον %2ο όροφο πολυκατοικίας στην Αθήνα, οδός Πατησίων %3.")
                    .arg(i)
                    .arg(1 + i % 6)
                    .arg(10 + 2 * i);
    windows.Form1.findChild<QTextEdit *>(QStringLiteral("RichEdit1"))->setPlainText(text.join(u'\n'));
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    bool previewSaved = false;
    bool backSaved = false;
    QTimer::singleShot(200, [&] {
        auto *preview = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        // The lines past the front's twentieth, on the back side.
        backSaved = savePdfPage(windows.Form3().QuickRep1, windows.Form3().declarationText(), 2,
                                out.filePath(QStringLiteral("page-back.png")));
        // Larger than the headless screen, so that the page can be read.
        preview->setWindowState(Qt::WindowNoState);
        preview->resize(900, 1100);
        QTest::qWait(300);
        if (QAction *whole = preview->findChild<QAction *>(QStringLiteral("wholePageAction")))
            whole->trigger();
        QTest::mouseMove(preview,
                         QPoint(preview->width() / 2, preview->height() - 20)); // no button under the pointer
        QTest::qWait(300);
        previewSaved = preview->grab().save(out.filePath(QStringLiteral("preview-overflow.png")));
        preview->reject();
    });
    windows.Form1.findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
    if (!previewSaved || !backSaved)
        return 9;

    // The picker made wider, a search typed: the two further columns show.
    bool searchSaved = false;
    QTimer::singleShot(200, [&] {
        windows.records().resize(600, 300);
        for (const QChar c : QStringLiteral("παπαδοπουλου ευα"))
            QTest::sendKeyEvent(QTest::Click, windows.records().searchLine(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        QTest::qWait(100);
        searchSaved = windows.records().grab().save(out.filePath(QStringLiteral("picker-search.png")));
        windows.records().reject();
    });
    windows.Form1.findChild<QToolButton *>(QStringLiteral("LMDEdit1Button"))->click();
    if (!searchSaved)
        return 10;
    return 0;
}
