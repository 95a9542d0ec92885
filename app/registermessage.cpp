// SPDX-License-Identifier: GPL-3.0-or-later
#include "registermessage.h"

#include "app/dialogs/messagebox.h"
#include "errorreport.h"

namespace RegisterMessage {
namespace {

// Translates the register's messages and outcomes into the application's dialogs. showOutcome()
// passes a message to show(), which picks icon, buttons and default answer from its fields, and
// then passes a failure to the error report; either, both or neither may be present.
MessageBox::Icon boxIcon(Register::Icon icon)
{
    switch (icon) {
    case Register::Icon::Stop:
        return MessageBox::Icon::Stop;
    case Register::Icon::Warning:
        return MessageBox::Icon::Warning;
    case Register::Icon::Information:
        break;
    }
    return MessageBox::Icon::Information;
}

} // namespace

bool show(QWidget *owner, const Register::Message &message)
{
    const MessageBox::Answer question =
        message.noByDefault ? MessageBox::Answer::No : MessageBox::Answer::Yes;
    // With an Ok box the answer compared with Yes is not one the user was offered, so true needs
    // yesNo.
    return MessageBox::show(owner, message.text, QStringLiteral("Μήνυμα"), boxIcon(message.icon),
                            message.yesNo ? MessageBox::Buttons::YesNo : MessageBox::Buttons::Ok,
                            message.yesNo ? question : MessageBox::Answer::Ok,
                            message.informative) == MessageBox::Answer::Yes;
}

void showOutcome(QWidget *owner, const Register::Outcome &outcome)
{
    if (outcome.message)
        show(owner, *outcome.message);
    if (outcome.failure)
        ErrorReport::show(owner, *outcome.failure);
}

} // namespace RegisterMessage
