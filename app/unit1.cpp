// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit1.h"

#include "aboutbox.h"
#include "accessibility.h"
#include "app/dialogs/messagebox.h"
#include "app/preview/choices.h"
#include "app/preview/overflow.h"
#include "app/preview/preview.h"
#include "controls.h"
#include "errorreport.h"
#include "lockwait.h"
#include "look.h"
#include "register/formfields.h"
#include "register/registerfolder.h"
#include "register/shortdate.h"
#include "registermessage.h"
#include "report/composition.h"
#include "report/filling.h"
#include "textfiles.h"
#include "unit21.h"
#include "unit3.h"
#include "windowplacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <limits>
#include <utility>

namespace {

template<typename Control>
Control *place(Control *control, const char16_t *name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromUtf16(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// Labels size themselves to their caption, as the form's labels always have:
// the widths given are the captions' widths in Tahoma, and a substitute font
// may need a few pixels more.
QLabel *label(QWidget *parent, const char16_t *name, int left, int top, int width, const QString &caption)
{
    auto *control = new QLabel(caption, parent);
    control->setFont(Look::windowFont());
    return place(control, name, left, top, std::max(width, captionWidth(control)), 13);
}

// The fields have no length limit of their own; Qt's default would cut at 32,767.
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

QLineEdit *edit(QWidget *parent, const char16_t *name, int left, int top, int width, const QString &text)
{
    auto *control = place(new QLineEdit(text, parent), name, left, top, width, 21);
    control->setValidator(new Cp1253Validator(control));
    control->setMaxLength(kNoLengthLimit);
    return control;
}

ImageButton *button(QWidget *parent, const char16_t *name, int left, int top, int width, int height,
                    const QString &caption, const QString &image)
{
    const bool large = height > 30;
    auto *control = new ImageButton(caption, image, large ? 32 : 16, large ? 4 : 8, parent);
    // Windows-like: Enter presses the focused button, and only that one.
    control->setAutoDefault(true);
    return place(control, name, left, top, width, height);
}

// The caption beside a field's control, as the form's field table gives it.
template<typename Value>
QString captionOf(Value DeclarantForm::*member)
{
    return QString::fromUtf16(FormFields::CaptionOf(member));
}

void setColour(QWidget *control, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = control->palette();
    palette.setColor(role, colour);
    control->setPalette(palette);
}

// The dialog is declared before the guard, so that on every way out the
// cursor and the working folder are put back before the dialog is released,
// and all of it before a failure is reported.
template<typename Operation>
void throughFileDialog(QWidget *owner, FileDialog::Request (*request)(), Operation operation)
{
    ErrorReport::guarded(owner, [&] {
        FileDialog dialog(owner, request());
        BusyFileOperation busy;
        if (const std::optional<QString> fullName = dialog.exec())
            operation(*fullName);
    });
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Αρκοπέλ"));
    setFont(Look::windowFont());
    setFixedSize(542, 576);
    createControls();
    setTabCycle();
    LMDEdit1->setFocus();
    FormCreate();
}

void TForm1::FormCreate()
{
    FillDateWordTables(m_wordTables);
}

TForm1::~TForm1() = default;

// Each part lists its controls one a line, in the order of the window's
// layout; the lines are alike in shape only, every one a control of its own.
void TForm1::createControls()
{
    createOptions();
    createDeclarantGroup();
    createDeclarationText();
    RadioGroup1->setFocusPolicy(Qt::NoFocus);
    GroupBox1->setFocusPolicy(Qt::NoFocus);
    bindForm();
    connectEvents();
    nameControls();
}

// Every button has an Alt-letter of its own: Προσθήκη takes its θ, as
// Προεπισκόπηση has the Π; the letters must differ, which the window test checks.
void TForm1::createOptions()
{
    // Created in this order so that the four upper buttons lie over RadioGroup1.
    RadioGroup1 = place(new QGroupBox(QStringLiteral(" Επιλογές "), this), u"RadioGroup1", 2, 2, 537, 81);
    BitBtn1 = button(this, u"BitBtn1", 8, 26, 113, 41, QStringLiteral("Προσ&θήκη"), QStringLiteral("people"));
    BitBtn5 =
        button(this, u"BitBtn5", 128, 26, 113, 41, QStringLiteral("&Διαγραφή"), QStringLiteral("prohibited"));
    BitBtn7 =
        button(this, u"BitBtn7", 252, 26, 125, 41, QStringLiteral("&Ενημέρωση"), QStringLiteral("update"));
    BitBtn6 = button(this, u"BitBtn6", 384, 26, 145, 41, QStringLiteral("&Καθάρισμα φόρμας"),
                     QStringLiteral("recycle"));
}

void TForm1::createDeclarantGroup()
{
    GroupBox1 =
        place(new QGroupBox(QStringLiteral(" Στοιχεία δηλώντος "), this), u"GroupBox1", 2, 88, 537, 337);
    QWidget *g = GroupBox1;
    Label1 = label(g, u"Label1", 8, 24, 27, captionOf(&DeclarantForm::Recipient));
    Memo1 = place(new Cp1253Memo(g), u"Memo1", 8, 40, 521, 41);
    Label2 = label(g, u"Label2", 8, 96, 44, captionOf(&DeclarantForm::Surname));
    LMDEdit1 = place(new ButtonLineEdit(Look::image(QStringLiteral("magnifier"), 16), g), u"LMDEdit1", 8, 112,
                     169, 21);
    LMDEdit1->setText(QStringLiteral("-"));
    LMDEdit1->setValidator(new Cp1253Validator(LMDEdit1));
    LMDEdit1->setMaxLength(kNoLengthLimit);
    LMDEdit1->button()->setObjectName(QStringLiteral("LMDEdit1Button"));
    Label3 = label(g, u"Label3", 184, 96, 33, captionOf(&DeclarantForm::Name));
    Edit2 = edit(g, u"Edit2", 184, 112, 129, QStringLiteral("-"));
    Label4 = label(g, u"Label4", 320, 96, 133, captionOf(&DeclarantForm::FatherName));
    Edit3 = edit(g, u"Edit3", 320, 112, 209, QStringLiteral("-"));
    Label5 = label(g, u"Label5", 8, 144, 138, captionOf(&DeclarantForm::MotherName));
    Edit4 = edit(g, u"Edit4", 8, 160, 177, QStringLiteral("-"));
    Label6 = label(g, u"Label6", 192, 144, 80, captionOf(&DeclarantForm::BirthDate));
    DateTimePicker1 = place(new DatePicker(g), u"DateTimePicker1", 192, 160, 161, 21);
    Label7 = label(g, u"Label7", 360, 144, 78, captionOf(&DeclarantForm::BirthPlace));
    Edit5 = edit(g, u"Edit5", 360, 160, 169, QStringLiteral("-"));
    Label8 = label(g, u"Label8", 8, 192, 87, captionOf(&DeclarantForm::IdNumber));
    Edit6 = edit(g, u"Edit6", 8, 208, 113, QString());
    Label9 = label(g, u"Label9", 128, 192, 51, captionOf(&DeclarantForm::Phone));
    Edit7 = edit(g, u"Edit7", 128, 208, 113, QStringLiteral("-"));
    Label10 = label(g, u"Label10", 248, 192, 76, captionOf(&DeclarantForm::Residence));
    Edit8 = edit(g, u"Edit8", 248, 208, 113, QStringLiteral("-"));
    Label11 = label(g, u"Label11", 368, 192, 25, captionOf(&DeclarantForm::Street));
    Edit9 = edit(g, u"Edit9", 368, 208, 161, QStringLiteral("-"));
    Label12 = label(g, u"Label12", 8, 240, 38, captionOf(&DeclarantForm::StreetNumber));
    Edit10 = edit(g, u"Edit10", 8, 256, 49, QStringLiteral("-"));
    Label13 = label(g, u"Label13", 64, 240, 20, captionOf(&DeclarantForm::PostCode));
    Edit11 = edit(g, u"Edit11", 64, 256, 65, QStringLiteral("-"));
    Label14 = label(g, u"Label14", 136, 240, 36, captionOf(&DeclarantForm::Fax));
    Edit12 = edit(g, u"Edit12", 136, 256, 113, QStringLiteral("-"));
    Label15 = label(g, u"Label15", 256, 240, 28, captionOf(&DeclarantForm::Email));
    Edit13 = edit(g, u"Edit13", 256, 256, 273, QStringLiteral("-"));
    Label16 = label(g, u"Label16", 8, 288, 77, captionOf(&DeclarantForm::DeclarationDate));
    DateTimePicker2 = place(new DatePicker(g), u"DateTimePicker2", 8, 304, 105, 21);
    CheckBox1 = place(new QCheckBox(captionOf(&DeclarantForm::Male), g), u"CheckBox1", 128, 306, 97, 17);

    const DeclarantForm atStart;
    DateTimePicker1->setDate(atStart.BirthDate);
    DateTimePicker2->setDate(atStart.DeclarationDate);
    // Labels in the windows' text colour, black unless the desktop's own
    // palette is followed; Label8 and the text of Edit6 in maroon, made as
    // much lighter on a dark palette as it takes to stay readable.
    setColour(Label8, QPalette::WindowText,
              Accessibility::readableOn(Look::kMaroon, Label8->palette().color(QPalette::Window)));
    setColour(Edit6, QPalette::Text,
              Accessibility::readableOn(Look::kMaroon, Edit6->palette().color(QPalette::Base)));
}

void TForm1::createDeclarationText()
{
    Label17 = label(this, u"Label17", 2, 432, 82, QStringLiteral("Κείμενο δήλωσης"));
    RichEdit1 = place(new QTextEdit(this), u"RichEdit1", 2, 448, 536, 89);
    // Typed text at the size a save keeps and a plain-text file takes.
    RichEdit1->setFont(DeclarationTextFile::defaultFont());
    RichEdit1->setTabChangesFocus(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    // The bar stays, disabled while the text fits.
    QScrollBar *bar = RichEdit1->verticalScrollBar();
    bar->setEnabled(false);
    connect(bar, &QScrollBar::rangeChanged, bar, [bar](int min, int max) { bar->setEnabled(max > min); });

    BitBtn2 =
        button(this, u"BitBtn2", 2, 544, 121, 27, QStringLiteral("&Αποθήκευση"), QStringLiteral("diskette"));
    BitBtn3 = button(this, u"BitBtn3", 130, 544, 121, 27, QStringLiteral("&Φόρτωμα"),
                     QStringLiteral("folder-open"));
    BitBtn4 = button(this, u"BitBtn4", 416, 544, 122, 27, QStringLiteral("&Προεπισκόπηση"),
                     QStringLiteral("preview"));
}

// What a screen reader says of the controls: each field is named by the
// label above it, not by the title of the frame around them all, and a
// description says what the window does not show.
void TForm1::nameControls()
{
    const std::pair<QLabel *, QWidget *> labelled[] = {
        {Label1, Memo1},     {Label2, LMDEdit1},        {Label3, Edit2},   {Label4, Edit3},
        {Label5, Edit4},     {Label6, DateTimePicker1}, {Label7, Edit5},   {Label8, Edit6},
        {Label9, Edit7},     {Label10, Edit8},          {Label11, Edit9},  {Label12, Edit10},
        {Label13, Edit11},   {Label14, Edit12},         {Label15, Edit13}, {Label16, DateTimePicker2},
        {Label17, RichEdit1}};
    for (const auto &[label, field] : labelled)
        Accessibility::nameAfter(label, field);
    LMDEdit1->button()->setAccessibleName(QStringLiteral("Αναζήτηση στο μητρώο (F4)"));
    LMDEdit1->setAccessibleDescription(
        QStringLiteral("Με το F4 ανοίγει το μητρώο για να επιλέξετε ένα καταχωρισμένο άτομο."));
    Edit6->setAccessibleDescription(QStringLiteral("Α.Δ.Α.Τ. Υποχρεωτικό πεδίο: με αυτόν αναγνωρίζεται "
                                                   "το άτομο στο μητρώο, και χωρίς αυτόν το άτομο δεν "
                                                   "προστίθεται."));
    Edit11->setAccessibleDescription(QStringLiteral("Ταχυδρομικός κώδικας."));
    Edit12->setAccessibleDescription(QStringLiteral("Αριθμός φαξ."));
    Edit13->setAccessibleDescription(QStringLiteral("Διεύθυνση ηλεκτρονικού ταχυδρομείου."));
    for (DatePicker *date : {DateTimePicker1, DateTimePicker2})
        date->setAccessibleDescription(Accessibility::dateFieldDescription(date));
    CheckBox1->setAccessibleDescription(QStringLiteral("Σημειωμένο: «Ο Δηλών» κάτω από την υπογραφή. "
                                                       "Χωρίς σημείωση: «Η Δηλούσα»."));
    const QString lines = QStringLiteral("Το Enter αλλάζει γραμμή· το Tab μεταβαίνει στο επόμενο στοιχείο.");
    Memo1->setAccessibleDescription(lines);
    RichEdit1->setAccessibleDescription(lines);
}

void TForm1::bindForm()
{
    using D = DeclarantForm;
    m_form = FormBinding({
        {&D::Recipient, Memo1},
        {&D::Surname, LMDEdit1},
        {&D::Name, Edit2},
        {&D::FatherName, Edit3},
        {&D::MotherName, Edit4},
        {&D::BirthDate, DateTimePicker1},
        {&D::BirthPlace, Edit5},
        {&D::IdNumber, Edit6},
        {&D::Phone, Edit7},
        {&D::Residence, Edit8},
        {&D::Street, Edit9},
        {&D::StreetNumber, Edit10},
        {&D::PostCode, Edit11},
        {&D::Fax, Edit12},
        {&D::Email, Edit13},
        {&D::DeclarationDate, DateTimePicker2},
        {&D::Male, CheckBox1},
    });
}

void TForm1::connectEvents()
{
    m_exitHandlers = {
        {LMDEdit1, &TForm1::LMDEdit1Exit}, {Edit2, &TForm1::Edit2Exit},   {Edit3, &TForm1::Edit3Exit},
        {Edit4, &TForm1::Edit4Exit},       {Edit5, &TForm1::Edit5Exit},   {Edit7, &TForm1::Edit7Exit},
        {Edit8, &TForm1::Edit8Exit},       {Edit9, &TForm1::Edit9Exit},   {Edit10, &TForm1::Edit10Exit},
        {Edit11, &TForm1::Edit11Exit},     {Edit12, &TForm1::Edit12Exit}, {Edit13, &TForm1::Edit13Exit},
    };
    for (const auto &[control, handler] : m_exitHandlers)
        control->installEventFilter(this);
    connect(Edit6, &QLineEdit::textChanged, this, &TForm1::Edit6Change);
    connect(LMDEdit1, &ButtonLineEdit::buttonClicked, this, &TForm1::LMDEdit1BtnClick);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TForm1::BitBtn7Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TForm1::BitBtn6Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connectShortcuts();
}

void TForm1::connectShortcuts()
{
    // The picker opens as the magnifier opens it, without the focus moving:
    // F4 and Alt+Down in the surname field, Ctrl+F from anywhere in the window.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_F4), QKeySequence(Qt::ALT | Qt::Key_Down)})
        connect(new QShortcut(keys, LMDEdit1, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated,
                this, &TForm1::LMDEdit1BtnClick);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this,
            &TForm1::LMDEdit1BtnClick);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &TForm1::showAbout);
}

void TForm1::setTabCycle()
{
    // The cycle is the form's own; it does not follow the layout.
    const QWidget *cycle[] = {
        DateTimePicker1, DateTimePicker2, Edit2,   Edit3,   Edit4,   Edit5,     Edit6,  Edit7,    Edit8,
        Edit9,           Edit10,          Edit11,  Edit12,  Edit13,  CheckBox1, Memo1,  LMDEdit1, RichEdit1,
        BitBtn1,         BitBtn2,         BitBtn3, BitBtn4, BitBtn5, BitBtn6,   BitBtn7};
    for (std::size_t i = 0; i + 1 < std::size(cycle); ++i)
        QWidget::setTabOrder(const_cast<QWidget *>(cycle[i]), const_cast<QWidget *>(cycle[i + 1]));
}

void TForm1::setRegisterReadOnly(const QString &why)
{
    setWindowTitle(QStringLiteral("Αρκοπέλ (μόνο για ανάγνωση)"));
    for (ImageButton *change : {BitBtn1, BitBtn5, BitBtn7}) {
        change->setEnabled(false);
        change->setToolTip(why);
    }
}

QTextDocument *TForm1::declarationText() const
{
    return RichEdit1->document();
}

DeclarantForm TForm1::formValues() const
{
    return m_form.read();
}

void TForm1::setFormValues(const DeclarantForm &form)
{
    m_form.write(form);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Only a move to another control of this window is leaving the field:
        // not another window coming up, nor the field's own context menu.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const auto handler = m_exitHandlers.find(watched);
            if (handler != m_exitHandlers.end())
                (this->*handler->second)();
        }
    } else if (event->type() == QEvent::FocusIn && watched == LMDEdit1) {
        LMDEdit1->selectAll();
        // A click places the caret after the focus arrives; select again after it.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, LMDEdit1, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent *event)
{
    if (!m_centred) {
        m_centred = true;
        WindowPlacement::centreOnScreen(this);
    }
    QWidget::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing ends the program at once; nothing is asked and nothing is saved.
    event->accept();
    QCoreApplication::quit();
}

void TForm1::applyRule(QLineEdit *edit, QString (*rule)(const QString &))
{
    const QString text = edit->text();
    const QString ruled = rule(text);
    if (ruled != text)
        edit->setText(ruled);
}

void TForm1::LMDEdit1Exit()
{
    applyRule(LMDEdit1, FormRules::BlankRule);
}
void TForm1::Edit2Exit()
{
    applyRule(Edit2, FormRules::BlankRule);
}
void TForm1::Edit3Exit()
{
    applyRule(Edit3, FormRules::BlankRule);
}
void TForm1::Edit4Exit()
{
    applyRule(Edit4, FormRules::BlankRule);
}
void TForm1::Edit5Exit()
{
    applyRule(Edit5, FormRules::BlankRule);
}
void TForm1::Edit7Exit()
{
    applyRule(Edit7, FormRules::BlankRule);
}
void TForm1::Edit8Exit()
{
    applyRule(Edit8, FormRules::BlankRule);
}
void TForm1::Edit9Exit()
{
    applyRule(Edit9, FormRules::BlankRule);
}
void TForm1::Edit10Exit()
{
    applyRule(Edit10, FormRules::BlankRule);
}
void TForm1::Edit11Exit()
{
    applyRule(Edit11, FormRules::BlankRule);
}
void TForm1::Edit12Exit()
{
    applyRule(Edit12, FormRules::BlankRule);
}
void TForm1::Edit13Exit()
{
    applyRule(Edit13, FormRules::BlankRule);
}

// The changed text is the field's own.
void TForm1::Edit6Change(const QString &)
{
    applyRule(Edit6, FormRules::IdNumberRule);
}

void TForm1::takeFocus(QWidget *button)
{
    // A click has given the focus already; a button pressed any other way
    // takes it here, so that the field left runs its rule before we read it.
    if (!button->hasFocus())
        button->setFocus(Qt::OtherFocusReason);
}

// The message says itself whether it asks, and which answer is its default.
bool TForm1::showMessage(const Register::Message &message)
{
    return RegisterMessage::show(this, message);
}

void TForm1::showOutcome(const Register::Outcome &outcome)
{
    if (outcome.selectedId)
        SelectedId = *outcome.selectedId;
    if (outcome.message)
        showMessage(*outcome.message);
    if (outcome.idNumber)
        Edit6->setText(*outcome.idNumber);
    if (outcome.failure)
        ErrorReport::show(this, *outcome.failure);
}

void TForm1::BitBtn1Click()
{
    takeFocus(BitBtn1);
    ErrorReport::guarded(this, [this] {
        showOutcome(LockWait::run([this](const Register::FileAccess &access) {
            return Register::AddPerson(
                kRegisterPath, formValues(), ShortDateFormat::system(),
                [this](const Register::Message &m) { return showMessage(m); }, access);
        }));
    });
}

void TForm1::BitBtn5Click()
{
    takeFocus(BitBtn5);
    ErrorReport::guarded(this, [this] {
        showOutcome(LockWait::run([this](const Register::FileAccess &access) {
            return Register::DeletePerson(
                kRegisterPath, formValues(), [this](const Register::Message &m) { return showMessage(m); },
                access);
        }));
    });
}

void TForm1::BitBtn7Click()
{
    takeFocus(BitBtn7);
    ErrorReport::guarded(this, [this] {
        showOutcome(LockWait::run([this](const Register::FileAccess &access) {
            return Register::UpdatePerson(
                kRegisterPath, formValues(), SelectedId, ShortDateFormat::system(),
                [this](const Register::Message &m) { return showMessage(m); }, access);
        }));
    });
}

void TForm1::BitBtn6Click()
{
    takeFocus(BitBtn6);
    DeclarantForm form = formValues();
    FormRules::ClearForm(form);
    setFormValues(form);
    RichEdit1->clear();
    LMDEdit1->setFocus(Qt::OtherFocusReason);
    LMDEdit1->selectAll();
}

void TForm1::LMDEdit1BtnClick()
{
    Trecords *picker = records();
    if (!picker)
        return;
    QWidget *left = focusWidget();
    picker->exec();
    SelectedId = picker->selectedId();
    // The focus goes to the surname field below; the field it leaves runs its
    // rule now, before the fill writes the person's texts exactly as stored.
    if (left != LMDEdit1)
        if (const auto handler = m_exitHandlers.find(left); handler != m_exitHandlers.end())
            (this->*handler->second)();
    if (!SelectedId.isEmpty()) {
        ErrorReport::guarded(this, [this] {
            DeclarantForm form = formValues();
            const Register::Outcome outcome =
                Register::FillForm(kRegisterPath, SelectedId, form, ShortDateFormat::system());
            // Whatever the fill set before a failure stays set.
            setFormValues(form);
            showOutcome(outcome);
        });
    }
    // Back in the surname field, whichever way the picker closed: left on the
    // button clicked last, the focus would let Enter start that button's
    // operation on the person just picked, and Enter again answer its question.
    LMDEdit1->setFocus(Qt::OtherFocusReason);
    LMDEdit1->selectAll();
}

void TForm1::showAbout()
{
    AboutBox box(this);
    box.exec();
}

void TForm1::BitBtn2Click()
{
    takeFocus(BitBtn2);
    throughFileDialog(this, &DeclarationTextFile::saveRequest, [this](const QString &fullName) {
        DeclarationTextFile::refuseRegister(fullName, Register::FolderRegisterFile());
        DeclarationTextFile::save(*RichEdit1->document(), fullName);
        DeclarationTextFile::rememberFolder(fullName);
    });
}

void TForm1::BitBtn3Click()
{
    takeFocus(BitBtn3);
    throughFileDialog(this, &DeclarationTextFile::loadRequest,
                      [this](const QString &fullName) { loadText(fullName); });
}

void TForm1::loadText(const QString &fullName)
{
    DeclarationTextFile::refuseRegisterAsText(fullName, Register::FolderRegisterFile());
    DeclarationTextFile::load(*RichEdit1->document(), fullName, DeclarationTextFile::defaultFormat());
    DeclarationTextFile::rememberFolder(fullName);
}

void TForm1::loadTextWhenShown(const QString &fullName)
{
    QTimer::singleShot(0, this,
                       [this, fullName] { ErrorReport::guarded(this, [&] { loadText(fullName); }); });
}

void TForm1::BitBtn4Click()
{
    takeFocus(BitBtn4);
    TForm3 *form3 = reportHolder();
    if (!form3)
        return;
    // The register's short date format, so that the page shows a date as the
    // register stores it.
    const ShortDateFormat shortDate = ShortDateFormat::system();
    const DeclarantForm form = formValues();
    FillDeclaration(form3->QuickRep1, form, m_wordTables, shortDate.pattern(), shortDate.locale());
    // Laid out once: the refusal, the warning and the preview all count the same lines.
    const TextAreaLayout laidOut = layOutTextArea(form3->QuickRep1, form3->declarationText());
    if (refuseTextTooLong(this, laidOut))
        return;
    warnOfTextLeftOut(this, laidOut);
    showDeclarationPreview(this, form3->QuickRep1, laidOut,
                           PreviewChoices::pdfFileName(form.Surname, form.Name, form.DeclarationDate));
}
