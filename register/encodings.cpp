// SPDX-License-Identifier: GPL-3.0-or-later
// Registers saved by an editor in a Unicode encoding: found by their byte-order
// mark, refused for every write, and read as far as Windows-1253 goes.
#include "registerfile.h"

#include "strman/cp1253.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstring>

namespace Register {

namespace {

std::string shownPath(const QString &path)
{
    return Cp1253::encode(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

} // namespace

// head should hold the file's first four bytes: given only two, a UTF-32 LE mark would be taken
// for UTF-16 LE.
std::optional<ByteOrderMark> FindByteOrderMark(std::string_view head)
{
    // The longer marks first: UTF-32 LE begins with the mark of UTF-16 LE.
    static const struct
    {
        // The lengths are spelled out because two marks contain zero bytes, at which a view made
        // from the bare literal would end.
        std::string_view bytes;
        Encoding encoding;
    } marks[] = {
        {std::string_view("\xFF\xFE\0\0", 4), Encoding::Utf32LE},
        {std::string_view("\0\0\xFE\xFF", 4), Encoding::Utf32BE},
        {std::string_view("\xEF\xBB\xBF", 3), Encoding::Utf8},
        {std::string_view("\xFF\xFE", 2), Encoding::Utf16LE},
        {std::string_view("\xFE\xFF", 2), Encoding::Utf16BE},
    };
    for (const auto &mark : marks) {
        // substr shortens itself to what head has, so a short or empty head compares unequal
        // rather than being read past its end.
        if (head.substr(0, mark.bytes.size()) == mark.bytes)
            return ByteOrderMark{mark.encoding, mark.bytes.size()};
    }
    return std::nullopt;
}

namespace {

QString encodingName(Encoding encoding)
{
    // Without a default label, a compiler can warn when an enumerator is added and not handled
    // here.
    switch (encoding) {
    case Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case Encoding::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case Encoding::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    case Encoding::Utf32LE:
        return QStringLiteral("UTF-32 LE");
    case Encoding::Utf32BE:
        return QStringLiteral("UTF-32 BE");
    }
    return {};
}

QStringDecoder::Encoding decoderFor(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return QStringDecoder::Utf8;
    case Encoding::Utf16LE:
        return QStringDecoder::Utf16LE;
    case Encoding::Utf16BE:
        return QStringDecoder::Utf16BE;
    case Encoding::Utf32LE:
        return QStringDecoder::Utf32LE;
    case Encoding::Utf32BE:
        return QStringDecoder::Utf32BE;
    }
    return QStringDecoder::Utf8;
}

} // namespace

std::string OtherEncodingText(const QString &path, Encoding encoding)
{
    // Both values go into one arg call, so a "%2" inside the path is shown as it is and not filled
    // in with the encoding's name.
    return Cp1253::encode(
        QStringLiteral(
            "Το αρχείο %1 είναι γραμμένο σε %2 και όχι σε Windows-1253· δεν γράφεται τίποτα σε αυτό.")
            .arg(Cp1253::decode(shownPath(path)), encodingName(encoding)));
}

// bytes must be the whole text from its mark on: the decoder is stateless, so a character cut at
// the end is an error and is not carried over to another call.
std::string ToWindows1253(std::string_view bytes, const ByteOrderMark &mark)
{
    // Removing more than the view holds is undefined, hence the min for bytes shorter than the
    // mark.
    bytes.remove_prefix(std::min(bytes.size(), mark.length));
    QStringDecoder decoder(decoderFor(mark.encoding), QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return Cp1253::encode(text);
}

} // namespace Register
