// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files that only the system's own calls make, for the tests of where an
// output may go (oddfiles_posix.cpp, oddfiles_win.cpp). Each says whether it
// made one; a test goes without the case where it did not.

#include <QString>

namespace OddFiles {

bool makeFifo(const QString &path);
// A character device that reads as empty made at path: a node of its own
// for the superuser, a link to /dev/null for another user, who may make no
// node; false where neither can be made.
bool makeDevice(const QString &path);
bool makeHardLink(const QString &existing, const QString &path);

} // namespace OddFiles
