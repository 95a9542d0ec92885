// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A font name as the reader keeps it from a font table, for the reader and
// for the writer, which must write back what the reader keeps.

#include <QString>

namespace Rtf {

// Without control and structural characters, without spaces around it and
// without the charset suffixes of Windows ("Arial Greek" is Arial). Taking
// it twice changes nothing.
QString FontNameAsKept(QString name);

} // namespace Rtf
