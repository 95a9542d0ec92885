// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form3, the report holder: never shown itself, it carries the declaration
// page, whose rich-text box reads the main window's declaration text each
// time the page is composed.

#include "report/pagetemplate.h"

#include <QWidget>

class QTextDocument;

class TForm3 : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm3)

public:
    explicit TForm3(QTextDocument *declarationText, QWidget *parent = nullptr);

    // RichEdit1's document: the page's text box is bound to it, not to a copy.
    QTextDocument *declarationText() const { return m_declarationText; }

    // The declaration page; the preview sets its value labels, nothing else
    // changes it.
    PageTemplate QuickRep1;

private:
    QTextDocument *m_declarationText;
};
