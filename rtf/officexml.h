// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the .docx and .odt readers share: the units of their lengths and
// colours, the numbers of their lists, a cursor over their XML bounded in its
// nesting, and the reading of the archive around it.

#include <QByteArrayView>
#include <QColor>
#include <QString>
#include <QStringView>
#include <QTextFormat>
#include <QXmlStreamReader>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

class QTextCharFormat;
class QTextDocument;

namespace Rtf::Zip {
class Archive;
}

namespace Rtf::Detail {

// A document's own nesting is a few levels; deeper XML is a hostile file's.
inline constexpr int kMaxXmlDepth = 256;
// Styles based on one another: a document's chains are short, and a loop
// in a hostile file's ends here.
inline constexpr int kMaxStyleChain = 32;
// Text that the document hides is marked so while its format is worked
// out, and dropped.
inline constexpr int kHiddenProperty = QTextFormat::UserProperty + 0x2602;

// Walks the elements of an XML part one level at a time.
class XmlCursor
{
public:
    explicit XmlCursor(const QByteArray &bytes)
        : r(bytes)
    {
    }

    // The next start element inside the current one; false at its end.
    // Text between elements is added to *text when given.
    bool child(QString *text = nullptr);
    void skip();
    // The text of the current element, read to its end.
    QString text();
    // After reading an element's text to its end.
    void ended() { --m_depth; }

    QXmlStreamReader r;

private:
    int m_depth = 0;
};

class DocumentBuilder;

// What a reader of an office document works from: the archive, and the
// builder of the document.
class OfficeReader
{
public:
    OfficeReader(const Zip::Archive &zip, DocumentBuilder &out)
        : m_out(out)
        , m_zip(zip)
    {
    }

protected:
    // A part of the archive within the limit of XML; nothing when there is
    // no such part or it cannot be read.
    std::optional<QByteArray> part(QStringView name) const;

    DocumentBuilder &m_out;

private:
    const Zip::Archive &m_zip;
};

// Reads the archive in bytes whose text is the part mainPart into doc:
// reader gets that part's XML, and is false for XML it could not read.
// False, with the reason in *error, for a damaged archive, one without that
// part, or one over the limits.
bool readOffice(
    QByteArrayView bytes, QStringView mainPart, QTextDocument &doc, const QTextCharFormat &defaultFormat,
    QString *error,
    const std::function<bool(const Zip::Archive &, const QByteArray &, DocumentBuilder &)> &reader);

// The same with a Reader, an OfficeReader whose run() takes the XML.
template<typename Reader>
bool readOffice(QByteArrayView bytes, QStringView mainPart, QTextDocument &doc,
                const QTextCharFormat &defaultFormat, QString *error)
{
    return readOffice(bytes, mainPart, doc, defaultFormat, error,
                      [](const Zip::Archive &zip, const QByteArray &xml, DocumentBuilder &out) {
                          return Reader(zip, out).run(xml);
                      });
}

// A length of ODF ("2.5cm", "12pt", "0.5in") in pixels at 96 dpi.
std::optional<qreal> odfLength(QStringView text);

// "#rrggbb" or "rrggbb"; nothing for "auto" and what is no colour.
std::optional<QColor> hexColor(QStringView text);

// The names a document gives the kinds of number a list may have.
struct NumberFormats
{
    QStringView lowerLetter;
    QStringView upperLetter;
    QStringView lowerRoman;
    QStringView upperRoman;
};

// A list's number n in format, as the word processors count: in letters
// a … z, then aa … zz; in Roman numerals up to 3999; in any other format in
// digits.
QString listNumber(int n, QStringView format, const NumberFormats &formats);

// The numbers a list's items have come to at each of its levels: an item
// counts at its own level, and the levels below it begin again.
template<std::size_t Levels>
struct ListCounters
{
    std::array<int, Levels> values{};
    bool started = false;

    // An item at level of the list whose levels begin at levels[i].start.
    template<typename Level>
    void count(const std::array<Level, Levels> &levels, int level)
    {
        const auto restart = [&](std::size_t from) {
            for (std::size_t i = from; i < Levels; ++i)
                values[i] = levels[i].start - 1;
        };
        if (!started) {
            restart(0);
            started = true;
        }
        ++values[std::size_t(level)];
        restart(std::size_t(level) + 1);
    }
};

} // namespace Rtf::Detail
