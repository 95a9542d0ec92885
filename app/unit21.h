// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records picker: a dialog over the register's listing. RecordsModel
// holds the rows as the register gives them (already sorted, Windows-1253
// bytes) and turns into text only what the view asks for, so that a register
// of 100,000 persons opens at once; a search typed into Edit1 narrows the
// rows it shows through the register's search index. Every way of closing
// the dialog takes the selected row's number, or an empty text, as the
// choice that selectedId() hands back. Several rows may be selected (Ctrl
// and Shift with a click or the arrows, Ctrl+A for every row shown): the
// two batch buttons then ask for the declarations of all of them, in the
// list's order, and the dialog stays open.

#include "recordsmodel.h"
#include "register/registerops.h"

#include <QDialog>
#include <QKeySequence>
#include <string>
#include <vector>

class ImageButton;
class QLineEdit;
class QTreeView;

class Trecords : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Trecords)

public:
    static constexpr QSize kStartSize{324, 407};

    explicit Trecords(const QString &registerPath, QWidget *parent = nullptr);

    // The identity number of the row selected when the dialog last closed,
    // empty when none or several were.
    const QString &selectedId() const { return m_selectedId; }

    // The register is read and never changed: the import, the undo and the
    // backups are disabled, their tooltips saying why.
    void setRegisterReadOnly(const QString &why);

    // The numbers of the rows selected now, in the list's order.
    std::vector<QString> selectedIds() const;

    RecordsModel *model() const { return m_model; }
    QTreeView *list() const { return ListView1; }
    QLineEdit *searchLine() const { return Edit1; }

    // Undoes the last change, as its button does; no text field takes it.
    static QKeySequence undoShortcut();

    // The two columns beyond the three of the list: shown when the list is
    // wide enough for them, unless chosen in the header's menu.
    enum class Choice { ByWidth, Shown, Hidden };
    void setColumnChoice(RecordsModel::Column column, Choice choice);
    Choice columnChoice(RecordsModel::Column column) const;

public Q_SLOTS:
    void FormShow();
    void LoadRecordList();
    void ListView1DblClick();
    void FormClose();
    void done(int result) override;
    void Edit1Change(const QString &text);
    void Edit1Enter();
    void BitBtn2Click(); // export
    void BitBtn3Click(); // import
    void UndoButtonClick();
    void BackupsButtonClick();

Q_SIGNALS:
    // «Προεπισκόπηση επιλεγμένων» and «PDF επιλεγμένων», with selectedIds().
    void previewSelected(const std::vector<QString> &ids);
    void pdfSelected(const std::vector<QString> &ids);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeControls();
    void nameControls();
    void showExtraColumns();
    void headerMenu(const QPoint &at);
    void saveSettings() const;
    void pickCurrentRow();
    void markFirstRow();
    void updateBatchButtons();
    void describeUndo();

    QString m_selectedId;
    QString m_registerPath;
    RecordsModel *m_model;
    QLineEdit *Edit1;
    QTreeView *ListView1;
    ImageButton *BitBtn2;
    ImageButton *BitBtn3;
    ImageButton *BitBtn1;
    ImageButton *BatchPreviewButton;                          // preview of the selected
    ImageButton *BatchPdfButton;                              // PDF of the selected
    ImageButton *UndoButton;                                  // undo the last change
    ImageButton *BackupsButton;                               // the backups
    Choice m_choices[2] = {Choice::ByWidth, Choice::ByWidth}; // father's name, birth date
};
