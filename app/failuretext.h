// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a failure's text is shown, in the stop box and on standard error
// alike; needs no window.

#include <QString>

namespace ErrorReport {

// The failure's text with a full stop added, unless the text is empty or
// already ends in a character of code 46 (".") or below.
QString withFullStop(const QString &text);

} // namespace ErrorReport
