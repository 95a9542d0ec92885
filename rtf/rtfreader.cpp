// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF reader: one state machine over the bytes (about 700 lines, kept in
// one file because every part of it reads and changes the same group stack
// and the run being gathered). What the control words mean is the table in
// controlwords.cpp.
#include "codepages.h"
#include "docoutput.h"
#include "fontnames.h"
#include "greekcaps.h"
#include "readerstate.h"
#include "rtf.h"
#include "symbolfonts.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <QRegularExpression>
#include <QTextImageFormat>
#include <QTextListFormat>
#include <QTextTableCellFormat>

#include <algorithm>
#include <array>
#include <compare>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

// One pass over the bytes, no recursion: every byte is looked at a bounded
// number of times, groups nest only kMaxDepth deep (deeper ones are dropped
// with their content), \bin data is skipped by its length within the file, and
// the end of the bytes ends the document wherever it falls.

namespace Rtf {
namespace {

using namespace Detail;

constexpr qsizetype kMaxDepth = 200;
// RTF allows control words of up to 32 letters; longer ones are read whole but
// match nothing.
constexpr qsizetype kMaxWordLength = 32;
// Bounds that keep a hostile file from asking for a page-sized font or margin:
// Word's own limits (1638 points, 22 inches).
constexpr int kMaxHalfPoints = 3276;
constexpr int kMaxTwips = 31680;
constexpr qreal kPixelsPerTwip = 1.0 / 15.0;
// A paragraph has few tab stops and a row few cells; more is a hostile file.
constexpr qsizetype kMaxTabStops = 64;
constexpr qsizetype kMaxCells = 63; // Word's own limit of a row
// Pictures are decoded into memory: a scanned page at 300 dpi is 9 million
// pixels; a document gets a few of those, no more.
constexpr qint64 kMaxPicturePixels = 25'000'000;
constexpr qint64 kMaxDocumentPixels = 60'000'000;
// What a file without \ansicpg is in: the files we meet come from Greek Windows.
constexpr int kDefaultCodePage = CodePages::kGreek;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Font names that Windows writes for one charset of a font ("Arial Greek")
// name no font of their own; its font substitutes map them to the font itself.
// Taken off as often as they come, so that a name read, written and read
// again stays the same.
QString withoutCharsetSuffix(QString family)
{
    for (bool again = true; again;) {
        again = false;
        for (const QLatin1String suffix :
             {QLatin1String(" Greek"), QLatin1String(" CE"), QLatin1String(" Cyr"), QLatin1String(" Tur"),
              QLatin1String(" Baltic")}) {
            if (family.size() > suffix.size() && family.endsWith(suffix)) {
                family = family.left(family.size() - suffix.size()).trimmed();
                again = true;
            }
        }
    }
    return family;
}

class Reader
{
    struct Run
    {
        QTextCharFormat format; // an image's format when image
        QString text;
        bool image = false;
    };

    struct Paragraph
    {
        QTextBlockFormat block;
        QTextCharFormat mark;
        std::vector<Run> runs;
        ListKind list = ListKind::None;
    };

    struct BorderDefinition
    {
        int style = QTextFrameFormat::BorderStyle_None;
        int width = 0; // twips
        int color = 0;
    };

    struct CellDefinition
    {
        int right = 0;                         // twips from the row's left
        std::array<BorderDefinition, 4> sides; // top, left, bottom, right
        bool mergedLeft = false;               // into the cell before it
        bool mergedUp = false;                 // into the cell above it
    };

public:
    Reader(QByteArrayView data, QTextDocument &doc)
        : m_data(data)
        , m_doc(doc)
    {
    }

    void run()
    {
        m_doc.clear();
        m_cursor = QTextCursor(&m_doc);
        m_cursor.beginEditBlock();
        const char *d = m_data.data();
        const qsizetype n = m_data.size();
        while (m_pos < n) {
            const char c = d[m_pos++];
            if (c == '{') {
                openGroup();
            } else if (c == '}') {
                if (!closeGroup())
                    break;
            } else if (c == '\\') {
                if (m_pos + 2 < n && d[m_pos] == '\'' && plainBodyText()) {
                    // The common case again: a byte of Greek text.
                    const int hi = hexValue(d[m_pos + 1]);
                    const int lo = hexValue(d[m_pos + 2]);
                    if (hi >= 0 && lo >= 0) {
                        m_ignorable = false;
                        m_numberTextStart = false;
                        prepareRun();
                        m_runBytes += char(hi * 16 + lo);
                        m_pos += 3;
                        continue;
                    }
                }
                controlItem();
            } else if (c == '\r' || c == '\n') {
                // Line ends in RTF are only there to keep lines short.
            } else if (m_skipDepth == 0 && m_cur.dest == Dest::Picture) {
                // A picture's hex digits, taken at once: they are most of a big file.
                --m_pos;
                while (m_pos < n && d[m_pos] != '\\' && d[m_pos] != '{' && d[m_pos] != '}')
                    pictureDigit(d[m_pos++]);
            } else if (m_skipDepth == 0) {
                m_ignorable = false;
                m_groupStart = false;
                if (plainBodyText() && uchar(c) >= 0x20) {
                    // The common case: a stretch of plain text, taken at once.
                    qsizetype end = m_pos;
                    while (end < n && uchar(d[end]) >= 0x20 && d[end] != '\\' && d[end] != '{' &&
                           d[end] != '}')
                        ++end;
                    textBytes(QByteArrayView(d + m_pos - 1, end - m_pos + 1));
                    m_pos = end;
                } else {
                    textByte(c);
                }
            }
        }
        endParagraph(false);
        if (m_cur.note) {
            // A file cut short inside a note: the text around its mark goes on.
            m_cur.note = false;
            m_runs = std::move(m_bodyRuns);
            m_bodyRuns.clear();
            endParagraph(false);
        }
        if (!m_cellParas.empty() || !m_rowCells.empty())
            finishRow();
        closeTable();
        // Footnotes follow the text, in the order of their marks.
        for (const Paragraph &p : m_notes)
            emitParagraph(m_cursor, m_fresh, p);
        m_cursor.endEditBlock();
        if (m_skipDepth > 0)
            m_outside += m_data.size() - m_skipStart;
        if (m_cur.dest == Dest::Picture)
            m_outside += m_data.size() - m_pictureStart;
    }

    qsizetype textBytes() const { return m_data.size() - qMin(m_outside, m_data.size()); }

private:
    // Text that goes straight into the current run.
    bool plainBodyText() const
    {
        return m_skipDepth == 0 && m_skipChars == 0 && m_cur.dest == Dest::Body && !m_cur.chr.hidden;
    }

    void openGroup()
    {
        m_ignorable = false;
        m_groupStart = true;
        m_skipChars = 0;
        if (m_skipDepth > 0 || m_stack.size() >= qsizetype(kMaxDepth)) {
            ++m_skipDepth;
            return;
        }
        m_stack.push_back(m_cur);
    }

    // False when the document's own group has closed.
    bool closeGroup()
    {
        m_numberTextStart = false;
        m_ignorable = false;
        m_groupStart = false;
        m_skipChars = 0;
        if (m_skipDepth > 0) {
            --m_skipDepth;
            if (m_skipDepth == 0)
                m_outside += m_pos - m_skipStart;
            return m_skipDepth > 0 || !m_stack.empty();
        }
        if (m_cur.dest == Dest::FontTable)
            commitFontName();
        if (m_stack.size() <= 1) {
            // The document's own group: its last paragraph ends in its state.
            if (m_cur.dest == Dest::Picture)
                finishPicture();
            endParagraph(false);
            m_stack.clear();
            return false;
        }
        const State &outer = m_stack.back();
        const bool picture = m_cur.dest == Dest::Picture && outer.dest != Dest::Picture;
        const bool note = m_cur.note && !outer.note;
        if (note) {
            // The note's last paragraph, and the text around its mark goes on.
            endParagraph(false);
            m_runs = std::move(m_bodyRuns);
            m_bodyRuns.clear();
        }
        m_cur = m_stack.back();
        m_stack.pop_back();
        if (picture)
            finishPicture();
        return true;
    }

    // Drops the rest of the current group, which was pushed at its '{'.
    void skipGroup()
    {
        if (!m_stack.empty()) {
            m_cur = m_stack.back();
            m_stack.pop_back();
        }
        m_skipDepth = 1;
        m_skipStart = m_pos;
    }

    void controlItem()
    {
        const char *d = m_data.data();
        const qsizetype n = m_data.size();
        if (m_pos >= n)
            return;
        const char c = d[m_pos];
        if (isLetter(c)) {
            const qsizetype start = m_pos;
            while (m_pos < n && isLetter(d[m_pos]))
                ++m_pos;
            const std::string_view name(d + start, std::size_t(qMin(m_pos - start, kMaxWordLength + 1)));
            bool hasParam = false;
            bool negative = false;
            qint64 value = 0;
            if (m_pos + 1 < n && d[m_pos] == '-' && isDigit(d[m_pos + 1])) {
                negative = true;
                ++m_pos;
            }
            while (m_pos < n && isDigit(d[m_pos])) {
                hasParam = true;
                // Saturate instead of overflowing; no meaningful value is this big.
                value = qMin<qint64>(value * 10 + (d[m_pos] - '0'), std::numeric_limits<int>::max());
                ++m_pos;
            }
            if (m_pos < n && d[m_pos] == ' ')
                ++m_pos;
            controlWord(name, hasParam, int(negative ? -value : value));
            return;
        }
        ++m_pos;
        if (c == '\'') {
            // Two hex digits; a broken escape is dropped.
            int hi = m_pos < n ? hexValue(d[m_pos]) : -1;
            int lo = m_pos + 1 < n ? hexValue(d[m_pos + 1]) : -1;
            if (hi < 0 || lo < 0)
                return;
            m_pos += 2;
            if (m_skipDepth == 0)
                textByte(char(hi * 16 + lo), true);
            return;
        }
        if (m_skipDepth > 0)
            return;
        if (c == '*') {
            // Only as a group's first word does it mark a destination; elsewhere
            // (StarWriter writes it so) it marks nothing.
            m_ignorable = m_groupStart;
            return;
        }
        m_ignorable = false;
        m_groupStart = false;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            textByte(c, true);
            break;
        case '~':
            character(0x00A0);
            break;
        case '-':
            character(0x00AD);
            break;
        case '_':
            character(0x2011);
            break;
        case '\r':
        case '\n':
            paragraphWord(true);
            break;
        default:
            // \| \: and the like belong to index entries and formulas.
            if (m_skipChars > 0)
                --m_skipChars;
            break;
        }
    }

    void controlWord(std::string_view name, bool hasParam, int param)
    {
        const auto &table = words();
        const auto it = table.find(name);
        if (it != table.end() && it->second.word == Word::Bin) {
            // Its data is skipped whatever state we are in, or it would be read as RTF.
            const qsizetype length =
                qBound(qsizetype(0), qsizetype(hasParam ? param : 0), m_data.size() - m_pos);
            if (m_skipDepth == 0 && m_cur.dest == Dest::Picture)
                m_pictureData.append(m_data.data() + m_pos, std::size_t(length));
            else if (m_skipDepth == 0)
                m_outside += length;
            m_pos += length;
            if (m_skipChars > 0)
                --m_skipChars;
            return;
        }
        if (m_skipDepth > 0)
            return;
        const bool ignorable = m_ignorable;
        m_ignorable = false;
        m_groupStart = false;
        if (ignorable && (it == table.end() || it->second.word == Word::Skip)) {
            // \* marks a destination that a reader may skip when it does not know it.
            skipGroup();
            return;
        }
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        if (it != table.end())
            apply(it->second, hasParam, param);
    }

    void apply(const WordInfo &info, bool hasParam, int param)
    {
        const bool on = !hasParam || param != 0;
        CharState &chr = m_cur.chr;
        ParaState &para = m_cur.para;
        switch (info.word) {
        case Word::Skip:
            skipGroup();
            break;
        case Word::FontTable:
            m_cur.dest = Dest::FontTable;
            break;
        case Word::ColorTable:
            m_cur.dest = Dest::ColorTable;
            tablesChanged();
            m_colors.clear();
            m_colorPending = false;
            break;
        case Word::NoEffect:
        case Word::Bin:
            break;
        case Word::CodePage:
            tablesChanged();
            m_codePage = info.codePage;
            break;
        case Word::AnsiCpg:
            if (param > 0) {
                tablesChanged();
                m_codePage = param;
            }
            break;
        case Word::Deff:
            tablesChanged();
            m_defaultFont = param;
            break;
        case Word::Uc:
            m_cur.uc = qMax(0, param);
            break;
        case Word::U:
            character(char16_t(param & 0xFFFF));
            m_skipChars = m_cur.uc;
            break;
        case Word::F:
            if (m_cur.dest == Dest::FontTable) {
                commitFontName();
                m_fontEntry = param;
                m_fonts[param];
            } else {
                chr.font = param;
            }
            break;
        case Word::FCharset:
            if (m_cur.dest == Dest::FontTable) {
                Font &f = m_fonts[m_fontEntry];
                if (f.codePage == 0) {
                    tablesChanged();
                    f.codePage = CodePages::ofCharset(param);
                }
            }
            break;
        case Word::Cpg:
            if (m_cur.dest == Dest::FontTable && param > 0) {
                tablesChanged();
                m_fonts[m_fontEntry].codePage = param;
            }
            break;
        case Word::ColorPart:
            if (m_cur.dest == Dest::ColorTable) {
                (m_color.*info.colorPart)(qBound(0, param, 255));
                m_colorPending = true;
            }
            break;
        case Word::Plain:
            chr = CharState();
            break;
        case Word::Toggle:
            chr.*info.flag = on;
            break;
        case Word::Underline:
            chr.underline = on ? info.underline : QTextCharFormat::NoUnderline;
            break;
        case Word::Fs:
            chr.halfPoints = hasParam && param > 0 ? qMin(param, kMaxHalfPoints) : 24;
            break;
        case Word::Cf:
            chr.color = qMax(0, param);
            break;
        case Word::Vertical:
            chr.vertical = on ? info.vertical : QTextCharFormat::AlignNormal;
            break;
        case Word::Highlight:
            chr.highlight = qMax(0, param);
            break;
        case Word::Pard:
            para = ParaState();
            m_listKind = ListKind::None;
            break;
        case Word::Align:
            para.align = info.align;
            break;
        case Word::Indent:
            para.*info.measure = qBound(-kMaxTwips, param, kMaxTwips);
            break;
        case Word::Spacing:
            para.*info.measure = qBound(0, param, kMaxTwips);
            break;
        case Word::LineSpacing:
            para.lineSpacing = qBound(-kMaxTwips, param, kMaxTwips);
            break;
        case Word::LineMultiple:
            para.lineMultiple = param == 1;
            break;
        case Word::Par:
            paragraphWord(true);
            break;
        case Word::SoftPar:
            paragraphWord(false);
            break;
        case Word::Char:
            character(info.ch);
            break;
        case Word::TabKind:
            para.tabKind = info.kind;
            break;
        case Word::TabLeader:
            para.tabLeader = info.kind;
            break;
        case Word::TabPosition:
            if (para.tabs.size() < kMaxTabStops) {
                const auto type = QTextOption::TabType(para.tabKind);
                // The decimal sign of Greek numbers is the comma.
                para.tabs.append(QTextOption::Tab(qBound(0, param, kMaxTwips) * kPixelsPerTwip, type,
                                                  type == QTextOption::DelimiterTab ? QChar(u',') : QChar()));
                para.leaders += QChar(u'0' + para.tabLeader);
            }
            para.tabKind = QTextOption::LeftTab;
            para.tabLeader = 0;
            break;
        case Word::RowDefaults:
            m_rowDefinition.clear();
            m_cellDefinition = CellDefinition();
            m_borderSide = -1;
            break;
        case Word::CellBorderSide:
            m_borderSide = info.kind;
            break;
        case Word::BorderStyle:
            if (m_borderSide >= 0)
                m_cellDefinition.sides[m_borderSide].style = info.kind;
            break;
        case Word::BorderWidth:
            if (m_borderSide >= 0)
                m_cellDefinition.sides[m_borderSide].width = qBound(0, param, 255);
            break;
        case Word::BorderColor:
            if (m_borderSide >= 0)
                m_cellDefinition.sides[m_borderSide].color = qMax(0, param);
            break;
        case Word::CellMerged:
            (info.kind == 0 ? m_cellDefinition.mergedLeft : m_cellDefinition.mergedUp) = true;
            break;
        case Word::CellRight:
            if (m_rowDefinition.size() < kMaxCells) {
                m_cellDefinition.right = qBound(-kMaxTwips, param, kMaxTwips);
                m_rowDefinition.push_back(m_cellDefinition);
            }
            m_cellDefinition = CellDefinition();
            m_borderSide = -1;
            break;
        case Word::InTable:
            para.inTable = true;
            break;
        case Word::Cell:
            if (m_cur.dest == Dest::Body && !m_cur.note) {
                para.inTable = true;
                endParagraph(true);
                if (m_rowCells.size() < std::size_t(kMaxCells))
                    m_rowCells.push_back(std::move(m_cellParas));
                else
                    appendParagraphs(m_rowCells.back(), m_cellParas);
                m_cellParas.clear();
            }
            break;
        case Word::NestedCell:
            paragraphWord(false);
            break;
        case Word::Row:
            if (m_cur.dest == Dest::Body && !m_cur.note) {
                closeRun();
                finishRow();
            }
            break;
        case Word::Picture:
            if (m_cur.dest == Dest::Body) {
                m_cur.dest = Dest::Picture;
                m_picture = PictureKind::None;
                m_pictureData.clear();
                m_pictureNibble = -1;
                m_pictureSizes = {0, 0, 0, 0, 100, 100};
                m_pictureStart = m_pos;
            }
            break;
        case Word::PictureKind:
            if (m_cur.dest == Dest::Picture)
                m_picture = info.picture;
            break;
        case Word::PictureSize:
            if (m_cur.dest == Dest::Picture)
                m_pictureSizes[std::size_t(info.kind)] = qBound(0, param, kMaxTwips * 4);
            break;
        case Word::Footnote:
            if (m_cur.dest == Dest::Body && !m_cur.note) {
                closeRun();
                m_bodyRuns = std::move(m_runs);
                m_runs.clear();
                m_runCurrent = false;
                m_cur.note = true;
            }
            break;
        case Word::FootnoteMark:
            if (m_cur.dest == Dest::Body) {
                const int number = m_cur.note ? qMax(1, m_noteCount) : ++m_noteCount;
                const CharState outside = chr;
                chr.vertical = QTextCharFormat::AlignSuperScript;
                for (const QChar digit : QString::number(number))
                    character(digit.unicode());
                chr = outside;
            }
            break;
        case Word::ListFormat:
            if (m_cur.dest == Dest::Body)
                m_cur.dest = Dest::ListFormat;
            break;
        case Word::ListKind:
            if (m_cur.dest == Dest::ListFormat)
                m_listKind = info.list;
            break;
        case Word::ListStart:
            break; // Qt's lists of this version all begin at one
        case Word::NumberText:
            m_numberText = true;
            m_numberTextStart = true;
            break;
        }
    }

    // Paragraphs read after the last cell of a row belong to that cell.
    static void appendParagraphs(std::vector<Paragraph> &to, std::vector<Paragraph> &from)
    {
        for (Paragraph &p : from)
            to.push_back(std::move(p));
        from.clear();
    }

    void pictureDigit(char c)
    {
        const int v = hexValue(c);
        if (v < 0)
            return;
        if (m_pictureNibble < 0) {
            m_pictureNibble = v;
        } else {
            m_pictureData += char(m_pictureNibble * 16 + v);
            m_pictureNibble = -1;
        }
    }

    // A picture Qt can draw becomes an image of the document; a metafile is
    // left out, as is a picture too large to hold.
    void finishPicture()
    {
        m_outside += m_pos - m_pictureStart;
        std::string data = std::move(m_pictureData);
        m_pictureData.clear();
        if ((m_picture != PictureKind::Png && m_picture != PictureKind::Jpeg) || data.empty())
            return;
        QByteArray bytes = QByteArray::fromRawData(data.data(), qsizetype(data.size()));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, m_picture == PictureKind::Png ? "png" : "jpeg");
        const QSize size = reader.size();
        const qint64 pixels = qint64(qMax(0, size.width())) * qMax(0, size.height());
        if (pixels <= 0 || pixels > kMaxPicturePixels || m_pixels + pixels > kMaxDocumentPixels)
            return;
        const QImage image = reader.read();
        if (image.isNull())
            return;
        m_pixels += pixels;
        const QString name = QStringLiteral("rtf-picture:%1").arg(++m_pictureCount);
        m_doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        // The size it is shown at: its goal scaled, or its own.
        const auto &[picw, pich, goalw, goalh, scalex, scaley] = m_pictureSizes;
        Q_UNUSED(picw);
        Q_UNUSED(pich);
        const qreal width = (goalw > 0 ? goalw * kPixelsPerTwip : image.width()) * scalex / 100.0;
        const qreal height = (goalh > 0 ? goalh * kPixelsPerTwip : image.height()) * scaley / 100.0;
        QTextImageFormat format;
        format.merge(charFormat(m_cur.chr));
        format.setName(name);
        format.setWidth(qBound(1.0, width, kMaxTwips * kPixelsPerTwip));
        format.setHeight(qBound(1.0, height, kMaxTwips * kPixelsPerTwip));
        closeRun();
        m_runCurrent = false;
        Run run;
        run.format = format;
        run.image = true;
        m_runs.push_back(std::move(run));
    }

    QTextTableCellFormat cellFormat(const CellDefinition &def)
    {
        QTextTableCellFormat f;
        f.setPadding(kCellPadding);
        for (const CellSide side : {CellSide::Top, CellSide::Left, CellSide::Bottom, CellSide::Right}) {
            const BorderDefinition &b = def.sides[std::size_t(side)];
            const bool known =
                std::size_t(b.color) < m_colors.size() && m_colors[std::size_t(b.color)].isValid();
            // A border with no width of its own is Word's single line.
            setCellBorder(f, side, QTextFrameFormat::BorderStyle(b.style),
                          qMax(1, b.width == 0 ? 15 : b.width) * kPixelsPerTwip,
                          known ? m_colors[std::size_t(b.color)] : QColor(Qt::black));
        }
        return f;
    }

    // The cells read since the last row mark become a row of the table,
    // which begins with its first row.
    void finishRow()
    {
        if (!m_cellParas.empty()) {
            if (m_rowCells.empty())
                m_rowCells.push_back(std::move(m_cellParas));
            else
                appendParagraphs(m_rowCells.back(), m_cellParas);
            m_cellParas.clear();
        }
        if (m_rowCells.empty())
            return;
        const auto definition = [&](std::size_t i) {
            return i < m_rowDefinition.size() ? m_rowDefinition[i] : CellDefinition();
        };
        // A cell merged into the one before it widens that one by its column;
        // its own text is left out, as Word leaves it.
        std::vector<RowCell> cells;
        std::vector<std::size_t> first; // the cell of m_rowCells each of cells begins at
        for (std::size_t i = 0; i < m_rowCells.size(); ++i) {
            const CellDefinition def = definition(i);
            if (def.mergedLeft && i > 0) {
                ++cells.back().columns;
                continue;
            }
            cells.push_back({cellFormat(def), 1, def.mergedUp});
            first.push_back(i);
        }
        QList<QTextLength> widths;
        if (!m_table.isOpen()) {
            int left = 0;
            for (std::size_t i = 0; i < m_rowDefinition.size() && i < m_rowCells.size(); ++i) {
                const int right = m_rowDefinition[i].right;
                widths.append(QTextLength(QTextLength::FixedLength, qMax(0, right - left) * kPixelsPerTwip));
                left = right;
            }
        }
        m_table.appendRow(m_cursor, widths, cells, [&](std::size_t i, QTextCursor &c, bool &fresh) {
            for (const Paragraph &p : m_rowCells[first[i]])
                emitParagraph(c, fresh, p);
        });
        m_rowCells.clear();
    }

    // A paragraph outside the table ends it; a list before the table does not
    // go on after it.
    void closeTable()
    {
        if (m_table.close(m_cursor, m_fresh))
            m_lastList = nullptr;
    }

    void paragraphWord(bool always)
    {
        if (m_cur.dest == Dest::Body)
            endParagraph(always);
    }

    // Text as bytes of the current font's code page.
    void textByte(char c, bool escaped = false)
    {
        m_ignorable = false;
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        switch (m_cur.dest) {
        case Dest::Body:
            if (!escaped && uchar(c) < 0x20) {
                if (c == '\t')
                    character(u'\t');
                return;
            }
            if (m_numberTextStart && c == ' ')
                return;
            m_numberTextStart = false;
            if (!m_cur.chr.hidden) {
                prepareRun();
                m_runBytes += c;
            }
            break;
        case Dest::FontTable:
            if (c == ';' && !escaped)
                commitFontName();
            else
                m_fontName += c;
            break;
        case Dest::Picture:
            pictureDigit(c);
            break;
        case Dest::ListFormat:
            break;
        case Dest::ColorTable:
            if (c == ';') {
                tablesChanged();
                m_colors.push_back(m_colorPending ? m_color : QColor());
                m_color = QColor(0, 0, 0);
                m_colorPending = false;
            }
            break;
        }
    }

    void textBytes(QByteArrayView bytes)
    {
        if (m_cur.chr.hidden)
            return;
        if (m_numberTextStart) {
            // LibreOffice begins its list text with a space that no one shows.
            while (!bytes.isEmpty() && bytes.front() == ' ')
                bytes = bytes.sliced(1);
            if (bytes.isEmpty())
                return;
            m_numberTextStart = false;
        }
        prepareRun();
        m_runBytes.append(bytes.data(), std::size_t(bytes.size()));
    }

    // One UTF-16 unit of body text.
    void character(char16_t c)
    {
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        if (m_cur.dest == Dest::FontTable) {
            decodeFontName();
            m_fontNameText += QChar(c);
            return;
        }
        if (m_cur.dest != Dest::Body || m_cur.chr.hidden)
            return;
        m_numberTextStart = false;
        prepareRun();
        flushBytes();
        // Word writes a symbol font's codes as the private-use characters
        // U+F000 to U+F0FF; in a text font they are Symbol's.
        if (c >= 0xF000 && c <= 0xF0FF)
            c = symbolCharacter(m_runSymbol == SymbolFont::None ? SymbolFont::Symbol : m_runSymbol, c);
        m_runText += QChar(c);
    }

    SymbolFont symbolOf(int font) const
    {
        const auto it = m_fonts.find(font < 0 ? m_defaultFont : font);
        return it == m_fonts.end() ? SymbolFont::None : it->second.symbol;
    }

    int codePageOf(int font) const
    {
        const auto it = m_fonts.find(font < 0 ? m_defaultFont : font);
        if (it != m_fonts.end() && it->second.codePage > 0)
            return it->second.codePage;
        return m_codePage;
    }

    void prepareRun()
    {
        if (m_runCurrent && m_runFormat == m_cur.chr)
            return;
        closeRun();
        m_runFormat = m_cur.chr;
        m_runCodePage = codePageOf(m_cur.chr.font);
        m_runSymbol = symbolOf(m_cur.chr.font);
        m_runCurrent = true;
    }

    // The fonts, colours or code page changed: formats and code pages worked
    // out so far may no longer hold.
    void tablesChanged()
    {
        closeRun();
        m_runCurrent = false;
        m_formats.clear();
    }

    void flushBytes()
    {
        if (!m_runBytes.empty() && m_runSymbol != SymbolFont::None) {
            for (const char b : m_runBytes)
                m_runText += QChar(symbolCharacter(m_runSymbol, uchar(b)));
            m_runBytes.clear();
        } else if (!m_runBytes.empty()) {
            m_decoders.decodeAppend(
                m_runCodePage, QByteArrayView(m_runBytes.data(), qsizetype(m_runBytes.size())), m_runText);
            m_runBytes.clear();
        }
    }

    void closeRun()
    {
        flushBytes();
        if (m_runText.isEmpty())
            return;
        // Line ends and a document's own structure marks may come in as
        // characters; they must stay text.
        if (std::any_of(m_runText.cbegin(), m_runText.cend(),
                        [](QChar c) { return CodePages::isStructural(c.unicode()); })) {
            QString text;
            for (const QChar ch : std::as_const(m_runText)) {
                const char16_t c = ch.unicode();
                if (c == u'\n' || c == QChar::ParagraphSeparator)
                    text += QChar(QChar::LineSeparator);
                else if (!CodePages::isStructural(c))
                    text += ch;
            }
            m_runText = text;
        }
        if (m_runFormat.caps)
            m_runText = allCapitals(m_runText);
        else if (m_runFormat.smallCaps)
            m_runText = smallCapitals(m_runText);
        if (!m_runText.isEmpty()) {
            Run run;
            run.format = charFormat(m_runFormat);
            run.text = std::move(m_runText);
            m_runs.push_back(std::move(run));
        }
        m_runText = QString();
    }

    const QTextCharFormat &charFormat(const CharState &s)
    {
        const auto cached = m_formats.find(s);
        if (cached != m_formats.end())
            return cached->second;
        QTextCharFormat &f = m_formats[s];
        const auto font = m_fonts.find(s.font < 0 ? m_defaultFont : s.font);
        // A symbol font's codes were made the characters they show, which the
        // text's own font draws.
        if (font != m_fonts.end() && !font->second.family.isEmpty() &&
            font->second.symbol == SymbolFont::None)
            f.setFontFamilies({font->second.family});
        f.setFontPointSize(s.halfPoints / 2.0);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setUnderlineStyle(s.underline);
        f.setFontStrikeOut(s.strike);
        // Entry 0 is most often left empty: the automatic colour.
        if (std::size_t(s.color) < m_colors.size() && m_colors[std::size_t(s.color)].isValid())
            f.setForeground(m_colors[std::size_t(s.color)]);
        f.setVerticalAlignment(s.vertical);
        if (s.highlight > 0 && std::size_t(s.highlight) < m_colors.size() &&
            m_colors[std::size_t(s.highlight)].isValid())
            f.setBackground(m_colors[std::size_t(s.highlight)]);
        if (s.caps)
            f.setFontCapitalization(QFont::AllUppercase);
        else if (s.smallCaps)
            f.setFontCapitalization(QFont::SmallCaps);
        return f;
    }

    static QTextBlockFormat blockFormat(const ParaState &p)
    {
        QTextBlockFormat block;
        block.setAlignment(p.align);
        block.setLeftMargin(p.left * kPixelsPerTwip);
        block.setRightMargin(p.right * kPixelsPerTwip);
        block.setTextIndent(p.first * kPixelsPerTwip);
        block.setTopMargin(p.before * kPixelsPerTwip);
        block.setBottomMargin(p.after * kPixelsPerTwip);
        if (p.lineSpacing != 0) {
            // Word's forms: a multiple of a single line, at least, or exactly so high.
            if (p.lineMultiple && p.lineSpacing > 0)
                block.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
            else if (p.lineSpacing > 0)
                block.setLineHeight(p.lineSpacing * kPixelsPerTwip, QTextBlockFormat::MinimumHeight);
            else
                block.setLineHeight(-p.lineSpacing * kPixelsPerTwip, QTextBlockFormat::FixedHeight);
        }
        if (!p.tabs.isEmpty()) {
            block.setTabPositions(p.tabs);
            if (p.leaders.contains(QRegularExpression(QStringLiteral("[^0]"))))
                block.setProperty(kTabLeadersProperty, p.leaders);
        }
        return block;
    }

    // Ends the paragraph being read; a paragraph with no text ends only when
    // a paragraph mark says so, so that the mark that closes the last line of
    // a file makes no empty line after it. A note's paragraph waits for the
    // end of the text, a cell's for the end of its row.
    void endParagraph(bool always)
    {
        closeRun();
        if (!always && m_runs.empty())
            return;
        Paragraph p;
        p.block = blockFormat(m_cur.para);
        p.mark = charFormat(m_cur.chr);
        p.runs = std::move(m_runs);
        m_runs.clear();
        // A \pn paragraph whose number Word did not spell out in \pntext.
        if (!m_numberText && !m_cur.note && !m_cur.para.inTable) {
            p.list = m_listKind;
        }
        m_numberText = false;
        if (m_cur.note) {
            m_notes.push_back(std::move(p));
        } else if (m_cur.para.inTable) {
            m_cellParas.push_back(std::move(p));
        } else {
            if (!m_cellParas.empty() || !m_rowCells.empty())
                finishRow();
            closeTable();
            emitParagraph(m_cursor, m_fresh, p);
        }
    }

    static QTextListFormat::Style listStyle(ListKind kind)
    {
        switch (kind) {
        case ListKind::Decimal:
            return QTextListFormat::ListDecimal;
        case ListKind::LowerLetter:
            return QTextListFormat::ListLowerAlpha;
        case ListKind::UpperLetter:
            return QTextListFormat::ListUpperAlpha;
        case ListKind::LowerRoman:
            return QTextListFormat::ListLowerRoman;
        case ListKind::UpperRoman:
            return QTextListFormat::ListUpperRoman;
        case ListKind::Bullet:
        case ListKind::None:
            break;
        }
        return QTextListFormat::ListDisc;
    }

    // Into the block the cursor is in when it is still unused, else a new one.
    void emitParagraph(QTextCursor &c, bool &fresh, const Paragraph &p)
    {
        beginBlock(c, fresh, p.block, p.mark);
        for (const Run &r : p.runs) {
            if (r.image)
                c.insertImage(r.format.toImageFormat());
            else
                c.insertText(r.text, r.format);
        }
        if (&c != &m_cursor)
            return;
        if (p.list == ListKind::None) {
            m_lastList = nullptr;
        } else if (m_lastList != nullptr && m_lastListKind == p.list) {
            m_lastList->add(c.block());
        } else {
            QTextListFormat format;
            format.setStyle(listStyle(p.list));
            // The paragraph's own indents place it; the list adds none.
            format.setIndent(0);
            m_lastList = c.createList(format);
            m_lastListKind = p.list;
        }
    }

    // A font name comes as bytes of the font's own code page and \u units.
    void decodeFontName()
    {
        const Font &f = m_fonts[m_fontEntry];
        m_decoders.decodeAppend(f.codePage > 0 ? f.codePage : m_codePage, m_fontName, m_fontNameText);
        m_fontName.clear();
    }

    void commitFontName()
    {
        decodeFontName();
        if (m_fontNameText.isEmpty())
            return;
        tablesChanged();
        Font &font = m_fonts[m_fontEntry];
        font.family = FontNameAsKept(std::move(m_fontNameText));
        font.symbol = symbolFontOf(font.family);
        m_fontNameText.clear();
    }

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    QTextDocument &m_doc;
    QTextCursor m_cursor;
    bool m_fresh = true; // the cursor's block holds no paragraph yet

    State m_cur;
    std::vector<State> m_stack;
    qsizetype m_skipDepth = 0; // groups open inside one being skipped, itself included
    int m_skipChars = 0;       // fallback characters still to skip after \u
    bool m_ignorable = false;  // \* seen, its control word not yet
    bool m_groupStart = false; // nothing yet since the last '{'
    qsizetype m_skipStart = 0; // where the group being skipped began
    qsizetype m_outside = 0;   // bytes of pictures and skipped parts, not of the text

    int m_codePage = kDefaultCodePage;
    int m_defaultFont = 0;
    std::map<int, Font> m_fonts;
    int m_fontEntry = 0;
    QByteArray m_fontName;
    QString m_fontNameText;
    std::vector<QColor> m_colors;
    QColor m_color = QColor(0, 0, 0);
    bool m_colorPending = false;

    CodePages::Decoders m_decoders;
    std::map<CharState, QTextCharFormat> m_formats;
    CharState m_runFormat;
    bool m_runCurrent = false;
    int m_runCodePage = kDefaultCodePage;
    std::string m_runBytes; // appended to byte by byte: std::string does it inline
    QString m_runText;
    std::vector<Run> m_runs;
    SymbolFont m_runSymbol = SymbolFont::None;

    // Tables: the row being defined, the cells read, the table being filled.
    std::vector<CellDefinition> m_rowDefinition;
    CellDefinition m_cellDefinition;
    int m_borderSide = -1;
    std::vector<Paragraph> m_cellParas;
    std::vector<std::vector<Paragraph>> m_rowCells;
    TableRows m_table;

    // The picture being read.
    PictureKind m_picture = PictureKind::None;
    std::string m_pictureData;
    int m_pictureNibble = -1;
    std::array<int, 6> m_pictureSizes{}; // \picw \pich \picwgoal \pichgoal \picscalex \picscaley
    qsizetype m_pictureStart = 0;
    int m_pictureCount = 0;
    qint64 m_pixels = 0;

    // Footnotes: their paragraphs, and the runs of the text around the mark.
    std::vector<Paragraph> m_notes;
    std::vector<Run> m_bodyRuns;
    int m_noteCount = 0;

    // Old-style numbering.
    ListKind m_listKind = ListKind::None;
    bool m_numberText = false;
    bool m_numberTextStart = false; // nothing of the \pntext's text yet
    QTextList *m_lastList = nullptr;
    ListKind m_lastListKind = ListKind::None;
};

} // namespace

QString FontNameAsKept(QString name)
{
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || CodePages::isStructural(c.unicode()); });
    return withoutCharsetSuffix(name.trimmed());
}

bool read(QByteArrayView rtf, QTextDocument &doc, qsizetype *textBytes)
{
    if (!rtf.startsWith("{\\rtf"))
        return false;
    const bool undo = doc.isUndoRedoEnabled();
    // A load is no edit to undo, and the history of a big text costs memory.
    doc.setUndoRedoEnabled(false);
    Reader reader(rtf, doc);
    reader.run();
    if (textBytes != nullptr)
        *textBytes = reader.textBytes();
    doc.setUndoRedoEnabled(undo);
    return true;
}

} // namespace Rtf
