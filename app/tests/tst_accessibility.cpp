// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears, read through Qt's own accessibility
// interfaces, the same that AT-SPI and UI Automation read: every control of
// the main window, the picker and the preview named on its own, in Greek and
// as its label says; the picker's rows and count; the colours that everyone
// must read, by WCAG's contrast; the focus frame; the desktop's dark palette.
#include "app/accessibility.h"
#include "app/dialogs/messagebox.h"
#include "app/look.h"
#include "apptesting.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <map>
#include <set>

using namespace AppTesting;

Q_CONSTRUCTOR_FUNCTION(pinLocale)

namespace {

// In file order; the picker lists them by surname.
const QString kPeople = QStringLiteral("1;Γεωργίου;Κώστας;ΑΓ3;3/3/1973;-;-;Βόλος;-;-;-;-;-;-;-\r\n"
                                       "0;Αλεξίου;Ελένη;ΑΑ1;1/1/1971;-;-;Πάτρα;-;-;-;-;-;-;-\r\n"
                                       "1;Βλάχου;Γιάννης;ΑΒ2;2/2/1972;-;-;Σπάρτη;-;-;-;-;-;-;-\r\n");

// The face of the windows, as the program's own palette has it.
const QColor kFace(0xEC, 0xE9, 0xE3);

QString nameOf(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

QString descriptionOf(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Description) : QString();
}

bool hasGreek(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0x0370 && c.unicode() <= 0x03FF) ||
            (c.unicode() >= 0x1F00 && c.unicode() <= 0x1FFF);
    });
}

// What the user can put the focus on: the widgets that take it themselves,
// not those that hand it on to another (a date field's inner line, a scroll
// area's viewport).
QList<QWidget *> focusable(QWidget *window)
{
    QList<QWidget *> found;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->window() == window && w->focusPolicy() != Qt::NoFocus && !w->focusProxy() && w->isEnabled())
            found << w;
    return found;
}

QString where(const QWidget *w)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// A dark desktop palette, as a dark GTK or Windows theme gives it.
QPalette darkPalette()
{
    QPalette p(QColor(0x44, 0x44, 0x44), QColor(0x2B, 0x2B, 0x2B));
    p.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
    p.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    p.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Button, QColor(0x44, 0x44, 0x44));
    p.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    return p;
}

} // namespace

class TestAccessibility : public QObject, private ProgramUnderTest
{
    Q_OBJECT

private:
    // Every control that takes the focus has a name of its own, in Greek,
    // that its label gives when it has one, never the title of the frame
    // around it; no two share one.
    static void checkNames(QWidget *window)
    {
        QStringList frameTitles;
        for (QGroupBox *g : window->findChildren<QGroupBox *>())
            frameTitles << g->title();
        std::map<QString, QString> named; // name -> the control that has it
        const QList<QWidget *> controls = focusable(window);
        QVERIFY(!controls.isEmpty());
        for (QWidget *w : controls) {
            const QString name = nameOf(w);
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(where(w)));
            QVERIFY2(!frameTitles.contains(name), qPrintable(where(w) + QStringLiteral(": ") + name));
            // "e-mail" is the label's own text, and fixed.
            QVERIFY2(hasGreek(name) || name == u"e-mail", qPrintable(where(w) + QStringLiteral(": ") + name));
            const auto [other, unique] = named.emplace(name, where(w));
            QVERIFY2(unique,
                     qPrintable(where(w) + QStringLiteral(" and ") + other->second +
                                QStringLiteral(" are both ") + name));
            for (QLabel *label : window->findChildren<QLabel *>())
                if (label->buddy() == w)
                    QCOMPARE(name, QString(label->text()).remove(u'&'));
            if (auto *button = qobject_cast<QAbstractButton *>(w)) {
                const QString caption = QString(button->text()).remove(u'&').remove(u'…');
                QVERIFY2(name.contains(caption), qPrintable(where(w) + QStringLiteral(": ") + name));
            }
        }
    }

    // Runs check inside the preview of the form as it stands.
    void inPreview(const std::function<void(QDialog *)> &check)
    {
        bool opened = false;
        const auto watch = whenModal([&](QWidget *modal) {
            opened = modal->objectName() == u"declarationPreview";
            if (opened)
                check(qobject_cast<QDialog *>(modal));
            modal->close();
        });
        press("BitBtn4");
        QVERIFY(opened);
    }

private Q_SLOTS:
    void initTestCase() { prepare(); }

    void init() { QVERIFY(start()); }

    void cleanup() { stop(); }

    void mainWindowNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Memo1") << u"ΠΡΟΣ"_qs;
        QTest::newRow("LMDEdit1") << u"Επώνυμο"_qs;
        QTest::newRow("Edit2") << u"Όνομα"_qs;
        QTest::newRow("Edit3") << u"Όνομα και επώνυμο πατρός"_qs;
        QTest::newRow("Edit4") << u"Όνομα και επώνυμο μητέρας"_qs;
        QTest::newRow("DateTimePicker1") << u"Ημ/νία γέννησης"_qs;
        QTest::newRow("Edit5") << u"Τόπος γέννησης"_qs;
        QTest::newRow("Edit6") << u"Αρ. Δελτίου Ταυτ."_qs;
        QTest::newRow("Edit7") << u"Τηλέφωνο"_qs;
        QTest::newRow("Edit8") << u"Τόπος κατοικίας"_qs;
        QTest::newRow("Edit9") << u"Οδός"_qs;
        QTest::newRow("Edit10") << u"Αριθμός"_qs;
        QTest::newRow("Edit11") << u"Τ.Κ."_qs;
        QTest::newRow("Edit12") << u"Αρ. fax"_qs;
        QTest::newRow("Edit13") << u"e-mail"_qs;
        QTest::newRow("DateTimePicker2") << u"Ημ/νία δήλωσης"_qs;
        QTest::newRow("CheckBox1") << u"Άνδρας"_qs;
        QTest::newRow("RichEdit1") << u"Κείμενο δήλωσης"_qs;
        QTest::newRow("BitBtn1") << u"Προσθήκη"_qs;
        QTest::newRow("BitBtn5") << u"Διαγραφή"_qs;
        QTest::newRow("BitBtn7") << u"Ενημέρωση"_qs;
        QTest::newRow("BitBtn6") << u"Καθάρισμα φόρμας"_qs;
        QTest::newRow("BitBtn2") << u"Αποθήκευση"_qs;
        QTest::newRow("BitBtn3") << u"Φόρτωμα"_qs;
        QTest::newRow("BitBtn4") << u"Προεπισκόπηση"_qs;
    }

    // What the screen reader says when the control takes the focus: the
    // name of the widget the focus lands on, a date field's inner line
    // handing it to the field.
    void mainWindowNames()
    {
        QFETCH(QString, name);
        QWidget *w = control(QString::fromLatin1(QTest::currentDataTag()));
        w->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(nameOf(QApplication::focusWidget()), name);
    }

    void mainWindowHasNoTwoAlike() { checkNames(&form()); }

    // The magnifier takes no focus; the pointer's screen reader and the
    // list of the window's controls read it all the same.
    void magnifierNamed() { QCOMPARE(nameOf(control("LMDEdit1Button")), u"Αναζήτηση στο μητρώο (F4)"_qs); }

    // What the window does not show: the identity number is required, a
    // date is typed in parts, in the order of the date format.
    void descriptions()
    {
        QVERIFY(descriptionOf(lineEdit("Edit6")).contains(u"Υποχρεωτικό πεδίο"));
        for (const char *date : {"DateTimePicker1", "DateTimePicker2"}) {
            const QString said = descriptionOf(control(date));
            QVERIFY2(said.contains(u"ημέρα, μήνας, έτος"), qPrintable(said));
            QVERIFY2(said.contains(u"15/03/1978 ή 15031978"), qPrintable(said));
        }
        QDateEdit isoDate;
        isoDate.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        const QString iso = Accessibility::dateFieldDescription(&isoDate);
        QVERIFY2(iso.contains(u"έτος, μήνας, ημέρα") && iso.contains(u"1978/03/15"), qPrintable(iso));
    }

    void pickerNames()
    {
        folder->write(kPeople);
        Trecords &picker = windows->records();
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        checkNames(&picker);
        QCOMPARE(nameOf(picker.searchLine()), picker.searchLine()->placeholderText());
        QCOMPARE(nameOf(picker.list()), u"Μητρώο"_qs);
        picker.close();
    }

    void pickerCount_data()
    {
        QTest::addColumn<QString>("people");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("count");
        QTest::newRow("three persons") << kPeople << QString() << u"3 εγγραφές"_qs;
        QTest::newRow("one person") << kPeople.section(u'\n', 0, 0) + u'\n' << QString() << u"1 εγγραφή"_qs;
        QTest::newRow("none") << QString() << QString() << u"Καμία εγγραφή"_qs;
        QTest::newRow("one found") << kPeople << u"Βλάχ"_qs << u"1 από τις 3 εγγραφές"_qs;
        QTest::newRow("none found") << kPeople << u"Ξυλ"_qs
                                    << u"Καμία εγγραφή δεν ταιριάζει στην αναζήτηση"_qs;
    }

    // The list says how many rows it shows, anew as a search narrows them.
    void pickerCount()
    {
        QFETCH(QString, people);
        QFETCH(QString, search);
        QFETCH(QString, count);
        folder->write(people);
        Trecords &picker = windows->records();
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        type(picker.searchLine(), search);
        QCOMPARE(descriptionOf(picker.list()), count);
        QCOMPARE(nameOf(picker.list()), u"Μητρώο"_qs);
        picker.close();
    }

    // A row reads as one person; the other cells keep their own text.
    void pickerRows()
    {
        folder->write(kPeople);
        Trecords &picker = windows->records();
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(picker.list());
        QVERIFY(list && list->tableInterface());
        QAccessibleTableInterface *table = list->tableInterface();
        const QStringList people = {u"Αλεξίου Ελένη, Α.Δ.Α.Τ. ΑΑ1"_qs, u"Βλάχου Γιάννης, Α.Δ.Α.Τ. ΑΒ2"_qs,
                                    u"Γεωργίου Κώστας, Α.Δ.Α.Τ. ΑΓ3"_qs};
        QCOMPARE(table->rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(table->cellAt(r, 0)->text(QAccessible::Name), people[r]);
        QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), u"Ελένη"_qs);
        QCOMPARE(table->cellAt(0, 2)->text(QAccessible::Name), u"ΑΑ1"_qs);
        // Shown as ever: the first column holds the surname alone.
        QCOMPARE(picker.list()->model()->index(0, 0).data().toString(), u"Αλεξίου"_qs);
        picker.close();
    }

    // The page says which page it is and whose; every button its keys.
    void previewNames()
    {
        lineEdit("LMDEdit1")->setText(QStringLiteral("Γεωργίου"));
        lineEdit("Edit2")->setText(QStringLiteral("Κώστας"));
        QString page;
        inPreview([&](QDialog *preview) {
            checkNames(preview);
            auto *view = preview->findChild<QPrintPreviewWidget *>(QStringLiteral("pageView"));
            QVERIFY(view && view->focusProxy());
            page = nameOf(view->focusProxy());
            int buttons = 0;
            for (QToolButton *b : preview->findChildren<QToolButton *>()) {
                QAction *action = b->defaultAction();
                if (!action || action->shortcuts().isEmpty())
                    continue;
                ++buttons;
                const QString name = nameOf(b);
                QVERIFY2(name.contains(action->text()), qPrintable(name));
                QVERIFY2(name.contains(action->shortcut().toString(QKeySequence::NativeText)),
                         qPrintable(name));
            }
            QVERIFY(buttons >= 8);
        });
        QCOMPARE(page, u"Σελίδα 1 από 1. Υπεύθυνη δήλωση: Γεωργίου Κώστας"_qs);
    }

    // The question's text is read with the box, and its default answer has the focus.
    void questionReadFirst()
    {
        QAccessible::Role role = QAccessible::NoRole;
        QString said, focused;
        MessageBox::setInteractive(true);
        const auto watch = whenModal([&](QWidget *modal) {
            modal->activateWindow();
            QTRY_VERIFY(modal->isActiveWindow());
            QAccessibleInterface *box = QAccessible::queryAccessibleInterface(modal);
            role = box->role();
            said = box->text(QAccessible::Value) + u' ' + box->text(QAccessible::Description);
            focused = modal->focusWidget() ? nameOf(modal->focusWidget()) : QString();
            qobject_cast<QMessageBox *>(modal)->button(QMessageBox::No)->click();
        });
        const MessageBox::Answer answer =
            MessageBox::show(&form(), QStringLiteral("Να διαγραφεί το πρόσωπο;"), QStringLiteral("Μήνυμα"),
                             MessageBox::Icon::Warning, MessageBox::Buttons::YesNo, MessageBox::Answer::Yes);
        MessageBox::setInteractive(false);
        QCOMPARE(answer, MessageBox::Answer::No);
        QCOMPARE(role, QAccessible::AlertMessage);
        QVERIFY2(said.contains(u"Να διαγραφεί το πρόσωπο;"), qPrintable(said));
        QCOMPARE(focused, u"Ναι"_qs);
    }

    void contrast_data()
    {
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("ratio");
        // WCAG's own bounds, and the figures contrast checkers give.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on white") << QColor(Qt::white) << QColor(Qt::white) << 1.0;
        QTest::newRow("either way round") << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << 4.54;
        QTest::newRow("grey 80 on white") << QColor(0x80, 0x80, 0x80) << QColor(Qt::white) << 3.95;
        QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.00;
        QTest::newRow("maroon on the face") << Look::kMaroon << kFace << 9.04;
    }

    void contrast()
    {
        QFETCH(QColor, foreground);
        QFETCH(QColor, background);
        QFETCH(double, ratio);
        const double computed = Accessibility::contrastRatio(foreground, background);
        QVERIFY2(std::abs(computed - ratio) < 0.01, qPrintable(QString::number(computed)));
    }

    void readableOn_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("background");
        QTest::newRow("maroon on the face") << Look::kMaroon << kFace;
        QTest::newRow("maroon on a dark window") << Look::kMaroon << QColor(0x2B, 0x2B, 0x2B);
        QTest::newRow("maroon on black") << Look::kMaroon << QColor(Qt::black);
        QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white);
        QTest::newRow("grey on white") << QColor(0x80, 0x80, 0x80) << QColor(Qt::white);
        QTest::newRow("blue on a dark base") << QColor(0x00, 0x00, 0xC0) << QColor(0x1E, 0x1E, 0x1E);
    }

    // Changed only when it does not read, its hue kept, and no further than it takes.
    void readableOn()
    {
        QFETCH(QColor, colour);
        QFETCH(QColor, background);
        const QColor readable = Accessibility::readableOn(colour, background);
        const double ratio = Accessibility::contrastRatio(readable, background);
        QVERIFY2(ratio >= Accessibility::kMinimumContrast, qPrintable(readable.name()));
        if (Accessibility::contrastRatio(colour, background) >= Accessibility::kMinimumContrast) {
            QCOMPARE(readable, colour);
            return;
        }
        QVERIFY(std::abs(readable.hslHueF() - colour.hslHueF()) < 0.01);
        // A few steps of lightness back towards the colour fall short.
        const QColor hsl = readable.toHsl();
        const float own = colour.toHsl().lightnessF(), now = hsl.lightnessF(), step = 3.0f / 255;
        const QColor lessChanged =
            QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), now + (own > now ? step : -step));
        QVERIFY2(Accessibility::contrastRatio(lessChanged, background) < Accessibility::kMinimumContrast,
                 qPrintable(readable.name() + QStringLiteral(" could be ") + lessChanged.name()));
    }

    // The text colours of the program's own palette, and the maroon of the
    // identity number as the window shows it, all read at 4.5:1 at least.
    // Text of a control that is off is left out, as WCAG leaves it out.
    void fixedColoursRead()
    {
        const QPalette ours = Look::palette(QApplication::style()->standardPalette());
        using R = QPalette::ColorRole;
        const std::pair<R, R> pairs[] = {
            {R::WindowText, R::Window},         {R::Text, R::Base},
            {R::Text, R::AlternateBase},        {R::ButtonText, R::Button},
            {R::PlaceholderText, R::Base},      {R::ToolTipText, R::ToolTipBase},
            {R::HighlightedText, R::Highlight},
        };
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            for (const auto &[text, background] : pairs) {
                const double ratio =
                    Accessibility::contrastRatio(ours.color(group, text), ours.color(group, background));
                QVERIFY2(ratio >= Accessibility::kMinimumContrast,
                         qPrintable(
                             QStringLiteral("%1 on %2: %3").arg(int(text)).arg(int(background)).arg(ratio)));
            }
        auto *idLabel = control<QLabel>("Label8");
        QVERIFY(Accessibility::contrastRatio(idLabel->palette().color(QPalette::WindowText),
                                             control("GroupBox1")->palette().color(QPalette::Window)) >= 4.5);
        auto *idField = lineEdit("Edit6");
        QVERIFY(Accessibility::contrastRatio(idField->palette().color(QPalette::Text),
                                             idField->palette().color(QPalette::Base)) >= 4.5);
    }

    // A dark desktop palette is kept, the fixed colours made readable on it,
    // and the page stays white paper.
    void darkPaletteFollowed()
    {
        const QPalette dark = darkPalette();
        QVERIFY(Accessibility::isDark(dark));
        QCOMPARE(Look::palette(dark), dark);
        const QPalette light = QApplication::style()->standardPalette();
        QVERIFY(!Accessibility::isDark(light));
        QCOMPARE(Look::palette(light).color(QPalette::Window), kFace);

        stop();
        QApplication::setPalette(dark);
        const auto restore = qScopeGuard([] { Look::apply(*qApp); });
        QVERIFY(start());
        auto *idLabel = control<QLabel>("Label8");
        const QColor maroon = idLabel->palette().color(QPalette::WindowText);
        QVERIFY(Accessibility::contrastRatio(maroon, dark.color(QPalette::Window)) >= 4.5);
        QCOMPARE(maroon.hslHue(), Look::kMaroon.hslHue());
        QCOMPARE(control<QLabel>("Label2")->palette().color(QPalette::WindowText),
                 dark.color(QPalette::WindowText));
        auto *idField = lineEdit("Edit6");
        QVERIFY(Accessibility::contrastRatio(idField->palette().color(QPalette::Text),
                                             dark.color(QPalette::Base)) >= 4.5);

        double white = 0;
        inPreview([&](QDialog *preview) {
            auto *view = preview->findChild<QPrintPreviewWidget *>(QStringLiteral("pageView"));
            // The view draws its page once its layout has settled: look until it has.
            const auto whiteShare = [view] {
                const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
                qint64 count = 0;
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x)
                        count += shown.pixel(x, y) == 0xFFFFFFFF;
                return double(count) / (qint64(shown.width()) * shown.height());
            };
            QTRY_VERIFY_WITH_TIMEOUT((white = whiteShare()) > 0.2, 5000);
        });
        // The page whole in the view, the view dark around it.
        QVERIFY2(white > 0.2, qPrintable(QString::number(white)));
    }

    void fontFollowsDesktop_data()
    {
        QTest::addColumn<QFont>("system");
        QTest::addColumn<int>("pixels");
        QFont font;
        font.setPointSizeF(9); // Windows' own at 100 %
        QTest::newRow("9 points") << font << 12;
        font.setPointSizeF(13.5); // made 150 % larger
        QTest::newRow("13.5 points") << font << 18;
        font.setPointSizeF(7);
        QTest::newRow("smaller than ours") << font << 11;
        font.setPixelSize(20);
        QTest::newRow("20 pixels") << font << 20;
    }

    // Where the layout makes room: the window font at the desktop's text size.
    void fontFollowsDesktop()
    {
        QFETCH(QFont, system);
        QFETCH(int, pixels);
        const QFont scaled = Look::scaledFont(system);
        QCOMPARE(scaled.pixelSize(), pixels);
        QCOMPARE(scaled.family(), Look::windowFont().family());
        // The main window keeps its fixed size.
        QCOMPARE(lineEdit("Edit2")->font().pixelSize(), 11);
    }

    void focusFrameShows_data()
    {
        QTest::addColumn<bool>("inPicker");
        QTest::addColumn<QString>("name");
        // The picker's buttons are not default buttons, which would show anyway.
        QTest::newRow("button with image") << true << u"BitBtn1"_qs;
        QTest::newRow("check box") << false << u"CheckBox1"_qs;
        QTest::newRow("button of the main window") << false << u"BitBtn6"_qs;
    }

    // Given by a click or an Alt-letter, not only by Tab, the focus shows.
    void focusFrameShows()
    {
        QFETCH(bool, inPicker);
        QFETCH(QString, name);
        QWidget *window = &form();
        if (inPicker) {
            window = &windows->records();
            window->show();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        auto *w = window->findChild<QWidget *>(name);
        QVERIFY(w);
        window->focusWidget()->setFocus(Qt::OtherFocusReason);
        QVERIFY(!w->hasFocus());
        const QImage without = w->grab().toImage();
        w->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(w->hasFocus());
        const QImage with = w->grab().toImage();
        QVERIFY(with != without);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
