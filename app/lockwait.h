// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A register operation that waits for another program's lock: the busy
// cursor shows while it waits and the windows stay painted; no input is
// taken meanwhile, and the cursor is back before the outcome is shown.

#include "register/registerfile.h"
#include "register/registerops.h"

#include <functional>

namespace LockWait {

Register::Outcome run(const std::function<Register::Outcome(const Register::FileAccess &access)> &operation);

} // namespace LockWait
