#include "strman.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    TStringManager::Shared();
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Αρκοπέλ"));
    window.show();
    return app.exec();
}
