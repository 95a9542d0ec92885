// SPDX-License-Identifier: GPL-3.0-or-later
#include "cp1253.h"

#include <array>

namespace Cp1253 {
namespace {

// Byte to character: Microsoft's code page 1253 as Unicode's mapping file
// CP1253.TXT gives it, with the bytes that file leaves undefined filled in as
// ICU's "windows-1253" converter (which Qt used on Linux until now) fills
// them: 0x81, 0x88, 0x8A, 0x8C to 0x90, 0x98, 0x9A and 0x9C to 0x9F as the C1
// control of the same number, 0xAA as U+00AA. The two bytes it leaves
// unassigned, 0xD2 and 0xFF, get the private-use characters U+F7D2 and U+F7FF,
// so that a stored byte always comes back as it was. (Windows' own converter
// agrees on every byte but these three, which it turns into U+F8F9 to U+F8FB;
// one table keeps the same text on both.) A test checks every byte against
// ICU where Qt has it. Written out rather than read from a converter: Qt
// built without ICU, as on Windows, has no "windows-1253" at all.
constexpr std::array<char16_t, 256> kToUnicode{
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007, // 00
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F, // 08
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017, // 10
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F, // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F, // 78
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x008A, 0x2039, 0x008C, 0x008D, 0x008E, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x009A, 0x203A, 0x009C, 0x009D, 0x009E, 0x009F, // 98
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F, // B8
    0x0390, 0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397, // C0
    0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F, // C8
    0x03A0, 0x03A1, 0xF7D2, 0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7, // D0
    0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF, // D8
    0x03B0, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7, // E0
    0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF, // E8
    0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7, // F0
    0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, 0xF7FF, // F8
};

// Character to byte for every UTF-16 unit, made from kToUnicode by the
// compiler; 0 where the code page has no byte (U+0000 is handled apart).
constexpr std::array<unsigned char, 65536> makeFromUnicode()
{
    std::array<unsigned char, 65536> t{};
    for (std::size_t b = 1; b < kToUnicode.size(); ++b) {
        if (t[kToUnicode[b]] == 0)
            t[kToUnicode[b]] = static_cast<unsigned char>(b);
    }
    return t;
}
constexpr std::array<unsigned char, 65536> kFromUnicode = makeFromUnicode();

bool byteFor(char16_t u, unsigned char &out)
{
    out = kFromUnicode[u];
    return out != 0 || u == 0;
}

} // namespace

QString decode(std::string_view bytes)
{
    QString result(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar *out = result.data();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = QChar(kToUnicode[static_cast<unsigned char>(bytes[i])]);
    return result;
}

std::string encode(QStringView text)
{
    std::string result;
    result.resize(std::size_t(text.size()));
    std::size_t n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        unsigned char b;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the code page, one substitute
        if (!byteFor(c.unicode(), b) || c.isSurrogate())
            b = '?';
        result[n++] = char(b);
    }
    result.resize(n);
    return result;
}

bool canHold(QStringView text)
{
    for (QChar c : text) {
        unsigned char b;
        if (c.isSurrogate() || !byteFor(c.unicode(), b))
            return false;
    }
    return true;
}

QString fit(QStringView text, bool *dropped)
{
    if (canHold(text))
        return text.toString();
    QString composed = text.toString().normalized(QString::NormalizationForm_C);
    // NFC already gives U+037E as ";" and U+0387 as "·"; said here, they
    // do not rest on the normalisation tables alone.
    composed.replace(QChar(0x037E), u';');
    composed.replace(QChar(0x0387), QChar(0x00B7));
    QString result;
    result.reserve(composed.size());
    for (const QChar c : std::as_const(composed)) {
        if (canHold(QStringView(&c, 1)))
            result += c;
        else if (dropped)
            *dropped = true;
    }
    return result;
}

} // namespace Cp1253
