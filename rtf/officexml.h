// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the .docx and .odt readers share: the units of their lengths and
// colours, and a bound on the nesting of their XML.

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

namespace Rtf::Detail {

// A document's own nesting is a few levels; deeper XML is a hostile file's.
inline constexpr int kMaxXmlDepth = 256;

// A length of ODF ("2.5cm", "12pt", "0.5in") in pixels at 96 dpi.
std::optional<qreal> odfLength(QStringView text);

// "#rrggbb" or "rrggbb"; nothing for "auto" and what is no colour.
std::optional<QColor> hexColor(QStringView text);

} // namespace Rtf::Detail
