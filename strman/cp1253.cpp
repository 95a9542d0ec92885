// SPDX-License-Identifier: GPL-3.0-or-later
#include "cp1253.h"

#include <QByteArray>
#include <QStringDecoder>
#include <array>
#include <memory>

namespace Cp1253 {
namespace {

// Both directions are read once from Qt's own "windows-1253" converter; a
// converter per call would cost microseconds on every register line.
constexpr char16_t kUnassignedBase = 0xF700;

struct Tables
{
    std::array<char16_t, 256> toUnicode{};
    std::unique_ptr<std::array<unsigned char, 65536>> fromUnicode; // 0 where there is no byte
    Tables()
    {
        QStringDecoder decoder("windows-1253");
        Q_ASSERT(decoder.isValid());
        fromUnicode = std::make_unique<std::array<unsigned char, 65536>>();
        fromUnicode->fill(0);
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString s = decoder.decode(QByteArrayView(&byte, 1));
            char16_t u = s.size() == 1 ? s.at(0).unicode() : char16_t(0xFFFD);
            // A byte the code page leaves unassigned gets a private-use
            // character of its own, so that a stored byte comes back as it was.
            if (u == 0xFFFD)
                u = char16_t(kUnassignedBase + b);
            toUnicode[std::size_t(b)] = u;
            if ((*fromUnicode)[u] == 0)
                (*fromUnicode)[u] = static_cast<unsigned char>(b);
        }
    }

    bool byteFor(char16_t u, unsigned char &out) const
    {
        if (u == 0) {
            out = 0;
            return true;
        }
        out = (*fromUnicode)[u];
        return out != 0;
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
}

} // namespace

QString decode(std::string_view bytes)
{
    const Tables &t = tables();
    QString result(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar *out = result.data();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = QChar(t.toUnicode[static_cast<unsigned char>(bytes[i])]);
    return result;
}

std::string encode(QStringView text)
{
    const Tables &t = tables();
    std::string result;
    result.resize(std::size_t(text.size()));
    std::size_t n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        unsigned char b;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the code page, one substitute
        if (!t.byteFor(c.unicode(), b) || c.isSurrogate())
            b = '?';
        result[n++] = char(b);
    }
    result.resize(n);
    return result;
}

bool canHold(QStringView text)
{
    const Tables &t = tables();
    for (QChar c : text) {
        unsigned char b;
        if (c.isSurrogate() || !t.byteFor(c.unicode(), b))
            return false;
    }
    return true;
}

} // namespace Cp1253
