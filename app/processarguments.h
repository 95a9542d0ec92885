// SPDX-License-Identifier: GPL-3.0-or-later
// The words the program was started with, decoded as the platform hands them
// over; one implementation file per platform.
#pragma once

#include <QStringList>

namespace Platform {

// On Unix argv's bytes in the locale's encoding (UTF-8 on a Greek desktop).
// On Windows argv holds the ANSI code page, which cannot carry every name, so
// the process's own command line is read in UTF-16 instead and argv is used
// only if that cannot be read.
QStringList processArguments(int argc, char **argv);

} // namespace Platform
