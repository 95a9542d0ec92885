// SPDX-License-Identifier: GPL-3.0-or-later
#include "overflow.h"

#include "app/dialogs/messagebox.h"
#include "report/composition.h"

QString textLeftOutNotice(int linesLeftOut)
{
    if (linesLeftOut <= 0)
        return {};
    if (linesLeftOut == 1)
        return QStringLiteral("Το κείμενο δεν χωράει: λείπει 1 γραμμή.");
    return QStringLiteral("Το κείμενο δεν χωράει: λείπουν %1 γραμμές.").arg(linesLeftOut);
}

void warnOfTextLeftOut(QWidget *owner, const TextAreaLayout &text)
{
    const QString notice = textLeftOutNotice(text.totalLines - text.lineCount);
    if (!notice.isEmpty())
        MessageBox::show(owner, notice, QStringLiteral("Μήνυμα"), MessageBox::Icon::Warning);
}

void warnOfTextLeftOut(QWidget *owner, const PageTemplate &page, const QTextDocument *text)
{
    warnOfTextLeftOut(owner, layOutTextArea(page, text));
}
