// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A document reduced to what a saved declaration text keeps: each paragraph's
// text, its paragraph format, the format of its mark, and its runs of equal
// character format as they show (the document's default font resolved), so
// that two documents compare equal exactly when they look the same.

#include <QString>
#include <QTextCharFormat>

#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

class QTextDocument;

struct CharLook
{
    QString family;
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    int underline = QTextCharFormat::NoUnderline;
    std::optional<QRgb> color;                   // none: the automatic colour
    int vertical = QTextCharFormat::AlignNormal; // or superscript, subscript
    std::optional<QRgb> highlight;
    bool smallCaps = false;
    bool caps = false;
    bool operator==(const CharLook &) const = default;
};

struct RunLook
{
    QString text;
    CharLook look;
    bool operator==(const RunLook &) const = default;
};

struct BlockLook
{
    QString text;
    int alignment = 0;
    // In twips, as RTF keeps them.
    int left = 0;
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    int lineHeightType = 0; // QTextBlockFormat::LineHeightTypes
    int lineHeight = 0;     // per cent when proportional, else twips
    // Tab stops: position in twips, kind, leader; and where the block is,
    // -1 outside tables, else the row and column of its cell.
    std::vector<std::tuple<int, int, int>> tabs;
    int row = -1;
    int column = -1;
    CharLook mark;
    std::vector<RunLook> runs;
    bool operator==(const BlockLook &) const = default;
};

std::vector<BlockLook> describe(const QTextDocument &doc);
// The text of every block, joined by '\n'; unlike toPlainText() it keeps
// line breaks and no-break spaces as they are.
QString blockTexts(const QTextDocument &doc);
CharLook lookAt(const QTextDocument &doc, int position);

void PrintTo(const CharLook &look, std::ostream *os);
void PrintTo(const BlockLook &block, std::ostream *os);
