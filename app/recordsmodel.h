// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records picker's rows: held as the register gives them (already sorted,
// Windows-1253 bytes) and turned into text only where the view asks for them,
// so that a register of 100,000 persons opens at once; a search narrows the
// rows shown through the register's search index.

#include "register/personsearch.h"
#include "register/recordlist.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RecordsModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordsModel)

public:
    enum Column { Surname, Name, IdNumber, FatherName, BirthDate, ColumnCount };

    explicit RecordsModel(QObject *parent = nullptr);

    // Every row of the listing; the search is emptied.
    void setRows(std::vector<Register::Row> rows);
    const std::vector<Register::Row> &rows() const { return m_rows; }
    // Shows only the rows that match query (Windows-1253 bytes), in their order.
    void setSearch(const std::string &query);
    // The row shown at place r.
    const Register::Row &rowAt(int r) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const QIcon &icon(int index) const;

    std::vector<Register::Row> m_rows;
    std::unique_ptr<PersonSearch::SearchIndex> m_index; // none for no rows
    std::optional<std::vector<std::uint32_t>> m_shown;  // none: every row
    mutable QIcon m_icons[2];                           // ImageList1: 0 blue, 1 pink
};
