// SPDX-License-Identifier: GPL-3.0-or-later
// Greek everywhere: every window and dialog the program can show is opened
// in turn, the texts of all its controls, actions, menus, tooltips and column
// titles are gathered, and none may hold an English word from Qt. The English
// words are those of Qt's own texts in the catalogue, less the few that its
// Greek translations keep on purpose (key names, PDF, Unicode); the program's
// own texts (a failure such as "File not found", the text dialogs' "Data
// File" filter) are set aside, as the program itself fixes them.
#include "app/aboutbox.h"
#include "app/arkopelwindows.h"
#include "app/controls.h"
#include "app/dialogs/filedialog.h"
#include "app/preview/preview.h"
#include "apptesting.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QXmlStreamReader>
#include <set>

using namespace AppTesting;

Q_CONSTRUCTOR_FUNCTION(pinLocale)

namespace {

QStringList wordsOf(QString text)
{
    text.remove(u'&');
    QStringList words;
    for (const QRegularExpressionMatch &m :
         QRegularExpression(QStringLiteral("[A-Za-z]{2,}")).globalMatch(text))
        words << m.captured();
    return words;
}

// Words of Qt's English texts in the catalogue, less those its translations keep.
std::set<QString> englishWordsOfQt()
{
    QFile file(QStringLiteral(ARKOPEL_QT_CATALOGUE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the catalogue of Qt's texts");
    std::set<QString> english, kept;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"source")
            for (const QString &w : wordsOf(xml.readElementText()))
                english.insert(w.toLower());
        else if (xml.name() == u"translation")
            for (const QString &w : wordsOf(xml.readElementText()))
                kept.insert(w.toLower());
    }
    // Words any dialog of Qt may show, whether the catalogue has their context or not.
    for (const char *w :
         {"ok",      "cancel",   "yes",        "no",        "close", "save",   "open",     "print",
          "printer", "copies",   "properties", "options",   "file",  "name",   "size",     "type",
          "undo",    "redo",     "cut",        "copy",      "paste", "delete", "select",   "all",
          "back",    "forward",  "view",       "help",      "apply", "zoom",   "page",     "pages",
          "next",    "previous", "first",      "last",      "fit",   "width",  "portrait", "landscape",
          "setup",   "export",   "folder",     "directory", "new",   "show",   "hide",     "details"})
        english.insert(QString::fromLatin1(w));
    for (const QString &w : kept)
        english.erase(w);
    // The toolkit's name, which "QT_LAYOUT_DIRECTION" brings in, is a name in any language.
    english.erase(QStringLiteral("qt"));
    return english;
}

// Every text a user can meet in a window: captions, titles, tooltips, the
// actions and menus that belong to it, the titles of list columns.
struct Texts
{
    QStringList texts;
    QStringList programsOwn; // texts the program itself gives, English or not

    void add(const QString &text, const QString &where)
    {
        if (!text.isEmpty() && !programsOwn.contains(text))
            texts << where + QStringLiteral(": ") + text;
    }
    void addActions(const QList<QAction *> &actions, const QString &where)
    {
        for (QAction *a : actions) {
            add(a->text(), where + QStringLiteral(" action"));
            if (a->toolTip() != QString(a->text()).remove(u'&'))
                add(a->toolTip(), where + QStringLiteral(" action tooltip"));
            if (a->menu())
                addActions(a->menu()->actions(), where + QStringLiteral(" submenu"));
        }
    }
    void addItemView(QAbstractItemView *view)
    {
        QAbstractItemModel *model = view->model();
        if (!model)
            return;
        for (int c = 0; c < model->columnCount(); ++c)
            add(model->headerData(c, Qt::Horizontal).toString(),
                view->objectName() + QStringLiteral(" column"));
    }
    void addWindow(QWidget *window)
    {
        add(window->windowTitle(), QStringLiteral("title"));
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (QWidget *w : widgets) {
            const QString where =
                QString::fromLatin1(w->metaObject()->className()) + QChar(u' ') + w->objectName();
            add(w->toolTip(), where + QStringLiteral(" tooltip"));
            add(w->whatsThis(), where + QStringLiteral(" what's this"));
            add(w->accessibleName(), where + QStringLiteral(" accessible name"));
            if (auto *label = qobject_cast<QLabel *>(w))
                add(label->text(), where);
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                add(button->text(), where);
            else if (auto *group = qobject_cast<QGroupBox *>(w))
                add(group->title(), where);
            else if (auto *combo = qobject_cast<QComboBox *>(w); combo && !combo->isEditable())
                for (int i = 0; i < combo->count(); ++i)
                    add(combo->itemText(i), where + QStringLiteral(" item"));
            else if (auto *tabs = qobject_cast<QTabWidget *>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    add(tabs->tabText(i), where + QStringLiteral(" tab"));
            else if (auto *view = qobject_cast<QAbstractItemView *>(w))
                addItemView(view);
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                add(edit->placeholderText(), where + QStringLiteral(" placeholder"));
            addActions(w->actions(), where);
        }
        for (QAction *a : window->findChildren<QAction *>())
            addActions({a}, QStringLiteral("action"));
    }

    QStringList english() const
    {
        static const std::set<QString> qt = englishWordsOfQt();
        QStringList found;
        for (const QString &t : texts) {
            const QString text = t.section(QStringLiteral(": "), 1);
            // A folder a file dialog lists is named by the disk, not by Qt:
            // the build's own path may hold any word.
            if (QDir::isAbsolutePath(text) && QFileInfo::exists(text))
                continue;
            for (const QString &w : wordsOf(text))
                if (qt.count(w.toLower())) {
                    found << t;
                    break;
                }
        }
        return found;
    }
};

// Collects what a modal window shows, then closes it.
void gatherAndClose(Texts &texts, QWidget *modal)
{
    texts.addWindow(modal);
    modal->close();
}

// The context menu a control shows on a right click, gathered and closed.
void gatherContextMenu(Texts &texts, QWidget *control)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            shown = true;
            texts.addActions(menu->actions(), control->objectName() + QStringLiteral(" menu"));
            menu->close();
        }
    });
    QWidget *target = control;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        target = area->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(target, &event);
    QTest::qWait(10);
    QVERIFY2(shown, qPrintable(control->objectName()));
}

} // namespace

class TestGreek : public QObject, private ProgramUnderTest
{
    Q_OBJECT

private:
    // The real dialogs this time: nothing is answered in advance.
    void interactive(bool on) { MessageBox::setInteractive(on); }

private Q_SLOTS:
    void initTestCase() { prepare(); }

    void init()
    {
        QVERIFY(start());
        FileDialog::clearHistory();
    }

    void cleanup()
    {
        interactive(false);
        stop();
    }

    // The test's own yardstick: an untranslated Qt text is caught.
    void englishOfQtIsRecognised()
    {
        Texts texts;
        texts.add(QStringLiteral("Look in:"), QStringLiteral("label"));
        texts.add(QStringLiteral("Αναζήτηση σε:"), QStringLiteral("label"));
        texts.add(QStringLiteral("Ctrl+P"), QStringLiteral("tooltip"));
        texts.add(QStringLiteral("Εκτύπωση σε αρχείο (PDF)"), QStringLiteral("item"));
        QCOMPARE(texts.english(), QStringList{QStringLiteral("label: Look in:")});
    }

    void mainWindowAndItsContextMenus()
    {
        Texts texts;
        texts.addWindow(&form());
        for (const char *name : {"LMDEdit1", "Edit2", "Edit6", "Memo1", "RichEdit1", "DateTimePicker1"})
            gatherContextMenu(texts, control(name));
        // The declaration text's scroll bar has a menu of its own once the text is long.
        auto *richEdit = control<QTextEdit>("RichEdit1");
        richEdit->setPlainText(QStringLiteral("Γραμμή\n").repeated(40));
        QTRY_VERIFY(richEdit->verticalScrollBar()->isEnabled());
        richEdit->verticalScrollBar()->setObjectName(QStringLiteral("RichEdit1ScrollBar"));
        gatherContextMenu(texts, richEdit->verticalScrollBar());
        auto *date = control<DatePicker>("DateTimePicker1");
        texts.addWindow(date->calendarWidget());
        QVERIFY(texts.texts.size() > 40);
        QVERIFY2(texts.english().isEmpty(), qPrintable(texts.english().join(u'\n')));
    }

    void messageBoxes_data()
    {
        QTest::addColumn<MessageBox::Icon>("icon");
        QTest::addColumn<MessageBox::Buttons>("buttons");
        QTest::addColumn<QString>("text");
        QTest::newRow("stop") << MessageBox::Icon::Stop << MessageBox::Buttons::Ok
                              << "Ο ΑΔΑΤ δεν μπορεί να είιναι κενός.";
        QTest::newRow("warning question")
            << MessageBox::Icon::Warning << MessageBox::Buttons::YesNo << "Να διαγράψω τον επιλεγμένο άτομο;";
        QTest::newRow("information") << MessageBox::Icon::Information << MessageBox::Buttons::Ok
                                     << "H διαγραφή ολοκληρώθηκε με επιτυχία";
        // The failure's own text is the program's, English as the register fixes it.
        QTest::newRow("error report")
            << MessageBox::Icon::Stop << MessageBox::Buttons::Ok << "File not found.";
    }

    void messageBoxes()
    {
        QFETCH(MessageBox::Icon, icon);
        QFETCH(MessageBox::Buttons, buttons);
        QFETCH(QString, text);
        interactive(true);
        Texts texts;
        texts.programsOwn << text;
        QStringList buttonTexts;
        const auto watch = whenModal([&](QWidget *modal) {
            for (QAbstractButton *b : modal->findChildren<QAbstractButton *>())
                buttonTexts << b->text();
            gatherAndClose(texts, modal);
        });
        MessageBox::show(&form(), text, QStringLiteral("Μήνυμα"), icon, buttons);
        buttonTexts.sort();
        QCOMPARE(buttonTexts,
                 buttons == MessageBox::Buttons::YesNo
                     ? (QStringList{QStringLiteral("&Ναι"), QStringLiteral("Ό&χι")})
                     : QStringList{QStringLiteral("Εντάξει")});
        QVERIFY2(texts.english().isEmpty(), qPrintable(texts.english().join(u'\n')));
    }

    void picker()
    {
        folder->write(QStringLiteral("1;Ιωάννου;Νίκος;ΑΒ1;1/2/1970;-;-;-;-;-;-;-;-;-;-\r\n"));
        Texts texts;
        QString closeCaption;
        const auto watch = whenModal([&](QWidget *modal) {
            closeCaption = modal->findChild<QAbstractButton *>(QStringLiteral("BitBtn1"))->text();
            gatherAndClose(texts, modal);
        });
        press("LMDEdit1Button");
        QCOMPARE(closeCaption, QStringLiteral("Κλείσιμο"));
        QVERIFY2(texts.english().isEmpty(), qPrintable(texts.english().join(u'\n')));
    }

    void fileDialogs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("save") << "BitBtn2";
        QTest::newRow("load") << "BitBtn3";
    }

    void fileDialogs()
    {
        QFETCH(QString, button);
        Texts texts;
        bool shown = false;
        const auto watch = whenModal([&](QWidget *modal) {
            shown = qobject_cast<QFileDialog *>(modal) != nullptr;
            // The filter is the program's own, "Data File" and all.
            for (const QString &f : qobject_cast<QFileDialog *>(modal)->nameFilters())
                texts.programsOwn << f;
            gatherAndClose(texts, modal);
        });
        press(qPrintable(button));
        QVERIFY(shown);
        QVERIFY2(texts.english().isEmpty(), qPrintable(texts.english().join(u'\n')));
    }

    // The preview, and from it the print dialog, where this machine has one.
    void previewAndPrintDialog()
    {
        Texts preview, print;
        bool printShown = false;
        bool printerOfItsOwn = true; // one of the system's, not Qt's PDF writer
        const PrinterDialog previous = printerDialog();
        printerDialog() = [&](QPrinter *printer, QWidget *parent) {
            QPrintDialog dialog(printer, parent);
            printerOfItsOwn = printer->outputFormat() == QPrinter::NativeFormat;
            // Tied to the dialog: one that returns without coming up leaves
            // nothing to run on it once it is gone.
            QTimer::singleShot(0, &dialog, [&] {
                printShown = true;
                // The options a user can unfold count as well.
                print.addWindow(&dialog);
                dialog.reject();
            });
            dialog.exec();
            return false;
        };
        const auto watch = whenModal([&](QWidget *modal) {
            preview.addWindow(modal);
            if (QAction *printAction = modal->findChild<QAction *>(QStringLiteral("printAction")))
                printAction->trigger();
            modal->close();
        });
        press("BitBtn4");
        printerDialog() = previous;
        QVERIFY2(preview.english().isEmpty(), qPrintable(preview.english().join(u'\n')));
        if (!printShown && !printerOfItsOwn && QSysInfo::productType() == u"windows")
            QSKIP("Windows' print dialog comes up only for a printer installed, and this machine "
                  "has none (Qt's print dialog returns at once, saying so)");
        QVERIFY(printShown);
        QVERIFY2(print.english().isEmpty(), qPrintable(print.english().join(u'\n')));
    }

    void aboutBox()
    {
        Texts texts;
        // The folders are the machine's own names.
        texts.programsOwn << AboutBox::settingsFile() << AboutBox::registerFolder();
        bool shown = false;
        const auto watch = whenModal([&](QWidget *modal) {
            shown = modal->objectName() == u"aboutBox";
            gatherAndClose(texts, modal);
        });
        QTest::keyClick(&form(), Qt::Key_F1);
        QVERIFY(shown);
        QVERIFY2(texts.english().isEmpty(), qPrintable(texts.english().join(u'\n')));
    }
};

QTEST_MAIN(TestGreek)
#include "tst_greek.moc"
