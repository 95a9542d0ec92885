// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogs/filedialog.h"
#include "app/dialogs/messagebox.h"
#include "app/preview/preview.h"
#include "report/composition.h"
#include "report/pagefont.h"
#include "report/tests/pagecompare.h"
#include "report/tests/pdfread.h"
#include "report/tests/pdftools.h"
#include "report/tests/samplepage.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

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
    std::vector<PageTemplate> m_batch; // when not empty, previewed instead of m_page
    QTextDocument m_text;
    QTemporaryDir m_dir;
    int m_printerAsked = 0;
    const QString m_pdfName = QStringLiteral("Υπεύθυνη δήλωση - Παπαδόπουλος Γεώργιος - 24-12-2026.pdf");

    // Runs `inside` with the open preview, active, and returns whether one opened.
    bool withPreview(const std::function<void(QDialog *)> &inside)
    {
        bool opened = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != u"declarationPreview")
                return;
            opened = QTest::qWaitForWindowActive(dialog);
            if (opened)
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
        if (m_batch.empty())
            showDeclarationPreview(nullptr, m_page, layOutTextArea(m_page, &m_text), m_pdfName);
        else
            showDeclarationsPreview(nullptr, m_batch, layOutTextArea(m_batch.front(), &m_text), m_pdfName);
        return opened;
    }

    static QAction *action(QDialog *dialog, const char *name)
    {
        return dialog->findChild<QAction *>(QString::fromLatin1(name));
    }

    // Keys go where the user's keys would: to the widget with the focus.
    static void key(QDialog *dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
        QTest::keyClick(target, key, modifiers);
    }

    // Screen pixels per millimetre of the page, as the preview shows it now.
    static double pixelsPerMm(QDialog *dialog)
    {
        auto *view = dialog->findChild<QPrintPreviewWidget *>();
        auto *area = view->findChild<QGraphicsView *>();
        QApplication::processEvents();
        // The scene is in the printer's pixels.
        QPrinter printer(QPrinter::HighResolution);
        return area->transform().m11() * printer.resolution() / 25.4;
    }

    static void wheel(QDialog *dialog, int turn, Qt::KeyboardModifiers modifiers)
    {
        QWidget *viewport =
            dialog->findChild<QPrintPreviewWidget *>()->findChild<QGraphicsView *>()->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }

    static int pdfPages(const QString &path) { return PdfRead::pageCount(path); }

    // Plain lines that each take one line of the text area.
    static QString lines(int count)
    {
        QStringList all;
        for (int i = 1; i <= count; ++i)
            all << QStringLiteral("Γραμμή %1").arg(i);
        return all.join(u'\n');
    }

    static QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

private Q_SLOTS:
    void initTestCase()
    {
        MessageBox::setInteractive(false);
        QCoreApplication::setOrganizationName(QStringLiteral("arkopel-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("preview_tests"));
    }

    void init()
    {
        m_page = PageTemplate::declaration();
        m_batch.clear();
        QSettings().clear();
        MessageBox::clearHistory();
        FileDialog::clearHistory();
        m_printerAsked = 0;
        printerDialog() = [this](QPrinter *, QWidget *) {
            ++m_printerAsked;
            return false;
        };
        // The declaration text in the font the main window gives it.
        m_text.setDefaultFont(pageFont(8));
        m_text.setPlainText(QStringLiteral("Δηλώνω υπεύθυνα ότι δεν έχω άλλο ακίνητο."));
    }

    void opensMaximisedShowingOnePageAndClosesWithEsc()
    {
        bool maximised = false;
        int pages = 0;
        bool stillOpen = true;
        bool notice = true;
        bool pageFocused = false; // so that the arrow keys scroll it
        QVERIFY(withPreview([&](QDialog *dialog) {
            maximised = dialog->windowState().testFlag(Qt::WindowMaximized);
            pageFocused = qobject_cast<QGraphicsView *>(QApplication::focusWidget()) != nullptr;
            if (auto *view = dialog->findChild<QPrintPreviewWidget *>())
                pages = view->pageCount();
            notice = dialog->findChild<QLabel *>(QStringLiteral("textLeftOutNotice")) != nullptr;
            action(dialog, "pageWidthAction")->trigger();
            action(dialog, "wholePageAction")->trigger();
            key(dialog, Qt::Key_Escape, Qt::NoModifier);
            stillOpen = dialog->isVisible();
        }));
        QVERIFY(maximised);
        QCOMPARE(pages, 1);
        QVERIFY(!notice); // the text fits
        QVERIFY(pageFocused);
        QVERIFY(!stillOpen);
    }

    // The notice sits between the toolbar and the page, outside the page.
    void tellsAboveThePageHowManyLinesAreLeftOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("notice");
        QTest::newRow("twenty lines fill the text area") << lines(20) << QString();
        QTest::newRow("one line more")
            << lines(21)
            << QStringLiteral("Το κείμενο δεν χωράει στην πρώτη όψη: συνεχίζεται στην πίσω όψη με 1 γραμμή.");
        QTest::newRow("twenty-six lines")
            << lines(26)
            << QStringLiteral(
                   "Το κείμενο δεν χωράει στην πρώτη όψη: συνεχίζεται στην πίσω όψη με 6 γραμμές.");
        // One paragraph that wraps: counted in the lines the page lays out, not in paragraphs.
        // Five sentences take between one and two widths of the text area.
        QTest::newRow("a last paragraph that wraps past the last rule")
            << lines(19) + u'\n' + QStringLiteral("Δηλώνω υπεύθυνα ότι τα στοιχεία είναι αληθή. ").repeated(5)
            << QStringLiteral("Το κείμενο δεν χωράει στην πρώτη όψη: συνεχίζεται στην πίσω όψη με 1 γραμμή.");
    }

    void tellsAboveThePageHowManyLinesAreLeftOut()
    {
        QFETCH(QString, text);
        QFETCH(QString, notice);
        m_text.setPlainText(text);
        QString shown;
        bool visible = false;
        bool abovePage = false;
        QVERIFY(withPreview([&](QDialog *dialog) {
            auto *label = dialog->findChild<QLabel *>(QStringLiteral("textLeftOutNotice"));
            if (!label)
                return;
            shown = label->text();
            visible = label->isVisible();
            auto *view = dialog->findChild<QPrintPreviewWidget *>();
            auto *bar = dialog->findChild<QToolBar *>();
            const QRect noticeBox(label->mapTo(dialog, QPoint()), label->size());
            abovePage = noticeBox.bottom() < view->mapTo(dialog, QPoint()).y() &&
                noticeBox.top() > bar->mapTo(dialog, QPoint()).y() + bar->height() - 1;
        }));
        QCOMPARE(shown, notice);
        QCOMPARE(visible, !notice.isEmpty());
        QCOMPARE(abovePage, !notice.isEmpty());
    }

    // Each key, with the focus on the page as the preview opens.
    void zoomsFromTheKeyboardAndTheWheel()
    {
        double actual = 0, largerByKey = 0, backByKey = 0, largerByWheel = 0, backByWheel = 0, plainWheel = 0;
        QPrintPreviewWidget::ZoomMode afterCtrl1 = QPrintPreviewWidget::CustomZoom;
        QPrintPreviewWidget::ZoomMode afterCtrl2 = QPrintPreviewWidget::CustomZoom;
        double expected = 0;
        QVERIFY(withPreview([&](QDialog *dialog) {
            auto *view = dialog->findChild<QPrintPreviewWidget *>();
            expected = view->logicalDpiX() / 25.4;
            key(dialog, Qt::Key_0);
            actual = pixelsPerMm(dialog);
            key(dialog, Qt::Key_Plus);
            largerByKey = pixelsPerMm(dialog);
            key(dialog, Qt::Key_Minus);
            backByKey = pixelsPerMm(dialog);
            wheel(dialog, 120, Qt::ControlModifier);
            largerByWheel = pixelsPerMm(dialog);
            wheel(dialog, -120, Qt::ControlModifier);
            backByWheel = pixelsPerMm(dialog);
            wheel(dialog, 120, Qt::NoModifier); // scrolls, does not zoom
            plainWheel = pixelsPerMm(dialog);
            key(dialog, Qt::Key_2);
            afterCtrl2 = view->zoomMode();
            key(dialog, Qt::Key_1);
            afterCtrl1 = view->zoomMode();
        }));
        QVERIFY2(qAbs(actual - expected) < 0.01, qPrintable(QStringLiteral("%1 px/mm").arg(actual)));
        QVERIFY(largerByKey > actual * 1.05);
        QVERIFY(qAbs(backByKey - actual) < 0.01);
        QVERIFY(largerByWheel > actual * 1.05);
        QVERIFY(qAbs(backByWheel - actual) < 0.01);
        QVERIFY(qAbs(plainWheel - actual) < 0.01);
        QCOMPARE(afterCtrl2, QPrintPreviewWidget::FitToWidth);
        QCOMPARE(afterCtrl1, QPrintPreviewWidget::FitInView);
    }

    // Every button, as the toolbar shows it: its tooltip names its shortcut,
    // Tab reaches it, and Space presses it.
    void everyButtonNamesItsShortcutAndTakesTheFocusWithTab()
    {
        const std::pair<const char *, QString> expected[] = {
            {"wholePageAction", QStringLiteral("Ολόκληρη σελίδα (Ctrl+1)")},
            {"pageWidthAction", QStringLiteral("Πλάτος σελίδας (Ctrl+2)")},
            {"actualSizeAction", QStringLiteral("Πραγματικό μέγεθος (Ctrl+0)")},
            {"zoomInAction", QStringLiteral("Μεγέθυνση (Ctrl++)")},
            {"zoomOutAction", QStringLiteral("Σμίκρυνση (Ctrl+-)")},
            {"printAction", QStringLiteral("Εκτύπωση (Ctrl+P)")},
            {"savePdfAction", QStringLiteral("Αποθήκευση ως PDF (Ctrl+S)")},
            {"closeAction", QStringLiteral("Κλείσιμο (Esc)")},
        };
        QStringList tooltips, wanted, unreached;
        bool closedBySpace = false;
        QVERIFY(withPreview([&](QDialog *dialog) {
            auto *bar = dialog->findChild<QToolBar *>();
            QList<QWidget *> buttons;
            for (QAction *a : bar->actions()) {
                if (a->isSeparator())
                    continue;
                auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
                tooltips << a->objectName() + QStringLiteral(": ") + (button ? button->toolTip() : QString());
                buttons << button;
            }
            QSet<QWidget *> reached;
            for (int i = 0; i < 3 * buttons.size() && QApplication::focusWidget(); ++i) {
                reached.insert(QApplication::focusWidget());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            for (QWidget *button : buttons) {
                if (!reached.contains(button))
                    unreached << qobject_cast<QToolButton *>(button)->text();
            }
            // From the keyboard alone: Tab to "Κλείσιμο", then Space.
            QWidget *close = bar->widgetForAction(action(dialog, "closeAction"));
            for (int i = 0; i < 3 * buttons.size() && QApplication::focusWidget() != close; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(close, Qt::Key_Space);
            closedBySpace = !dialog->isVisible();
        }));
        for (const auto &[name, tooltip] : expected)
            wanted << QString::fromLatin1(name) + QStringLiteral(": ") + tooltip;
        QCOMPARE(tooltips, wanted);
        QCOMPARE(unreached.join(u','), QString());
        QVERIFY(closedBySpace);
    }

    // The first PDF goes to the documents folder; the next is proposed where
    // the last one was written, under the declarant's name.
    void ctrlSSavesThePdfWhereTheLastOneWent()
    {
        const QString first = m_dir.filePath(QStringLiteral("declarations/first.pdf"));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("declarations")));
        FileDialog::setNextFileName(first);
        QVERIFY(withPreview([&](QDialog *dialog) { key(dialog, Qt::Key_S); }));
        QCOMPARE(pdfPages(first), 1);

        const QString second = m_dir.filePath(QStringLiteral("declarations/second.pdf"));
        FileDialog::setNextFileName(second);
        QVERIFY(withPreview([&](QDialog *dialog) { key(dialog, Qt::Key_S); }));
        QCOMPARE(pdfPages(second), 1);
        QVERIFY(MessageBox::history().empty());

        QCOMPARE(FileDialog::history().size(), std::size_t(2));
        const FileDialog::Request &asked = FileDialog::history().front();
        QCOMPARE(asked.kind, FileDialog::Kind::Save);
        QCOMPARE(asked.title, QStringLiteral("Αποθήκευση ως PDF"));
        QCOMPARE(asked.filter, QStringLiteral("Έγγραφα PDF (*.pdf)"));
        QCOMPARE(asked.defaultSuffix, QStringLiteral("pdf"));
        QVERIFY(asked.confirmOverwrite);
        QCOMPARE(asked.proposedFile, QDir(documents()).filePath(m_pdfName));
        QCOMPARE(FileDialog::history().back().proposedFile,
                 QDir(m_dir.filePath(QStringLiteral("declarations"))).filePath(m_pdfName));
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
        FileDialog::setNextFileName(std::nullopt);
        QVERIFY(withPreview([&](QDialog *dialog) {
            action(dialog, "savePdfAction")->trigger();
            action(dialog, "savePdfAction")->trigger();
        }));
        QCOMPARE(MessageBox::history().size(), std::size_t(1));
        const MessageBox::Shown &box = MessageBox::history().front();
        // With the system's reason, whatever it is.
        QVERIFY2(box.text.startsWith(QStringLiteral("Το αρχείο %1 δεν γράφτηκε: ").arg(path)),
                 qPrintable(box.text));
        // One full stop, though Windows ends its own reason with one.
        QVERIFY2(box.text.endsWith(u'.') && !box.text.endsWith(u".."), qPrintable(box.text));
        QCOMPARE(box.caption, QStringLiteral("Μήνυμα"));
        QCOMPARE(box.icon, MessageBox::Icon::Stop);
        QCOMPARE(box.buttons, MessageBox::Buttons::Ok);
        QVERIFY(!QFile::exists(path));
        // A folder that took no PDF is not proposed again.
        QCOMPARE(FileDialog::history().back().proposedFile, QDir(documents()).filePath(m_pdfName));
    }

    void ctrlPPrintsOnA4PortraitToTheChosenPrinter()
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
        QVERIFY(withPreview([&](QDialog *dialog) { key(dialog, Qt::Key_P); }));
        QCOMPARE(m_printerAsked, 1);
        QCOMPARE(pdfPages(path), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.contains("/MediaBox [0 0 595"));
        // Printing to a file is no printer to remember.
        QVERIFY(!QSettings().contains(QStringLiteral("preview/printer")));
    }

    // What the printer gets, read back from the file it wrote, against the
    // page painted into an image: every part there, the emblem too.
    void printsThePageAsPainted()
    {
        if (!PdfTools::canRender())
            QSKIP("pdftoppm is not installed (scripts/install-deps)");
        constexpr int dpi = 150;
        const QString path = m_dir.filePath(QStringLiteral("printed-as-painted.pdf"));
        m_page = filledPage();
        m_text.setPlainText(lines(12));
        printerDialog() = [&](QPrinter *printer, QWidget *) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return true;
        };
        QVERIFY(withPreview([&](QDialog *dialog) { key(dialog, Qt::Key_P); }));
        const QImage printed = PdfTools::renderedPage(path, 1, dpi);
        QVERIFY(!printed.isNull());

        QImage painted = sheetImage(dpi);
        painted.fill(Qt::white);
        {
            QPainter painter(&painted);
            paintPage(painter, m_page, &m_text);
        }
        QVERIFY(qAbs(printed.width() - painted.width()) <= 1 &&
                qAbs(printed.height() - painted.height()) <= 1);
        for (const PageCompare::Region &region : PageCompare::frontRegions()) {
            const PageCompare::Difference d = PageCompare::difference(painted, printed, region.mm, dpi);
            const QByteArray what = QByteArray(region.name) + ": " + QByteArray::number(d.mean) +
                " on average, " + QByteArray::number(d.largest) + " at most";
            QVERIFY2(d.meanInk > 2, what.constData());
            QVERIFY2(d.mean < 2 && d.largest < 96, what.constData());
        }
    }

    // A text longer than the front: the preview shows the back as the next
    // page and walks to it from the keyboard; printing sends both sides.
    void showsWalksAndPrintsTheBackSide()
    {
        const QString path = m_dir.filePath(QStringLiteral("two-sides.pdf"));
        m_page = filledPage();
        m_text.setPlainText(lines(60));
        printerDialog() = [&](QPrinter *printer, QWidget *) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return true;
        };
        int pages = 0;
        QStringList where;
        bool nextAtLast = true, previousAtFirst = true;
        QVERIFY(withPreview([&](QDialog *dialog) {
            auto *view = dialog->findChild<QPrintPreviewWidget *>();
            auto *number = dialog->findChild<QLabel *>(QStringLiteral("pageNumber"));
            pages = view->pageCount();
            where << number->text();
            previousAtFirst = action(dialog, "previousPageAction")->isEnabled();
            key(dialog, Qt::Key_PageDown);
            where << number->text() << view->focusProxy()->accessibleName().section(u'.', 0, 0);
            nextAtLast = action(dialog, "nextPageAction")->isEnabled();
            key(dialog, Qt::Key_Home);
            where << number->text();
            key(dialog, Qt::Key_P);
        }));
        QCOMPARE(pages, 2);
        // A screen reader hears the page it is on, too.
        QCOMPARE(where,
                 QStringList({QStringLiteral("Σελίδα 1 από 2"), QStringLiteral("Σελίδα 2 από 2"),
                              QStringLiteral("Σελίδα 2 από 2"), QStringLiteral("Σελίδα 1 από 2")}));
        QVERIFY(!previousAtFirst);
        QVERIFY(!nextAtLast);
        if (!PdfTools::available())
            QSKIP("pdftotext is not installed (scripts/install-deps)");
        const std::optional<QStringList> texts = PdfTools::pageTexts(path);
        QVERIFY(texts);
        QCOMPARE(texts->size(), 2);
        QVERIFY(texts->at(0).contains(QStringLiteral("Γραμμή 20")) &&
                !texts->at(0).contains(u"Γραμμή 21"_qs));
        QVERIFY(texts->at(1).contains(QStringLiteral("(συνέχεια)")));
        QVERIFY(texts->at(1).contains(QStringLiteral("Γραμμή 21")) && texts->at(1).contains(u"Γραμμή 60"_qs));
    }

    // Several declarations, in order, each on its sides. On both sides of
    // the sheet a one-sided declaration leaves its back blank, so that no
    // declarant's front lands on the back of another's sheet.
    void printsABatchInOrderOnOneSideOrBoth_data()
    {
        QTest::addColumn<int>("textLines");
        QTest::addColumn<bool>("twoSided");
        QTest::addColumn<QStringList>("pages"); // the surname each page shows, "" for a blank one
        const QString a = QStringLiteral("Αλεξίου"), b = QStringLiteral("Βασιλείου"),
                      c = QStringLiteral("Γεωργίου");
        QTest::newRow("one side each, printed on one side") << 5 << false << QStringList{a, b, c};
        QTest::newRow("one side each, printed on both")
            << 5 << true << QStringList{a, QString(), b, QString(), c};
        QTest::newRow("two sides each, printed on both") << 30 << true << QStringList{a, a, b, b, c, c};
    }

    void printsABatchInOrderOnOneSideOrBoth()
    {
        QFETCH(int, textLines);
        QFETCH(bool, twoSided);
        QFETCH(QStringList, pages);
        if (!PdfTools::available())
            QSKIP("pdftotext is not installed (scripts/install-deps)");
        for (const QString &surname : {u"Αλεξίου"_qs, u"Βασιλείου"_qs, u"Γεωργίου"_qs}) {
            PageTemplate page = filledPage();
            QVERIFY(page.setCaption(u"eponymo", surname));
            m_batch.push_back(std::move(page));
        }
        m_text.setPlainText(lines(textLines));
        // A PDF printer prints on one side only, whatever it is told; what a
        // two-sided printer gets is asked for in so many words.
        const QString path = m_dir.filePath(QStringLiteral("batch.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QVERIFY(paintDeclarationsOn(&printer, m_batch, layOutTextArea(m_batch.front(), &m_text), twoSided));
        const std::optional<QStringList> texts = PdfTools::pageTexts(path);
        QVERIFY(texts);
        QStringList shown;
        for (const QString &text : *texts) {
            QString surname;
            for (const QString &candidate : {u"Αλεξίου"_qs, u"Βασιλείου"_qs, u"Γεωργίου"_qs})
                if (text.contains(candidate))
                    surname = candidate;
            shown << surname;
        }
        QCOMPARE(shown, pages);
    }

    // The PDF of a batch holds every declaration, as the printer gets them.
    void savesABatchAsOnePdf()
    {
        if (!PdfTools::available())
            QSKIP("pdftotext is not installed (scripts/install-deps)");
        for (const QString &surname : {u"Αλεξίου"_qs, u"Βασιλείου"_qs}) {
            PageTemplate page = filledPage();
            QVERIFY(page.setCaption(u"eponymo", surname));
            m_batch.push_back(std::move(page));
        }
        m_text.setPlainText(lines(25));
        const QString path = m_dir.filePath(QStringLiteral("batch-saved.pdf"));
        FileDialog::setNextFileName(path);
        QVERIFY(withPreview([&](QDialog *dialog) { key(dialog, Qt::Key_S); }));
        const std::optional<QStringList> texts = PdfTools::pageTexts(path);
        QVERIFY(texts);
        QCOMPARE(texts->size(), 4);
        QVERIFY(texts->at(0).contains(u"Αλεξίου"_qs) && texts->at(1).contains(u"(συνέχεια)"_qs) &&
                texts->at(1).contains(u"Αλεξίου"_qs));
        QVERIFY(texts->at(2).contains(u"Βασιλείου"_qs) && texts->at(3).contains(u"(συνέχεια)"_qs) &&
                texts->at(3).contains(u"Βασιλείου"_qs));
    }

    void cancelledPrinterDialogPrintsNothing()
    {
        QVERIFY(withPreview([&](QDialog *dialog) { action(dialog, "printAction")->trigger(); }));
        QCOMPARE(m_printerAsked, 1);
    }

    void aPrinterThatIsGoneGivesWayToTheDefaultSilently()
    {
        QSettings().setValue(QStringLiteral("preview/printer"),
                             QStringLiteral("Εκτυπωτής που δεν υπάρχει πια"));
        QString offered = QStringLiteral("<not asked>");
        printerDialog() = [&](QPrinter *printer, QWidget *) {
            offered = printer->printerName();
            return false;
        };
        QVERIFY(withPreview([&](QDialog *dialog) { action(dialog, "printAction")->trigger(); }));
        QCOMPARE(offered, QPrinterInfo::defaultPrinterName());
        QVERIFY(MessageBox::history().empty());
    }
};

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
