// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records picker's rows: held as the register gives them (already sorted,
// Windows-1253 bytes) and turned into text only where the view asks for them,
// so that a register of a million persons opens at once; a search narrows the
// rows shown through the register's search index, which is made on a thread
// of its own while the list paints its first rows.

#include "register/personsearch.h"
#include "register/recordlist.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class RecordsModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordsModel)

public:
    enum Column { Surname, Name, IdNumber, FatherName, BirthDate, ColumnCount };

    explicit RecordsModel(QObject *parent = nullptr);
    ~RecordsModel() override;

    // Every row of the listing; the search is emptied. The same listing
    // again keeps its search index.
    void setTable(std::shared_ptr<const Register::RecordTable> table);
    const std::shared_ptr<const Register::RecordTable> &table() const { return m_table; }
    // Shows only the rows that match query (Windows-1253 bytes), in their
    // order. False when those are the rows shown already: the model is then
    // left as it was, not reset.
    bool setSearch(const std::string &query);
    // The row shown at place r, and its identity number.
    Register::Row rowAt(int r) const;
    std::string_view idAt(int r) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const QIcon &icon(int index) const;
    std::size_t place(int r) const { return m_shown ? (*m_shown)[std::size_t(r)] : std::size_t(r); }
    int shownCount() const { return int(m_shown ? m_shown->size() : m_table->size()); }
    const PersonSearch::SearchIndex &searchIndex();
    void finishIndexing();

    std::shared_ptr<const Register::RecordTable> m_table; // never null
    std::unique_ptr<PersonSearch::SearchIndex> m_index;   // none until made
    std::thread m_indexing;                               // making m_madeIndex
    std::unique_ptr<PersonSearch::SearchIndex> m_madeIndex;
    std::optional<std::vector<std::uint32_t>> m_shown; // none: every row
    mutable QIcon m_icons[2];                          // ImageList1: 0 blue, 1 pink
};
