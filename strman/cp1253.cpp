#include "cp1253.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

namespace Cp1253 {
namespace {
constexpr const char *kCodecName = "windows-1253";
}

QString decode(std::string_view bytes)
{
    QStringDecoder decoder(kCodecName);
    Q_ASSERT(decoder.isValid());
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

std::string encode(QStringView text)
{
    QStringEncoder encoder(kCodecName);
    Q_ASSERT(encoder.isValid());
    const QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

bool canHold(QStringView text)
{
    // The encoder substitutes silently for unmappable characters, so the
    // only sure test is the round trip.
    const std::string bytes = encode(text);
    return decode(bytes) == text;
}

} // namespace Cp1253
