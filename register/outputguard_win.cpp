// SPDX-License-Identifier: GPL-3.0-or-later
// Names on Windows: "People.TXT" is people.txt, whether it exists yet or not.
#include "outputguard.h"

namespace OutputGuard {

bool NamesIgnoreCase()
{
    return true;
}

} // namespace OutputGuard
