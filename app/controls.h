// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small stand-ins for the controls the windows are made of: a button with a
// picture left of its caption, one-line and several-line texts that refuse
// what Windows-1253 cannot keep, and a date picker whose Tab leaves it and
// that takes a date typed in one go.

#include "datetyping.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QValidator>
#include <optional>
#include <vector>

// The picture and the caption are centred on the button as one pair, a fixed
// number of pixels apart. The picture is drawn from our resources when the
// button is first painted, not when the window is made, and kept for the
// paints after.
class ImageButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImageButton)

public:
    ImageButton(const QString &caption, const QString &imageName, int imageSize, int spacing,
                QWidget *parent);

    QPixmap image() const;
    int spacing() const { return m_spacing; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_imageName;
    int m_imageSize;
    int m_spacing;
};

#include <functional>

// Typed or pasted text that Windows-1253 cannot hold all of keeps what it
// can (Cp1253::fit), so that nothing typed is lost on its way to a file and
// nothing fitting is refused; the rest is dropped with one beep.
namespace Cp1253Input {
// The beep, QApplication::beep() unless a test listens instead.
void droppedSome();
void setOnDropped(std::function<void()> beep);
} // namespace Cp1253Input

class Cp1253Validator : public QValidator
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Cp1253Validator)

public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// Several lines of Windows-1253 text; Tab moves on to the next control.
class Cp1253Memo : public QPlainTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Cp1253Memo)

public:
    explicit Cp1253Memo(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

// Tab and Shift+Tab go to the next and previous control instead of the next
// section of the date; the sections are reached with the arrow keys or a
// click, which selects the part of the date under the pointer. Digits typed
// fill the parts from the one selected, and a whole date typed in one go
// ("15/03/1978", "15.3.1978", "15031978") is taken as the whole date whatever
// part was clicked (DateTyping); a separator moves on within the date, never
// out of the field. What was typed is taken when the typing ends (another
// key, a click, the focus leaving); a date that cannot be is refused with a
// beep and the field keeps the date it had. Esc gives that date back.
class DatePicker : public QDateEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DatePicker)

public:
    explicit DatePicker(QWidget *parent);

    // The drop-down calendar, in Greek; made on the first call, which the
    // click that opens it makes.
    QCalendarWidget *calendarWidget();

Q_SIGNALS:
    // Typing that gave no date, or a key beyond a whole date; the field has beeped.
    void typingRefused();

protected:
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool typeKey(QChar key);
    void showDate(QDate date);
    void showTyping();
    void endTyping();
    void refuse();
    // The sections of the date that typing fills, in the order shown.
    std::vector<int> typedSections() const;

    std::optional<DateTyping> m_typing;
    std::vector<int> m_sections; // section index of each part m_typing fills
    bool m_calendarReady = false;
};

class QLabel;
class QToolButton;

// The width a label's size hint gives its one-line caption, measured with
// one layout of the caption: the hint lays it out three times, and the main
// window measures every label before its first paint.
int captionWidth(const QLabel *label);

// Turns on the clear button inside the end of a search line: shown while the
// line holds text, it empties it. Its picture is the program's own (Look), so
// that no icon theme is searched for it; its name, which screen readers
// say and the tooltip shows, is Greek.
void enableClearButton(QLineEdit *edit);

// A one-line edit with one flat button inside its right end. The button is a
// sibling laid over the edit rather than its child: a click on a child would
// hand the focus to the edit, and the button must leave the focus where it is.
class ButtonLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ButtonLineEdit)

public:
    ButtonLineEdit(const QPixmap &image, QWidget *parent);
    QToolButton *button() const { return m_button; }

Q_SIGNALS:
    void buttonClicked();

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeButton();

    QToolButton *m_button;
};
