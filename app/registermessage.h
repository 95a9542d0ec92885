// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A register operation's outcome shown by the picker and the backups
// dialog: its message box captioned "Μήνυμα", and its failure in the
// application's error report.

#include "register/registerops.h"

class QWidget;

namespace RegisterMessage {

// Shows the message; true when it asked and Yes was the answer.
bool show(QWidget *owner, const Register::Message &message);
// The message, then the failure.
void showOutcome(QWidget *owner, const Register::Outcome &outcome);

} // namespace RegisterMessage
