// Writes mainwindow.png and picker.png, the windows as the documentation
// shows them, into the folder given (the current folder by default).
#include "cp1253.h"
#include "errorreport.h"
#include "look.h"
#include "shortdate.h"
#include "strman.h"
#include "windows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

int main(int argc, char *argv[])
{
    TStringManager::Shared();
    ArkopelApplication app(argc, argv);
    Look::apply(app);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QFile file(QStringLiteral("people.txt"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    const ShortDateFormat dates = ShortDateFormat::system();
    struct Person
    {
        const char *sex, *surname, *name, *id;
        QDate born;
    };
    const Person people[] = {
        {"1", "Παπαδόπουλος", "Γιώργος", "ΑΒ123456", {1971, 3, 12}},
        {"0", "Αλεξίου", "Ελένη", "ΑΗ778899", {1985, 11, 2}},
        {"1", "Ζαχαρίου", "Δημήτρης", "ΑΖ445566", {1964, 7, 21}},
        {"0", "Καραγιάννη", "Κατερίνα", "ΑΚ102030", {1992, 1, 30}},
        {"1", "Νικολάου", "Αντώνης", "ΑΝ908070", {1958, 5, 15}},
    };
    for (const Person &p : people) {
        const QString line = QStringLiteral("%1;%2;%3;%4;%5;-;-;-;-;-;-;-;-;-;-\r\n")
                                 .arg(QString::fromUtf8(p.sex), QString::fromUtf8(p.surname),
                                      QString::fromUtf8(p.name), QString::fromUtf8(p.id), dates.toText(p.born));
        const std::string bytes = Cp1253::encode(line);
        file.write(bytes.data(), qint64(bytes.size()));
    }
    file.close();

    ArkopelWindows windows;
    windows.Form1.show();
    if (!QTest::qWaitForWindowExposed(&windows.Form1))
        return 2;
    QTest::qWait(100);
    if (!windows.Form1.grab().save(out.filePath(QStringLiteral("mainwindow.png"))))
        return 3;

    windows.records.show();
    if (!QTest::qWaitForWindowExposed(&windows.records))
        return 4;
    windows.records.list()->selectionModel()->select(
        windows.records.model()->index(2, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::qWait(100);
    if (!windows.records.grab().save(out.filePath(QStringLiteral("picker.png"))))
        return 5;
    return 0;
}
