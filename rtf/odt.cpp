// SPDX-License-Identifier: GPL-3.0-or-later
// ODF's .odt: content.xml read element by element, with the styles of
// styles.xml and content.xml's own automatic styles; a style's properties
// are merged over those of its parent and of its family's default style.
#include "docbuilder.h"
#include "docoutput.h"
#include "office.h"
#include "officexml.h"
#include "rtf.h"
#include "symbolfonts.h"

#include <QFont>
#include <QHash>
#include <QRegularExpression>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace Rtf {
namespace {

using Detail::hexColor;
using Detail::odfLength;

using Detail::kHiddenProperty;
using Detail::kMaxStyleChain;
// List styles and counters hold this many levels. A level above it in a list style is skipped,
// while a list nested deeper in the text uses the last level (see markerOf).
constexpr int kLevels = 10;
// Repeated rows, cells and spaces are a count in one element: bounded.
constexpr int kMaxRepeat = 64;
// A text:s with a count of 5000 gives 1000 spaces.
constexpr int kMaxSpaces = 1000;

// Names are compared by these URIs and not by prefix, since a document may bind whatever prefix it
// likes to a namespace.
constexpr QStringView kText = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr QStringView kStyle = u"urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr QStringView kFo = u"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
constexpr QStringView kTable = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr QStringView kOffice = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr QStringView kSvg = u"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0";

// Elements and attributes by their namespace.
class Xml : public Detail::XmlCursor
{
public:
    using XmlCursor::XmlCursor;

    // name() is the local name without its prefix, so the namespace has to be compared beside it:
    // style:name and text:name differ only there.
    bool is(QStringView ns, QStringView name) const { return r.name() == name && r.namespaceUri() == ns; }

    // A missing attribute and an empty one both come back as an empty view, and callers test
    // isEmpty(). The view points into the parser's text: use it before the cursor moves on, or
    // copy it with toString() as the callers do that keep it.
    QStringView attr(QStringView ns, QStringView name) const
    {
        for (const QXmlStreamAttribute &a : r.attributes()) {
            if (a.name() == name && a.namespaceUri() == ns)
                return a.value();
        }
        return {};
    }
};

// The default is a border that is said to be none. That differs from an empty optional<Border>,
// which says nothing and lets a parent style's border through.
struct Border
{
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    qreal width = 0;
    QColor color = Qt::black;
};

// "0.5pt solid #000000", or "none".
std::optional<Border> borderOf(QStringView text)
{
    // Nothing said, so the parent's border stays. The word "none" goes on instead, matches no
    // branch below and returns the default Border, which overrides the parent's.
    if (text.isEmpty())
        return std::nullopt;
    Border b;
    // Each part is known by its form, so their order does not matter. Lengths count 96 to the
    // inch: in "0.5pt solid #000000" the width is about 0.67 and is raised to 1, the least that is
    // kept.
    for (const QStringView part : text.split(u' ', Qt::SkipEmptyParts)) {
        if (const auto w = odfLength(part))
            b.width = qBound(1.0, *w, 20.0);
        else if (const auto c = hexColor(part))
            b.color = *c;
        else if (part == u"solid" || part == u"groove" || part == u"ridge" || part == u"inset" ||
                 part == u"outset")
            b.style = QTextFrameFormat::BorderStyle_Solid;
        else if (part == u"double")
            b.style = QTextFrameFormat::BorderStyle_Double;
        else if (part == u"dotted")
            b.style = QTextFrameFormat::BorderStyle_Dotted;
        else if (part == u"dashed")
            b.style = QTextFrameFormat::BorderStyle_Dashed;
    }
    return b;
}

// Only what the style itself says, not yet merged with its parents. A property left unset here
// must stay unset, or merging this style over its parent would wipe out what the parent says.
struct Style
{
    QString parent;
    QTextBlockFormat block;
    QTextCharFormat chars;
    QString listStyle;
    // A table cell's sides (in the order of Detail::CellSide) and a column's width.
    std::array<std::optional<Border>, 4> borders;
    std::optional<qreal> columnWidth;
};

// The defaults stand for a level that the list style does not define: it shows a plain bullet and
// leaves the indents to the paragraph.
struct Level
{
    bool bullet = true;
    QString bulletChar = QStringLiteral("•");
    QString format; // "1", "a", "A", "i", "I"; empty: no number
    QString prefix;
    QString suffix;
    int start = 1;
    // How many levels the number shows, this one included: 3 on the third level gives 1.2.3, 1
    // gives only the last number.
    int displayLevels = 1;
    std::optional<qreal> margin;
    std::optional<qreal> indent;
};

using ListStyle = std::array<Level, kLevels>;

// Reads the style tables first, then walks the body and sends paragraphs, notes and tables to
// m_out as it meets them. Every method that gets the cursor on an element must leave that element
// finished, either by looping over child() until it is false or by skip(). Doing both, or neither,
// would put the loops of the callers out of step.
class OdtReader : public Detail::OfficeReader
{
public:
    using OfficeReader::OfficeReader;

    // Styles must be in the tables before the body is read, because the body looks them up as it
    // goes. content.xml comes second, so a style of its own replaces one of the same family and
    // name from styles.xml. Errors in styles.xml are passed over; only content.xml decides the
    // result.
    bool run(const QByteArray &content)
    {
        if (const auto styles = part(u"styles.xml"))
            readStylesPart(*styles, false);
        return readStylesPart(content, true);
    }

private:
    // styles.xml, or content.xml with its body.
    bool readStylesPart(const QByteArray &bytes, bool content)
    {
        Xml x(bytes);
        // The outer loop enters the root element, the inner one goes through its children.
        while (x.child()) {
            while (x.child()) {
                if (x.is(kOffice, u"font-face-decls")) {
                    while (x.child()) {
                        if (x.is(kStyle, u"font-face")) {
                            // Styles name a font face, not a family, and fontOf() translates it
                            // while the styles are being read, so the faces have to come before
                            // them. A family with spaces is quoted in the file: 'Liberation Sans'
                            // is kept without the quotes.
                            QString family = x.attr(kSvg, u"font-family").toString();
                            family.remove(u'\'');
                            m_fonts.insert(x.attr(kStyle, u"name").toString(), family.trimmed());
                        }
                        x.skip();
                    }
                } else if (x.is(kOffice, u"styles") || (x.is(kOffice, u"automatic-styles") && content)) {
                    // The automatic styles of styles.xml serve its master pages. They are passed
                    // over, as a name such as P1 can occur in both files and would land on the
                    // same key.
                    styles(x);
                } else if (x.is(kOffice, u"body") && content) {
                    while (x.child()) {
                        if (x.is(kOffice, u"text"))
                            blockContent(x);
                        else
                            x.skip();
                    }
                } else {
                    // Master pages hold the headers and footers, left out.
                    x.skip();
                }
            }
        }
        // Malformed XML gives false, but what stood before the error has already gone to m_out.
        return !x.r.hasError();
    }

    // Fills m_styles and m_lists. Parents are kept by name and looked up only in chain(), so a
    // style may come before its parent, or the parent may stand in the other file.
    void styles(Xml &x)
    {
        while (x.child()) {
            if (x.is(kStyle, u"style") || x.is(kStyle, u"default-style")) {
                const bool isDefault = x.r.name() == u"default-style";
                const QString family = x.attr(kStyle, u"family").toString();
                // A default style has no name, so its key is the family and a slash, "paragraph/",
                // which is where chain() looks for it.
                const QString name = isDefault ? QString() : x.attr(kStyle, u"name").toString();
                Style s;
                s.parent = x.attr(kStyle, u"parent-style-name").toString();
                s.listStyle = x.attr(kStyle, u"list-style-name").toString();
                while (x.child()) {
                    if (x.is(kStyle, u"paragraph-properties")) {
                        // This one reads the element's children to their end, so the skip() below
                        // must not follow it. The other property readers look at attributes only
                        // and do need it.
                        paragraphProperties(x, s.block);
                        continue;
                    }
                    if (x.is(kStyle, u"text-properties"))
                        textProperties(x, s.chars);
                    else if (x.is(kStyle, u"table-cell-properties"))
                        cellProperties(x, s);
                    else if (x.is(kStyle, u"table-column-properties"))
                        s.columnWidth = odfLength(x.attr(kStyle, u"column-width"));
                    x.skip();
                }
                // Bounds the memory a document can ask for. A style left out is simply not found
                // later, and chain() stops there.
                if (m_styles.size() < 20000)
                    m_styles.insert(family + u'/' + name, std::move(s));
            } else if (x.is(kText, u"list-style")) {
                const QString name = x.attr(kStyle, u"name").toString();
                ListStyle list;
                while (x.child()) {
                    const bool bullet = x.is(kText, u"list-level-style-bullet");
                    const bool number = x.is(kText, u"list-level-style-number");
                    // Levels count from 1 in the file and from 0 here. A missing level reads as 0,
                    // becomes -1 and is skipped.
                    const int level = x.attr(kText, u"level").toInt() - 1;
                    if ((!bullet && !number) || level < 0 || level >= kLevels) {
                        x.skip();
                        continue;
                    }
                    Level &l = list[std::size_t(level)];
                    l.bullet = bullet;
                    if (bullet)
                        l.bulletChar = x.attr(kText, u"bullet-char").toString();
                    l.format = x.attr(kStyle, u"num-format").toString();
                    l.prefix = x.attr(kStyle, u"num-prefix").toString();
                    l.suffix = x.attr(kStyle, u"num-suffix").toString();
                    // A missing start value also reads as 0, so the next lines set it to 1, while
                    // a written "0" stays 0.
                    l.start = qBound(0, x.attr(kText, u"start-value").toInt(), 32767);
                    if (x.attr(kText, u"start-value").isEmpty())
                        l.start = 1;
                    // Missing reads as 0 and is raised to 1: only the level's own number.
                    l.displayLevels = qBound(1, x.attr(kText, u"display-levels").toInt(), kLevels);
                    while (x.child()) {
                        if (x.is(kStyle, u"list-level-properties")) {
                            while (x.child()) {
                                if (x.is(kStyle, u"list-level-label-alignment")) {
                                    l.margin = odfLength(x.attr(kFo, u"margin-left"));
                                    l.indent = odfLength(x.attr(kFo, u"text-indent"));
                                }
                                x.skip();
                            }
                            // The loop above has already finished this element; skip() would go
                            // past it.
                            continue;
                        }
                        // With a symbol font the bullet character is a code of that font. The
                        // marker is written in the paragraph's own font, where that code would
                        // show something else, so it is turned into the character it stands for.
                        if (x.is(kStyle, u"text-properties") && bullet) {
                            const SymbolFont symbol = symbolFontOf(fontOf(x));
                            if (symbol != SymbolFont::None) {
                                QString mapped;
                                for (const QChar c : std::as_const(l.bulletChar))
                                    mapped += QChar(symbolCharacter(symbol, c.unicode()));
                                l.bulletChar = mapped;
                            }
                        }
                        x.skip();
                    }
                }
                if (m_lists.size() < 10000)
                    m_lists.insert(name, list);
            } else {
                x.skip();
            }
        }
    }

    // The declared face goes before fo:font-family. A face without a declaration is taken as the
    // family name itself; an empty result means the element names no font.
    QString fontOf(const Xml &x) const
    {
        const QString name = x.attr(kStyle, u"font-name").toString();
        if (!name.isEmpty())
            return m_fonts.value(name, name);
        QString family = x.attr(kFo, u"font-family").toString();
        family.remove(u'\'');
        return family.trimmed();
    }

    // Sets only what the attributes say, so that all else is inherited when chain() is merged.
    // Reads the element to its end, tab stops included.
    void paragraphProperties(Xml &x, QTextBlockFormat &f)
    {
        const QStringView align = x.attr(kFo, u"text-align");
        if (align == u"center")
            f.setAlignment(Qt::AlignHCenter);
        else if (align == u"end" || align == u"right")
            f.setAlignment(Qt::AlignRight);
        else if (align == u"justify")
            f.setAlignment(Qt::AlignJustify);
        else if (align == u"start" || align == u"left")
            f.setAlignment(Qt::AlignLeft);
        if (const auto v = odfLength(x.attr(kFo, u"margin-left")))
            f.setLeftMargin(*v);
        if (const auto v = odfLength(x.attr(kFo, u"margin-right")))
            f.setRightMargin(*v);
        if (const auto v = odfLength(x.attr(kFo, u"text-indent")))
            f.setTextIndent(*v);
        // Space above and below is kept from going negative. The left margin and the indent may be
        // negative here; paragraph() puts their sum right once all styles are merged.
        if (const auto v = odfLength(x.attr(kFo, u"margin-top")))
            f.setTopMargin(qMax(0.0, *v));
        if (const auto v = odfLength(x.attr(kFo, u"margin-bottom")))
            f.setBottomMargin(qMax(0.0, *v));
        const QStringView line = x.attr(kFo, u"line-height");
        if (line.endsWith(u'%')) {
            bool ok = false;
            // 100% is set outright as single height instead of being ignored, because it has to
            // override a parent's 150%. More than 1000% is cut to 1000.
            const double percent = line.chopped(1).toDouble(&ok);
            if (ok && percent > 0 && percent != 100)
                f.setLineHeight(qMin(percent, 1000.0), QTextBlockFormat::ProportionalHeight);
            else if (ok && percent == 100)
                f.setLineHeight(0, QTextBlockFormat::SingleHeight);
        } else if (const auto v = odfLength(line); v && *v > 0) {
            // An exact height goes before a least height, which is looked at only when
            // fo:line-height gives no percentage and no usable length.
            f.setLineHeight(*v, QTextBlockFormat::FixedHeight);
        } else if (const auto least = odfLength(x.attr(kStyle, u"line-height-at-least"));
                   least && *least > 0) {
            f.setLineHeight(*least, QTextBlockFormat::MinimumHeight);
        }
        while (x.child()) {
            if (x.is(kStyle, u"tab-stops"))
                tabStops(x, f);
            else
                x.skip();
        }
    }

    // Builds two lists in step: the tabs, and a string with one digit for each tab's leader. The
    // digit at index i belongs to tab i, so both must grow together.
    static void tabStops(Xml &x, QTextBlockFormat &f)
    {
        QList<QTextOption::Tab> tabs;
        QString leaders;
        while (x.child()) {
            if (x.is(kStyle, u"tab-stop") && tabs.size() < 64) {
                const QStringView type = x.attr(kStyle, u"type");
                QTextOption::TabType t = QTextOption::LeftTab;
                if (type == u"right")
                    t = QTextOption::RightTab;
                else if (type == u"center")
                    t = QTextOption::CenterTab;
                else if (type == u"char")
                    t = QTextOption::DelimiterTab;
                const QStringView leaderText = x.attr(kStyle, u"leader-text");
                const QStringView leaderStyle = x.attr(kStyle, u"leader-style");
                TabLeader leader = TabLeader::None;
                if (leaderText == u"." || leaderStyle == u"dotted")
                    leader = TabLeader::Dots;
                else if (leaderText == u"-" || leaderStyle == u"dash")
                    leader = TabLeader::Hyphens;
                else if (leaderText == u"_" || leaderStyle == u"solid")
                    leader = TabLeader::Underline;
                else if (leaderText == u"·")
                    leader = TabLeader::MiddleDots;
                const QStringView delimiter = x.attr(kStyle, u"char");
                // A position left of the margin becomes 0. Only a delimiter tab carries a
                // character, the first of style:char or a comma when there is none.
                tabs.append(QTextOption::Tab(qMax(0.0, odfLength(x.attr(kStyle, u"position")).value_or(0)), t,
                                             t == QTextOption::DelimiterTab
                                                 ? (delimiter.isEmpty() ? QChar(u',') : delimiter.front())
                                                 : QChar()));
                leaders += QChar(u'0' + int(leader));
            }
            x.skip();
        }
        f.setTabPositions(tabs);
        // The property is stored only when at least one tab has a leader; a string of zeros says
        // nothing more than its absence.
        if (leaders.contains(QRegularExpression(QStringLiteral("[^0]"))))
            f.setProperty(kTabLeadersProperty, leaders);
    }

    // Looks at attributes only, so the caller still has to skip the element. Values such as "none"
    // and "normal" are mostly set explicitly, not ignored, since they have to undo what a parent
    // style sets.
    void textProperties(const Xml &x, QTextCharFormat &f) const
    {
        const QStringView weight = x.attr(kFo, u"font-weight");
        // Numbers from 600 up are bold, lower positive ones normal. A word that is neither "bold"
        // nor "normal" reads as 0 and sets nothing.
        if (weight == u"bold" || weight.toInt() >= 600)
            f.setFontWeight(QFont::Bold);
        else if (weight == u"normal" || (!weight.isEmpty() && weight.toInt() > 0))
            f.setFontWeight(QFont::Normal);
        const QStringView style = x.attr(kFo, u"font-style");
        if (!style.isEmpty())
            f.setFontItalic(style == u"italic" || style == u"oblique");
        const QStringView underline = x.attr(kStyle, u"text-underline-style");
        if (!underline.isEmpty()) {
            // The default covers "solid" and every style not named below: an unknown line is still
            // a line.
            QTextCharFormat::UnderlineStyle u = QTextCharFormat::SingleUnderline;
            if (underline == u"none")
                u = QTextCharFormat::NoUnderline;
            else if (underline == u"dotted")
                u = QTextCharFormat::DotLine;
            else if (underline == u"dash" || underline == u"long-dash")
                u = QTextCharFormat::DashUnderline;
            else if (underline == u"dot-dash")
                u = QTextCharFormat::DashDotLine;
            else if (underline == u"dot-dot-dash")
                u = QTextCharFormat::DashDotDotLine;
            else if (underline == u"wave")
                u = QTextCharFormat::WaveUnderline;
            f.setUnderlineStyle(u);
        }
        const QStringView strike = x.attr(kStyle, u"text-line-through-style");
        if (!strike.isEmpty())
            f.setFontStrikeOut(strike != u"none");
        const QStringView position = x.attr(kStyle, u"text-position");
        if (!position.isEmpty()) {
            // The first word is the shift, the second the size, which is not used. "super 58%" and
            // "33% 58%" raise, "-33% 58%" lowers, and "0% 100%" goes back to the normal line.
            const QStringView first = position.split(u' ', Qt::SkipEmptyParts).value(0);
            if (first == u"super" || (first.endsWith(u'%') && first.chopped(1).toDouble() > 0))
                f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            else if (first == u"sub" || (first.endsWith(u'%') && first.chopped(1).toDouble() < 0))
                f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
            else
                f.setVerticalAlignment(QTextCharFormat::AlignNormal);
        }
        if (x.attr(kFo, u"text-transform") == u"uppercase")
            f.setFontCapitalization(QFont::AllUppercase);
        else if (x.attr(kFo, u"font-variant") == u"small-caps")
            f.setFontCapitalization(QFont::SmallCaps);
        else if (x.attr(kFo, u"text-transform") == u"none" || x.attr(kFo, u"font-variant") == u"normal")
            f.setFontCapitalization(QFont::MixedCase);
        const QString family = fontOf(x);
        if (!family.isEmpty())
            f.setFontFamilies({family});
        // From 96 to the inch to points at 72: 12pt is read as 16, and 16 * 72 / 96 is 12 again.
        if (const auto size = odfLength(x.attr(kFo, u"font-size")); size && *size > 0)
            f.setFontPointSize(qMin(*size * 72 / 96, 1638.0));
        if (const auto c = hexColor(x.attr(kFo, u"color")))
            f.setForeground(*c);
        if (const auto c = hexColor(x.attr(kFo, u"background-color")))
            f.setBackground(*c);
        else if (x.attr(kFo, u"background-color") == u"transparent")
            f.clearBackground();
        // put() drops text with this property, so hidden text never reaches the document.
        if (x.attr(kText, u"display") == u"none")
            f.setProperty(kHiddenProperty, true);
    }

    // fo:border stands for all four sides and a side's own attribute goes before it. A border of
    // "none" with a left border of "0.5pt solid #000000" draws the left side and explicitly clears
    // the other three.
    static void cellProperties(const Xml &x, Style &s)
    {
        const auto all = borderOf(x.attr(kFo, u"border"));
        const QStringView sides[] = {u"border-top", u"border-left", u"border-bottom", u"border-right"};
        for (std::size_t i = 0; i < 4; ++i) {
            const auto own = borderOf(x.attr(kFo, sides[i]));
            s.borders[i] = own ? own : all;
        }
    }

    // The style and its parents, the furthest first, under the family's default.
    std::vector<const Style *> chain(QStringView family, const QString &name) const
    {
        // Gathered from the style upwards, with the default last, then reversed, so that merging
        // in order lets the nearest style win. The pointers go into m_styles and hold only while
        // nothing is inserted there; the body is read after the last insertion.
        std::vector<const Style *> styles;
        QString at = name;
        // The limit also ends a circle of parents, in which A names B and B names A.
        while (!at.isEmpty() && styles.size() < std::size_t(kMaxStyleChain)) {
            const auto it = m_styles.constFind(family.toString() + u'/' + at);
            if (it == m_styles.constEnd())
                break;
            styles.push_back(&*it);
            at = it->parent;
        }
        // Added even when the name is empty or unknown, so a paragraph without a style still gets
        // the family's default.
        if (const auto it = m_styles.constFind(family.toString() + u'/'); it != m_styles.constEnd())
            styles.push_back(&*it);
        std::reverse(styles.begin(), styles.end());
        return styles;
    }

    // Serves the body, sections and table cells alike, and calls itself for elements that only
    // wrap other blocks.
    void blockContent(Xml &x)
    {
        while (x.child()) {
            if (x.is(kText, u"p") || x.is(kText, u"h")) {
                paragraph(x, QString());
            } else if (x.is(kText, u"list")) {
                list(x, 0, QString());
            } else if (x.is(kTable, u"table")) {
                table(x);
            } else if (x.is(kText, u"section") || x.is(kText, u"index-body") || x.is(kText, u"index-title") ||
                       x.is(kText, u"table-of-content") || x.is(kText, u"alphabetical-index") ||
                       x.is(kText, u"illustration-index") || x.is(kText, u"table-index") ||
                       x.is(kText, u"object-index") || x.is(kText, u"user-index") ||
                       x.is(kText, u"bibliography") || x.is(kText, u"soft-page-break")) {
                blockContent(x);
            } else {
                // Tracked changes (the deleted text), declarations, forms,
                // frames and an index's own source.
                x.skip();
            }
        }
    }

    using Counters = Detail::ListCounters<kLevels>;

    // A nested list without a style name goes on with the style of the list around it, which is
    // why the style is handed down.
    void list(Xml &x, int level, QString style)
    {
        const QString own = x.attr(kText, u"style-name").toString();
        if (!own.isEmpty())
            style = own;
        // Counters are kept by list style, so a new outer list has to drop those of its style or
        // it would go on from the previous list. Either attribute for continuing keeps them; the
        // list that continue-list names is not looked up.
        if (level == 0 && x.attr(kText, u"continue-numbering") != u"true" &&
            x.attr(kText, u"continue-list").isEmpty())
            m_counters.remove(style);
        while (x.child()) {
            if (x.is(kText, u"list-item") || x.is(kText, u"list-header")) {
                const bool header = x.r.name() == u"list-header";
                bool first = true;
                while (x.child()) {
                    if (x.is(kText, u"p") || x.is(kText, u"h")) {
                        // Only an item's first paragraph shows the bullet or number.
                        paragraph(x, header || !first ? QString() : markerOf(style, level, x));
                        first = false;
                    } else if (x.is(kText, u"list")) {
                        list(x, level + 1, style);
                    } else {
                        x.skip();
                    }
                }
            } else {
                x.skip();
            }
        }
    }

    static QString number(int n, QStringView format)
    {
        // The names are those that style:num-format uses for small and capital letters and for
        // small and capital Roman numerals.
        return Detail::listNumber(n, format, {u"a", u"A", u"i", u"I"});
    }

    // The list style may come with the paragraph's style instead of the list.
    QString markerOf(QString style, int level, const Xml &x)
    {
        if (style.isEmpty()) {
            // The chain runs from the furthest parent to the style itself, so the last list style
            // found is the nearest.
            for (const Style *s : chain(u"paragraph", x.attr(kText, u"style-name").toString())) {
                if (!s->listStyle.isEmpty())
                    style = s->listStyle;
            }
        }
        const auto it = m_lists.constFind(style);
        if (it == m_lists.constEnd())
            return QString();
        const int l = qBound(0, level, kLevels - 1);
        const Level &lv = (*it)[std::size_t(l)];
        Counters &c = m_counters[style];
        // Must come before the values are read below. Bullets and levels without a number are
        // counted too.
        c.count(*it, l);
        // Left for paragraph(), which uses it only with a marker. The marker is made as an
        // argument of that very call, so no other item can come between.
        m_listIndent = {lv.margin, lv.indent};
        if (lv.bullet)
            return lv.bulletChar.isEmpty() ? QString() : lv.bulletChar + u'\t';
        if (lv.format.isEmpty())
            return QString();
        QString text = lv.prefix;
        // On the third level with two levels shown, l is 2 and i runs from 1 to 2. With the
        // counters at 1, 2, 3, the formats "1", "1", "a" and the suffix ")", the result is "2.c)"
        // and a tab. Outer numbers use their own format, but not their prefix or suffix.
        for (int i = qMax(0, l - lv.displayLevels + 1); i <= l; ++i) {
            if (i < l)
                text += number(c.values[std::size_t(i)], (*it)[std::size_t(i)].format) + u'.';
            else
                text += number(c.values[std::size_t(i)], lv.format);
        }
        return text + lv.suffix + u'\t';
    }

    // marker is a list item's bullet or number with its tab, noteMark the citation that opens a
    // note's text; either may be empty. Runs inside itself for notes, whose paragraphs are read
    // while the one around them is still open.
    void paragraph(Xml &x, const QString &marker, const QString &noteMark = QString())
    {
        QTextBlockFormat block;
        QTextCharFormat chars;
        for (const Style *s : chain(u"paragraph", x.attr(kText, u"style-name").toString())) {
            block.merge(s->block);
            chars.merge(s->chars);
        }
        if (!marker.isEmpty()) {
            // The list level's indents are only a fallback: whatever a style of the paragraph's
            // chain sets goes before them.
            if (m_listIndent.first && !block.hasProperty(QTextFormat::BlockLeftMargin))
                block.setLeftMargin(*m_listIndent.first);
            if (m_listIndent.second && !block.hasProperty(QTextFormat::TextIndent))
                block.setTextIndent(*m_listIndent.second);
        }
        // The sum is where the first line starts. With a margin of 10 and an indent of -30 it
        // would start at -20; the indent becomes -10, so that it starts at 0.
        if (block.leftMargin() + block.textIndent() < 0)
            block.setTextIndent(-block.leftMargin());
        // The bullet or number shows even where the paragraph's style hides its text.
        QTextCharFormat mark = chars;
        mark.clearProperty(kHiddenProperty);
        m_out.beginParagraph(block, mark);
        bool space = true; // leading white space of a paragraph shows nothing
        if (!marker.isEmpty())
            put(marker, mark, space);
        if (!noteMark.isEmpty()) {
            QTextCharFormat raised = chars;
            raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            put(noteMark, raised, space);
        }
        // The marker ends in a tab, and put() takes that for text. Set back, so that white space
        // at the start of the content still shows nothing.
        space = true;
        inlineContent(x, chars, space);
        m_out.endParagraph();
    }

    // All text goes out through here. space tells the next characters() call whether the text so
    // far ends in a space. Hidden text leaves it as it was, so the spaces on both sides of a
    // hidden run become one.
    void put(const QString &text, const QTextCharFormat &f, bool &space)
    {
        if (f.boolProperty(kHiddenProperty) || text.isEmpty())
            return;
        QTextCharFormat shown = f;
        shown.clearProperty(kHiddenProperty);
        m_out.text(text, shown);
        space = text.back() == u' ';
    }

    // White space in the XML is one space, as in HTML; text:s, text:tab and
    // text:line-break are the ones that count.
    void characters(const QString &raw, const QTextCharFormat &f, bool &space)
    {
        QString text;
        text.reserve(raw.size());
        // Starts from the text before, so white space collapses across elements too: "a " followed
        // by a span with " b" gives "a b". Only the four XML white space characters count; a
        // no-break space is kept.
        bool last = space;
        for (const QChar c : raw) {
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
                if (!last)
                    text += u' ';
                last = true;
            } else {
                text += c;
                last = false;
            }
        }
        put(text, f, space);
    }

    // f is the format of the text directly in this element; space runs through the whole
    // paragraph, nested elements included.
    void inlineContent(Xml &x, const QTextCharFormat &f, bool &space)
    {
        QString text;
        while (x.child(&text)) {
            // The text before a child is written before the child is read, which keeps the order.
            // In a<text:span>b</text:span>c, "a" goes out here, "b" in the call for the span and
            // "c" after the loop.
            characters(text, f, space);
            text.clear();
            if (x.is(kText, u"span")) {
                // Starts from the surrounding format, so the span changes only what its styles
                // set.
                QTextCharFormat inner = f;
                for (const Style *s : chain(u"text", x.attr(kText, u"style-name").toString()))
                    inner.merge(s->chars);
                inlineContent(x, inner, space);
            } else if (x.is(kText, u"s")) {
                const QStringView c = x.attr(kText, u"c");
                const int n = c.isEmpty() ? 1 : qBound(1, c.toInt(), kMaxSpaces);
                // Goes straight to put(), as characters() would make a single space of them.
                put(QString(n, u' '), f, space);
                x.skip();
            } else if (x.is(kText, u"tab")) {
                put(QStringLiteral("\t"), f, space);
                // put() sees a tab at the end and not a space, so this is set by hand: white space
                // in the XML right after a tab or a line break shows nothing.
                space = true;
                x.skip();
            } else if (x.is(kText, u"line-break")) {
                // A line separator breaks the line within the same paragraph, where a newline
                // would mean a new one.
                put(QString(QChar(QChar::LineSeparator)), f, space);
                space = true;
                x.skip();
            } else if (x.is(kText, u"note")) {
                note(x, f, space);
            } else if (x.is(kOffice, u"annotation") || x.is(kText, u"tracked-changes") ||
                       x.is(kText, u"hidden-text") || x.r.namespaceUri() != kText) {
                // Comments, deleted text and frames (pictures, text boxes)
                // are left out.
                x.skip();
            } else {
                // Links, fields, references and the like show their text.
                inlineContent(x, f, space);
            }
        }
        characters(text, f, space);
    }

    // The note's mark, raised, where it stands; its text after the text.
    void note(Xml &x, const QTextCharFormat &f, bool &space)
    {
        QTextCharFormat raised = f;
        raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        QString citation;
        while (x.child()) {
            if (x.is(kText, u"note-citation")) {
                citation = x.r.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
                // readElementText() has already read the element's end, so the cursor is told
                // instead of being made to skip.
                x.ended();
                put(citation, raised, space);
            } else if (x.is(kText, u"note-body")) {
                // The paragraph that holds the note is still open; what comes up to endNote()
                // belongs to the note.
                m_out.beginNote();
                bool first = true;
                while (x.child()) {
                    if (x.is(kText, u"p") || x.is(kText, u"h")) {
                        // The citation is repeated, raised, at the start of the note's first
                        // paragraph, so it must have been read before the body.
                        paragraph(x, QString(), first ? citation : QString());
                        first = false;
                    } else {
                        x.skip();
                    }
                }
                m_out.endNote();
            } else {
                x.skip();
            }
        }
    }

    void table(Xml &x)
    {
        QList<QTextLength> widths;
        bool begun = false;
        // Takes itself as an argument so that it can call itself: columns and rows may sit in
        // groups and header elements, nested to any depth. widths and begun are shared by all
        // these calls, while a table within a cell gets its own from table().
        const auto rows = [&](const auto &self) -> void {
            while (x.child()) {
                if (x.is(kTable, u"table-column")) {
                    const QString style = x.attr(kTable, u"style-name").toString();
                    std::optional<qreal> width;
                    for (const Style *s : chain(u"table-column", style)) {
                        if (s->columnWidth)
                            width = s->columnWidth;
                    }
                    // A missing count reads as 0 and is raised to 1; a very large one is cut to
                    // kMaxRepeat.
                    const int repeat =
                        qBound(1, x.attr(kTable, u"number-columns-repeated").toInt(), kMaxRepeat);
                    for (int i = 0; i < repeat && widths.size() < 64; ++i)
                        widths.append(width ? QTextLength(QTextLength::FixedLength, qMax(0.0, *width))
                                            : QTextLength(QTextLength::VariableLength, 0));
                    x.skip();
                } else if (x.is(kTable, u"table-columns") || x.is(kTable, u"table-header-columns") ||
                           x.is(kTable, u"table-column-group") || x.is(kTable, u"table-rows") ||
                           x.is(kTable, u"table-header-rows") || x.is(kTable, u"table-row-group")) {
                    self(self);
                } else if (x.is(kTable, u"table-row")) {
                    // The table is begun at its first row, when the columns before it have given
                    // their widths. If even one column has no fixed width, none is passed on. A
                    // table without rows begins nothing.
                    if (!begun) {
                        const bool allFixed =
                            std::all_of(widths.cbegin(), widths.cend(), [](const QTextLength &l) {
                                return l.type() == QTextLength::FixedLength;
                            });
                        m_out.beginTable(allFixed ? widths : QList<QTextLength>());
                        begun = true;
                    }
                    // A repeated row is read once: its repeats are empty rows of a spreadsheet's kind.
                    m_out.beginRow();
                    // The covered cells still to come of the cell spanning
                    // columns before them; any other covered cell is one of a
                    // cell above spanning rows.
                    int spanned = 0;
                    while (x.child()) {
                        const bool covered = x.is(kTable, u"covered-table-cell");
                        if (x.is(kTable, u"table-cell") || covered) {
                            const int repeat =
                                qBound(1, x.attr(kTable, u"number-columns-repeated").toInt(), kMaxRepeat);
                            const QTextTableCellFormat format =
                                cellFormat(x.attr(kTable, u"style-name").toString());
                            if (covered) {
                                for (int i = 0; i < repeat; ++i) {
                                    // After a cell spanning 3 columns spanned is 2, so the next
                                    // two covered cells write nothing. A third one belongs to a
                                    // cell above and is written as its continuation.
                                    if (spanned > 0) {
                                        --spanned;
                                    } else {
                                        m_out.beginCell(format, 1, true);
                                        m_out.endCell();
                                    }
                                }
                                x.skip();
                                continue;
                            }
                            // Spans across are written on the first cell and on
                            // covered cells after it; spans down by the covered
                            // cells of the rows below, which say it again.
                            const int columns =
                                qBound(1, x.attr(kTable, u"number-columns-spanned").toInt(), kMaxRepeat);
                            m_out.beginCell(format, columns);
                            blockContent(x);
                            m_out.endCell();
                            spanned = columns - 1;
                            // The repeats of a cell are written empty, with its format and span;
                            // its content appears once.
                            for (int i = 1; i < repeat; ++i) {
                                m_out.beginCell(format, columns);
                                m_out.endCell();
                                spanned = columns - 1;
                            }
                        } else {
                            x.skip();
                        }
                    }
                    m_out.endRow();
                } else {
                    x.skip();
                }
            }
        };
        rows(rows);
        if (begun)
            m_out.endTable();
    }

    QTextTableCellFormat cellFormat(const QString &style) const
    {
        // Merged by hand, side by side, because borders are kept outside the formats that merge()
        // handles. The chain's last word on each side wins, and a side that no style mentions is
        // not set at all.
        std::array<std::optional<Border>, 4> borders;
        for (const Style *s : chain(u"table-cell", style)) {
            for (std::size_t i = 0; i < 4; ++i) {
                if (s->borders[i])
                    borders[i] = s->borders[i];
            }
        }
        QTextTableCellFormat f;
        f.setPadding(Detail::kCellPadding);
        for (std::size_t i = 0; i < 4; ++i) {
            if (borders[i])
                Detail::setCellBorder(f, Detail::CellSide(i), borders[i]->style, borders[i]->width,
                                      borders[i]->color);
        }
        return f;
    }

    // From the name of a font face to its family without quotes.
    QHash<QString, QString> m_fonts;
    QHash<QString, Style> m_styles; // "family/name"; "family/" the family's default
    QHash<QString, ListStyle> m_lists;
    // By list style name and kept for the whole document, so a later list of the same style can go
    // on counting.
    QHash<QString, Counters> m_counters;
    // Left margin and text indent of the list level that markerOf() used last.
    std::pair<std::optional<qreal>, std::optional<qreal>> m_listIndent;
};

} // namespace

// The body is in content.xml. styles.xml may be absent: run() asks for it and does without.
bool readOdt(QByteArrayView bytes, QTextDocument &doc, const QTextCharFormat &defaultFormat, QString *error)
{
    return Detail::readOffice<OdtReader>(bytes, u"content.xml", doc, defaultFormat, error);
}

} // namespace Rtf
