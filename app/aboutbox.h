// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Σχετικά" box that F1 opens: the program's name, version and licence,
// the folder whose people.txt the register operations use, and the file
// that keeps the user's settings.

#include <QDialog>

class AboutBox : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutBox)

public:
    // registerPath is the register's name as the operations open it; the box
    // shows the full path of the folder it is found in at this moment.
    AboutBox(const QString &registerPath, QWidget *parent);

    static QString registerFolder(const QString &registerPath);
    static QString settingsFile();
};
