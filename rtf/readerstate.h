// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the RTF reader keeps for a group (the character and paragraph state,
// the destination) and what each control word does to it: the reader and its
// table of control words share these.

#include <QColor>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextOption>

#include "symbolfonts.h"

#include <compare>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace Rtf::Detail {

// Picture: the hex digits of a \pict; ListFormat: the words of a \pn,
// whose text (\pntxtb, \pntxta) says only what the bullet is.
enum class Dest : std::uint8_t { Body, FontTable, ColorTable, Picture, ListFormat };

struct CharState
{
    int font = -1; // -1: the \deff font
    int halfPoints = 24;
    int color = 0;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    int highlight = 0; // colour table entry; 0: none
    bool smallCaps = false;
    bool caps = false;
    auto operator<=>(const CharState &) const = default;
};

struct ParaState
{
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0;
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    int lineSpacing = 0;       // \sl: twips, at least (exactly when negative); 0: single
    bool lineMultiple = false; // \slmult1: \sl in 240ths of a single line
    bool inTable = false;      // \intbl: a paragraph of a table's cell
    // Tab stops in the order given, with a leader digit each (Rtf::TabLeader),
    // and the kind and leader of the stop whose \tx has not come yet.
    QList<QTextOption::Tab> tabs;
    QString leaders;
    int tabKind = QTextOption::LeftTab;
    int tabLeader = 0;
};

struct State
{
    CharState chr;
    ParaState para;
    int uc = 1;
    Dest dest = Dest::Body;
    bool note = false; // inside a \footnote: its text goes to the end
};

struct Font
{
    QString family;
    SymbolFont symbol = SymbolFont::None;
    int codePage = 0; // 0: the document's
};

// What a control word does. Words that differ only in the value they set
// share one kind and carry that value in their WordInfo.
enum class Word : std::uint8_t {
    Skip, // a destination whose content is no text of the document
    FontTable,
    ColorTable,
    NoEffect,
    CodePage,
    AnsiCpg,
    Deff,
    Uc,
    U,
    Bin,
    F,
    FCharset,
    Cpg,
    ColorPart,
    Plain,
    Toggle,
    Underline,
    Fs,
    Cf,
    Vertical,
    Highlight,
    Pard,
    Align,
    Indent,
    Spacing,
    LineSpacing,
    LineMultiple,
    Par,
    SoftPar,
    Char,
    // Tab stops: a kind or a leader first, then the position.
    TabKind,
    TabLeader,
    TabPosition,
    // Tables: the row's cells, their borders and the marks that end them.
    RowDefaults,
    CellBorderSide,
    BorderStyle,
    BorderWidth,
    BorderColor,
    CellRight,
    CellMerged, // into the cell before it (0) or above it (1)
    InTable,
    Cell,
    Row,
    NestedCell,
    // Pictures and what kind of data they hold.
    Picture,
    PictureKind,
    PictureSize,
    // Footnotes: the note and its automatic number.
    Footnote,
    FootnoteMark,
    // Old-style numbering: \pn and what it draws, \pntext its spelled-out text.
    ListFormat,
    ListKind,
    ListStart,
    NumberText,
};

enum class PictureKind : std::uint8_t { None, Png, Jpeg, Metafile };
enum class ListKind : std::uint8_t {
    None,
    Bullet,
    Decimal,
    LowerLetter,
    UpperLetter,
    LowerRoman,
    UpperRoman
};

struct WordInfo
{
    Word word = Word::NoEffect;
    char16_t ch = 0;                                                            // Char
    int codePage = 0;                                                           // CodePage
    void (QColor::*colorPart)(int) = nullptr;                                   // ColorPart
    bool CharState::*flag = nullptr;                                            // Toggle
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;   // Underline
    Qt::Alignment align = Qt::AlignLeft;                                        // Align
    int ParaState::*measure = nullptr;                                          // Indent, Spacing
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal; // Vertical
    // TabKind: QTextOption::TabType; TabLeader: Rtf::TabLeader; CellBorderSide:
    // top, left, bottom, right; BorderStyle: QTextFrameFormat::BorderStyle;
    // PictureSize: which of the sizes.
    int kind = 0;
    PictureKind picture = PictureKind::None; // PictureKind
    ListKind list = ListKind::None;          // ListKind
};

// Every control word the reader knows, by name; any other has no effect.
const std::unordered_map<std::string_view, WordInfo> &words();

} // namespace Rtf::Detail
