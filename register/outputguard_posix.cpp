// SPDX-License-Identifier: GPL-3.0-or-later
// Names on the systems the program runs on besides Windows: a file system
// that ignores case (a FAT stick) still shows one file by one identity,
// which the check compares first.
#include "outputguard.h"

namespace OutputGuard {

bool NamesIgnoreCase()
{
    return false;
}

} // namespace OutputGuard
