// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit21.h"

#include "accessibility.h"
#include "app/dialogs/filedialog.h"
#include "app/dialogs/messagebox.h"
#include "app/dialogs/outputboxes.h"
#include "backupsdialog.h"
#include "controls.h"
#include "errorreport.h"
#include "lockwait.h"
#include "look.h"
#include "register/csv.h"
#include "register/outputguard.h"
#include "register/shortdate.h"
#include "register/undo.h"
#include "registermessage.h"
#include "strman/cp1253.h"
#include "windowplacement.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTreeView>

#include <algorithm>

namespace {

const QString kMessageCaption = QStringLiteral("Μήνυμα");

// The widths the extra columns open with.
constexpr int kFatherWidth = 165;
constexpr int kBornWidth = 95;

const QString kSizeKey = QStringLiteral("records/size");
const QString kChoiceKeys[] = {QStringLiteral("records/fatherName"), QStringLiteral("records/birthDate")};

int extra(RecordsModel::Column column)
{
    return column == RecordsModel::FatherName ? 0 : 1;
}

} // namespace

Trecords::Trecords(const QString &registerPath, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint)
    , m_registerPath(registerPath)
    , m_model(new RecordsModel(this))
    , Edit1(new QLineEdit(this))
    , ListView1(new QTreeView(this))
    , BitBtn2(new ImageButton(QStringLiteral("Εξαγωγή…"), QStringLiteral("diskette"), 16, 4, this))
    , BitBtn3(new ImageButton(QStringLiteral("Εισαγωγή…"), QStringLiteral("folder-open"), 16, 4, this))
    // "Close" in the words of Qt's own Close buttons, which the catalogue of Qt's texts gives in Greek.
    , BitBtn1(new ImageButton(QCoreApplication::translate("QPlatformTheme", "Close"), QStringLiteral("close"),
                              16, 10, this))
    , BatchPreviewButton(new ImageButton(QStringLiteral("Προεπισκόπηση επιλεγμένων"),
                                         QStringLiteral("preview"), 16, 4, this))
    , BatchPdfButton(
          new ImageButton(QStringLiteral("PDF επιλεγμένων"), QStringLiteral("diskette"), 16, 4, this))
    , UndoButton(new ImageButton(QStringLiteral("Αναίρεση τελευταίας αλλαγής"), QStringLiteral("update"), 16,
                                 4, this))
    , BackupsButton(
          new ImageButton(QStringLiteral("Αντίγραφα ασφαλείας…"), QStringLiteral("diskette"), 16, 4, this))
{
    setObjectName(QStringLiteral("records"));
    setWindowTitle(QStringLiteral("Εγγραφές"));
    setFont(Look::windowFont());
    setMinimumSize(324, 200);
    setSizeGripEnabled(true);
    setModal(true);

    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setValidator(new Cp1253Validator(Edit1));
    enableClearButton(Edit1);
    Edit1->setPlaceholderText(QStringLiteral("Αναζήτηση: επώνυμο, όνομα, πατέρας ή Α.Δ.Α.Τ."));
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, &Trecords::Edit1Change);
    connect(Edit1, &QLineEdit::returnPressed, this, &Trecords::Edit1Enter);

    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(m_model);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows for the batch buttons; a click alone, Enter and a
    // double-click still pick one.
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setSortingEnabled(false); // the register gives the rows in their order
    QHeaderView *header = ListView1->header();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->resizeSection(RecordsModel::Surname, 130);
    header->resizeSection(RecordsModel::Name, 100);
    header->resizeSection(RecordsModel::IdNumber, 75);
    header->resizeSection(RecordsModel::FatherName, kFatherWidth);
    header->resizeSection(RecordsModel::BirthDate, kBornWidth);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, &Trecords::headerMenu);
    connect(header, &QHeaderView::sectionResized, this, [this] { showExtraColumns(); });
    ListView1->viewport()->installEventFilter(this);

    for (ImageButton *b :
         {BitBtn2, BitBtn3, BitBtn1, BatchPreviewButton, BatchPdfButton, UndoButton, BackupsButton})
        b->setAutoDefault(false);
    BatchPreviewButton->setObjectName(QStringLiteral("BatchPreviewButton"));
    BatchPdfButton->setObjectName(QStringLiteral("BatchPdfButton"));
    connect(BatchPreviewButton, &QPushButton::clicked, this,
            [this] { Q_EMIT previewSelected(selectedIds()); });
    connect(BatchPdfButton, &QPushButton::clicked, this, [this] { Q_EMIT pdfSelected(selectedIds()); });
    connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Trecords::updateBatchButtons);
    updateBatchButtons();
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn2, &QPushButton::clicked, this, &Trecords::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Trecords::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    UndoButton->setObjectName(QStringLiteral("UndoButton"));
    BackupsButton->setObjectName(QStringLiteral("BackupsButton"));
    connect(UndoButton, &QPushButton::clicked, this, &Trecords::UndoButtonClick);
    connect(BackupsButton, &QPushButton::clicked, this, &Trecords::BackupsButtonClick);
    auto *undo = new QAction(this);
    undo->setShortcut(undoShortcut());
    undo->setShortcutContext(Qt::WindowShortcut);
    connect(undo, &QAction::triggered, this, &Trecords::UndoButtonClick);
    addAction(undo);
    nameControls();
    // From the list, Tab goes to "Close" first, as it always has.
    setTabOrder(Edit1, ListView1);
    setTabOrder(ListView1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
    setTabOrder(BitBtn3, BatchPreviewButton);
    setTabOrder(BatchPreviewButton, BatchPdfButton);
    setTabOrder(BatchPdfButton, UndoButton);
    setTabOrder(UndoButton, BackupsButton);
    describeUndo();

    const QSettings settings;
    for (int i = 0; i < 2; ++i)
        m_choices[i] = Choice(std::clamp(settings.value(kChoiceKeys[i], 0).toInt(), 0, 2));
    resize(settings.value(kSizeKey, kStartSize).toSize().expandedTo(minimumSize()));
    placeControls();
}

// What a screen reader says: the search line its hint, the list its name
// and how many rows it shows, the buttons their captions without the dots.
void Trecords::nameControls()
{
    Edit1->setAccessibleName(Edit1->placeholderText());
    ListView1->setAccessibleName(QStringLiteral("Μητρώο"));
    const auto count = [this] {
        const QString rows = Accessibility::recordCount(m_model->rowCount(), int(m_model->table()->size()));
        ListView1->setAccessibleDescription(rows);
        Edit1->setAccessibleDescription(rows);
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, count);
    count();
    BitBtn2->setAccessibleName(QStringLiteral("Εξαγωγή"));
    BitBtn2->setAccessibleDescription(QStringLiteral("Εξαγωγή του μητρώου σε αρχείο CSV."));
    BitBtn3->setAccessibleName(QStringLiteral("Εισαγωγή"));
    BitBtn3->setAccessibleDescription(QStringLiteral("Εισαγωγή ατόμων στο μητρώο από αρχείο CSV."));
    BitBtn1->setAccessibleDescription(
        QStringLiteral("Κλείνει το παράθυρο. Η επιλεγμένη εγγραφή συμπληρώνει τη φόρμα."));
    BatchPreviewButton->setAccessibleDescription(QStringLiteral(
        "Προεπισκόπηση των δηλώσεων όλων των επιλεγμένων ατόμων, με τον αποδέκτη, την ημερομηνία και "
        "το κείμενο της φόρμας."));
    BatchPdfButton->setAccessibleDescription(QStringLiteral(
        "Αποθήκευση των δηλώσεων όλων των επιλεγμένων ατόμων σε ένα αρχείο PDF, με τον αποδέκτη, την "
        "ημερομηνία και το κείμενο της φόρμας."));
    // The undo button's description is its tooltip, which names the change (describeUndo).
    UndoButton->setAccessibleName(QStringLiteral("Αναίρεση τελευταίας αλλαγής"));
    BackupsButton->setAccessibleName(QStringLiteral("Αντίγραφα ασφαλείας"));
    BackupsButton->setAccessibleDescription(
        QStringLiteral("Τα αντίγραφα ασφαλείας του μητρώου, για την επαναφορά ενός από αυτά."));
}

void Trecords::setRegisterReadOnly(const QString &why)
{
    for (ImageButton *change : {BitBtn3, UndoButton, BackupsButton}) {
        change->setEnabled(false);
        change->setToolTip(why);
    }
    UndoButton->setAccessibleDescription(why);
}

void Trecords::placeControls()
{
    // At the start size: the search line over the list of the picker's first
    // width, below it a row for undo and the backups, a row of the batch
    // buttons, and the other buttons on the last row, "Close" where it always was.
    const int w = width(), h = height();
    Edit1->setGeometry(0, 3, w - 3, 21);
    ListView1->setGeometry(0, 27, w - 3, h - 27 - 91);
    UndoButton->setGeometry(3, h - 84, 172, 25);
    BackupsButton->setGeometry(178, h - 84, w - 181, 25);
    BatchPreviewButton->setGeometry(3, h - 56, 185, 25);
    BatchPdfButton->setGeometry(191, h - 56, w - 194, 25);
    BitBtn2->setGeometry(3, h - 28, 91, 25);
    BitBtn3->setGeometry(97, h - 28, 91, 25);
    BitBtn1->setGeometry(w - 94, h - 28, 91, 25);
    showExtraColumns();
}

void Trecords::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeControls();
}

Trecords::Choice Trecords::columnChoice(RecordsModel::Column column) const
{
    return m_choices[extra(column)];
}

void Trecords::setColumnChoice(RecordsModel::Column column, Choice choice)
{
    m_choices[extra(column)] = choice;
    showExtraColumns();
}

void Trecords::showExtraColumns()
{
    QHeaderView *header = ListView1->header();
    int used = 0;
    for (int c = RecordsModel::Surname; c <= RecordsModel::IdNumber; ++c)
        used += header->sectionSize(c);
    const int room = ListView1->viewport()->width();
    for (const auto &[column, width] : {std::pair{RecordsModel::FatherName, kFatherWidth},
                                        std::pair{RecordsModel::BirthDate, kBornWidth}}) {
        const Choice choice = columnChoice(column);
        const bool shown = choice == Choice::Shown || (choice == Choice::ByWidth && used + width <= room);
        if (shown == header->isSectionHidden(column)) {
            const QSignalBlocker quiet(header);
            header->setSectionHidden(column, !shown);
            if (shown && header->sectionSize(column) == 0)
                header->resizeSection(column, width);
        }
        if (shown)
            used += header->sectionSize(column);
    }
}

void Trecords::headerMenu(const QPoint &at)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("HeaderMenu"));
    QHeaderView *header = ListView1->header();
    for (const RecordsModel::Column column : {RecordsModel::FatherName, RecordsModel::BirthDate}) {
        QAction *action =
            menu.addAction(m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        action->setCheckable(true);
        action->setChecked(!header->isSectionHidden(column));
        connect(action, &QAction::toggled, this,
                [this, column](bool on) { setColumnChoice(column, on ? Choice::Shown : Choice::Hidden); });
    }
    menu.addSeparator();
    QAction *byWidth = menu.addAction(QStringLiteral("Κατά το πλάτος του παραθύρου"));
    connect(byWidth, &QAction::triggered, this, [this] {
        setColumnChoice(RecordsModel::FatherName, Choice::ByWidth);
        setColumnChoice(RecordsModel::BirthDate, Choice::ByWidth);
    });
    menu.exec(header->viewport()->mapToGlobal(at));
}

void Trecords::saveSettings() const
{
    QSettings settings;
    settings.setValue(kSizeKey, size());
    for (int i = 0; i < 2; ++i)
        settings.setValue(kChoiceKeys[i], int(m_choices[i]));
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
    {
        // Each showing starts with the whole list, as it always has.
        const QSignalBlocker quiet(Edit1);
        Edit1->clear();
    }
    LoadRecordList();
    describeUndo();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void Trecords::LoadRecordList()
{
    Register::TableListing listing = Register::LoadRecordTable(m_registerPath);
    m_model->setTable(std::move(listing.table));
    if (!Edit1->text().isEmpty())
        m_model->setSearch(Cp1253::encode(Edit1->text()));
    ListView1->selectionModel()->clear();
    markFirstRow();
    updateBatchButtons();
    if (listing.failure)
        ErrorReport::show(parentWidget(), Cp1253::decode(*listing.failure));
}

void Trecords::markFirstRow()
{
    // The list's current row, not selected: the row the keys start from.
    if (m_model->rowCount() > 0)
        ListView1->selectionModel()->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::NoUpdate);
}

void Trecords::Edit1Change(const QString &text)
{
    // The rows selected go with the rows shown: "all" is what the search shows.
    if (!m_model->setSearch(Cp1253::encode(text))) {
        // The same rows: the list left as a new search leaves it, without
        // laying out every row again (a million, when the first letters
        // typed are in every row).
        ListView1->selectionModel()->clear();
    }
    markFirstRow();
    updateBatchButtons();
}

void Trecords::updateBatchButtons()
{
    const bool any = ListView1->selectionModel()->hasSelection();
    BatchPreviewButton->setEnabled(any);
    BatchPdfButton->setEnabled(any);
}

std::vector<QString> Trecords::selectedIds() const
{
    QModelIndexList rows = ListView1->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    std::vector<QString> ids;
    ids.reserve(std::size_t(rows.size()));
    for (const QModelIndex &row : rows)
        ids.push_back(Cp1253::decode(m_model->idAt(row.row()))); // the listing's bytes
    return ids;
}

void Trecords::Edit1Enter()
{
    // The first row shown, or the row the arrows have moved to since. With
    // no row the key goes on to the dialog, which closes picking nobody.
    if (m_model->rowCount() == 0)
        return;
    pickCurrentRow();
}

void Trecords::ListView1DblClick()
{
    accept();
}

void Trecords::FormClose()
{
    // Several rows selected were a batch, not a pick: which of them would
    // fill the form is anybody's guess, so none does.
    const std::vector<QString> selected = selectedIds();
    if (selected.size() == 1)
        m_selectedId = selected.front();
    else
        m_selectedId.clear();
}

void Trecords::done(int result)
{
    FormClose();
    saveSettings();
    QDialog::done(result);
}

void Trecords::BitBtn2Click()
{
    ErrorReport::guarded(this, [this] {
        // The separator as a file type, the regional settings' own first chosen.
        const QString semicolon = QStringLiteral("Αρχεία CSV, διαχωριστικό «;» (*.csv)");
        const QString comma = QStringLiteral("Αρχεία CSV, διαχωριστικό «,» (*.csv)");
        const bool regionalComma = Csv::ListSeparator(QLocale()) == ',';
        FileDialog dialog(this,
                          FileDialog::Request{FileDialog::Kind::Save, QStringLiteral("Εξαγωγή μητρώου"),
                                              semicolon + QStringLiteral(";;") + comma, QStringLiteral("csv"),
                                              true, QString(), regionalComma ? comma : semicolon});
        const std::optional<QString> fullName = dialog.exec();
        std::optional<OutputGuard::ReadOnlyLifted> lifted;
        if (!fullName ||
            !OutputGuard::mayWriteFromWindow(*fullName, m_registerPath, OutputBoxes::refusal(this),
                                             OutputBoxes::question(this), lifted))
            return;
        const Csv::ExportResult result =
            Csv::ExportRegister(m_registerPath, *fullName, ShortDateFormat::system(),
                                dialog.selectedFilter() == comma ? ',' : ';');
        if (result.failure) {
            ErrorReport::show(this, *result.failure);
            return;
        }
        MessageBox::show(this, Csv::ExportReport(result, *fullName), kMessageCaption,
                         MessageBox::Icon::Information);
    });
}

void Trecords::BitBtn3Click()
{
    ErrorReport::guarded(this, [this] {
        FileDialog dialog(this,
                          FileDialog::Request{FileDialog::Kind::Open, QStringLiteral("Εισαγωγή στο μητρώο"),
                                              QStringLiteral("Αρχεία CSV (*.csv);;Όλα τα αρχεία (*)"),
                                              QString(), false});
        const std::optional<QString> fullName = dialog.exec();
        if (!fullName)
            return;
        const Csv::ImportResult result =
            Csv::ImportRegister(m_registerPath, *fullName, ShortDateFormat::system());
        const MessageBox::Icon icon = result.failure ? MessageBox::Icon::Stop
            : result.refused.empty()                 ? MessageBox::Icon::Information
                                                     : MessageBox::Icon::Warning;
        MessageBox::show(this, Csv::ImportReport(result), kMessageCaption, icon);
        if (result.added > 0)
            LoadRecordList();
        describeUndo();
    });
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
    if (watched == ListView1->viewport() && event->type() == QEvent::Resize)
        showExtraColumns();
    // The keys that walk a list go on from the search line into the list,
    // which takes the focus: Up, Down and the page keys always, Home and End
    // while there is no text for them to move over.
    // The line's own editing keys may claim the undo's keys before any
    // shortcut sees them (Windows' bindings do): the picker's undo goes first.
    if (watched == Edit1 && event->type() == QEvent::ShortcutOverride &&
        QKeySequence(static_cast<QKeyEvent *>(event)->keyCombination()) == undoShortcut()) {
        event->ignore();
        return true;
    }
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool walks = key->key() == Qt::Key_Down || key->key() == Qt::Key_Up ||
            key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp ||
            ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && Edit1->text().isEmpty());
        if (walks && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            ListView1->setFocus(Qt::TabFocusReason);
            QCoreApplication::sendEvent(ListView1, key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QKeySequence Trecords::undoShortcut()
{
    // Ctrl+Z and Ctrl+Shift+Z undo and redo the search line's typing, and
    // Alt+Backspace is its undo on Windows.
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backspace);
}

void Trecords::describeUndo()
{
    if (!UndoButton->isEnabled()) // the register is read only, and the tooltip says so
        return;
    const QString keys = undoShortcut().toString(QKeySequence::NativeText);
    const std::optional<QString> last = Register::LastChange(m_registerPath);
    UndoButton->setToolTip(
        last ? QStringLiteral("Τελευταία αλλαγή: %1. Αναίρεση με %2.").arg(*last, keys)
             : QStringLiteral("Αναίρεση της τελευταίας αλλαγής του μητρώου (%1)").arg(keys));
    UndoButton->setAccessibleDescription(UndoButton->toolTip());
}

void Trecords::UndoButtonClick()
{
    // Its shortcut too undoes nothing while the button is disabled.
    if (!UndoButton->isEnabled())
        return;
    ErrorReport::guarded(this, [this] {
        const Register::Outcome outcome = LockWait::run([this](const Register::FileAccess &access) {
            return Register::UndoLastChange(
                m_registerPath, [this](const Register::Message &m) { return RegisterMessage::show(this, m); },
                access);
        });
        RegisterMessage::showOutcome(this, outcome);
        if (outcome.message && outcome.message->number == Register::kUndone)
            LoadRecordList();
    });
    describeUndo();
}

void Trecords::BackupsButtonClick()
{
    BackupsDialog dialog(m_registerPath, this);
    if (dialog.exec() == QDialog::Accepted)
        LoadRecordList();
    describeUndo();
}
