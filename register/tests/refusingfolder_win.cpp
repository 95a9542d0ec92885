// SPDX-License-Identifier: GPL-3.0-or-later
#include "refusingfolder.h"

namespace RegisterTesting {

bool RefuseNewFiles(const QString &, bool)
{
    return false;
}

} // namespace RegisterTesting
