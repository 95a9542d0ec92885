// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordsmodel.h"

#include "accessibility.h"
#include "look.h"
#include "strman/cp1253.h"

#include <system_error>

RecordsModel::RecordsModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_table(std::make_shared<Register::RecordTable>())
{
}

RecordsModel::~RecordsModel()
{
    finishIndexing();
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

void RecordsModel::finishIndexing()
{
    if (m_indexing.joinable()) {
        m_indexing.join();
        m_index = std::move(m_madeIndex);
    }
}

void RecordsModel::setTable(std::shared_ptr<const Register::RecordTable> table)
{
    beginResetModel();
    if (table != m_table) {
        finishIndexing();
        m_index.reset();
        m_table = std::move(table);
        // Made while the list paints, so that no keystroke waits for it.
        if (m_table->size() > 0) {
            try {
                m_indexing = std::thread([this, table = m_table] {
                    try {
                        m_madeIndex = std::make_unique<PersonSearch::SearchIndex>(*table);
                    } catch (...) {
                        // Out of memory, most likely: the first search tries
                        // again, where a failure can be reported.
                    }
                });
            } catch (const std::system_error &) {
                // No thread to spare: the first search makes it.
            }
        }
    }
    m_shown.reset();
    endResetModel();
}

const PersonSearch::SearchIndex &RecordsModel::searchIndex()
{
    finishIndexing();
    if (!m_index)
        m_index = std::make_unique<PersonSearch::SearchIndex>(*m_table);
    return *m_index;
}

bool RecordsModel::setSearch(const std::string &query)
{
    std::optional<std::vector<std::uint32_t>> shown;
    if (!PersonSearch::QueryWords(query).empty()) {
        shown = searchIndex().filter(query);
        // Every row found is every row, in order.
        if (shown->size() == m_table->size())
            shown.reset();
    }
    if (shown == m_shown)
        return false;
    beginResetModel();
    m_shown = std::move(shown);
    endResetModel();
    return true;
}

Register::Row RecordsModel::rowAt(int r) const
{
    return m_table->row(place(r));
}

std::string_view RecordsModel::idAt(int r) const
{
    return m_table->field(place(r), Register::RecordTable::Id);
}

QModelIndex RecordsModel::index(int row, int column, const QModelIndex &parent) const
{
    // The list asks for every row's index after each search: answered
    // without the checks through rowCount() and columnCount().
    if (parent.isValid() || row < 0 || column < 0 || column >= ColumnCount || row >= shownCount())
        return {};
    return createIndex(row, column);
}

int RecordsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return shownCount();
}

int RecordsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecordsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const std::size_t r = place(index.row());
    using Table = Register::RecordTable;
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Surname:
            return Cp1253::decode(m_table->surname(r));
        case Name:
            return Cp1253::decode(m_table->field(r, Table::Name));
        case IdNumber:
            return Cp1253::decode(m_table->field(r, Table::Id));
        case FatherName:
            return Cp1253::decode(m_table->field(r, Table::FatherName));
        case BirthDate:
            return Cp1253::decode(m_table->field(r, Table::BirthDate));
        default:
            return {};
        }
    }
    if (role == Qt::DecorationRole && index.column() == Surname)
        return icon(m_table->icon(r));
    // The row's first cell is where the list's focus is: it reads the person whole.
    if (role == Qt::AccessibleTextRole && index.column() == Surname)
        return Accessibility::personRow(Cp1253::decode(m_table->surname(r)),
                                        Cp1253::decode(m_table->field(r, Table::Name)),
                                        Cp1253::decode(m_table->field(r, Table::Id)));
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
    // A row never has rows under it: saying so spares the list a look-up
    // of every row's expansion each time it lays out its rows.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}
