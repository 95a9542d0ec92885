// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look of the declaration text where its file gives none: the window's
// field and the command line's pages take the same, and neither needs a
// widget for it.

#include <QFont>
#include <QTextCharFormat>

namespace DeclarationTextFile {

// The one size of the declaration text: what is typed, what a plain-text
// file takes, and what RTF keeps exactly (\fs16), so that a text saved and
// loaded comes back at the size it had. The window's 11 pixels are
// 8.25 points, which RTF's half points cannot hold.
inline constexpr int kTextPointSize = 8;

// The field's own font: the window's family (Look::windowFont) at kTextPointSize.
QFont defaultFont();
// The text a plain-text file takes: the field's own font.
QTextCharFormat defaultFormat();

} // namespace DeclarationTextFile
