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

// Reads the archive in bytes whose text is the part mainPart into doc with
// reader, which is false for XML it could not read: false, with the reason
// in *error, for a damaged archive, one without that part, or one over the
// limits.
bool readOffice(QByteArrayView bytes, QStringView mainPart, QTextDocument &doc,
                const QTextCharFormat &defaultFormat, QString *error,
                const std::function<bool(const Zip::Archive &, DocumentBuilder &)> &reader);

// A length of ODF ("2.5cm", "12pt", "0.5in") in pixels at 96 dpi.
std::optional<qreal> odfLength(QStringView text);

// "#rrggbb" or "rrggbb"; nothing for "auto" and what is no colour.
std::optional<QColor> hexColor(QStringView text);

// A list's number n, in lower case, as the word processors count: in
// letters a … z, then aa … zz; in Roman numerals up to 3999.
QString letterNumber(int n);
QString romanNumber(int n);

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
