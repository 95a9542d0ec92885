// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the desktop asks for high contrast; one implementation file per platform.
#pragma once

namespace Platform {

// Windows: the high-contrast setting of the system (SPI_GETHIGHCONTRAST).
// Elsewhere: a high-contrast GTK theme named in GTK_THEME; a dark palette
// says the rest by itself.
bool highContrastRequested();

} // namespace Platform
