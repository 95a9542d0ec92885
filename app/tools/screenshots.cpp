// SPDX-License-Identifier: GPL-3.0-or-later
// Writes mainwindow.png, picker.png and picker-search.png, the windows as
// the documentation shows them, into the folder given (the current folder by
// default).
#include "app/arkopelwindows.h"
#include "app/errorreport.h"
#include "app/look.h"
#include "register/shortdate.h"
#include "strman/cp1253.h"
#include "strman/strman.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

int main(int argc, char *argv[])
{
    TStringManager::Shared();
    // The picker keeps its size in the settings: none of the user's are read or written.
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    ArkopelApplication app(argc, argv);
    Look::apply(app);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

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
        QTreeView *list = windows.records.list();
        list->selectionModel()->select(windows.records.model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::qWait(100);
        pickerSaved = windows.records.grab().save(out.filePath(QStringLiteral("picker.png")));
        windows.records.accept();
    });
    windows.Form1.findChild<QToolButton *>(QStringLiteral("LMDEdit1Button"))->click();
    if (!pickerSaved)
        return 3;
    windows.Form1.activateWindow();
    QTest::qWait(100);
    if (!windows.Form1.grab().save(out.filePath(QStringLiteral("mainwindow.png"))))
        return 4;

    // The picker made wider, a search typed: the two further columns show.
    bool searchSaved = false;
    QTimer::singleShot(200, [&] {
        windows.records.resize(600, 300);
        for (const QChar c : QStringLiteral("παπαδοπουλου ευα"))
            QTest::sendKeyEvent(QTest::Click, windows.records.searchLine(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        QTest::qWait(100);
        searchSaved = windows.records.grab().save(out.filePath(QStringLiteral("picker-search.png")));
        windows.records.reject();
    });
    windows.Form1.findChild<QToolButton *>(QStringLiteral("LMDEdit1Button"))->click();
    if (!searchSaved)
        return 5;
    return 0;
}
