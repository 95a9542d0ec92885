// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeping a second program off the register for the length of one
// operation, and the opening every change of the register makes under it.

#include "registerfile.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace Register {

// Held for the length of one operation: "<register>.lock" where the folder
// allows it, and always an operating-system lock on the register file
// itself, so that a program that cannot make the lock file is held off too.
// Both locks end with the process, so nothing a killed program left behind
// is taken as held. Once held, the leftovers of a killed rewrite (its new
// file, see TemporaryFilePattern) are removed.
class RegisterLock
{
public:
    RegisterLock(const QString &path, const FileAccess &access);
    ~RegisterLock();
    RegisterLock(const RegisterLock &) = delete;
    RegisterLock &operator=(const RegisterLock &) = delete;

    // Set when another program kept its lock past access.lockWait ("I/O
    // error 11"), or when the register cannot be opened.
    const std::optional<std::string> &failure() const { return m_failure; }

private:
    struct Private;
    std::unique_ptr<Private> d;
    std::optional<std::string> m_failure;
};

// Puts back, under the lock, a register that a rewrite cut short left set
// aside (see Os::Replace); whether the register is there.
bool RecoverSetAside(const QString &path);

// The opening of a change: the lock taken, the register checked writable
// for the kind of write (CheckWritable) and, for a rewrite, read whole into
// content; an append reads nothing here. failure is the first of the three
// that failed, and then nothing is to be written.
struct LockedRegister
{
    LockedRegister(const QString &path, WriteKind kind, const FileAccess &access);

    RegisterLock lock;
    std::optional<std::string> failure;
    FileContent content;
};

} // namespace Register
