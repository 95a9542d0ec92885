// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfjoin.h"

#include <QIODevice>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>

namespace {

// The output's own objects; the parts' objects are numbered after them.
constexpr int kCatalog = 1;
// finish() spells this number out in the catalog's "/Pages 2 0 R", so the two must change
// together.
constexpr int kPages = 2;
constexpr int kInfo = 3;
// The constructor gives m_offsets this many slots, so the first object that append() copies
// becomes number 4.
constexpr int kFirstFree = 4;

const QByteArray kHeader = QByteArrayLiteral("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c)
{
    return isSpace(c) || c == '/' || c == '[' || c == ']' || c == '<' || c == '>' || c == '(' || c == ')' ||
        c == '{' || c == '}' || c == '%';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

qsizetype skipSpaces(QByteArrayView s, qsizetype i)
{
    while (i < s.size() && isSpace(s[i]))
        ++i;
    return i;
}

// After a literal string that opens at i: nested parentheses and escapes.
qsizetype skipString(QByteArrayView s, qsizetype i)
{
    // For "(a(b)c)" the depth runs 1, 2, 1, 0 and the result is 7, one past the last parenthesis.
    int depth = 0;
    // A backslash also steps over the character after it, so "\)" neither closes the string nor
    // changes the depth.
    for (; i < s.size(); ++i) {
        if (s[i] == '\\')
            ++i;
        else if (s[i] == '(')
            ++depth;
        else if (s[i] == ')' && --depth == 0)
            return i + 1;
    }
    return -1;
}

// After the one value that starts at i (a dictionary, an array or a single
// token), or -1 for an unbalanced one.
qsizetype skipValue(QByteArrayView s, qsizetype i)
{
    i = skipSpaces(s, i);
    // Arrays and dictionaries share this one depth. In "<< /A [1 2] >>\nstream" it runs 1, 2, 1,
    // 0, and the result is 14, just after ">>", with the stream left for the caller.
    int depth = 0;
    while (i < s.size()) {
        const char c = s[i];
        // Strings are skipped whole, so that brackets inside them do not count towards the depth.
        if (c == '(') {
            i = skipString(s, i);
            if (i < 0)
                return -1;
        } else if (c == '<' && i + 1 < s.size() && s[i + 1] == '<') {
            ++depth;
            i += 2;
        } else if (c == '>' && i + 1 < s.size() && s[i + 1] == '>') {
            --depth;
            i += 2;
        } else if (c == '<') {
            // A hexadecimal string, since "<<" was tested first. Jumping to its ">" keeps that
            // from being taken for part of a closing ">>".
            i = s.indexOf('>', i);
            if (i < 0)
                return -1;
            ++i;
        } else if (c == '[') {
            ++depth;
            ++i;
        } else if (c == ']') {
            --depth;
            ++i;
        } else if (depth == 0 && isSpace(c)) {
            // Only outside brackets does a space end the value; this is how a bare number such as
            // a stream length ends.
            return i;
        } else {
            ++i;
        }
        if (depth < 0)
            return -1;
        if (depth == 0 && (c == '>' || c == ']' || c == ')'))
            return i;
    }
    // Running out of text is fine for a bare token, but not inside an open array or dictionary.
    return depth == 0 ? i : -1;
}

// Folds each run of whitespace into one space, so that the patterns in readPart() and reference()
// can be written with single spaces whatever the line breaks.
QByteArray simplified(QByteArrayView value)
{
    return value.toByteArray().simplified();
}

// Both views point into the bytes given to append(), so an Object must not outlive them; what the
// joiner keeps for finish() is copied.
struct Object
{
    QByteArrayView value;  // the dictionary, array or number
    QByteArrayView stream; // "stream" to "endstream", or empty
};

// All numbers here are the part's own, before renumbering. An info of 0 means that the trailer
// names no document information.
struct Part
{
    std::map<int, Object> objects;
    int root = 0;
    int info = 0;
    int pages = 0;
    std::vector<int> kids;
    QByteArray procSet;
};

// Moves i past the digits it reads, so successive calls read successive numbers. A sign, a missing
// number or one too large for qint64 gives nullopt.
std::optional<qint64> numberAfter(QByteArrayView s, qsizetype &i)
{
    i = skipSpaces(s, i);
    const qsizetype start = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    if (i == start)
        return std::nullopt;
    bool ok = false;
    const qint64 n = s.sliced(start, i - start).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<int> reference(const QByteArray &text, const char *key)
{
    // The key enters the pattern unescaped, so it must hold no characters special to regular
    // expressions.
    const QRegularExpression re(QStringLiteral("%1 (\\d+) 0 R").arg(QLatin1StringView(key)));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(text));
    return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
}

// The objects by number, from the cross-reference table.
std::optional<Part> readPart(QByteArrayView pdf)
{
    if (!pdf.startsWith("%PDF-1.4"))
        return std::nullopt;
    qsizetype i = pdf.lastIndexOf("startxref");
    if (i < 0)
        return std::nullopt;
    i += 9;
    const std::optional<qint64> xrefAt = numberAfter(pdf, i);
    // The bound is tested before slicing, because sliced() requires a position within the data.
    if (!xrefAt || *xrefAt >= pdf.size() || !pdf.sliced(*xrefAt).startsWith("xref"))
        return std::nullopt;

    // Subsections of "first count", each entry "offset generation n|f".
    std::map<qint64, int> byOffset;
    i = *xrefAt + 4;
    for (;;) {
        // Looks ahead without moving i, since what follows may be another subsection's header
        // instead of the trailer.
        const qsizetype at = skipSpaces(pdf, i);
        if (pdf.sliced(at).startsWith("trailer"))
            break;
        const std::optional<qint64> first = numberAfter(pdf, i);
        const std::optional<qint64> count = numberAfter(pdf, i);
        if (!first || !count)
            return std::nullopt;
        // Free entries advance k as well, so numbers stay in step: under the header "0 4", the
        // third entry is object 2 even when the first is free.
        for (qint64 k = 0; k < *count; ++k) {
            const std::optional<qint64> offset = numberAfter(pdf, i);
            const std::optional<qint64> generation = numberAfter(pdf, i);
            i = skipSpaces(pdf, i);
            if (!offset || !generation || i >= pdf.size())
                return std::nullopt;
            const char kind = pdf[i++];
            if (kind == 'n') {
                // An object must begin before the table, because the table's offset serves below
                // as the end of the last object.
                if (*generation != 0 || *offset >= *xrefAt)
                    return std::nullopt;
                // Keyed by offset, the map yields the objects in file order, which need not be the
                // order of their numbers.
                byOffset[*offset] = int(*first + k);
            } else if (kind != 'f') {
                return std::nullopt;
            }
        }
    }
    const QByteArray trailer = simplified(pdf.sliced(skipSpaces(pdf, i)));
    Part part;
    const std::optional<int> root = reference(trailer, "/Root");
    const std::optional<int> info = reference(trailer, "/Info");
    if (!root)
        return std::nullopt;
    part.root = *root;
    part.info = info.value_or(0);

    // Each object runs from its offset to the next one's.
    for (auto it = byOffset.begin(); it != byOffset.end(); ++it) {
        const auto next = std::next(it);
        // With objects at 15 and 80 and the table at 200, the spans are 15 to 80 and 80 to 200.
        const qint64 end = next == byOffset.end() ? *xrefAt : next->first;
        const QByteArrayView span = pdf.sliced(it->first, end - it->first);
        qsizetype at = 0;
        const std::optional<qint64> number = numberAfter(span, at);
        const std::optional<qint64> generation = numberAfter(span, at);
        at = skipSpaces(span, at);
        // The object's own header must agree with the table. An empty optional differs from any
        // number, so a header without one is refused here too.
        if (number != it->second || generation != 0 || !span.sliced(at).startsWith("obj"))
            return std::nullopt;
        // Searched from the end, since a stream's data may happen to contain "endobj".
        const qsizetype close = span.lastIndexOf("endobj");
        const qsizetype valueStart = at + 3;
        const qsizetype valueEnd = close < 0 ? -1 : skipValue(span.first(close), valueStart);
        if (valueEnd < 0)
            return std::nullopt;
        Object object;
        object.value = span.sliced(valueStart, valueEnd - valueStart).trimmed();
        // What is left between the value and "endobj" must be one whole stream or nothing. The
        // stream's data is not parsed, so brackets in it do no harm.
        const QByteArrayView rest = span.sliced(valueEnd, close - valueEnd).trimmed();
        if (rest.startsWith("stream") && rest.endsWith("endstream"))
            object.stream = rest;
        else if (!rest.isEmpty())
            return std::nullopt;
        part.objects.emplace(it->second, object);
    }

    // A catalog of nothing but its pages, a flat tree of them.
    const auto catalog = part.objects.find(part.root);
    if (catalog == part.objects.end())
        return std::nullopt;
    static const QRegularExpression catalogShape(QStringLiteral("^<< /Type /Catalog /Pages (\\d+) 0 R >>$"));
    const QRegularExpressionMatch c =
        catalogShape.match(QString::fromLatin1(simplified(catalog->second.value)));
    if (!c.hasMatch())
        return std::nullopt;
    part.pages = c.captured(1).toInt();
    const auto pages = part.objects.find(part.pages);
    if (pages == part.objects.end())
        return std::nullopt;
    QString tree = QString::fromLatin1(simplified(pages->second.value));
    static const QRegularExpression kidsShape(QStringLiteral("/Kids \\[([\\d R]*)\\]"));
    static const QRegularExpression procSetShape(QStringLiteral("/ProcSet (\\[[/A-Za-z ]*\\])"));
    static const QRegularExpression countShape(QStringLiteral("/Count (\\d+)"));
    const QRegularExpressionMatch kids = kidsShape.match(tree);
    const QRegularExpressionMatch count = countShape.match(tree);
    if (!kids.hasMatch() || !count.hasMatch())
        return std::nullopt;
    static const QRegularExpression kidShape(QStringLiteral("(\\d+) 0 R"));
    for (const QRegularExpressionMatch &kid : kidShape.globalMatch(kids.captured(1)))
        part.kids.push_back(kid.captured(1).toInt());
    // In a flat tree /Count equals the number of kids; a difference means nested nodes or a
    // damaged list.
    if (part.kids.empty() || qsizetype(part.kids.size()) != count.captured(1).toLongLong())
        return std::nullopt;
    if (const QRegularExpressionMatch p = procSetShape.match(tree); p.hasMatch())
        part.procSet = p.captured(1).toLatin1();
    // Nothing else in the tree: a page would inherit it.
    tree.remove(kids.capturedStart(), kids.capturedLength());
    // Comes after the removal of the kids, whose captured positions hold only while the text is
    // unchanged.
    tree.remove(procSetShape).remove(countShape).remove(QStringLiteral("/Type /Pages"));
    // Any other key, such as an inheritable /MediaBox, remains here and gets the part refused,
    // because the joined tree would not carry it.
    if (tree.simplified() != u"<< >>")
        return std::nullopt;
    // The character required after "/Page" keeps a "/Type /Pages" node from passing as a page.
    static const QRegularExpression pageShape(QStringLiteral("/Type /Page[\\s/>]"));
    for (const int kid : part.kids) {
        const auto page = part.objects.find(kid);
        if (page == part.objects.end() ||
            !pageShape.match(QString::fromLatin1(page->second.value)).hasMatch())
            return std::nullopt;
    }
    return part;
}

// The value with every reference "n 0 R" numbered anew; empty when one
// refers to an object that is not carried over.
std::optional<QByteArray> renumbered(QByteArrayView value, const std::map<int, int> &numbers)
{
    QByteArray out;
    out.reserve(value.size() + 16);
    qsizetype i = 0;
    while (i < value.size()) {
        const char c = value[i];
        // Strings are copied as they stand: "(see 5 0 R)" is text, not a reference.
        if (c == '(') {
            const qsizetype end = skipString(value, i);
            if (end < 0)
                return std::nullopt;
            out += value.sliced(i, end - i);
            i = end;
            continue;
        }
        if (c == '<' && i + 1 < value.size() && value[i + 1] == '<') {
            out += "<<";
            i += 2;
            continue;
        }
        if (c == '<') {
            const qsizetype end = value.indexOf('>', i);
            if (end < 0)
                return std::nullopt;
            out += value.sliced(i, end + 1 - i);
            i = end + 1;
            continue;
        }
        // A number begins only after a delimiter, so the 1 in "/F1" and the 5 in "1.5" are copied
        // as plain characters.
        if (isDigit(c) && (i == 0 || isDelimiter(value[i - 1]))) {
            qsizetype j = i;
            const std::optional<qint64> number = numberAfter(value, j);
            qsizetype k = j;
            const std::optional<qint64> generation =
                j < value.size() && isSpace(value[j]) ? numberAfter(value, k) : std::nullopt;
            const qsizetype r = generation ? skipSpaces(value, k) : -1;
            // In "[4 5 0 R]" the try at 4 reads 5 as the generation and finds 0 where R should be,
            // so 4 alone is copied. The next try, at 5, matches.
            if (generation && r > k && r < value.size() && value[r] == 'R' &&
                (r + 1 == value.size() || isDelimiter(value[r + 1]))) {
                const auto mapped = numbers.find(int(*number));
                // The catalog and the document information have no entry in the map, so a
                // reference to either fails as one to an absent object does.
                if (*generation != 0 || mapped == numbers.end())
                    return std::nullopt;
                out += QByteArray::number(mapped->second) + " 0 R";
                i = r + 1;
                continue;
            }
            out += value.sliced(i, j - i);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

// The slots for objects 1 to 3 stay 0 until finish() writes those objects. Only a reference to the
// device is kept, so it must outlive the joiner.
PdfJoiner::PdfJoiner(QIODevice &out)
    : m_out(out)
    , m_offsets(kFirstFree, 0)
{
    write(kHeader);
}

bool PdfJoiner::write(QByteArrayView bytes)
{
    if (m_ok && m_out.write(bytes.data(), bytes.size()) != bytes.size())
        m_ok = false;
    // Offsets count from the first byte written here, not from the device's position, so the
    // output has to start at the beginning of the file.
    m_written += bytes.size();
    return m_ok;
}

// Must be called just before the object's "n 0 obj" line is written, or the table would point
// elsewhere.
int PdfJoiner::newObject()
{
    m_offsets.push_back(m_written);
    return int(m_offsets.size() - 1);
}

bool PdfJoiner::append(QByteArrayView pdf)
{
    if (!m_ok)
        return false;
    const std::optional<Part> part = readPart(pdf);
    if (!part) {
        m_ok = false;
        return false;
    }
    // All numbers are settled before anything is copied, since a reference may point to an object
    // further on. If a first part has catalog 1, information 2, pages 3 and objects 4 and 5, then
    // 3 becomes 2 while 4 and 5 stay; an equal second part gets 6 and 7 for the latter.
    std::map<int, int> numbers;
    int next = int(m_offsets.size());
    for (const auto &[number, object] : part->objects) {
        if (number == part->pages)
            numbers[number] = kPages;
        else if (number != part->root && number != part->info)
            numbers[number] = next++;
    }
    for (const auto &[number, object] : part->objects) {
        const auto mapped = numbers.find(number);
        // The part's page tree is left out, but references to it, such as a page's /Parent, now
        // lead to the joined tree that finish() writes.
        if (mapped == numbers.end() || mapped->second == kPages)
            continue;
        const std::optional<QByteArray> value = renumbered(object.value, numbers);
        if (!value) {
            // Some of the part may already be in the output, so the joiner stays failed and
            // finish() will not complete the file.
            m_ok = false;
            return false;
        }
        const int written = newObject();
        // Holds because both loops walk the same map in the same order and newObject() counts up
        // by one.
        Q_ASSERT(written == mapped->second);
        Q_UNUSED(written);
        write(QByteArray::number(mapped->second) + " 0 obj\n");
        write(*value);
        write("\n");
        if (!object.stream.isEmpty()) {
            // Copied byte for byte, so the length given in its dictionary still fits.
            write(object.stream);
            write("\n");
        }
        write("endobj\n");
    }
    for (const int kid : part->kids)
        m_pages.push_back(numbers.at(kid));
    if (m_info.isEmpty() && part->info) {
        const auto info = part->objects.find(part->info);
        if (info != part->objects.end())
            m_info = info->second.value.toByteArray();
    }
    if (m_procSet.isEmpty())
        m_procSet = part->procSet;
    return m_ok;
}

bool PdfJoiner::finish()
{
    if (!m_ok || m_pages.empty())
        return false;
    // Fills a reserved slot instead of calling newObject(), which would hand out a new number.
    const auto object = [this](int number, const QByteArray &value) {
        m_offsets[number] = m_written;
        write(QByteArray::number(number) + " 0 obj\n" + value + "\nendobj\n");
    };
    // Written even when empty, because the trailer refers to it in any case.
    object(kInfo, m_info.isEmpty() ? QByteArrayLiteral("<< >>") : m_info);
    QByteArray kids;
    for (const int page : m_pages)
        kids += QByteArray::number(page) + " 0 R ";
    QByteArray tree = "<<\n/Type /Pages\n/Kids [ " + kids + "]\n/Count " +
        QByteArray::number(qsizetype(m_pages.size())) + "\n";
    if (!m_procSet.isEmpty())
        tree += "/ProcSet " + m_procSet + "\n";
    object(kPages, tree + ">>");
    object(kCatalog, QByteArrayLiteral("<<\n/Type /Catalog\n/Pages 2 0 R\n>>"));

    // Taken before the table is written, as startxref must give the table's first byte.
    const qint64 xref = m_written;
    QByteArray table =
        "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size())) + "\n0000000000 65535 f \n";
    // The format fixes each entry at 20 bytes, hence the padding and the space before the newline:
    // offset 15 becomes "0000000015 00000 n ". Entry 0 is already in the table.
    for (std::size_t n = 1; n < m_offsets.size(); ++n)
        table += QByteArray::number(m_offsets[n]).rightJustified(10, '0') + " 00000 n \n";
    table += "trailer\n<<\n/Size " + QByteArray::number(qsizetype(m_offsets.size())) + "\n/Info " +
        QByteArray::number(kInfo) + " 0 R\n/Root " + QByteArray::number(kCatalog) + " 0 R\n>>\nstartxref\n" +
        QByteArray::number(xref) + "\n%%EOF\n";
    // Also reports a failure of the writes above, whose own results are not looked at.
    return write(table);
}
