// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogs/filedialog.h"
#include "app/dialogs/messagebox.h"
#include "app/preview/preview.h"
#include "report/composition.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <functional>

// Opens the real preview headless; whatever each test does inside it runs
// from the event loop of the modal window, which the test then closes. The
// file dialog and the error box are answered through the program's dialog
// layers, the print dialog through the preview's own hook.
class PreviewTest : public QObject
{
    Q_OBJECT

private:
    PageTemplate m_page = PageTemplate::declaration();
    QTextDocument m_text;
    QTemporaryDir m_dir;
    int m_printerAsked = 0;

    // Runs `inside` with the open preview and returns whether one opened.
    bool withPreview(const std::function<void(QDialog *)> &inside)
    {
        bool opened = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != u"declarationPreview")
                return;
            opened = true;
            inside(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        // Never leave a test hanging on a window that did not close.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] {
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                modal->reject();
        });
        guard.start(20000);
        showDeclarationPreview(nullptr, m_page, &m_text);
        return opened;
    }

    static QAction *action(QDialog *dialog, const char *name)
    {
        return dialog->findChild<QAction *>(QString::fromLatin1(name));
    }

    static int pdfPages(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray pdf = file.readAll();
        return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page>"));
    }

private Q_SLOTS:
    void initTestCase() { MessageBox::setInteractive(false); }

    void init()
    {
        MessageBox::clearHistory();
        FileDialog::clearHistory();
        m_printerAsked = 0;
        printerDialog() = [this](QPrinter *, QWidget *) {
            ++m_printerAsked;
            return false;
        };
        m_text.setPlainText(QStringLiteral("Δηλώνω υπεύθυνα ότι δεν έχω άλλο ακίνητο."));
    }

    void opensMaximisedShowingOnePageAndClosesWithEsc()
    {
        bool maximised = false;
        int pages = 0;
        bool stillOpen = true;
        QVERIFY(withPreview([&](QDialog *dialog) {
            maximised = dialog->windowState().testFlag(Qt::WindowMaximized);
            if (auto *view = dialog->findChild<QPrintPreviewWidget *>())
                pages = view->pageCount();
            QVERIFY(action(dialog, "wholePageAction"));
            QVERIFY(action(dialog, "pageWidthAction"));
            action(dialog, "pageWidthAction")->trigger();
            action(dialog, "wholePageAction")->trigger();
            QTest::keyClick(dialog, Qt::Key_Escape);
            stillOpen = dialog->isVisible();
        }));
        QVERIFY(maximised);
        QCOMPARE(pages, 1);
        QVERIFY(!stillOpen);
    }

    void savesThePageAsOnePdfPage()
    {
        const QString path = m_dir.filePath(QStringLiteral("saved.pdf"));
        FileDialog::setNextFileName(path);
        QVERIFY(withPreview([&](QDialog *dialog) { action(dialog, "savePdfAction")->trigger(); }));
        QCOMPARE(pdfPages(path), 1);
        QVERIFY(MessageBox::history().empty());
        // What the dialog asked: a save dialog for PDF files that asks before replacing one.
        QCOMPARE(FileDialog::history().size(), std::size_t(1));
        const FileDialog::Request &asked = FileDialog::history().front();
        QCOMPARE(asked.kind, FileDialog::Kind::Save);
        QCOMPARE(asked.title, QStringLiteral("Αποθήκευση ως PDF"));
        QCOMPARE(asked.filter, QStringLiteral("Έγγραφα PDF (*.pdf)"));
        QCOMPARE(asked.defaultSuffix, QStringLiteral("pdf"));
        QVERIFY(asked.confirmOverwrite);
    }

    void cancellingTheFileDialogIsNoError()
    {
        FileDialog::setNextFileName(std::nullopt);
        QVERIFY(withPreview([&](QDialog *dialog) { action(dialog, "savePdfAction")->trigger(); }));
        QCOMPARE(FileDialog::history().size(), std::size_t(1));
        QVERIFY(MessageBox::history().empty());
    }

    void aPdfThatCannotBeWrittenIsReported()
    {
        const QString path = m_dir.filePath(QStringLiteral("no/such/folder/page.pdf"));
        FileDialog::setNextFileName(path);
        QVERIFY(withPreview([&](QDialog *dialog) { action(dialog, "savePdfAction")->trigger(); }));
        QCOMPARE(MessageBox::history().size(), std::size_t(1));
        const MessageBox::Shown &box = MessageBox::history().front();
        QCOMPARE(box.text, QStringLiteral("Το αρχείο %1 δεν γράφτηκε.").arg(path));
        QCOMPARE(box.caption, QStringLiteral("Μήνυμα"));
        QCOMPARE(box.icon, MessageBox::Icon::Stop);
        QCOMPARE(box.buttons, MessageBox::Buttons::Ok);
        QVERIFY(!QFile::exists(path));
    }

    void printsOnA4PortraitToTheChosenPrinter()
    {
        // The chosen "printer" writes a file, so the printed page can be read back.
        const QString path = m_dir.filePath(QStringLiteral("printed.pdf"));
        printerDialog() = [&](QPrinter *printer, QWidget *) {
            ++m_printerAsked;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            // A dialog may leave another sheet chosen; the page goes on A4 portrait all the same.
            printer->setPageOrientation(QPageLayout::Landscape);
            return true;
        };
        QVERIFY(withPreview([&](QDialog *dialog) { action(dialog, "printAction")->trigger(); }));
        QCOMPARE(m_printerAsked, 1);
        QCOMPARE(pdfPages(path), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.contains("/MediaBox [0 0 595"));
    }

    void cancelledPrinterDialogPrintsNothing()
    {
        QVERIFY(withPreview([&](QDialog *dialog) { action(dialog, "printAction")->trigger(); }));
        QCOMPARE(m_printerAsked, 1);
    }
};

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
