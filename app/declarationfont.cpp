// SPDX-License-Identifier: GPL-3.0-or-later
#include "declarationfont.h"

#include "report/pagefont.h"

namespace DeclarationTextFile {

QFont defaultFont()
{
    // The family the windows take too, so that field and page never differ.
    QFont font(uiFontFamily());
    font.setPointSize(kTextPointSize);
    return font;
}

QTextCharFormat defaultFormat()
{
    QTextCharFormat format;
    format.setFontFamilies({defaultFont().family()});
    format.setFontPointSize(kTextPointSize);
    return format;
}

} // namespace DeclarationTextFile
