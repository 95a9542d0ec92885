// SPDX-License-Identifier: GPL-3.0-or-later
#include "overflow.h"

#include "app/dialogs/messagebox.h"
#include "report/composition.h"

int textLinesLeftOut(const PageTemplate &page, const QTextDocument *text)
{
    // The text is laid out at 96 dpi on every device, so the screen's page
    // leaves out what the printed one does.
    const PageComposition composed = composePage(page, text, DeviceGeometry{});
    for (const PageOp &op : composed.ops) {
        if (const auto *document = std::get_if<DocumentOp>(&op))
            return document->totalLines - document->lineCount;
    }
    return 0;
}

QString textLeftOutNotice(int linesLeftOut)
{
    if (linesLeftOut <= 0)
        return {};
    if (linesLeftOut == 1)
        return QStringLiteral("Το κείμενο δεν χωράει: λείπει 1 γραμμή.");
    return QStringLiteral("Το κείμενο δεν χωράει: λείπουν %1 γραμμές.").arg(linesLeftOut);
}

void warnOfTextLeftOut(QWidget *owner, const PageTemplate &page, const QTextDocument *text)
{
    const QString notice = textLeftOutNotice(textLinesLeftOut(page, text));
    if (!notice.isEmpty())
        MessageBox::show(owner, notice, QStringLiteral("Μήνυμα"), MessageBox::Icon::Warning);
}
