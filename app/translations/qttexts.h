// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts that Qt shows by itself (the buttons of message boxes, the file
// and print dialogs, the context menus of the fields) in Greek, from the
// catalogue in this folder. Debian carries no Greek translation of Qt 6, so
// the program brings its own and loads it whatever the user's language: the
// program is Greek throughout.

class QCoreApplication;

namespace QtTexts {

// Installs the catalogue on the application; false when it cannot be read,
// in which case Qt speaks English.
bool install(QCoreApplication &app);

} // namespace QtTexts
