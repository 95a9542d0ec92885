// SPDX-License-Identifier: GPL-3.0-or-later
#include "backupsdialog.h"

#include "errorreport.h"
#include "lockwait.h"
#include "look.h"
#include "register/undo.h"
#include "registermessage.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Shows the register's backups and puts the selected one back. load() fills m_copies and the list
// in the same order, so a row's number is also the index of its copy, and restoreSelected() relies
// on that. The button and the activation of a row both lead there. A completed restore closes the
// dialog; whatever else happens, the list is read again.
BackupsDialog::BackupsDialog(const QString &registerPath, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint)
    , m_registerPath(registerPath)
    , m_list(new QTreeWidget(this))
    , m_restore(new QPushButton(QStringLiteral("&Επαναφορά…"), this))
{
    setObjectName(QStringLiteral("backups"));
    setWindowTitle(QStringLiteral("Αντίγραφα ασφαλείας"));
    setFont(Look::windowFont());
    setModal(true);

    auto *label = new QLabel(QStringLiteral("&Αντίγραφα του μητρώου, το νεότερο πρώτο:"), this);
    label->setBuddy(m_list);
    m_list->setObjectName(QStringLiteral("BackupList"));
    m_list->setHeaderLabels({QStringLiteral("Ημερομηνία"), QStringLiteral("Ώρα"), QStringLiteral("Άτομα")});
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The rows must stay in the order of m_copies, so the header offers no clicking as a sortable
    // one would.
    m_list->header()->setSectionsClickable(false);
    m_list->header()->resizeSection(0, 110);
    m_list->header()->resizeSection(1, 70);
    m_list->setAccessibleName(QStringLiteral("Αντίγραφα ασφαλείας"));

    m_restore->setObjectName(QStringLiteral("Restore"));
    // Enter on a row already restores through itemActivated; as an auto-default button this one
    // could be pressed by the same key.
    m_restore->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_restore, QDialogButtonBox::ActionRole);
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    // The text comes from Qt's own translation context, and stays "Close" when no installed
    // catalogue has it.
    close->setText(QCoreApplication::translate("QPlatformTheme", "Close"));
    connect(m_restore, &QPushButton::clicked, this, &BackupsDialog::restoreSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemActivated, this, &BackupsDialog::restoreSelected);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(330, 300);
    load();
}

void BackupsDialog::load()
{
    m_list->clear();
    m_copies = Backups::List(m_registerPath);
    for (const Backups::Copy &copy : m_copies) {
        // Local time is for display only; restoreSelected() passes on the unconverted copy.made.
        // At UTC+2, 22:30 UTC on 2 January is listed as day 3, 00:30.
        const QDateTime made = copy.made.toLocalTime();
        auto *item = new QTreeWidgetItem(
            m_list, {made.toString(u"d/M/yyyy"), made.toString(u"HH:mm"), QString::number(copy.persons)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    m_restore->setEnabled(!m_copies.empty());
}

void BackupsDialog::restoreSelected()
{
    // With no current item the row is -1, and the check below ends the call.
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    if (row < 0 || row >= int(m_copies.size()))
        return;
    const Backups::Copy copy = m_copies[std::size_t(row)];
    bool restored = false;
    ErrorReport::guarded(this, [&] {
        const Register::Outcome outcome = LockWait::run([&](const Register::FileAccess &access) {
            return Register::RestoreBackup(
                m_registerPath, copy.path, copy.made, copy.persons,
                [this](const Register::Message &m) { return RegisterMessage::show(this, m); }, access);
        });
        RegisterMessage::showOutcome(this, outcome);
        // Only the message numbered kRestored counts as success. An outcome without a message, or
        // with another one, leaves restored false, as does leaving the block early.
        restored = outcome.message && outcome.message->number == Register::kRestored;
    });
    // Reloading also moves the selection back to the first row.
    if (restored)
        accept();
    else
        load();
}
