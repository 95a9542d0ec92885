// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview.h"

#include "app/dialogs/filedialog.h"
#include "app/dialogs/messagebox.h"
#include "report/composition.h"

#include <QAction>
#include <QDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

bool askPrinter(QPrinter *printer, QWidget *parent)
{
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// The PDF file to write, or nothing when the user cancels. Unlike the
// declaration text, an existing PDF is replaced only when the user says so.
std::optional<QString> askPdfFile(QWidget *parent)
{
    FileDialog dialog(parent,
                      {FileDialog::Kind::Save, QStringLiteral("Αποθήκευση ως PDF"),
                       QStringLiteral("Έγγραφα PDF (*.pdf)"), QStringLiteral("pdf"), true});
    return dialog.exec();
}

void showError(QWidget *parent, const QString &message)
{
    MessageBox::show(parent, message, QStringLiteral("Μήνυμα"), MessageBox::Icon::Stop);
}

QAction *addAction(QToolBar *bar, const QString &name, const QString &text)
{
    QAction *action = bar->addAction(text);
    action->setObjectName(name);
    return action;
}

} // namespace

PrinterDialog &printerDialog()
{
    static PrinterDialog dialog = askPrinter;
    return dialog;
}

void showDeclarationPreview(QWidget *parent, const PageTemplate &page, const QTextDocument *text)
{
    QPrinter printer(QPrinter::HighResolution);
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
    auto *toolBar = new QToolBar(&dialog);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *view = new QPrintPreviewWidget(&printer, &dialog);
    view->setObjectName(QStringLiteral("pageView"));
    layout->addWidget(toolBar);
    layout->addWidget(view, 1);

    // The preview and printing both paint through here.
    QObject::connect(view, &QPrintPreviewWidget::paintRequested, &dialog, [&](QPrinter *target) {
        target->setPageLayout(sheetLayout()); // whatever the print dialog chose
        QPainter painter;
        if (!painter.begin(target))
            return;
        paintPage(painter, page, text);
    });

    QObject::connect(addAction(toolBar, QStringLiteral("wholePageAction"), QStringLiteral("Ολόκληρη σελίδα")),
                     &QAction::triggered, view, &QPrintPreviewWidget::fitInView);
    QObject::connect(addAction(toolBar, QStringLiteral("pageWidthAction"), QStringLiteral("Πλάτος σελίδας")),
                     &QAction::triggered, view, &QPrintPreviewWidget::fitToWidth);
    toolBar->addSeparator();
    QObject::connect(addAction(toolBar, QStringLiteral("printAction"), QStringLiteral("Εκτύπωση")),
                     &QAction::triggered, &dialog, [&] {
                         if (printerDialog()(&printer, &dialog))
                             view->print();
                     });
    QObject::connect(addAction(toolBar, QStringLiteral("savePdfAction"), QStringLiteral("Αποθήκευση PDF")),
                     &QAction::triggered, &dialog, [&] {
                         const std::optional<QString> file = askPdfFile(&dialog);
                         if (file && !writePagePdf(*file, page, text))
                             showError(&dialog, QStringLiteral("Το αρχείο %1 δεν γράφτηκε.").arg(*file));
                     });
    toolBar->addSeparator();
    QObject::connect(addAction(toolBar, QStringLiteral("closeAction"), QStringLiteral("Κλείσιμο")),
                     &QAction::triggered, &dialog, &QDialog::reject);

    view->setViewMode(QPrintPreviewWidget::SinglePageView);
    view->fitInView();
    view->updatePreview();
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec(); // Esc rejects a dialog
}
