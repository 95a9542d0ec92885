// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Σχετικά" box that F1 opens: the program's name, version and licence,
// the libraries it runs on and theirs (Qt's own box a button away), the
// folder whose people.txt the register operations use, and the file that
// keeps the user's settings.

#include <QDialog>

class AboutBox : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutBox)

public:
    explicit AboutBox(QWidget *parent);

    // Qt, its version and licence; where the program's folder holds the
    // notices of the libraries shipped with it, that file too.
    static QString librariesText();
    // The folder settled at start-up, whose people.txt the operations use.
    static QString registerFolder();
    static QString settingsFile();
};
