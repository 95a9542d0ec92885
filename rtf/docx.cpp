// SPDX-License-Identifier: GPL-3.0-or-later
// Word's .docx: word/document.xml read element by element, its styles
// (word/styles.xml) and lists (word/numbering.xml) taken first. Formats are
// Qt's own, merged in Word's order: the document's defaults, the paragraph's
// style and those it is based on, its list level, its own properties.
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

// A twip is a twentieth of a point, 1440 to the inch, and Qt lays out at 96 pixels to the inch
// here, so 1440 twips give 96 pixels and 15 twips give one.
constexpr qreal kPixelsPerTwip = 1.0 / 15.0;
// Bounds for numbers a file may set at will: 31680 twips come to 2112 pixels, and 3276 half-points
// to a font of 1638 points.
constexpr int kMaxTwips = 31680;
constexpr int kMaxHalfPoints = 3276;
// Levels of a list, numbered 0 to 8 in the file. Arrays indexed by level have this size, so a
// level is checked or bounded before it is used as an index.
constexpr int kLevels = 9;
using Detail::kHiddenProperty;
using Detail::kMaxStyleChain;

// The same vocabulary goes by two names, one for the transitional and one for the strict form of
// the format. Testing for both lets the reader ignore the prefix a file chose and pass over
// elements of other vocabularies that share a local name.
bool isWordNamespace(QStringView ns)
{
    return ns == u"http://schemas.openxmlformats.org/wordprocessingml/2006/main" ||
        ns == u"http://purl.oclc.org/ooxml/wordprocessingml/main";
}

// Elements and attributes of Word's namespace.
class Xml : public Detail::XmlCursor
{
public:
    using XmlCursor::XmlCursor;

    bool is(QStringView name) const { return r.name() == name && isWordNamespace(r.namespaceUri()); }

    // A missing attribute and an empty one both come back as an empty view. The view belongs to
    // the element the reader stands on, so a value kept beyond it is copied with toString().
    QStringView attr(QStringView name) const
    {
        for (const QXmlStreamAttribute &a : r.attributes()) {
            if (a.name() == name && isWordNamespace(a.namespaceUri()))
                return a.value();
        }
        return {};
    }

    // Empty for a missing attribute as well as for one that is no whole number, which lets callers
    // tell "not given" from a given 0.
    std::optional<int> intAttr(QStringView name) const
    {
        bool ok = false;
        const int v = attr(name).toInt(&ok);
        return ok ? std::optional<int>(v) : std::nullopt;
    }

    // A toggle such as <w:b/> or <w:b w:val="0"/>.
    bool on() const
    {
        // A bare toggle has no val; the empty view equals none of the four words for off, so the
        // toggle counts as on.
        const QStringView v = attr(u"val");
        return !(v == u"0" || v == u"false" || v == u"off" || v == u"none");
    }
};

// Converts twips to pixels after bounding them both ways: 720 gives 48, and 100000 is taken as
// 31680 and gives 2112. Negative values pass, since indents may be negative.
qreal twips(int value)
{
    return qBound(-kMaxTwips, value, kMaxTwips) * kPixelsPerTwip;
}

// Reduces Word's many line names to the styles Qt draws. A missing value means no line, while a
// name not listed here still gives a solid one, so that an unusual border stays visible.
QTextFrameFormat::BorderStyle borderStyle(QStringView v)
{
    if (v.isEmpty() || v == u"nil" || v == u"none")
        return QTextFrameFormat::BorderStyle_None;
    if (v == u"double" || v == u"triple")
        return QTextFrameFormat::BorderStyle_Double;
    if (v == u"dotted")
        return QTextFrameFormat::BorderStyle_Dotted;
    if (v.startsWith(u"dash"))
        return QTextFrameFormat::BorderStyle_Dashed;
    return QTextFrameFormat::BorderStyle_Solid;
}

// One side's line as read from a file, before it is decided whether the cell's or the table's
// applies.
struct Border
{
    // Tells a side the file names from one it leaves out. A side named with the style "none" is
    // set too, and so hides the line that would otherwise be taken from the table.
    bool set = false;
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    qreal width = 0; // pixels
    QColor color = Qt::black;
};

// top, left, bottom, right (as Detail::CellSide), inside horizontal, inside vertical
using Borders = std::array<Border, 6>;

// Overwrites just the sides the element names, so borders may already hold those of a table style
// and keep them for the sides left out. The first four indices must match Detail::CellSide, which
// cell() casts to an index.
void readBorders(Xml &x, Borders &borders)
{
    // Each child must be used up before the next call of child(): by skip() when its attributes
    // were enough, or by a nested loop that runs to its end. Doing both would pass over content
    // that belongs to the parent.
    while (x.child()) {
        int side = -1;
        if (x.is(u"top"))
            side = 0;
        else if (x.is(u"left") || x.is(u"start"))
            side = 1;
        else if (x.is(u"bottom"))
            side = 2;
        else if (x.is(u"right") || x.is(u"end"))
            side = 3;
        else if (x.is(u"insideH"))
            side = 4;
        else if (x.is(u"insideV"))
            side = 5;
        if (side >= 0) {
            Border &b = borders[std::size_t(side)];
            // Set whatever the style turns out to be. As for the width below, sz 12 is 1.5 points,
            // hence 2 pixels; the default 4 is half a point, 0.67 pixels, and is raised to 1.
            b.set = true;
            b.style = borderStyle(x.attr(u"val"));
            // Eighths of a point; a line too thin to see is drawn as the thinnest.
            b.width = qBound(1.0, x.intAttr(u"sz").value_or(4) / 8.0 * 96 / 72, 20.0);
            if (const auto c = Detail::hexColor(x.attr(u"color")))
                b.color = *c;
        }
        x.skip();
    }
}

// Properties of a paragraph or a style as Word gives them.
struct ParagraphProperties
{
    // Holds just the properties the file gave, so that merging it over another format leaves the
    // others as they were.
    QTextBlockFormat block;
    QTextCharFormat mark;
    QString style;
    // Kept apart from the level because the two may come from different styles of a chain, or one
    // from a style and the other from the paragraph. Each is overridden on its own.
    std::optional<int> numId;
    std::optional<int> level;
};

// Adds to f what the element states and leaves the rest unset. Styles, defaults, list levels,
// paragraph marks and runs all use it, and their results are merged later. The name of a character
// style is passed out through style when the caller wants it.
void readRunProperties(Xml &x, QTextCharFormat &f, QString *style = nullptr)
{
    while (x.child()) {
        if (x.is(u"b")) {
            // An explicit "off" is stored as normal weight rather than left unset: merged over a
            // bold style, an unset property would leave the text bold. Italic, strike-out and
            // hidden text are stored in the same way.
            f.setFontWeight(x.on() ? QFont::Bold : QFont::Normal);
        } else if (x.is(u"i")) {
            f.setFontItalic(x.on());
        } else if (x.is(u"strike") || x.is(u"dstrike")) {
            f.setFontStrikeOut(x.on());
        } else if (x.is(u"caps")) {
            f.setFontCapitalization(x.on() ? QFont::AllUppercase : QFont::MixedCase);
        } else if (x.is(u"smallCaps")) {
            // Capitals and small capitals share one Qt property. An "off" here acts only when f
            // holds small capitals, else it would wipe out a caps element read just before it.
            if (x.on() || f.fontCapitalization() == QFont::SmallCaps)
                f.setFontCapitalization(x.on() ? QFont::SmallCaps : QFont::MixedCase);
        } else if (x.is(u"vanish")) {
            // Qt has no hidden state that this reader uses; the flag travels as a property of its
            // own through the merges until run() looks at it and leaves the text out.
            f.setProperty(kHiddenProperty, x.on());
        } else if (x.is(u"u")) {
            const QStringView v = x.attr(u"val");
            // The value is matched by its beginning, so heavy variants fall in with the plain
            // ones. The "dashDot" test has to precede "dash", which would match it too. Names not
            // matched, such as "double", stay a single underline.
            QTextCharFormat::UnderlineStyle u = QTextCharFormat::SingleUnderline;
            if (v == u"none" || v == u"0")
                u = QTextCharFormat::NoUnderline;
            else if (v.startsWith(u"dotDotDash"))
                u = QTextCharFormat::DashDotDotLine;
            else if (v.startsWith(u"dotDash") || v.startsWith(u"dashDot"))
                u = QTextCharFormat::DashDotLine;
            else if (v.startsWith(u"dotted"))
                u = QTextCharFormat::DotLine;
            else if (v.startsWith(u"dash"))
                u = QTextCharFormat::DashUnderline;
            else if (v.startsWith(u"wav"))
                u = QTextCharFormat::WaveUnderline;
            f.setUnderlineStyle(u);
        } else if (x.is(u"vertAlign")) {
            const QStringView v = x.attr(u"val");
            f.setVerticalAlignment(v == u"superscript"     ? QTextCharFormat::AlignSuperScript
                                       : v == u"subscript" ? QTextCharFormat::AlignSubScript
                                                           : QTextCharFormat::AlignNormal);
        } else if (x.is(u"rFonts")) {
            QStringView family = x.attr(u"ascii");
            if (family.isEmpty())
                family = x.attr(u"hAnsi");
            if (!family.isEmpty())
                f.setFontFamilies({family.toString()});
        } else if (x.is(u"sz")) {
            // Sizes come in half-points: 24 is 12 points, 21 is 10.5. Zero and negative sizes are
            // ignored.
            if (const auto hp = x.intAttr(u"val"); hp && *hp > 0)
                f.setFontPointSize(qMin(*hp, kMaxHalfPoints) / 2.0);
        } else if (x.is(u"color")) {
            if (const auto c = Detail::hexColor(x.attr(u"val")))
                f.setForeground(*c);
            else if (x.attr(u"val") == u"auto")
                f.clearForeground();
        } else if (x.is(u"highlight")) {
            // Highlights are colour names such as "darkBlue"; in lower case many are names QColor
            // knows. "none" is not one, gives an invalid colour and sets no background.
            const QColor c(x.attr(u"val").toString().toLower());
            if (c.isValid())
                f.setBackground(c);
        } else if (x.is(u"shd")) {
            if (const auto c = Detail::hexColor(x.attr(u"fill")))
                f.setBackground(*c);
        } else if (x.is(u"rStyle") && style != nullptr) {
            *style = x.attr(u"val").toString();
        }
        x.skip();
    }
}

// Collects the stops with their leaders, sorts them by position, and stores them in two places:
// the stops in Qt's own list, the leaders in a string property with one character for each stop.
void readTabs(Xml &x, QTextBlockFormat &f)
{
    // Stop and leader stay together until after the sorting, since later they are matched by index
    // alone.
    struct Stop
    {
        QTextOption::Tab tab;
        TabLeader leader;
    };
    std::vector<Stop> stops;
    while (x.child()) {
        // Beyond 64 stops the rest of the element is read but not kept.
        if (x.is(u"tab") && stops.size() < 64) {
            const QStringView v = x.attr(u"val");
            // Stops to the left of the margin are moved to 0.
            const qreal pos = twips(qMax(0, x.intAttr(u"pos").value_or(0)));
            QTextOption::TabType type = QTextOption::LeftTab;
            if (v == u"right" || v == u"end")
                type = QTextOption::RightTab;
            else if (v == u"center")
                type = QTextOption::CenterTab;
            else if (v == u"decimal")
                type = QTextOption::DelimiterTab;
            const QStringView l = x.attr(u"leader");
            TabLeader leader = TabLeader::None;
            if (l == u"dot")
                leader = TabLeader::Dots;
            else if (l == u"middleDot")
                leader = TabLeader::MiddleDots;
            else if (l == u"hyphen")
                leader = TabLeader::Hyphens;
            else if (l == u"underscore")
                leader = TabLeader::Underline;
            else if (l == u"heavy")
                leader = TabLeader::ThickLine;
            // A cleared stop is one of the style's taken away; a bar stops nothing.
            if (v != u"clear" && v != u"bar")
                stops.push_back(
                    {QTextOption::Tab(pos, type, type == QTextOption::DelimiterTab ? QChar(u',') : QChar()),
                     leader});
        }
        x.skip();
    }
    // Stable, so stops at the same position keep the order of the file.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop &a, const Stop &b) { return a.tab.position < b.tab.position; });
    QList<QTextOption::Tab> tabs;
    QString leaders;
    for (const Stop &s : stops) {
        tabs.append(s.tab);
        // One digit for each stop, the number of its TabLeader. With a plain stop first and a
        // dotted one second, the second character belongs to the second tab position.
        leaders += QChar(u'0' + int(s.leader));
    }
    f.setTabPositions(tabs);
    // A string of zeros alone says that no stop has a leader; the property is then removed, so
    // that ordinary tabs carry nothing extra.
    if (leaders.contains(QRegularExpression(QStringLiteral("[^0]"))))
        f.setProperty(kTabLeadersProperty, leaders);
    else
        f.clearProperty(kTabLeadersProperty);
}

// Fills p from a pPr element, whether it stands in a paragraph, a style, the defaults or a list
// level. Branches that read their children to the end go on with continue, because the skip() at
// the bottom would take the next sibling's place.
void readParagraphProperties(Xml &x, ParagraphProperties &p)
{
    QTextBlockFormat &f = p.block;
    while (x.child()) {
        if (x.is(u"pStyle")) {
            p.style = x.attr(u"val").toString();
        } else if (x.is(u"jc")) {
            const QStringView v = x.attr(u"val");
            if (v == u"center")
                f.setAlignment(Qt::AlignHCenter);
            else if (v == u"right" || v == u"end")
                f.setAlignment(Qt::AlignRight);
            else if (v == u"both" || v == u"distribute")
                f.setAlignment(Qt::AlignJustify);
            else
                f.setAlignment(Qt::AlignLeft);
        } else if (x.is(u"ind")) {
            // The side may be named left or start, right or end, depending on the form of the
            // format; the second name is tried when the first gives no number.
            if (auto v = x.intAttr(u"left"); v || (v = x.intAttr(u"start")))
                f.setLeftMargin(twips(*v));
            if (auto v = x.intAttr(u"right"); v || (v = x.intAttr(u"end")))
                f.setRightMargin(twips(*v));
            if (const auto v = x.intAttr(u"firstLine"))
                f.setTextIndent(twips(*v));
            // A hanging indent is a first line that begins to the left of the others, which Qt
            // expresses as a negative text indent: 360 becomes -24 pixels. Read after firstLine,
            // it wins when both are given.
            if (const auto v = x.intAttr(u"hanging"))
                f.setTextIndent(-twips(*v));
        } else if (x.is(u"spacing")) {
            if (const auto v = x.intAttr(u"before"))
                f.setTopMargin(twips(qMax(0, *v)));
            if (const auto v = x.intAttr(u"after"))
                f.setBottomMargin(twips(qMax(0, *v)));
            // Under the rules "exact" and "atLeast" the number is in twips, so 300 is 20 pixels.
            // Otherwise it counts 240ths of a line: 360 gives 150 percent, and 240 is plain single
            // spacing.
            if (const auto v = x.intAttr(u"line"); v && *v > 0) {
                const QStringView rule = x.attr(u"lineRule");
                if (rule == u"exact")
                    f.setLineHeight(twips(*v), QTextBlockFormat::FixedHeight);
                else if (rule == u"atLeast")
                    f.setLineHeight(twips(*v), QTextBlockFormat::MinimumHeight);
                else if (*v == 240)
                    f.setLineHeight(0, QTextBlockFormat::SingleHeight);
                else
                    f.setLineHeight(qMin(*v, kMaxTwips) * 100.0 / 240.0,
                                    QTextBlockFormat::ProportionalHeight);
            }
        } else if (x.is(u"tabs")) {
            readTabs(x, f);
            continue;
        } else if (x.is(u"numPr")) {
            while (x.child()) {
                // The level and the list are optional separately: a paragraph may name a level
                // alone and take the list from its style.
                if (x.is(u"ilvl"))
                    p.level = x.intAttr(u"val");
                else if (x.is(u"numId"))
                    p.numId = x.intAttr(u"val");
                x.skip();
            }
            continue;
        } else if (x.is(u"rPr")) {
            // These are the properties of the paragraph's mark, not of its runs; begin() keeps
            // them away from the text.
            readRunProperties(x, p.mark);
            continue;
        }
        x.skip();
    }
}

// Serves paragraph, character and table styles alike. The characters of each kind end up in
// paragraph.mark, where begin() and run() both look for them.
struct Style
{
    QString basedOn;
    ParagraphProperties paragraph; // its pPr, and its rPr in paragraph.mark
    Borders borders;               // a table style's
};

// One level of a list; the initial values hold for whatever the file leaves out. With text left
// empty the level yields no marker.
struct Level
{
    QString format = QStringLiteral("decimal");
    // The pattern of the marker: for numbers, "%1.%2" stands for the counters of the first two
    // levels; for bullets, the characters themselves.
    QString text;
    QString suffix = QStringLiteral("\t");
    int start = 1;
    QTextBlockFormat block;
    QTextCharFormat chars;
};

// Reads the parts in the order they depend on each other: styles and lists into tables, then the
// body, which looks them up and sends paragraphs and tables to m_out, and last the notes the body
// referred to. The methods go down the XML recursively, and each returns with its element read to
// the end.
class DocxReader : public Detail::OfficeReader
{
public:
    using OfficeReader::OfficeReader;

    // False for a damaged part.
    bool run(const QByteArray &document)
    {
        // Both parts are optional. Without them no style and no list is found, and paragraphs get
        // just the defaults and their own properties.
        if (const auto styles = part(u"word/styles.xml"))
            readStyles(*styles);
        if (const auto numbering = part(u"word/numbering.xml"))
            readNumbering(*numbering);
        Xml x(document);
        while (x.child()) {
            if (x.is(u"document")) {
                while (x.child()) {
                    if (x.is(u"body"))
                        blockContent(x);
                    else
                        x.skip();
                }
            } else {
                x.skip();
            }
        }
        // Has to follow the body, which fills m_notes; a document without references does not open
        // the part at all.
        if (!m_notes.isEmpty()) {
            if (const auto notes = part(u"word/footnotes.xml"))
                readNotes(*notes);
        }
        // Only the main part decides the result. An error in the styles, lists or notes ends the
        // reading of that part, and what was read before it is used.
        return !x.r.hasError();
    }

private:
    // The notes whose marks the text has, after the text, in their order.
    void readNotes(const QByteArray &bytes)
    {
        Xml x(bytes);
        if (!x.child() || !x.is(u"footnotes"))
            return;
        while (x.child()) {
            // The part may hold entries that no reference names, such as the separator line. They
            // are not found in m_notes and are passed over.
            const auto number =
                x.is(u"footnote") ? m_notes.constFind(x.intAttr(u"id").value_or(-1)) : m_notes.cend();
            if (number == m_notes.cend()) {
                x.skip();
                continue;
            }
            // The number is copied before the content is read: a reference inside the note would
            // insert into m_notes, and the iterator would no longer be valid.
            m_currentNote = *number;
            m_out.beginNote();
            blockContent(x);
            m_out.endNote();
        }
        // Back to 0, which stands for no note: a run then shows no number for a footnoteRef.
        m_currentNote = 0;
    }

    // Takes the document's defaults and every style into memory without resolving basedOn, since a
    // style may be based on one that comes later in the part. styleChain() does that when a style
    // is used.
    void readStyles(const QByteArray &bytes)
    {
        Xml x(bytes);
        if (!x.child() || !x.is(u"styles"))
            return;
        while (x.child()) {
            if (x.is(u"docDefaults")) {
                while (x.child()) {
                    if (x.is(u"rPrDefault") || x.is(u"pPrDefault")) {
                        while (x.child()) {
                            if (x.is(u"rPr"))
                                readRunProperties(x, m_defaults.mark);
                            else if (x.is(u"pPr"))
                                readParagraphProperties(x, m_defaults);
                            else
                                x.skip();
                        }
                    } else {
                        x.skip();
                    }
                }
            } else if (x.is(u"style")) {
                // The attributes are read before the loop over the children, which moves the
                // reader on and away from them.
                const QString id = x.attr(u"styleId").toString();
                const bool defaultParagraph = x.attr(u"type") == u"paragraph" &&
                    (x.attr(u"default") == u"1" || x.attr(u"default") == u"true");
                Style s;
                while (x.child()) {
                    // Deliberately not joined to the chain below: basedOn goes on through it to
                    // the last else, whose skip() uses the element up.
                    if (x.is(u"basedOn"))
                        s.basedOn = x.attr(u"val").toString();
                    if (x.is(u"pPr")) {
                        readParagraphProperties(x, s.paragraph);
                    } else if (x.is(u"rPr")) {
                        // Added to the same format as an rPr inside the style's pPr; where both
                        // set a property, the one read later stays.
                        readRunProperties(x, s.paragraph.mark);
                    } else if (x.is(u"tblPr")) {
                        while (x.child()) {
                            if (x.is(u"tblBorders"))
                                readBorders(x, s.borders);
                            else
                                x.skip();
                        }
                    } else {
                        x.skip();
                    }
                }
                if (defaultParagraph)
                    m_defaultStyle = id;
                // Bounds the memory a file can claim. Further styles are dropped, and a reference
                // to one ends the chain as a missing style does.
                if (m_styles.size() < 10000)
                    m_styles.insert(id, std::move(s));
            } else {
                x.skip();
            }
        }
    }

    // Word describes lists in two steps: an abstractNum holds the levels, and a num, which
    // paragraphs refer to, names an abstractNum. The result joins them, with one entry in m_lists
    // for each num.
    void readNumbering(const QByteArray &bytes)
    {
        Xml x(bytes);
        if (!x.child() || !x.is(u"numbering"))
            return;
        // Needed only while the part is read. The levels are copied from here into m_lists, which
        // gives every num counters of its own even when several share a description.
        QHash<int, std::array<Level, kLevels>> abstracts;
        while (x.child()) {
            if (x.is(u"abstractNum")) {
                const int id = x.intAttr(u"abstractNumId").value_or(-1);
                std::array<Level, kLevels> levels;
                while (x.child()) {
                    const auto i = x.intAttr(u"ilvl");
                    // Keeps the index within the array: a level without a number, or with one
                    // outside 0 to 8, is skipped whole.
                    if (!x.is(u"lvl") || !i || *i < 0 || *i >= kLevels) {
                        x.skip();
                        continue;
                    }
                    Level &l = levels[std::size_t(*i)];
                    while (x.child()) {
                        if (x.is(u"start")) {
                            // Bounded so that counting on from a start value in the file stays far
                            // from the limit of an int.
                            l.start = qBound(0, x.intAttr(u"val").value_or(1), 32767);
                        } else if (x.is(u"numFmt")) {
                            l.format = x.attr(u"val").toString();
                        } else if (x.is(u"lvlText")) {
                            l.text = x.attr(u"val").toString();
                        } else if (x.is(u"suff")) {
                            const QStringView v = x.attr(u"val");
                            l.suffix = v == u"space" ? QStringLiteral(" ")
                                : v == u"nothing"    ? QString()
                                                     : QStringLiteral("\t");
                        } else if (x.is(u"pPr")) {
                            // Just the block format, with its indents, is wanted from a level's
                            // pPr; the characters of the marker come from the level's own rPr.
                            ParagraphProperties p;
                            readParagraphProperties(x, p);
                            l.block = p.block;
                            continue;
                        } else if (x.is(u"rPr")) {
                            readRunProperties(x, l.chars);
                            continue;
                        }
                        x.skip();
                    }
                }
                if (abstracts.size() < 10000)
                    abstracts.insert(id, levels);
            } else if (x.is(u"num")) {
                const int id = x.intAttr(u"numId").value_or(-1);
                while (x.child()) {
                    if (x.is(u"abstractNumId")) {
                        // Finds only descriptions already read, so an abstractNum has to stand
                        // before the num that names it. A num without a match gets no list, and
                        // its paragraphs no marker.
                        const auto it = abstracts.constFind(x.intAttr(u"val").value_or(-1));
                        if (it != abstracts.constEnd() && m_lists.size() < 10000)
                            m_lists.insert(id, {*it, {}});
                    }
                    x.skip();
                }
            } else {
                x.skip();
            }
        }
    }

    // The style and those it is based on, the furthest first.
    std::vector<const Style *> styleChain(const QString &id) const
    {
        std::vector<const Style *> chain;
        QString at = id;
        // The bound also ends a circle, such as A based on B based on A. An unknown name ends the
        // chain with the styles found so far.
        while (!at.isEmpty() && chain.size() < std::size_t(kMaxStyleChain)) {
            const auto it = m_styles.constFind(at);
            if (it == m_styles.constEnd())
                break;
            // The pointers lead into m_styles and hold as long as nothing is inserted there; the
            // styles are complete before the body is read.
            chain.push_back(&*it);
            at = it->basedOn;
        }
        // Collected from the style outwards, used the other way round: if C is based on B and B on
        // A, callers merge A, B, C, and the nearest style has the last word.
        std::reverse(chain.begin(), chain.end());
        return chain;
    }

    // Body content: paragraphs and tables, and what holds them.
    void blockContent(Xml &x)
    {
        while (x.child()) {
            if (x.is(u"p")) {
                paragraph(x);
            } else if (x.is(u"tbl")) {
                table(x);
            } else if (x.is(u"sdt")) {
                // A content control wraps ordinary content; its properties are skipped and the
                // content is read as if the control were not there.
                while (x.child()) {
                    if (x.is(u"sdtContent"))
                        blockContent(x);
                    else
                        x.skip();
                }
            } else if (x.is(u"customXml") || x.is(u"ins") || x.is(u"moveTo")) {
                // Wrappers that leave no trace in the result: inserted and moved text is shown as
                // part of the document.
                blockContent(x);
            } else {
                // Deleted text, section properties, and content for other
                // programs (mc:AlternateContent) are left out.
                x.skip();
            }
        }
    }

    // What a paragraph's runs need from it, passed down by reference through inlineContent() to
    // run().
    struct ParagraphState
    {
        ParagraphProperties props;
        QTextCharFormat styleChars; // the paragraph style's characters over the defaults
        // Set once the paragraph has gone to m_out; from then on its properties can no longer
        // change it.
        bool begun = false;
        QString marker;
        QTextCharFormat markerFormat;
    };

    // The paragraph is begun at its first child other than pPr, because the block format must be
    // complete by then.
    void paragraph(Xml &x)
    {
        ParagraphState p;
        while (x.child()) {
            if (x.is(u"pPr")) {
                readParagraphProperties(x, p.props);
                continue;
            }
            begin(p);
            inlineContent(x, p);
        }
        // Does nothing if content has begun the paragraph already. For one without content this
        // call keeps the empty line, and the number of an empty list item.
        begin(p);
        m_out.endParagraph();
    }

    // Works out the paragraph's format from all its sources, begins it in m_out and writes the
    // list marker ahead of any run. The guard matters beyond speed: a second pass would count the
    // list item twice.
    void begin(ParagraphState &p)
    {
        if (p.begun)
            return;
        p.begun = true;
        QTextBlockFormat block = m_defaults.block;
        QTextCharFormat chars = m_defaults.mark;
        std::optional<int> numId;
        std::optional<int> level;
        // A paragraph that names no style takes the default one. The list and its level are
        // gathered alongside the formats, and a nearer style replaces those of a further one.
        for (const Style *s : styleChain(p.props.style.isEmpty() ? m_defaultStyle : p.props.style)) {
            block.merge(s->paragraph.block);
            chars.merge(s->paragraph.mark);
            if (s->paragraph.numId)
                numId = s->paragraph.numId;
            if (s->paragraph.level)
                level = s->paragraph.level;
        }
        if (p.props.numId)
            numId = p.props.numId;
        if (p.props.level)
            level = p.props.level;
        // A number without an entry in m_lists, or none at all, gives an ordinary paragraph. The
        // iterator is not const because taking the marker advances the list's counters.
        const auto list = numId ? m_lists.find(*numId) : m_lists.end();
        if (list != m_lists.end()) {
            // A list without a level means the first one; a level out of range is brought to the
            // nearest end, 0 or 8.
            const int l = qBound(0, level.value_or(0), kLevels - 1);
            const Level &lv = list->levels[std::size_t(l)];
            block.merge(lv.block);
            p.marker = markerOf(*list, l);
            p.markerFormat = lv.chars;
        }
        // The check below needs the merged values, as the parts may come from different sources: a
        // level's hanging indent of -24 pixels and the paragraph's own left margin of 0 would
        // together begin the line at -24.
        block.merge(p.props.block);
        // Word's indents reach into the margin; Qt's must not go past it.
        if (block.leftMargin() + block.textIndent() < 0)
            block.setTextIndent(-block.leftMargin());
        // Saved before the mark's own properties are merged, so that a bold paragraph mark does
        // not make the runs bold.
        p.styleChars = chars;
        QTextCharFormat mark = chars;
        mark.merge(p.props.mark);
        // A hidden mark does not hide the paragraph, and the flag is for the reader's use, not for
        // the finished document.
        mark.clearProperty(kHiddenProperty);
        m_out.beginParagraph(block, mark);
        if (!p.marker.isEmpty()) {
            QTextCharFormat f = mark;
            // The marker keeps the paragraph's look but for a symbol font,
            // whose code it has become.
            const bool symbol = symbolFontOf(familyOf(p.markerFormat)) != SymbolFont::None;
            f.merge(p.markerFormat);
            if (symbol && mark.hasProperty(QTextFormat::FontFamilies))
                f.setFontFamilies(mark.fontFamilies().toStringList());
            else if (symbol)
                f.clearProperty(QTextFormat::FontFamilies);
            f.clearProperty(kHiddenProperty);
            m_out.text(p.marker, f);
        }
    }

    // The first family named, or an empty string when the format has none, which symbolFontOf() is
    // then asked about.
    static QString familyOf(const QTextCharFormat &f)
    {
        const QStringList families = f.fontFamilies().toStringList();
        return families.isEmpty() ? QString() : families.first();
    }

    // A list that paragraphs refer to: its levels, and how far the counting has come. Since the
    // counters live here, numbering goes on across other paragraphs between the items.
    struct List
    {
        std::array<Level, kLevels> levels;
        Detail::ListCounters<kLevels> counters;
    };

    // With decimalZero 7 becomes "07" and 12 stays "12". The letters and Roman numerals go through
    // the shared listNumber(), which is given Word's names for them.
    static QString number(int n, QStringView format)
    {
        if (format == u"decimalZero")
            return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
        return Detail::listNumber(n, format, {u"lowerLetter", u"upperLetter", u"lowerRoman", u"upperRoman"});
    }

    // The list item's bullet or number as Word shows it, with what follows it.
    QString markerOf(List &list, int level)
    {
        const Level &lv = list.levels[std::size_t(level)];
        // Counted before any early return, so that an item whose level shows nothing still moves
        // the numbering on.
        list.counters.count(list.levels, level);
        if (lv.format == u"none")
            return QString();
        QString text;
        if (lv.format == u"bullet") {
            // Symbol fonts give pictures for plain codes, so each character is translated. Codes
            // from F000 to FFFF's lower part F0FF are where such fonts place their characters; one
            // found there without a known font is read as Symbol's.
            const SymbolFont symbol = symbolFontOf(familyOf(lv.chars));
            for (const QChar c : lv.text)
                text += symbol != SymbolFont::None || (c.unicode() >= 0xF000 && c.unicode() <= 0xF0FF)
                    ? QChar(symbolCharacter(symbol == SymbolFont::None ? SymbolFont::Symbol : symbol,
                                            c.unicode()))
                    : c;
        } else {
            const QString &pattern = lv.text;
            // Replaces each "%" followed by 1 to 9 with that level's counter in that level's own
            // format. With counters 2 and 3, "%1.%2." on the second level gives "2.3.". Any other
            // "%" is copied as it stands.
            for (qsizetype i = 0; i < pattern.size(); ++i) {
                if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' &&
                    pattern[i + 1] <= u'9') {
                    // The pattern counts levels from 1 and the arrays from 0; "%9" gives 8, the
                    // last valid index.
                    const int l = pattern[i + 1].unicode() - u'1';
                    text += number(list.counters.values[std::size_t(l)] + (l > level ? 1 : 0),
                                   list.levels[std::size_t(l)].format);
                    ++i;
                } else {
                    text += pattern[i];
                }
            }
        }
        // No suffix on an empty marker, else begin() would write a lone tab before the text.
        return text.isEmpty() ? QString() : text + lv.suffix;
    }

    // Reads one element inside a paragraph, on which the reader already stands, and calls itself
    // for wrappers. Links and simple fields thus contribute the text they show and nothing more.
    void inlineContent(Xml &x, ParagraphState &p)
    {
        if (x.is(u"r")) {
            run(x, p);
        } else if (x.is(u"hyperlink") || x.is(u"smartTag") || x.is(u"ins") || x.is(u"moveTo") ||
                   x.is(u"customXml") || x.is(u"fldSimple") || x.is(u"dir") || x.is(u"bdo")) {
            while (x.child())
                inlineContent(x, p);
        } else if (x.is(u"sdt")) {
            while (x.child()) {
                if (x.is(u"sdtContent")) {
                    while (x.child())
                        inlineContent(x, p);
                } else {
                    x.skip();
                }
            }
        } else {
            // Deletions, comments' ranges, bookmarks, and what only other
            // programs show.
            x.skip();
        }
    }

    // Writes a run's pieces in order, all with one format: the paragraph style's characters, then
    // the character style and those it is based on, then the run's own properties.
    void run(Xml &x, ParagraphState &p)
    {
        QTextCharFormat direct;
        QString style;
        QTextCharFormat f = p.styleChars;
        bool formatDone = false;
        // Put together at the first piece of text, by when the run's rPr has been read, and then
        // kept. Runs without text never pay for the style lookups.
        const auto format = [&]() -> const QTextCharFormat & {
            if (!formatDone) {
                for (const Style *s : styleChain(style))
                    f.merge(s->paragraph.mark);
                f.merge(direct);
                formatDone = true;
            }
            return f;
        };
        // Hidden text is dropped here. For the rest f can be used directly, because the call of
        // format() in the condition has completed it.
        const auto put = [&](const QString &text) {
            if (!format().boolProperty(kHiddenProperty)) {
                QTextCharFormat shown = f;
                shown.clearProperty(kHiddenProperty);
                m_out.text(text, shown);
            }
        };
        while (x.child()) {
            if (x.is(u"rPr")) {
                readRunProperties(x, direct, &style);
                continue;
            }
            if (x.is(u"t")) {
                // text() reads the element to its end, so the skip() at the bottom of the loop
                // must not follow.
                put(x.text());
                continue;
            }
            if (x.is(u"tab") || x.is(u"ptab")) {
                put(QStringLiteral("\t"));
            } else if (x.is(u"br") || x.is(u"cr")) {
                // A line separator breaks the line within the paragraph; a new block would repeat
                // the paragraph's spacing and indents. The kind of break is not looked at.
                put(QString(QChar(QChar::LineSeparator)));
            } else if (x.is(u"noBreakHyphen")) {
                put(QString(QChar(0x2011)));
            } else if (x.is(u"softHyphen")) {
                put(QString(QChar(0x00AD)));
            } else if (x.is(u"sym")) {
                bool ok = false;
                // The code is written in hexadecimal. Zero, anything above FFFF and what does not
                // parse are ignored, so the value fits the single UTF-16 unit made of it below.
                const uint code = x.attr(u"char").toUInt(&ok, 16);
                const SymbolFont font = symbolFontOf(x.attr(u"font"));
                if (ok && code > 0 && code <= 0xFFFF) {
                    const char16_t c = char16_t(code);
                    put(QString(
                        QChar(font != SymbolFont::None || (c >= 0xF000 && c <= 0xF0FF)
                                  ? symbolCharacter(font == SymbolFont::None ? SymbolFont::Symbol : font, c)
                                  : c)));
                }
            } else if (x.is(u"footnoteReference") || x.is(u"footnoteRef")) {
                // A note's mark, raised, where the text has it and before the note's own text.
                int number = m_currentNote;
                if (x.is(u"footnoteReference")) {
                    // Numbers follow the order of the references in the text, not the ids. A
                    // hidden reference takes its number too, though no mark is written for it.
                    number = ++m_noteCount;
                    m_notes.insert(x.intAttr(u"id").value_or(-1), number);
                }
                // A footnoteRef outside a note finds the number 0 and writes nothing.
                if (number > 0 && !format().boolProperty(kHiddenProperty)) {
                    QTextCharFormat raised = f;
                    raised.clearProperty(kHiddenProperty);
                    raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                    m_out.text(QString::number(number), raised);
                }
            }
            // Deleted text, field instructions, pictures, endnotes' and
            // comments' marks are left out.
            x.skip();
        }
    }

    // Reads the table's borders and column widths, then passes the rows on one at a time. A table
    // inside a cell comes through here as well, by way of cell().
    void table(Xml &x)
    {
        Borders tableBorders;
        QList<QTextLength> widths;
        bool begun = false;
        int row = 0;
        // Delayed until the first row, when the grid's widths are known. A table without rows is
        // thus never begun, and the check at the end leaves out endTable() for it too.
        const auto beginTable = [&] {
            if (!begun)
                m_out.beginTable(widths);
            begun = true;
        };
        while (x.child()) {
            if (x.is(u"tblPr")) {
                while (x.child()) {
                    if (x.is(u"tblStyle")) {
                        // From the furthest style to the nearest, copying just the sides each one
                        // sets. The table's own tblBorders, read after tblStyle, then go over the
                        // result.
                        for (const Style *s : styleChain(x.attr(u"val").toString())) {
                            for (std::size_t i = 0; i < s->borders.size(); ++i) {
                                if (s->borders[i].set)
                                    tableBorders[i] = s->borders[i];
                            }
                        }
                    } else if (x.is(u"tblBorders")) {
                        readBorders(x, tableBorders);
                        continue;
                    }
                    x.skip();
                }
            } else if (x.is(u"tblGrid")) {
                while (x.child()) {
                    if (x.is(u"gridCol"))
                        widths.append(QTextLength(QTextLength::FixedLength,
                                                  twips(qMax(0, x.intAttr(u"w").value_or(0)))));
                    x.skip();
                }
            } else if (x.is(u"tr")) {
                beginTable();
                m_out.beginRow();
                // The column of the grid, not the count of cells: after a cell that spans three
                // columns the next one stands at 3.
                int column = 0;
                while (x.child()) {
                    if (x.is(u"tc")) {
                        column += cell(x, tableBorders, row, column);
                    } else if (x.is(u"sdt") || x.is(u"customXml")) {
                        // Cells inside content controls: rare; their content is kept as a cell.
                        m_out.beginCell(QTextTableCellFormat());
                        blockContent(x);
                        m_out.endCell();
                    } else {
                        x.skip();
                    }
                }
                m_out.endRow();
                ++row;
            } else {
                x.skip();
            }
        }
        if (begun)
            m_out.endTable();
    }

    // The columns of the grid the cell takes.
    int cell(Xml &x, const Borders &tableBorders, int row, int column)
    {
        // The cell's own borders; sides not set here are taken from the table.
        Borders own;
        int span = 1;
        bool mergedUp = false;
        bool begun = false;
        // Delayed like the start of the table: m_out wants span, merge and borders together, and
        // these are known once tcPr has been read. Later calls do nothing.
        const auto beginCell = [&] {
            if (begun)
                return;
            begun = true;
            QTextTableCellFormat f;
            f.setPadding(Detail::kCellPadding);
            // The cell's own line, else the table's: its outside one along the
            // table's edge, between cells its inside one when it has one.
            const auto side = [&](Detail::CellSide s, std::size_t inside, bool edge) {
                const std::size_t i = std::size_t(s);
                const Border *b = &own[i];
                // The top of a cell in row 0 takes the table's top line. In row 1 it takes the
                // inside horizontal line, or the table's top line when no inside one is set.
                if (!b->set)
                    b = edge || !tableBorders[inside].set ? &tableBorders[i] : &tableBorders[inside];
                Detail::setCellBorder(f, s, b->style, b->width, b->color);
            };
            side(Detail::CellSide::Top, 4, row == 0);
            side(Detail::CellSide::Left, 5, column == 0);
            side(Detail::CellSide::Bottom, 4, false);
            side(Detail::CellSide::Right, 5, false);
            m_out.beginCell(f, span, mergedUp);
        };
        while (x.child()) {
            if (x.is(u"tcPr")) {
                while (x.child()) {
                    if (x.is(u"tcBorders")) {
                        readBorders(x, own);
                        continue;
                    }
                    if (x.is(u"gridSpan")) {
                        // At least 1, so that the column count moves on, and at most 64, so that a
                        // single number cannot demand a huge table.
                        span = qBound(1, x.intAttr(u"val").value_or(1), 64);
                    } else if (x.is(u"vMerge")) {
                        // Without a value: the cell goes on from the one above.
                        const QStringView val = x.attr(u"val");
                        // Any other value, such as "restart", begins a cell of its own.
                        mergedUp = val.isEmpty() || val == u"continue";
                    }
                    x.skip();
                }
                continue;
            }
            beginCell();
            if (x.is(u"p")) {
                paragraph(x);
            } else if (x.is(u"tbl")) {
                table(x);
            } else if (x.is(u"sdt") || x.is(u"customXml")) {
                blockContent(x);
            } else {
                x.skip();
            }
        }
        // For a cell that holds nothing but its properties, or nothing at all: it still takes its
        // place in the row.
        beginCell();
        m_out.endCell();
        return span;
    }

    // The document's defaults, on which begin() builds every paragraph before any style is merged.
    ParagraphProperties m_defaults;
    // The id of the paragraph style marked as default; empty when the file marks none, which gives
    // an empty chain.
    QString m_defaultStyle;
    QHash<QString, Style> m_styles;
    // By the number paragraphs refer to. Unlike m_styles it changes while the body is read, since
    // the counters are inside.
    QHash<int, List> m_lists;
    QHash<int, int> m_notes; // a note's id, its number
    int m_noteCount = 0;
    int m_currentNote = 0; // the number of the note being read
};

} // namespace

// The one function here that the rest of the program can call. It names the main part and the
// reader class, and leaves the opening of the package and the error text to the code shared by the
// office readers.
bool readDocx(QByteArrayView bytes, QTextDocument &doc, const QTextCharFormat &defaultFormat, QString *error)
{
    return Detail::readOffice<DocxReader>(bytes, u"word/document.xml", doc, defaultFormat, error);
}

} // namespace Rtf
