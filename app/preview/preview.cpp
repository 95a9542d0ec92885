// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview.h"

#include "app/dialogs/filedialog.h"
#include "app/dialogs/messagebox.h"
#include "app/dialogs/outputboxes.h"
#include "app/preview/choices.h"
#include "app/preview/overflow.h"
#include "register/outputguard.h"
#include "register/registerfolder.h"
#include "report/composition.h"
#include "report/pdfwriter.h"

#include <QAction>
#include <QDialog>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

bool askPrinter(QPrinter *printer, QWidget *parent)
{
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// The PDF file to write, or nothing when the user cancels. Unlike the
// declaration text, an existing PDF is replaced only when the user says so.
std::optional<QString> askPdfFile(QWidget *parent, const QString &fileName)
{
    FileDialog dialog(parent,
                      {FileDialog::Kind::Save, QStringLiteral("Αποθήκευση ως PDF"),
                       QStringLiteral("Έγγραφα PDF (*.pdf)"), QStringLiteral("pdf"), true,
                       PreviewChoices::proposedPdfPath(fileName)});
    return dialog.exec();
}

void showError(QWidget *parent, const QString &message)
{
    MessageBox::show(parent, message, QStringLiteral("Μήνυμα"), MessageBox::Icon::Stop);
}

// A toolbar command with its shortcuts, named in its tooltip, and a button
// that Tab reaches.
QAction *addAction(QToolBar *bar, const QString &name, const QString &text, const QList<QKeySequence> &keys,
                   const QString &caption = {})
{
    QAction *action = bar->addAction(caption.isEmpty() ? text : caption);
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setToolTip(
        QStringLiteral("%1 (%2)").arg(text, keys.constFirst().toString(QKeySequence::NativeText)));
    // Tab reaches it; a click leaves the focus on the page, whose keys scroll it.
    QWidget *button = bar->widgetForAction(action);
    button->setFocusPolicy(Qt::TabFocus);
    // A screen reader says the command and its keys, in words where the caption is short.
    button->setAccessibleName(
        caption.isEmpty() ? action->toolTip()
                          : QStringLiteral("%1 %2 (%3)")
                                .arg(text, caption, keys.constFirst().toString(QKeySequence::NativeText)));
    return action;
}

// Ctrl and the wheel zoom the page instead of scrolling it.
class WheelZoom : public QObject
{
public:
    explicit WheelZoom(QPrintPreviewWidget *view)
        : QObject(view)
        , m_view(view)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return QObject::eventFilter(watched, event);
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (!wheel->modifiers().testFlag(Qt::ControlModifier))
            return false;
        const int turn = wheel->angleDelta().y();
        if (turn > 0)
            m_view->zoomIn();
        else if (turn < 0)
            m_view->zoomOut();
        return true;
    }

private:
    QPrintPreviewWidget *m_view;
};

// What a screen reader says of the page: which page it is and whose declaration.
QString pageName(int current, int pageCount, const PageTemplate &page)
{
    QStringList declarant;
    for (const QString &part : {page.caption(u"eponymo"), page.caption(u"onoma")})
        if (!part.trimmed().isEmpty() && part.trimmed() != u"-")
            declarant << part.trimmed();
    const QString number = QStringLiteral("Σελίδα %1 από %2").arg(current).arg(pageCount);
    if (declarant.isEmpty())
        return number;
    return QStringLiteral("%1. Υπεύθυνη δήλωση: %2").arg(number, declarant.join(u' '));
}

// Above the page, never on it: the page stays as it prints.
QWidget *textLeftOutBar(QWidget *parent, const QString &notice)
{
    auto *bar = new QWidget(parent);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 6, 8, 6);
    auto *icon = new QLabel(bar);
    const int side = bar->style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(bar->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
    auto *text = new QLabel(notice, bar);
    text->setObjectName(QStringLiteral("textLeftOutNotice"));
    layout->addWidget(icon);
    layout->addWidget(text, 1);
    return bar;
}

// First, previous, next and last page, and where the view stands: «Σελίδα 1
// από 2». The page shown is the one the view has scrolled to, whichever way;
// shown(current, count) hears of every change.
void addPageNavigation(QToolBar *bar, QPrintPreviewWidget *view,
                       const std::function<void(int current, int count)> &shown)
{
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    QAction *first = addAction(bar, QStringLiteral("firstPageAction"), QStringLiteral("Πρώτη σελίδα"),
                               {ctrl(Qt::Key_Home)}, QStringLiteral("«"));
    QAction *previous =
        addAction(bar, QStringLiteral("previousPageAction"), QStringLiteral("Προηγούμενη σελίδα"),
                  {ctrl(Qt::Key_PageUp)}, QStringLiteral("‹"));
    auto *where = new QLabel(bar);
    where->setObjectName(QStringLiteral("pageNumber"));
    where->setContentsMargins(6, 0, 6, 0);
    bar->addWidget(where);
    QAction *next = addAction(bar, QStringLiteral("nextPageAction"), QStringLiteral("Επόμενη σελίδα"),
                              {ctrl(Qt::Key_PageDown)}, QStringLiteral("›"));
    QAction *last = addAction(bar, QStringLiteral("lastPageAction"), QStringLiteral("Τελευταία σελίδα"),
                              {ctrl(Qt::Key_End)}, QStringLiteral("»"));
    const auto show = [=] {
        const int count = view->pageCount();
        const int current = std::clamp(view->currentPage(), count > 0 ? 1 : 0, count);
        where->setText(QStringLiteral("Σελίδα %1 από %2").arg(current).arg(count));
        first->setEnabled(current > 1);
        previous->setEnabled(current > 1);
        next->setEnabled(current < count);
        last->setEnabled(current < count);
        shown(current, count);
    };
    const auto go = [=](int page) {
        view->setCurrentPage(std::clamp(page, 1, std::max(1, view->pageCount())));
        show();
    };
    QObject::connect(first, &QAction::triggered, view, [=] { go(1); });
    QObject::connect(previous, &QAction::triggered, view, [=] { go(view->currentPage() - 1); });
    QObject::connect(next, &QAction::triggered, view, [=] { go(view->currentPage() + 1); });
    QObject::connect(last, &QAction::triggered, view, [=] { go(view->pageCount()); });
    QObject::connect(view, &QPrintPreviewWidget::previewChanged, where, show);
    if (auto *area = view->findChild<QGraphicsView *>())
        QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, where, show);
}

} // namespace

bool paintDeclarationsOn(QPrinter *printer, std::span<const PageTemplate> pages,
                         const TextAreaLayout &laidOut, bool twoSided)
{
    printer->setPageLayout(sheetLayout()); // whatever the print dialog chose
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // On both sides of the sheet a one-sided declaration leaves its back
    // blank: the next declarant's front must not land on the back of this
    // one's sheet.
    const bool blankBacks = twoSided && laidOut.pageCount() == 1;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer->newPage())
            return false;
        if (!paintDeclaration(painter, pages[i], laidOut))
            return false;
        if (blankBacks && i + 1 < pages.size() && !printer->newPage())
            return false;
    }
    return painter.end();
}

bool saveDeclarationsPdf(QWidget *parent, std::span<const PageTemplate> pages, const TextAreaLayout &laidOut,
                         const QString &pdfFileName)
{
    return saveDeclarationsPdf(
        parent, qsizetype(pages.size()), [&](qsizetype i) { return &pages[std::size_t(i)]; }, laidOut,
        pdfFileName);
}

bool saveDeclarationsPdf(QWidget *parent, qsizetype count,
                         const std::function<const PageTemplate *(qsizetype index)> &pageAt,
                         const TextAreaLayout &laidOut, const QString &pdfFileName)
{
    const std::optional<QString> file = askPdfFile(parent, pdfFileName);
    std::optional<OutputGuard::ReadOnlyLifted> lifted;
    if (!file ||
        !OutputGuard::mayWriteFromWindow(*file, Register::FolderRegisterFile(), OutputBoxes::refusal(parent),
                                         OutputBoxes::question(parent), lifted))
        return false;
    QString reason;
    if (!writePagesPdf(*file, laidOut, count, pageAt, &reason)) {
        showError(parent, QStringLiteral("Το αρχείο %1 δεν γράφτηκε: %2.").arg(*file, reason));
        return false;
    }
    PreviewChoices::rememberPdfFolder(*file);
    return true;
}

PrinterDialog &printerDialog()
{
    static PrinterDialog dialog = askPrinter;
    return dialog;
}

void showDeclarationPreview(QWidget *parent, const PageTemplate &page, const TextAreaLayout &laidOut,
                            const QString &pdfFileName)
{
    showDeclarationsPreview(parent, std::span<const PageTemplate>(&page, 1), laidOut, pdfFileName);
}

void showDeclarationsPreview(QWidget *parent, std::span<const PageTemplate> pages,
                             const TextAreaLayout &laidOut, const QString &pdfFileName)
{
    if (pages.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The printer last chosen, if it is still there; otherwise the default,
    // without a word.
    const QString chosenBefore = PreviewChoices::printerToUse(QPrinterInfo::availablePrinterNames());
    if (!chosenBefore.isEmpty())
        printer.setPrinterName(chosenBefore);
    printer.setPageLayout(sheetLayout());
    // One copy unless the user asks otherwise in the print dialog; one side
    // or both as the printer's own setting is, which the dialog shows and
    // changes.
    printer.setCopyCount(1);
    printer.setDocName(QStringLiteral("ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ"));

    // Our own window around Qt's preview widget: the stock preview dialog's
    // page-setup and orientation buttons would let the sheet leave A4
    // portrait, and its page-setup dialog does not work with every printer
    // of Debian 12's Qt 6.4.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("declarationPreview"));
    dialog.setWindowTitle(QStringLiteral("Προεπισκόπηση"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *toolBar = new QToolBar(&dialog);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(toolBar);
    // The count below, every repaint of the view and the PDF use the one layout.
    const QString notice = textLeftOutNotice(laidOut);
    if (!notice.isEmpty())
        layout->addWidget(textLeftOutBar(&dialog, notice));
    auto *view = new QPrintPreviewWidget(&printer, &dialog);
    view->setObjectName(QStringLiteral("pageView"));
    layout->addWidget(view, 1);
    // Below the page: the toolbar above stays whole on an 800-pixel screen.
    auto *pageBar = new QToolBar(&dialog);
    pageBar->setObjectName(QStringLiteral("pageBar"));
    pageBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A screen reader hears the page and whose declaration it is.
    addPageNavigation(pageBar, view, [view, pages](int current, int count) {
        QWidget *pageArea = view->focusProxy();
        if (!pageArea || pages.empty())
            return;
        // One text for all: each declaration takes as many pages, blank backs included.
        const int each = std::max(1, count / int(pages.size()));
        const std::size_t declaration =
            std::min(std::size_t(std::max(0, current - 1) / each), pages.size() - 1);
        pageArea->setAccessibleName(pageName(current, count, pages[declaration]));
    });
    layout->addWidget(pageBar, 0, Qt::AlignHCenter);
    if (auto *pageArea = view->findChild<QGraphicsView *>()) {
        pageArea->viewport()->installEventFilter(new WheelZoom(view));
        view->setFocusProxy(pageArea); // the arrow keys then scroll the page
    }

    // The preview and printing both paint through here.
    QObject::connect(view, &QPrintPreviewWidget::paintRequested, &dialog, [&](QPrinter *target) {
        paintDeclarationsOn(target, pages, laidOut, target->duplex() != QPrinter::DuplexNone);
    });

    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    QObject::connect(addAction(toolBar, QStringLiteral("wholePageAction"), QStringLiteral("Ολόκληρη σελίδα"),
                               {ctrl(Qt::Key_1)}),
                     &QAction::triggered, view, &QPrintPreviewWidget::fitInView);
    QObject::connect(addAction(toolBar, QStringLiteral("pageWidthAction"), QStringLiteral("Πλάτος σελίδας"),
                               {ctrl(Qt::Key_2)}),
                     &QAction::triggered, view, &QPrintPreviewWidget::fitToWidth);
    // 100 %: a millimetre of the page takes what a millimetre takes at the
    // screen's resolution. A short caption keeps the whole toolbar on an
    // 800-pixel screen; the tooltip says it in words.
    QObject::connect(addAction(toolBar, QStringLiteral("actualSizeAction"),
                               QStringLiteral("Πραγματικό μέγεθος"), {ctrl(Qt::Key_0)},
                               QStringLiteral("100 %")),
                     &QAction::triggered, view, [view] {
                         view->setZoomMode(QPrintPreviewWidget::CustomZoom);
                         view->setZoomFactor(1.0);
                     });
    toolBar->addSeparator();
    // Ctrl+= as well: on many keyboards "+" takes Shift, "=" does not.
    QObject::connect(addAction(toolBar, QStringLiteral("zoomInAction"), QStringLiteral("Μεγέθυνση"),
                               {ctrl(Qt::Key_Plus), ctrl(Qt::Key_Equal)}),
                     &QAction::triggered, view, [view] { view->zoomIn(); });
    QObject::connect(addAction(toolBar, QStringLiteral("zoomOutAction"), QStringLiteral("Σμίκρυνση"),
                               {ctrl(Qt::Key_Minus)}),
                     &QAction::triggered, view, [view] { view->zoomOut(); });
    toolBar->addSeparator();
    QObject::connect(
        addAction(toolBar, QStringLiteral("printAction"), QStringLiteral("Εκτύπωση"), {ctrl(Qt::Key_P)}),
        &QAction::triggered, &dialog, [&] {
            if (!printerDialog()(&printer, &dialog))
                return;
            if (printer.outputFormat() == QPrinter::NativeFormat)
                PreviewChoices::rememberPrinter(printer.printerName());
            view->print();
        });
    QObject::connect(addAction(toolBar, QStringLiteral("savePdfAction"), QStringLiteral("Αποθήκευση ως PDF"),
                               {ctrl(Qt::Key_S)}),
                     &QAction::triggered, &dialog,
                     [&] { saveDeclarationsPdf(&dialog, pages, laidOut, pdfFileName); });
    toolBar->addSeparator();
    QObject::connect(addAction(toolBar, QStringLiteral("closeAction"), QStringLiteral("Κλείσιμο"),
                               {QKeySequence(Qt::Key_Escape)}),
                     &QAction::triggered, &dialog, &QDialog::reject);

    view->setViewMode(QPrintPreviewWidget::SinglePageView);
    view->fitInView();
    view->updatePreview();
    if (QWidget *pageArea = view->focusProxy()) {
        pageArea->setAccessibleName(
            pageName(std::max(1, view->currentPage()), view->pageCount(), pages.front()));
        // The notice above the page takes no focus: the page says it too.
        pageArea->setAccessibleDescription(notice);
    }
    view->setFocus();
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}
