// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// «Αντίγραφα ασφαλείας»: the register's backups, the newest first, with the
// date and time each was made and how many persons it holds; «Επαναφορά»
// makes the register the selected one again, after a question, and the
// dialog then closes with the result Accepted.

#include "register/backups.h"

#include <QDialog>
#include <vector>

class QPushButton;
class QTreeWidget;

class BackupsDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackupsDialog)

public:
    explicit BackupsDialog(const QString &registerPath, QWidget *parent = nullptr);

    QTreeWidget *list() const { return m_list; }
    const std::vector<Backups::Copy> &copies() const { return m_copies; }

public Q_SLOTS:
    void restoreSelected();

private:
    void load();

    QString m_registerPath;
    std::vector<Backups::Copy> m_copies;
    QTreeWidget *m_list;
    QPushButton *m_restore;
};
