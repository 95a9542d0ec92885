// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include "look.h"
#include "register/shortdate.h"
#include "strman/cp1253.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextCursor>
#include <QToolButton>
#include <algorithm>

ImageButton::ImageButton(const QString &caption, const QString &imageName, int imageSize, int spacing,
                         QWidget *parent)
    : QPushButton(caption, parent)
    , m_imageName(imageName)
    , m_imageSize(imageSize)
    , m_spacing(spacing)
{
}

QPixmap ImageButton::image() const
{
    // Drawn once for each pixel ratio (Look::image keeps it), so that a
    // paint only copies it, and a window moved to a denser screen gets it sharp.
    return Look::image(m_imageName, m_imageSize, devicePixelRatioF());
}

void ImageButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QPixmap picture = image();
    const QSize imageSize = picture.deviceIndependentSize().toSize();
    // Measured as drawn: the "&" that marks the Alt-letter takes no room.
    const int textWidth = option.fontMetrics.size(Qt::TextShowMnemonic, text()).width();
    const int pairWidth = imageSize.width() + m_spacing + textWidth;
    int x = (width() - pairWidth) / 2;
    int shiftY = 0;
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        x += style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this);
        shiftY = style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this);
    }
    painter.drawPixmap(x, (height() - imageSize.height()) / 2 + shiftY, picture);
    const QRect textRect(x + imageSize.width() + m_spacing, shiftY, textWidth + 1, height());
    painter.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                         isEnabled(), text(), QPalette::ButtonText);
    // The style's focus frame, as a plain push button draws it over its label.
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

namespace Cp1253Input {

static std::function<void()> &onDropped()
{
    static std::function<void()> beep;
    return beep;
}

void droppedSome()
{
    if (onDropped())
        onDropped()();
    else
        QApplication::beep();
}

void setOnDropped(std::function<void()> beep)
{
    onDropped() = std::move(beep);
}

// What of text the register may hold: what the code page holds, without
// control characters (a NUL or a tab pasted), line breaks kept where the
// field has lines.
static bool isControl(QChar c, bool lines)
{
    return c.category() == QChar::Other_Control && !(lines && (c == u'\r' || c == u'\n'));
}

static bool holds(QStringView text, bool lines)
{
    return Cp1253::canHold(text) &&
        std::none_of(text.begin(), text.end(), [lines](QChar c) { return isControl(c, lines); });
}

static QString kept(QStringView text, bool lines, bool &dropped)
{
    QString result = Cp1253::fit(text, &dropped);
    const qsizetype fitting = result.size();
    result.removeIf([lines](QChar c) { return isControl(c, lines); });
    if (result.size() != fitting)
        dropped = true;
    return result;
}

// What of text fits, with the one beep when something did not.
static QString fitted(QStringView text)
{
    bool dropped = false;
    QString result = kept(text, true, dropped);
    if (dropped)
        droppedSome();
    return result;
}

} // namespace Cp1253Input

QValidator::State Cp1253Validator::validate(QString &input, int &pos) const
{
    if (Cp1253Input::holds(input, false))
        return Acceptable;
    // The text is what the edit would hold after the key or the paste, the
    // caret after what came in; the caret stays after what was kept of it.
    bool dropped = false;
    const QString before = Cp1253Input::kept(QStringView(input).left(pos), false, dropped);
    const QString after = Cp1253Input::kept(QStringView(input).mid(pos), false, dropped);
    input = before + after;
    pos = int(before.size());
    if (dropped)
        Cp1253Input::droppedSome();
    return Acceptable;
}

Cp1253Memo::Cp1253Memo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

void Cp1253Memo::keyPressEvent(QKeyEvent *event)
{
    if (!event->text().isEmpty() && !Cp1253::canHold(event->text())) {
        event->accept();
        // A combining accent typed after its letter makes the accented letter.
        QTextCursor letter = textCursor();
        if (!letter.hasSelection() && !letter.atBlockStart()) {
            letter.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
            bool dropped = false;
            const QString joined = Cp1253::fit(letter.selectedText() + event->text(), &dropped);
            if (!dropped) {
                letter.insertText(joined);
                return;
            }
        }
        insertPlainText(Cp1253Input::fitted(event->text()));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Cp1253Memo::inputMethodEvent(QInputMethodEvent *event)
{
    if (!Cp1253Input::holds(event->commitString(), true)) {
        event->accept();
        insertPlainText(Cp1253Input::fitted(event->commitString()));
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

bool Cp1253Memo::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void Cp1253Memo::insertFromMimeData(const QMimeData *source)
{
    // Plain text only: the recipient is a Windows-1253 text without formatting.
    if (source->hasText())
        insertPlainText(Cp1253Input::fitted(source->text()));
}

DatePicker::DatePicker(QWidget *parent)
    : QDateEdit(parent)
{
    const ShortDateFormat dates = ShortDateFormat::system();
    setLocale(dates.locale());
    setDisplayFormat(dates.pattern());
    setDateRange(ShortDateFormat::kMinDate, ShortDateFormat::kMaxDate);
    setCalendarPopup(true);
    lineEdit()->installEventFilter(this);
}

// Made when first opened rather than with the window: a calendar is a
// sizeable widget, and most declarations are typed.
QCalendarWidget *DatePicker::calendarWidget()
{
    QCalendarWidget *calendar = QDateEdit::calendarWidget();
    if (!m_calendarReady) {
        m_calendarReady = true;
        // The program is Greek whatever the system's language: the calendar's month
        // and day names too. The date's own format stays the user's.
        calendar->setLocale(QLocale(QLocale::Greek, QLocale::Greece));
    }
    return calendar;
}

bool DatePicker::event(QEvent *event)
{
    // The calendar's window made some other way than the click seen here:
    // in Greek before it is first painted.
    if (event->type() == QEvent::ChildAdded && !m_calendarReady) {
        const QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType() && static_cast<const QWidget *>(child)->windowType() == Qt::Popup)
            QMetaObject::invokeMethod(
                this, [this] { calendarWidget(); }, Qt::QueuedConnection);
    }
    return QDateEdit::event(event);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

std::vector<int> DatePicker::typedSections() const
{
    std::vector<int> indexes;
    for (int i = 0; i < sectionCount(); ++i) {
        const Section section = sectionAt(i);
        if (section == DaySection || section == MonthSection || section == YearSection)
            indexes.push_back(i);
    }
    return indexes;
}

bool DatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        endTyping();
    // The press has placed the caret, and with it the current part; the
    // release selects that part whole.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (currentSection() != NoSection)
            setSelectedSection(currentSection());
    }
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::focusInEvent(QFocusEvent *event)
{
    m_typing.reset();
    QDateEdit::focusInEvent(event);
}

void DatePicker::focusOutEvent(QFocusEvent *event)
{
    endTyping();
    QDateEdit::focusOutEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent *event)
{
    // The calendar opens on what was typed.
    endTyping();
    calendarWidget();
    QDateEdit::mousePressEvent(event);
}

void DatePicker::wheelEvent(QWheelEvent *event)
{
    endTyping();
    QDateEdit::wheelEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && text.size() == 1 &&
        (DateTyping::isDigit(text.at(0)) || DateTyping::isSeparator(text.at(0), lineEdit()->text()))) {
        event->accept();
        if (!typeKey(text.at(0)))
            refuse();
        return;
    }
    if (m_typing) {
        switch (event->key()) {
        case Qt::Key_Backspace:
            event->accept();
            m_typing->erase();
            showTyping();
            return;
        case Qt::Key_Escape: {
            event->accept();
            const QDate before = m_typing->before();
            m_typing.reset();
            showDate(before);
            return;
        }
        // A modifier pressed for the next key, as Shift for "/" on some keyboards.
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            break;
        default:
            endTyping();
        }
    }
    QDateEdit::keyPressEvent(event);
}

static DateTyping::Part typedPart(QDateTimeEdit::Section section)
{
    return section == QDateTimeEdit::DaySection  ? DateTyping::Part::Day
        : section == QDateTimeEdit::MonthSection ? DateTyping::Part::Month
                                                 : DateTyping::Part::Year;
}

bool DatePicker::typeKey(QChar key)
{
    if (!m_typing) {
        m_sections = typedSections();
        const auto current = std::find(m_sections.begin(), m_sections.end(), currentSectionIndex());
        if (!DateTyping::isDigit(key)) {
            // Before any digit a separator moves on to the next part, as the
            // platform's picker does; past the last part it stays there.
            if (current != m_sections.end() && current + 1 != m_sections.end())
                setSelectedSection(sectionAt(*(current + 1)));
            return true;
        }
        if (m_sections.empty())
            return false;
        std::vector<DateTyping::Part> order;
        for (const int index : m_sections)
            order.push_back(typedPart(sectionAt(index)));
        const int from = current == m_sections.end() ? 0 : int(current - m_sections.begin());
        m_typing.emplace(std::move(order), from, date(), minimumDate(), maximumDate());
    }
    if (!m_typing->type(key))
        return false;
    showTyping();
    return true;
}

void DatePicker::showDate(QDate date)
{
    setDate(date);
    // The picker finds its parts where it last read its text; a step of
    // nothing reads it anew, once "24" has become "4".
    stepBy(0);
}

void DatePicker::showTyping()
{
    if (const std::optional<QDate> typed = m_typing->date()) {
        showDate(*typed);
    } else if (m_typing->isComplete()) {
        // The whole date is typed and is no date: the field shows at once the
        // date it keeps.
        showDate(m_typing->before());
        refuse();
    }
    // The part the next digit goes into.
    setSelectedSection(sectionAt(m_sections[std::size_t(m_typing->nextPart())]));
}

void DatePicker::endTyping()
{
    if (!m_typing)
        return;
    const DateTyping typing = std::move(*m_typing);
    m_typing.reset();
    if (const std::optional<QDate> typed = typing.date()) {
        showDate(*typed);
        return;
    }
    showDate(typing.before());
    // A whole date that is none was refused as its last digit was typed.
    if (!typing.isComplete())
        refuse();
}

void DatePicker::refuse()
{
    QApplication::beep();
    Q_EMIT typingRefused();
}

int captionWidth(const QLabel *label)
{
    if (label->text().isEmpty())
        return label->sizeHint().width(); // Qt gives room for an empty one
    label->ensurePolished();              // as the hint is, for the font it measures with
    // The hint leaves centring out of its measure, and allows 2,000 pixels.
    const int flags = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment())) &
        ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const QRect text = label->fontMetrics().boundingRect(0, 0, 2000, 2000, flags, label->text());
    const QMargins margins = label->contentsMargins();
    return text.width() + 2 * label->margin() + margins.left() + margins.right();
}

void enableClearButton(QLineEdit *edit)
{
    edit->setClearButtonEnabled(true);
    const QString name = QStringLiteral("Καθαρισμός αναζήτησης");
    // Qt's clear action has no text of its own: the button that shows it
    // would be read out without a name.
    for (QToolButton *button : edit->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        QAction *action = button->defaultAction();
        if (!action || action->objectName() != u"_q_qlineeditclearaction")
            continue;
        action->setText(name);
        action->setToolTip(name);
        button->setAccessibleName(name);
    }
}

ButtonLineEdit::ButtonLineEdit(const QPixmap &image, QWidget *parent)
    : QLineEdit(parent)
    , m_button(new QToolButton(parent))
{
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setAutoRaise(true);
    m_button->setIcon(QIcon(image));
    m_button->setIconSize(QSize(16, 16));
    m_button->setCursor(Qt::ArrowCursor);
    connect(m_button, &QToolButton::clicked, this, &ButtonLineEdit::buttonClicked);
    // The text ends one pixel before the button.
    setTextMargins(0, 0, 17, 0);
    placeButton();
}

void ButtonLineEdit::moveEvent(QMoveEvent *event)
{
    QLineEdit::moveEvent(event);
    placeButton();
}

void ButtonLineEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeButton();
}

void ButtonLineEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        m_button->setEnabled(isEnabled());
}

void ButtonLineEdit::placeButton()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const QRect inside = geometry().adjusted(frame, frame, -frame, -frame);
    m_button->setGeometry(inside.right() - 15, inside.top(), 16, inside.height());
    m_button->raise();
}
