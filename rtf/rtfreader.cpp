// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF reader: one state machine over the bytes (about 700 lines, kept in
// one file because every part of it reads and changes the same group stack
// and the run being gathered). What the control words mean is the table in
// controlwords.cpp.
#include "codepages.h"
#include "fontnames.h"
#include "readerstate.h"
#include "rtf.h"

#include <QColor>
#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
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
                        prepareRun();
                        m_runBytes += char(hi * 16 + lo);
                        m_pos += 3;
                        continue;
                    }
                }
                controlItem();
            } else if (c == '\r' || c == '\n') {
                // Line ends in RTF are only there to keep lines short.
            } else if (m_skipDepth == 0) {
                m_ignorable = false;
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
        m_cursor.endEditBlock();
    }

private:
    // Text that goes straight into the current run.
    bool plainBodyText() const
    {
        return m_skipDepth == 0 && m_skipChars == 0 && m_cur.dest == Dest::Body && !m_cur.chr.hidden;
    }

    void openGroup()
    {
        m_ignorable = false;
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
        m_ignorable = false;
        m_skipChars = 0;
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return m_skipDepth > 0 || !m_stack.empty();
        }
        if (m_cur.dest == Dest::FontTable)
            commitFontName();
        if (m_stack.size() <= 1) {
            // The document's own group: its last paragraph ends in its state.
            endParagraph(false);
            m_stack.clear();
            return false;
        }
        m_cur = m_stack.back();
        m_stack.pop_back();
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
            m_ignorable = true;
            return;
        }
        m_ignorable = false;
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
            m_pos += qBound(qsizetype(0), qsizetype(hasParam ? param : 0), m_data.size() - m_pos);
            if (m_skipChars > 0)
                --m_skipChars;
            return;
        }
        if (m_skipDepth > 0)
            return;
        const bool ignorable = m_ignorable;
        m_ignorable = false;
        if (ignorable) {
            // \* marks a destination that a reader may skip when it does not
            // know it; none of those we know carries text of the document.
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
        }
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
        prepareRun();
        flushBytes();
        m_runText += QChar(c);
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
        if (!m_runBytes.empty()) {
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
        if (!m_runText.isEmpty())
            m_runs.push_back({m_runFormat, std::move(m_runText)});
        m_runText = QString();
    }

    const QTextCharFormat &charFormat(const CharState &s)
    {
        const auto cached = m_formats.find(s);
        if (cached != m_formats.end())
            return cached->second;
        QTextCharFormat &f = m_formats[s];
        const auto font = m_fonts.find(s.font < 0 ? m_defaultFont : s.font);
        if (font != m_fonts.end() && !font->second.family.isEmpty())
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
        if (s.smallCaps)
            f.setFontCapitalization(QFont::SmallCaps);
        return f;
    }

    // Ends the paragraph being read; a paragraph with no text ends only when
    // a paragraph mark says so, so that the mark that closes the last line of
    // a file makes no empty line after it.
    void endParagraph(bool always)
    {
        closeRun();
        if (!always && m_runs.empty())
            return;
        const ParaState &p = m_cur.para;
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
        const QTextCharFormat mark = charFormat(m_cur.chr);
        if (m_paragraphs == 0) {
            m_cursor.setBlockFormat(block);
            m_cursor.setBlockCharFormat(mark);
        } else {
            m_cursor.insertBlock(block, mark);
        }
        ++m_paragraphs;
        for (const Run &r : m_runs)
            m_cursor.insertText(r.text, charFormat(r.format));
        m_runs.clear();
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
        m_fonts[m_fontEntry].family = FontNameAsKept(std::move(m_fontNameText));
        m_fontNameText.clear();
    }

    struct Run
    {
        CharState format;
        QString text;
    };

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    QTextDocument &m_doc;
    QTextCursor m_cursor;
    int m_paragraphs = 0;

    State m_cur;
    std::vector<State> m_stack;
    qsizetype m_skipDepth = 0; // groups open inside one being skipped, itself included
    int m_skipChars = 0;       // fallback characters still to skip after \u
    bool m_ignorable = false;  // \* seen, its control word not yet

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
};

} // namespace

QString FontNameAsKept(QString name)
{
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || CodePages::isStructural(c.unicode()); });
    return withoutCharsetSuffix(name.trimmed());
}

bool read(QByteArrayView rtf, QTextDocument &doc)
{
    if (!rtf.startsWith("{\\rtf"))
        return false;
    const bool undo = doc.isUndoRedoEnabled();
    // A load is no edit to undo, and the history of a big text costs memory.
    doc.setUndoRedoEnabled(false);
    Reader(rtf, doc).run();
    doc.setUndoRedoEnabled(undo);
    return true;
}

} // namespace Rtf
