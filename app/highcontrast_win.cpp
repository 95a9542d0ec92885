// SPDX-License-Identifier: GPL-3.0-or-later
#include "highcontrast.h"

#include <windows.h>

namespace Platform {

// Windows needs cbSize set before the call; a query that fails counts as high contrast being off.
bool highContrastRequested()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0))
        return false;
    return (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

} // namespace Platform
