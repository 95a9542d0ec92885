// SPDX-License-Identifier: GPL-3.0-or-later
#include "readerstate.h"
#include "rtf.h"

#include <QTextFrameFormat>
#include <QTextOption>

#include <tuple>
#include <utility>

namespace Rtf::Detail {

// Maps RTF control words to a WordInfo: a Word value for the kind of effect and, for many kinds,
// one more field with the detail. Words of one kind differ only in that detail, so \b and \i are
// both Word::Toggle and carry a pointer to the CharState flag they concern. The table is built
// group by group on the first call and does not change after it; later calls return the same map.
// Keys stand without the backslash and match by exact case, as in mmathPr.
const std::unordered_map<std::string_view, WordInfo> &words()
{
    // A static local is initialised once, even when several threads make the first call together.
    // The keys are views and not copies, so they must come from text that lives as long as the
    // table: string literals do, a temporary std::string would not.
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        std::unordered_map<std::string_view, WordInfo> t;
        // Destinations that hold no text of the document: tables of styles and
        // lists, document information, headers and footers, annotations,
        // shapes and the data of objects (never opened, whatever they link to;
        // their \result picture shows), the pictures meant for readers that
        // know no shapes and the text for those that know no nested tables,
        // field instructions and what a \pn bullet is made of.
        for (const char *w : {"stylesheet",
                              "info",
                              "header",
                              "headerl",
                              "headerr",
                              "headerf",
                              "footer",
                              "footerl",
                              "footerr",
                              "footerf",
                              "annotation",
                              "objdata",
                              "shp",
                              "shpinst",
                              "shprslt",
                              "nonshppict",
                              "nonesttables",
                              "do",
                              "fldinst",
                              "datafield",
                              "xe",
                              "tc",
                              "tcn",
                              "txe",
                              "rxe",
                              "bkmkstart",
                              "bkmkend",
                              "filetbl",
                              "revtbl",
                              "rsidtbl",
                              "listtable",
                              "listoverridetable",
                              "pntxta",
                              "pntxtb",
                              "pnseclvl",
                              "ftnsep",
                              "ftnsepc",
                              "ftncn",
                              "aftnsep",
                              "aftnsepc",
                              "aftncn",
                              "template",
                              "userprops",
                              "docvar",
                              "generator",
                              "themedata",
                              "colorschememapping",
                              "datastore",
                              "latentstyles",
                              "xmlnstbl",
                              "mmathPr",
                              "pgdsctbl",
                              "private",
                              "author",
                              "title",
                              "subject",
                              "operator",
                              "keywords",
                              "comment",
                              "doccomm"})
            t.emplace(w, WordInfo{Word::Skip});
        // Words whose Word value says everything; the other WordInfo fields keep their defaults.
        // \page has the same value as \par, so the reader cannot tell a page break from the end of
        // a paragraph. \shppict has no effect of its own, which leaves the \pict inside it to be
        // read, while its twin \nonshppict is in the skip list; reading both would show the
        // picture twice.
        const std::pair<const char *, Word> plain[] = {
            {"fonttbl", Word::FontTable},
            {"colortbl", Word::ColorTable},
            {"ansi", Word::NoEffect}, // the default code page stays the Greek one
            {"ansicpg", Word::AnsiCpg},
            {"deff", Word::Deff},
            {"uc", Word::Uc},
            {"u", Word::U},
            {"bin", Word::Bin},
            {"f", Word::F},
            {"fcharset", Word::FCharset},
            {"cpg", Word::Cpg},
            {"plain", Word::Plain},
            {"fs", Word::Fs},
            {"cf", Word::Cf},
            // WordPad marks highlighting with \highlight; Word shades the
            // character's background with \chcbpat and \cb, which shows the same.
            {"highlight", Word::Highlight},
            {"chcbpat", Word::Highlight},
            {"cb", Word::Highlight},
            {"sl", Word::LineSpacing},
            {"slmult", Word::LineMultiple},
            {"pard", Word::Pard},
            {"par", Word::Par},
            {"row", Word::Row},
            // A nested table's cells end paragraphs of the outer cell; its rows end nothing.
            {"nestrow", Word::NoEffect},
            {"cell", Word::Cell},
            {"nestcell", Word::NestedCell},
            {"intbl", Word::InTable},
            {"trowd", Word::RowDefaults},
            {"brdrw", Word::BorderWidth},
            {"brdrcf", Word::BorderColor},
            {"cellx", Word::CellRight},
            {"tx", Word::TabPosition},
            {"pict", Word::Picture},
            {"footnote", Word::Footnote},
            {"chftn", Word::FootnoteMark},
            {"pn", Word::ListFormat},
            {"pnstart", Word::ListStart},
            {"pntext", Word::NumberText},
            {"listtext", Word::NumberText},
            // Objects show the picture of their \result.
            {"object", Word::NoEffect},
            {"result", Word::NoEffect},
            {"shppict", Word::NoEffect},
            {"page", Word::Par},
            {"sect", Word::SoftPar},
        };
        // emplace does not replace an entry: a word listed twice, here or in a later group,
        // silently keeps its first meaning. A new word must therefore not already stand in the
        // skip list.
        for (const auto &[w, word] : plain)
            t.emplace(w, WordInfo{word});
        // Numbers as Decoders::decodeAppend takes them: \mac gives 10000, the same as charset 77
        // does. A number that the platform's converter does not know would be read as 1252.
        const std::pair<const char *, int> codePages[] = {{"mac", 10000}, {"pc", 437}, {"pca", 850}};
        for (const auto &[w, codePage] : codePages)
            t.emplace(w, WordInfo{.word = Word::CodePage, .codePage = codePage});
        // Pointers to the QColor setters let one branch serve all three words: \green128 leads to
        // setGreen(128). Each setter leaves the other two components alone, so a color can build
        // up word by word. QColor takes 0 to 255, and the table checks no range.
        const std::pair<const char *, void (QColor::*)(int)> colorParts[] = {
            {"red", &QColor::setRed}, {"green", &QColor::setGreen}, {"blue", &QColor::setBlue}};
        for (const auto &[w, part] : colorParts)
            t.emplace(w, WordInfo{.word = Word::ColorPart, .colorPart = part});
        // The pointer names the CharState flag that the word switches. Two words on one flag
        // cannot be told apart afterwards: \striked, a double line in RTF, ends as a plain strike.
        // RTF turns a toggle off with the parameter 0, as in \b0, so the parameter has to be read
        // beside this entry.
        const std::pair<const char *, bool CharState::*> toggles[] = {
            {"b", &CharState::bold},
            {"i", &CharState::italic},
            {"strike", &CharState::strike},
            {"striked", &CharState::strike},
            {"v", &CharState::hidden},
            {"scaps", &CharState::smallCaps},
            {"caps", &CharState::caps},
            // Text a tracked change deleted is left out as hidden text is.
            {"deleted", &CharState::hidden},
        };
        for (const auto &[w, flag] : toggles)
            t.emplace(w, WordInfo{.word = Word::Toggle, .flag = flag});
        const std::pair<const char *, QTextCharFormat::UnderlineStyle> underlines[] = {
            {"ul", QTextCharFormat::SingleUnderline},
            {"ulnone", QTextCharFormat::NoUnderline},
            {"uld", QTextCharFormat::DotLine},
            {"uldash", QTextCharFormat::DashUnderline},
            {"uldashd", QTextCharFormat::DashDotLine},
            {"uldashdd", QTextCharFormat::DashDotDotLine},
            {"ulwave", QTextCharFormat::WaveUnderline},
            // Double, thick and words-only underlines have no match here; a plain
            // line is the nearest.
            {"uldb", QTextCharFormat::SingleUnderline},
            {"ulth", QTextCharFormat::SingleUnderline},
            {"ulw", QTextCharFormat::SingleUnderline},
        };
        for (const auto &[w, style] : underlines)
            t.emplace(w, WordInfo{.word = Word::Underline, .underline = style});
        // Ordinals such as 1η are raised, indices lowered.
        const std::pair<const char *, QTextCharFormat::VerticalAlignment> verticals[] = {
            {"super", QTextCharFormat::AlignSuperScript},
            {"sub", QTextCharFormat::AlignSubScript},
            {"nosupersub", QTextCharFormat::AlignNormal},
        };
        for (const auto &[w, vertical] : verticals)
            t.emplace(w, WordInfo{.word = Word::Vertical, .vertical = vertical});
        // \qd spreads the letters as well as the words; Qt has no such alignment, so it becomes
        // justified text like \qj.
        const std::pair<const char *, Qt::Alignment> alignments[] = {
            {"ql", Qt::AlignLeft},    {"qc", Qt::AlignHCenter}, {"qr", Qt::AlignRight},
            {"qj", Qt::AlignJustify}, {"qd", Qt::AlignJustify},
        };
        for (const auto &[w, align] : alignments)
            t.emplace(w, WordInfo{.word = Word::Align, .align = align});
        // Indents may be negative (a hanging first line), spacing may not.
        const std::tuple<const char *, Word, int ParaState::*> measures[] = {
            {"li", Word::Indent, &ParaState::left},   {"lin", Word::Indent, &ParaState::left},
            {"ri", Word::Indent, &ParaState::right},  {"rin", Word::Indent, &ParaState::right},
            {"fi", Word::Indent, &ParaState::first},  {"sb", Word::Spacing, &ParaState::before},
            {"sa", Word::Spacing, &ParaState::after},
        };
        // The Word value carries the rule on the sign, the pointer the ParaState field to fill.
        // \li and \lin point at the same field, so it cannot hold a separate value for each. RTF
        // gives these numbers in twips, 1440 to the inch, and nothing here converts them: \fi-360
        // starts the first line a quarter of an inch further left.
        for (const auto &[w, word, measure] : measures)
            t.emplace(w, WordInfo{.word = word, .measure = measure});
        // Each word gives a single UTF-16 unit, so a character above U+FFFF cannot be listed here.
        // \line is the line separator and not a newline: QTextDocument breaks the line at it
        // within the same paragraph, and isStructural, which rejects a newline, lets it through.
        const std::pair<const char *, char16_t> chars[] = {
            {"emdash", 0x2014},
            {"endash", 0x2013},
            {"emspace", 0x2003},
            {"enspace", 0x2002},
            {"qmspace", 0x2005},
            {"bullet", 0x2022},
            {"lquote", 0x2018},
            {"rquote", 0x2019},
            {"ldblquote", 0x201C},
            {"rdblquote", 0x201D},
            {"zwj", 0x200D},
            {"zwnj", 0x200C},
            {"ltrmark", 0x200E},
            {"rtlmark", 0x200F},
            {"zwbo", 0x200B},
            {"zwnbo", 0xFEFF},
            {"line", QChar::LineSeparator},
            {"tab", u'\t'},
        };
        for (const auto &[w, ch] : chars)
            t.emplace(w, WordInfo{.word = Word::Char, .ch = ch});
        // A bar tab (\tb) draws a line and stops nothing: it is left out.
        const std::tuple<const char *, Word, int> kinds[] = {
            {"tqr", Word::TabKind, QTextOption::RightTab},
            {"tqc", Word::TabKind, QTextOption::CenterTab},
            {"tqdec", Word::TabKind, QTextOption::DelimiterTab},
            {"tldot", Word::TabLeader, int(TabLeader::Dots)},
            {"tlmdot", Word::TabLeader, int(TabLeader::MiddleDots)},
            {"tlhyph", Word::TabLeader, int(TabLeader::Hyphens)},
            {"tlul", Word::TabLeader, int(TabLeader::Underline)},
            {"tlth", Word::TabLeader, int(TabLeader::ThickLine)},
            {"tleq", Word::TabLeader, int(TabLeader::Equals)},
            {"clbrdrt", Word::CellBorderSide, 0},
            // Merged cells: the first of a merge starts a cell as any other.
            {"clmgf", Word::NoEffect, 0},
            {"clvmgf", Word::NoEffect, 0},
            {"clmrg", Word::CellMerged, 0},
            {"clvmrg", Word::CellMerged, 1},
            {"clbrdrl", Word::CellBorderSide, 1},
            {"clbrdrb", Word::CellBorderSide, 2},
            {"clbrdrr", Word::CellBorderSide, 3},
            // Paragraph and row borders end what a cell's side word began.
            {"brdrt", Word::CellBorderSide, -1},
            {"brdrl", Word::CellBorderSide, -1},
            {"brdrb", Word::CellBorderSide, -1},
            {"brdrr", Word::CellBorderSide, -1},
            {"box", Word::CellBorderSide, -1},
            {"trbrdrt", Word::CellBorderSide, -1},
            {"trbrdrl", Word::CellBorderSide, -1},
            {"trbrdrb", Word::CellBorderSide, -1},
            {"trbrdrr", Word::CellBorderSide, -1},
            {"trbrdrh", Word::CellBorderSide, -1},
            {"trbrdrv", Word::CellBorderSide, -1},
            {"brdrs", Word::BorderStyle, QTextFrameFormat::BorderStyle_Solid},
            {"brdrth", Word::BorderStyle, QTextFrameFormat::BorderStyle_Solid},
            {"brdrsh", Word::BorderStyle, QTextFrameFormat::BorderStyle_Solid},
            {"brdrhair", Word::BorderStyle, QTextFrameFormat::BorderStyle_Solid},
            {"brdrdb", Word::BorderStyle, QTextFrameFormat::BorderStyle_Double},
            {"brdrtriple", Word::BorderStyle, QTextFrameFormat::BorderStyle_Double},
            {"brdrdot", Word::BorderStyle, QTextFrameFormat::BorderStyle_Dotted},
            {"brdrdash", Word::BorderStyle, QTextFrameFormat::BorderStyle_Dashed},
            {"brdrdashsm", Word::BorderStyle, QTextFrameFormat::BorderStyle_Dashed},
            {"brdrnone", Word::BorderStyle, QTextFrameFormat::BorderStyle_None},
            {"brdrnil", Word::BorderStyle, QTextFrameFormat::BorderStyle_None},
            {"brdrtbl", Word::BorderStyle, QTextFrameFormat::BorderStyle_None},
            {"picw", Word::PictureSize, 0},
            {"pich", Word::PictureSize, 1},
            {"picwgoal", Word::PictureSize, 2},
            {"pichgoal", Word::PictureSize, 3},
            {"picscalex", Word::PictureSize, 4},
            {"picscaley", Word::PictureSize, 5},
        };
        // The number has a meaning only together with its Word: 1 is the left border for
        // CellBorderSide, a merge with the cell above for CellMerged and the height for
        // PictureSize. Sides run top, left, bottom, right from 0 to 3; -1 is no side of a cell and
        // must be tested for before the number serves as an index. In PictureSize even numbers
        // belong to the width and odd ones to the height, so \picwgoal is 2 and \pichgoal 3.
        for (const auto &[w, word, kind] : kinds)
            t.emplace(w, WordInfo{.word = word, .kind = kind});
        // PNG and JPEG have kinds of their own; the other six words share Metafile, although
        // \dibitmap and \wbitmap announce bitmaps. Metafile alone therefore does not prove that
        // the data is a vector drawing.
        const std::pair<const char *, PictureKind> pictures[] = {
            {"pngblip", PictureKind::Png},         {"jpegblip", PictureKind::Jpeg},
            {"emfblip", PictureKind::Metafile},    {"wmetafile", PictureKind::Metafile},
            {"pmmetafile", PictureKind::Metafile}, {"macpict", PictureKind::Metafile},
            {"dibitmap", PictureKind::Metafile},   {"wbitmap", PictureKind::Metafile},
        };
        for (const auto &[w, kind] : pictures)
            t.emplace(w, WordInfo{.word = Word::PictureKind, .picture = kind});
        // These words stand in a \pn group and choose the style of the numbers, while \pnstart
        // gives the first one. Numbers already written out as text come under \pntext or
        // \listtext, which have the separate value NumberText, so the two can be told apart and a
        // number need not show twice.
        const std::pair<const char *, ListKind> lists[] = {
            {"pnlvlblt", ListKind::Bullet},     {"pndec", ListKind::Decimal},
            {"pnlcltr", ListKind::LowerLetter}, {"pnucltr", ListKind::UpperLetter},
            {"pnlcrm", ListKind::LowerRoman},   {"pnucrm", ListKind::UpperRoman},
        };
        for (const auto &[w, kind] : lists)
            t.emplace(w, WordInfo{.word = Word::ListKind, .list = kind});
        return t;
    }();
    // The map lives until the program ends, so a reference to an entry may be kept, and as it is
    // const, several threads can read it without a lock.
    return table;
}

} // namespace Rtf::Detail
