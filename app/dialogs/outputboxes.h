// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The boxes a window shows for the check of an output it is about to write
// (register/outputguard.h): the refusal, and the question before a read-only
// file is replaced, No being the answer by default.

#include "app/dialogs/messagebox.h"

#include <QString>
#include <functional>

class QWidget;

namespace OutputBoxes {

inline const QString kCaption = QStringLiteral("Μήνυμα");

inline std::function<void(const QString &)> refusal(QWidget *owner)
{
    return [owner](const QString &text) { MessageBox::show(owner, text, kCaption, MessageBox::Icon::Stop); };
}

inline std::function<bool(const QString &)> question(QWidget *owner)
{
    return [owner](const QString &text) {
        return MessageBox::show(owner, text, kCaption, MessageBox::Icon::Warning, MessageBox::Buttons::YesNo,
                                MessageBox::Answer::No) == MessageBox::Answer::Yes;
    };
}

} // namespace OutputBoxes
