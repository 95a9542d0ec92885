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
#include <QStringList>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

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
QString pageName(int pageCount, const PageTemplate &page)
{
    QStringList declarant;
    for (const QString &part : {page.caption(u"eponymo"), page.caption(u"onoma")})
        if (!part.trimmed().isEmpty() && part.trimmed() != u"-")
            declarant << part.trimmed();
    const QString number = QStringLiteral("Σελίδα 1 από %1").arg(pageCount);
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

} // namespace

PrinterDialog &printerDialog()
{
    static PrinterDialog dialog = askPrinter;
    return dialog;
}

void showDeclarationPreview(QWidget *parent, const PageTemplate &page, const QTextDocument *text,
                            const QString &pdfFileName)
{
    showDeclarationPreview(parent, page, layOutTextArea(page, text), pdfFileName);
}

void showDeclarationPreview(QWidget *parent, const PageTemplate &page, const TextAreaLayout &laidOut,
                            const QString &pdfFileName)
{
    QPrinter printer(QPrinter::HighResolution);
    // The printer last chosen, if it is still there; otherwise the default,
    // without a word.
    const QString chosenBefore = PreviewChoices::printerToUse(QPrinterInfo::availablePrinterNames());
    if (!chosenBefore.isEmpty())
        printer.setPrinterName(chosenBefore);
    printer.setPageLayout(sheetLayout());
    // One copy on one side unless the user asks otherwise in the print dialog;
    // left alone, CUPS would take the printer's own default, which may be two-sided.
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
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
    const QString notice = textLeftOutNotice(laidOut.totalLines - laidOut.lineCount);
    if (!notice.isEmpty())
        layout->addWidget(textLeftOutBar(&dialog, notice));
    auto *view = new QPrintPreviewWidget(&printer, &dialog);
    view->setObjectName(QStringLiteral("pageView"));
    layout->addWidget(view, 1);
    if (auto *pageArea = view->findChild<QGraphicsView *>()) {
        pageArea->viewport()->installEventFilter(new WheelZoom(view));
        view->setFocusProxy(pageArea); // the arrow keys then scroll the page
    }

    // The preview and printing both paint through here.
    QObject::connect(view, &QPrintPreviewWidget::paintRequested, &dialog, [&](QPrinter *target) {
        target->setPageLayout(sheetLayout()); // whatever the print dialog chose
        QPainter painter;
        if (!painter.begin(target))
            return;
        paintPage(painter, page, laidOut);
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
                     &QAction::triggered, &dialog, [&] {
                         const std::optional<QString> file = askPdfFile(&dialog, pdfFileName);
                         std::optional<OutputGuard::ReadOnlyLifted> lifted;
                         if (!file ||
                             !OutputGuard::mayWriteFromWindow(*file, Register::FolderRegisterFile(),
                                                              OutputBoxes::refusal(&dialog),
                                                              OutputBoxes::question(&dialog), lifted))
                             return;
                         QString reason;
                         if (writePagePdf(*file, page, laidOut, &reason))
                             PreviewChoices::rememberPdfFolder(*file);
                         else
                             showError(&dialog,
                                       QStringLiteral("Το αρχείο %1 δεν γράφτηκε: %2.").arg(*file, reason));
                     });
    toolBar->addSeparator();
    QObject::connect(addAction(toolBar, QStringLiteral("closeAction"), QStringLiteral("Κλείσιμο"),
                               {QKeySequence(Qt::Key_Escape)}),
                     &QAction::triggered, &dialog, &QDialog::reject);

    view->setViewMode(QPrintPreviewWidget::SinglePageView);
    view->fitInView();
    view->updatePreview();
    if (QWidget *pageArea = view->focusProxy()) {
        pageArea->setAccessibleName(pageName(view->pageCount(), page));
        // The notice above the page takes no focus: the page says it too.
        pageArea->setAccessibleDescription(notice);
    }
    view->setFocus();
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}
