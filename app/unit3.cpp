// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit3.h"

// Builds the page from its template and borrows the caller's document without taking ownership.
TForm3::TForm3(QTextDocument *declarationText, QWidget *parent)
    : QWidget(parent)
    , QuickRep1(PageTemplate::declaration())
    , m_declarationText(declarationText)
{
    setObjectName(QStringLiteral("Form3"));
    // Qt leaves this widget out when deciding whether the last window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    hide();
}
