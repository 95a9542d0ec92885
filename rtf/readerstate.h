// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the RTF reader keeps for a group (the character and paragraph state,
// the destination) and what each control word does to it: the reader and its
// table of control words share these.

#include <QColor>
#include <QString>
#include <QTextCharFormat>

#include <compare>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace Rtf::Detail {

enum class Dest : std::uint8_t { Body, FontTable, ColorTable };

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
};

struct State
{
    CharState chr;
    ParaState para;
    int uc = 1;
    Dest dest = Dest::Body;
};

struct Font
{
    QString family;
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
};

// Every control word the reader knows, by name; any other has no effect.
const std::unordered_map<std::string_view, WordInfo> &words();

} // namespace Rtf::Detail
