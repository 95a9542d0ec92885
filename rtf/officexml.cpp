// SPDX-License-Identifier: GPL-3.0-or-later
#include "officexml.h"

#include "docbuilder.h"
#include "office.h"
#include "zip.h"

namespace Rtf {
namespace Detail {

// Advances to the next child's start tag (true) or the current element's end tag (false). After
// true the caller must consume that child, by looping here until false or by skip() or text(), or
// its contents are taken for siblings. False also comes from malformed input or too deep nesting.
// Character data met on the way is appended to *text, never replacing it.
bool XmlCursor::child(QString *text)
{
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (++m_depth > kMaxXmlDepth) {
                r.raiseError(QStringLiteral("too deep"));
                return false;
            }
            return true;
        }
        if (t == QXmlStreamReader::EndElement) {
            --m_depth;
            return false;
        }
        if (t == QXmlStreamReader::Characters && text != nullptr)
            *text += r.text();
    }
    return false;
}

// Consumes the end tag that child() would have counted, so the depth is lowered here; otherwise a
// long run of skipped siblings would reach kMaxXmlDepth.
void XmlCursor::skip()
{
    r.skipCurrentElement();
    --m_depth;
}

QString XmlCursor::text()
{
    const QString t = r.readElementText(QXmlStreamReader::SkipChildElements);
    --m_depth;
    return t;
}

std::optional<QByteArray> OfficeReader::part(QStringView name) const
{
    return m_zip.read(name, kMaxXmlBytes);
}

// The size, archive and main part checks come before the builder is made, so those failures leave
// doc as it was.
bool readOffice(
    QByteArrayView bytes, QStringView mainPart, QTextDocument &doc, const QTextCharFormat &defaultFormat,
    QString *error,
    const std::function<bool(const Zip::Archive &, const QByteArray &, DocumentBuilder &)> &reader)
{
    const auto fail = [&](const QString &why) {
        if (error != nullptr)
            *error = why;
        return false;
    };
    if (bytes.size() > kMaxArchiveBytes)
        return fail(Messages::tooLarge());
    const Zip::Archive zip(bytes);
    if (!zip.isValid())
        return fail(Messages::damaged());
    // The size is looked up before unpacking, so an oversized part is reported as too large, not
    // as damaged.
    const auto size = zip.size(mainPart);
    if (!size)
        return fail(Messages::notADocument());
    if (*size > kMaxXmlBytes)
        return fail(Messages::tooLarge());
    DocumentBuilder out(doc, defaultFormat);
    const auto main = zip.read(mainPart, kMaxXmlBytes);
    const bool read = main && reader(zip, *main, out);
    // Runs after a failed read too, and before the limits are checked.
    out.finish();
    if (!read)
        return fail(Messages::damaged());
    if (!out.withinLimits())
        return fail(Messages::tooLarge());
    return true;
}

// Splits off the trailing letters as the unit and converts to pixels at 96 per inch: "2.54cm"
// gives 96, "36pt" gives 48. A bare number, a percentage or an unknown unit gives nullopt.
std::optional<qreal> odfLength(QStringView text)
{
    text = text.trimmed();
    qsizetype unit = text.size();
    while (unit > 0 && text[unit - 1].isLetter())
        --unit;
    bool ok = false;
    const double value = text.left(unit).toDouble(&ok);
    if (!ok || !qIsFinite(value))
        return std::nullopt;
    const QStringView u = text.mid(unit);
    double perUnit = 0;
    if (u == u"cm")
        perUnit = 96 / 2.54;
    else if (u == u"mm")
        perUnit = 96 / 25.4;
    else if (u == u"in" || u == u"inch")
        perUnit = 96;
    else if (u == u"pt")
        perUnit = 96 / 72.0;
    else if (u == u"pc")
        perUnit = 96 / 6.0;
    else if (u == u"px")
        perUnit = 1;
    else
        return std::nullopt;
    // Bounded as the RTF reader bounds its twips: 22 inches.
    return qBound(-2112.0, value * perUnit, 2112.0);
}

std::optional<QColor> hexColor(QStringView text)
{
    if (text.startsWith(u'#'))
        text = text.mid(1);
    if (text.size() != 6)
        return std::nullopt;
    bool ok = false;
    const uint rgb = text.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Six digits leave the alpha byte zero, which this QColor constructor ignores: the colour is
    // opaque.
    return QColor(QRgb(rgb));
}

QString listNumber(int n, QStringView format, const NumberFormats &formats)
{
    if (format == formats.lowerLetter || format == formats.upperLetter) {
        // Letters repeat after z: 28 gives v = 27, so two of the letter at index 1, "bb". The
        // repeat stops at 50, bounding what a huge number can produce.
        const int v = qMax(1, n) - 1;
        const QString s(qMin(v / 26 + 1, 50), QChar(u'a' + v % 26));
        return format == formats.upperLetter ? s.toUpper() : s;
    }
    if (format == formats.lowerRoman || format == formats.upperRoman) {
        // Must stay in descending order with the subtractive pairs included, as the loop takes the
        // largest value that fits: 1994 becomes m, cm, xc, iv.
        static const std::pair<int, const char *> kRoman[] = {
            {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
            {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
        QString s;
        int v = qBound(1, n, 3999);
        for (const auto &[value, digits] : kRoman) {
            for (; v >= value; v -= value)
                s += QLatin1String(digits);
        }
        return format == formats.upperRoman ? s.toUpper() : s;
    }
    // Any other format falls back to decimal, with zero and negatives kept.
    return QString::number(n);
}

} // namespace Detail

namespace Messages {

QString damaged()
{
    return QStringLiteral("Το έγγραφο είναι κατεστραμμένο και δεν μπορεί να διαβαστεί.");
}

QString tooLarge()
{
    return QStringLiteral("Το έγγραφο είναι πολύ μεγάλο για κείμενο δήλωσης.");
}

QString notADocument()
{
    return QStringLiteral("Το αρχείο δεν είναι έγγραφο κειμένου Word (.docx) ή ODF (.odt).");
}

} // namespace Messages
} // namespace Rtf
