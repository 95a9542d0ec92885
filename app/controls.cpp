// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include "look.h"
#include "register/shortdate.h"
#include "strman/cp1253.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextCursor>
#include <QToolButton>

ImageButton::ImageButton(const QString &caption, const QString &imageName, int imageSize, int spacing,
                         QWidget *parent)
    : QPushButton(caption, parent)
    , m_imageName(imageName)
    , m_imageSize(imageSize)
    , m_spacing(spacing)
{
}

const QPixmap &ImageButton::image() const
{
    if (m_image.isNull())
        m_image = Look::image(m_imageName, m_imageSize);
    return m_image;
}

void ImageButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QPixmap &picture = image();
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

// What of text fits, with the one beep when something did not.
static QString fitted(QStringView text)
{
    bool dropped = false;
    QString kept = Cp1253::fit(text, &dropped);
    if (dropped)
        droppedSome();
    return kept;
}

} // namespace Cp1253Input

QValidator::State Cp1253Validator::validate(QString &input, int &pos) const
{
    if (Cp1253::canHold(input))
        return Acceptable;
    // The text is what the edit would hold after the key or the paste, the
    // caret after what came in; the caret stays after what was kept of it.
    bool dropped = false;
    const QString before = Cp1253::fit(QStringView(input).left(pos), &dropped);
    const QString after = Cp1253::fit(QStringView(input).mid(pos), &dropped);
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
    if (!Cp1253::canHold(event->commitString())) {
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

bool DatePicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

bool DatePicker::eventFilter(QObject *watched, QEvent *event)
{
    // The press has placed the caret, and with it the current part; the
    // release selects that part whole.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        m_typed.clear();
        if (currentSection() != NoSection)
            setSelectedSection(currentSection());
    }
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::focusInEvent(QFocusEvent *event)
{
    m_typed.clear();
    QDateEdit::focusInEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 0x80 &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();
        typeDigit(text.at(0).unicode() - u'0');
        return;
    }
    m_typed.clear();
    QDateEdit::keyPressEvent(event);
}

void DatePicker::typeDigit(int digit)
{
    const Section section = currentSection();
    if (section != DaySection && section != MonthSection && section != YearSection)
        return;
    if (section != m_typedSection)
        m_typed.clear();
    m_typedSection = section;

    const QDate current = date();
    const int digits = section == YearSection ? 4 : 2;
    const int most = section == DaySection ? 31 : section == MonthSection ? 12 : 9999;
    QString typed = m_typed + QChar(u'0' + digit);
    // A digit that cannot extend the part starts it anew.
    if (typed.size() > digits || typed.toInt() > most)
        typed = QString(QChar(u'0' + digit));
    m_typed = typed;
    const int value = typed.toInt();

    QDate next;
    if (section == DaySection && value >= 1)
        next = QDate(current.year(), current.month(), std::min(value, current.daysInMonth()));
    else if (section == MonthSection && value >= 1)
        next = QDate(current.year(), value,
                     std::min(current.day(), QDate(current.year(), value, 1).daysInMonth()));
    else if (section == YearSection && typed.size() == digits)
        next = QDate(value, current.month(),
                     std::min(current.day(), QDate(value, current.month(), 1).daysInMonth()));
    if (next.isValid() && next >= minimumDate() && next <= maximumDate())
        setDate(next);
    // The part stays selected, so that the next digit goes on in it.
    setSelectedSection(section);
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
