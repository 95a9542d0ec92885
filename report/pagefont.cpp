// SPDX-License-Identifier: GPL-3.0-or-later
#include "pagefont.h"

#include <QFontDatabase>

namespace {

const QString &tahoma()
{
    static const QString name = QStringLiteral("Tahoma");
    return name;
}

bool haveTahoma()
{
    static const bool have = QFontDatabase::hasFamily(tahoma());
    return have;
}

} // namespace

QString uiFontFamily()
{
    return haveTahoma() ? tahoma() : QStringLiteral("Liberation Sans");
}

QFont pageFont(double pointSize, bool bold)
{
    QFont font(uiFontFamily());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    if (!haveTahoma())
        font.setStretch(98);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
