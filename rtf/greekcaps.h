// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text shown in capitals, as Greek writes it: capitals carry no accents, and
// a vowel that the accent kept apart from the one before it (τσάι, κορόιδο)
// takes the dialytika instead (ΤΣΑΪ, ΚΟΡΟΪΔΟ). Qt's own capitalization keeps
// the tonos (ΥΠΕΎΘΥΝΗ), so the readers change the text itself.

#include <QString>
#include <QStringView>

namespace Rtf {

// All capitals: the text in upper case without accents.
QString allCapitals(QStringView text);

// Small capitals show every letter as a capital: the letters keep their case
// and lose their accents in the same way.
QString smallCapitals(QStringView text);

} // namespace Rtf
