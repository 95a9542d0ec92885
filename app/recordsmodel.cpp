// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordsmodel.h"

#include "accessibility.h"
#include "look.h"
#include "strman/cp1253.h"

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
    // Made with the listing, so that no keystroke waits for it.
    m_index = m_rows.empty() ? nullptr : std::make_unique<PersonSearch::SearchIndex>(m_rows);
    m_shown.reset();
    endResetModel();
}

void RecordsModel::setSearch(const std::string &query)
{
    beginResetModel();
    if (PersonSearch::QueryWords(query).empty()) {
        m_shown.reset();
    } else {
        if (!m_index)
            m_index = std::make_unique<PersonSearch::SearchIndex>(m_rows);
        m_shown = m_index->filter(query);
    }
    endResetModel();
}

const Register::Row &RecordsModel::rowAt(int r) const
{
    return m_rows[m_shown ? (*m_shown)[std::size_t(r)] : std::size_t(r)];
}

int RecordsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_shown ? m_shown->size() : m_rows.size());
}

int RecordsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecordsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Register::Row &row = rowAt(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Surname:
            return Cp1253::decode(row.surname);
        case Name:
            return Cp1253::decode(row.name);
        case IdNumber:
            return Cp1253::decode(row.id);
        case FatherName:
            return Cp1253::decode(row.fatherName);
        case BirthDate:
            return Cp1253::decode(row.birthDate);
        default:
            return {};
        }
    }
    if (role == Qt::DecorationRole && index.column() == Surname)
        return icon(row.icon);
    // The row's first cell is where the list's focus is: it reads the person whole.
    if (role == Qt::AccessibleTextRole && index.column() == Surname)
        return Accessibility::personRow(Cp1253::decode(row.surname), Cp1253::decode(row.name),
                                        Cp1253::decode(row.id));
    return {};
}

QVariant RecordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Surname:
        return QStringLiteral("Επώνυμο");
    case Name:
        return QStringLiteral("Όνομα");
    case IdNumber:
        // The first letter is the Latin capital A.
        return QStringLiteral("A.Δ.Α.Τ.");
    case FatherName:
        return QStringLiteral("Όνομα και επώνυμο πατέρα");
    case BirthDate:
        return QStringLiteral("Ημ/νία γέννησης");
    default:
        return {};
    }
}

Qt::ItemFlags RecordsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
