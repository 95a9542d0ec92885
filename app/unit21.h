// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records picker: a dialog over the register's listing. RecordsModel
// holds the rows as the register gives them (already sorted, Windows-1253
// bytes) and turns into text only what the view asks for, so that a register
// of 100,000 persons opens at once. Every way of closing the dialog takes
// the selected row's number, or an empty text, as the choice that
// selectedId() hands back.

#include "register/registerops.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QIcon>
#include <string>
#include <vector>

class ImageButton;
class QTreeView;

class RecordsModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordsModel)

public:
    explicit RecordsModel(QObject *parent = nullptr);

    void setRows(std::vector<Register::Row> rows);
    const std::vector<Register::Row> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const QIcon &icon(int index) const;

    std::vector<Register::Row> m_rows;
    mutable QIcon m_icons[2]; // ImageList1: 0 blue, 1 pink
};

class Trecords : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Trecords)

public:
    explicit Trecords(const QString &registerPath, QWidget *parent = nullptr);

    // The identity number of the row selected when the dialog last closed,
    // empty when none was.
    const std::string &selectedId() const { return m_selectedId; }

    RecordsModel *model() const { return m_model; }
    QTreeView *list() const { return ListView1; }

public Q_SLOTS:
    void FormShow();
    void LoadRecordList();
    void ListView1DblClick();
    void FormClose();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickCurrentRow();

    std::string m_selectedId;
    QString m_registerPath;
    RecordsModel *m_model;
    QTreeView *ListView1;
    ImageButton *BitBtn1;
};
