// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the user is told about the sides a declaration text takes: the notice
// that it continues on the back, and the refusal of a text that does not fit
// even there. The window and the command line say the same.

#include <QString>

// "Το κείμενο δεν χωράει στην πρώτη όψη: συνεχίζεται στην πίσω όψη με 6
// γραμμές.", in the singular for one line; empty when the back is not needed.
QString textContinuesNotice(int linesOnBack);

// "Το κείμενο δεν χωράει ούτε στην πίσω όψη: περισσεύουν 4 γραμμές. ...",
// in the singular for one line; empty when nothing is left out.
QString textTooLongMessage(int linesLeftOut);
