// SPDX-License-Identifier: GPL-3.0-or-later
#include "pagefont.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QRawFont>

namespace {

const QString &tahoma()
{
    static const QString name = QStringLiteral("Tahoma");
    return name;
}

const QString &standIn()
{
    static const QString name = QStringLiteral("Liberation Sans");
    return name;
}

// A program that carries its fonts (the Windows one) keeps them in fonts/
// beside itself; elsewhere the system has them and the folder is absent.
void addProgramFonts()
{
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString &file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
}

const QString &chosenFamily()
{
    static const QString family = [] {
        addProgramFonts();
        return coversGreek(tahoma()) ? tahoma() : standIn();
    }();
    return family;
}

} // namespace

bool coversGreek(const QString &family)
{
    // The family's own writing systems: none for a name the database does
    // not hold, so that no alias needs resolving (fontconfig's substitution,
    // the slowest part of the check); an alias would fail the name check
    // below in any case.
    if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Greek))
        return false;
    // The font itself, not a fallback the database would put in its place, must
    // draw every letter that Windows-1253 holds.
    const QRawFont raw = QRawFont::fromFont(QFont(family), QFontDatabase::Greek);
    if (!raw.isValid() || raw.familyName().compare(family, Qt::CaseInsensitive) != 0)
        return false;
    for (char32_t c = 0x0384; c <= 0x03CE; ++c) {
        if (c == 0x0387 || c == 0x038B || c == 0x038D || c == 0x03A2)
            continue; // not in the code page, nor in Unicode's Greek for 0x38B, 0x38D, 0x3A2
        if (!raw.supportsCharacter(c))
            return false;
    }
    return true;
}

QString uiFontFamily()
{
    return chosenFamily();
}

QFont pageFont(double pointSize, bool bold)
{
    QFont font(uiFontFamily());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    if (uiFontFamily() != tahoma())
        font.setStretch(98);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
