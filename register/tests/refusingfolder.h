// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A folder that refuses new files, for the tests and the crash test. On
// Linux: without write permission for a user, and marked immutable for the
// superuser, whom permissions do not bind. The files in it stay writable.

#include <QString>

namespace RegisterTesting {

// False when the system offers no way (a file system without the mark; on
// Windows, where only access lists refuse, none is set up here).
bool RefuseNewFiles(const QString &folder, bool refuse);

} // namespace RegisterTesting
