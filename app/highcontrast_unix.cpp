// SPDX-License-Identifier: GPL-3.0-or-later
#include "highcontrast.h"

#include <QByteArray>
#include <QtGlobal>

namespace Platform {

bool highContrastRequested()
{
    // GNOME's own themes are "HighContrast" and "HighContrastInverse".
    return qgetenv("GTK_THEME").toLower().contains("highcontrast");
}

} // namespace Platform
