// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit21.h"

#include "controls.h"
#include "errorreport.h"
#include "look.h"
#include "strman/cp1253.h"
#include "windowplacement.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>

RecordsModel::RecordsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

const QIcon &RecordsModel::icon(int index) const
{
    // Drawn when the list first shows a row, not at start-up.
    if (m_icons[0].isNull()) {
        m_icons[0] = QIcon(Look::image(QStringLiteral("ball-blue"), 16));
        m_icons[1] = QIcon(Look::image(QStringLiteral("ball-pink"), 16));
    }
    return m_icons[index == 0 ? 0 : 1];
}

void RecordsModel::setRows(std::vector<Register::Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int RecordsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant RecordsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Register::Row &row = m_rows[std::size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return Cp1253::decode(row.surname);
        case 1:
            return Cp1253::decode(row.name);
        case 2:
            return Cp1253::decode(row.id);
        default:
            return {};
        }
    }
    if (role == Qt::DecorationRole && index.column() == 0)
        return icon(row.icon);
    return {};
}

QVariant RecordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return QStringLiteral("Επώνυμο");
    case 1:
        return QStringLiteral("Όνομα");
    case 2:
        // The first letter is the Latin capital A.
        return QStringLiteral("A.Δ.Α.Τ.");
    default:
        return {};
    }
}

Qt::ItemFlags RecordsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

Trecords::Trecords(const QString &registerPath, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_registerPath(registerPath)
    , m_model(new RecordsModel(this))
    , ListView1(new QTreeView(this))
    // "Close" in the words of Qt's own Close buttons, which the catalogue of Qt's texts gives in Greek.
    , BitBtn1(new ImageButton(QCoreApplication::translate("QPlatformTheme", "Close"), QStringLiteral("close"),
                              16, 10, this))
{
    setObjectName(QStringLiteral("records"));
    setWindowTitle(QStringLiteral("Εγγραφές"));
    setFont(Look::windowFont());
    setFixedSize(324, 407);
    setModal(true);

    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(0, 3, 321, 369);
    ListView1->setModel(m_model);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setSortingEnabled(false); // the register gives the rows in their order
    QHeaderView *header = ListView1->header();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->resizeSection(0, 130);
    header->resizeSection(1, 100);
    header->resizeSection(2, 75);
    ListView1->viewport()->installEventFilter(this);

    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(230, 379, 91, 25);
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void Trecords::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        WindowPlacement::centreOnScreen(this);
        FormShow();
    }
    QDialog::showEvent(event);
}

void Trecords::FormShow()
{
    LoadRecordList();
}

void Trecords::LoadRecordList()
{
    m_model->setRows({});
    Register::Listing listing = Register::LoadRecordList(m_registerPath);
    m_model->setRows(std::move(listing.rows));
    ListView1->selectionModel()->clear();
    if (listing.failure)
        ErrorReport::show(parentWidget(), Cp1253::decode(*listing.failure));
}

void Trecords::ListView1DblClick()
{
    accept();
}

void Trecords::FormClose()
{
    const QModelIndexList selected = ListView1->selectionModel()->selectedRows();
    if (selected.isEmpty())
        m_selectedId.clear();
    else
        m_selectedId = m_model->rows()[std::size_t(selected.constFirst().row())].id;
}

void Trecords::done(int result)
{
    FormClose();
    QDialog::done(result);
}

// Whichever control has the focus, the keys it leaves unused come here.
void Trecords::keyPressEvent(QKeyEvent *event)
{
    // A control may have closed the dialog on this very key (a line edit's
    // Enter, say) and still passed the key on: nothing more to do then.
    if (!isVisible()) {
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // On the button, Enter presses it; elsewhere it picks the current
            // row, as a double-click picks the row under the pointer.
            if (auto *button = qobject_cast<QAbstractButton *>(focusWidget()))
                button->click();
            else
                pickCurrentRow();
            return;
        case Qt::Key_Escape:
            // Closes as "Close" does, the selected row taken.
            accept();
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(event);
}

void Trecords::pickCurrentRow()
{
    const QModelIndex current = ListView1->currentIndex();
    if (current.isValid())
        ListView1->selectionModel()->select(current,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListView1DblClick();
}

bool Trecords::eventFilter(QObject *watched, QEvent *event)
{
    // Anywhere in the list, on a row or not; the press before it has already
    // made the selection that closing takes.
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ListView1DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
