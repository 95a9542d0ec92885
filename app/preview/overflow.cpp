// SPDX-License-Identifier: GPL-3.0-or-later
#include "overflow.h"

#include "app/dialogs/messagebox.h"
#include "report/composition.h"

// Turns the counts of a finished layout into messages: lines on the back give a warning that stops
// nothing, lines that fit neither side a refusal.
QString textLeftOutNotice(const TextAreaLayout &text)
{
    return textContinuesNotice(int(text.back.size()));
}

void warnOfTextLeftOut(QWidget *owner, const TextAreaLayout &text)
{
    const QString notice = textLeftOutNotice(text);
    if (!notice.isEmpty())
        MessageBox::show(owner, notice, QStringLiteral("Μήνυμα"), MessageBox::Icon::Warning);
}

bool refuseTextTooLong(QWidget *owner, const TextAreaLayout &text)
{
    // An empty message means that nothing was left out, so no box appears.
    const QString message = textTooLongMessage(text.linesLeftOut());
    if (message.isEmpty())
        return false;
    MessageBox::show(owner, message, QStringLiteral("Μήνυμα"), MessageBox::Icon::Stop);
    return true;
}
