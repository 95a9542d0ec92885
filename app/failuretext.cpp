// SPDX-License-Identifier: GPL-3.0-or-later
#include "failuretext.h"

namespace ErrorReport {

QString withFullStop(const QString &text)
{
    // "!" (33) and ")" (41) stay as they are; a letter gets the stop.
    if (text.isEmpty() || text.back().unicode() <= u'.')
        return text;
    return text + u'.';
}

} // namespace ErrorReport
