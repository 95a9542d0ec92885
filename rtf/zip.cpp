// SPDX-License-Identifier: GPL-3.0-or-later
#include "zip.h"

#include <zlib.h>

#include <limits>

namespace Rtf::Zip {
namespace {

constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kCentralHeader = 0x02014b50;
constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr qsizetype kEndSize = 22;
constexpr qsizetype kCentralSize = 46;
constexpr qsizetype kLocalSize = 30;
// The end record may be followed by a comment of at most this many bytes.
constexpr qsizetype kMaxComment = 0xFFFF;
// A text document has a few dozen entries; a directory of more is no document's.
constexpr qsizetype kMaxEntries = 10000;

quint16 u16(QByteArrayView b, qsizetype at)
{
    return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8);
}

quint32 u32(QByteArrayView b, qsizetype at)
{
    return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16;
}

} // namespace

bool looksLikeZip(QByteArrayView bytes)
{
    return bytes.size() >= 4 && u32(bytes, 0) == kLocalHeader;
}

Archive::Archive(QByteArrayView bytes)
    : m_bytes(bytes)
{
    const qsizetype n = bytes.size();
    if (n < kEndSize)
        return;
    // The end record, searched from the end back over the longest comment.
    qsizetype end = -1;
    for (qsizetype at = n - kEndSize; at >= 0 && at >= n - kEndSize - kMaxComment; --at) {
        if (u32(bytes, at) == kEndOfDirectory && at + kEndSize + u16(bytes, at + 20) <= n) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return;
    const qsizetype count = u16(bytes, end + 10);
    const qsizetype directorySize = u32(bytes, end + 12);
    const qsizetype directory = u32(bytes, end + 16);
    // A 64-bit archive says 0xFFFFFFFF here; none of the documents we read is one.
    if (count > kMaxEntries || directory > end || directorySize > end - directory)
        return;
    qsizetype at = directory;
    for (qsizetype i = 0; i < count; ++i) {
        if (at > end - kCentralSize || u32(bytes, at) != kCentralHeader)
            return;
        Entry e;
        e.flags = u16(bytes, at + 8);
        e.method = u16(bytes, at + 10);
        e.crc = u32(bytes, at + 16);
        e.compressed = u32(bytes, at + 20);
        e.size = u32(bytes, at + 24);
        const qsizetype nameLength = u16(bytes, at + 28);
        const qsizetype extra = qsizetype(u16(bytes, at + 30)) + u16(bytes, at + 32);
        e.localHeader = u32(bytes, at + 42);
        if (nameLength + extra > end - at - kCentralSize)
            return;
        // Names are UTF-8 (flag 11) or the DOS code page; the names we look
        // for are ASCII in both.
        e.name = QString::fromUtf8(bytes.sliced(at + kCentralSize, nameLength));
        m_entries.push_back(std::move(e));
        at += kCentralSize + nameLength + extra;
    }
    m_valid = true;
}

const Archive::Entry *Archive::find(QStringView name) const
{
    for (const Entry &e : m_entries) {
        if (e.name == name)
            return &e;
    }
    // Some writers change the case of the names.
    for (const Entry &e : m_entries) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

std::optional<qint64> Archive::size(QStringView name) const
{
    const Entry *e = find(name);
    if (e == nullptr)
        return std::nullopt;
    return qint64(e->size);
}

std::optional<QByteArray> Archive::read(QStringView name, qsizetype maxBytes) const
{
    const Entry *e = find(name);
    if (e == nullptr || (e->flags & 1) != 0 || qint64(e->size) > qint64(maxBytes))
        return std::nullopt;
    const qsizetype n = m_bytes.size();
    const qsizetype local = e->localHeader;
    if (local > n - kLocalSize || u32(m_bytes, local) != kLocalHeader)
        return std::nullopt;
    const qsizetype start = local + kLocalSize + u16(m_bytes, local + 26) + u16(m_bytes, local + 28);
    if (start > n || qsizetype(e->compressed) > n - start)
        return std::nullopt;
    const QByteArrayView data = m_bytes.sliced(start, e->compressed);
    QByteArray out;
    if (e->method == 0) {
        if (e->compressed != e->size)
            return std::nullopt;
        out = data.toByteArray();
    } else if (e->method == 8) {
        // Raw deflate, inflated into exactly the size stated: data that would
        // give more, or less, is damaged.
        out.resize(qsizetype(e->size));
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return std::nullopt;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
        z.avail_in = uInt(data.size());
        // One byte more than stated tells data that runs on.
        char spare = 0;
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = uInt(out.size());
        int result = inflate(&z, Z_FINISH);
        if (result == Z_BUF_ERROR && z.avail_out == 0) {
            z.next_out = reinterpret_cast<Bytef *>(&spare);
            z.avail_out = 1;
            result = inflate(&z, Z_FINISH);
        }
        const bool whole = result == Z_STREAM_END && z.total_out == uLong(e->size);
        inflateEnd(&z);
        if (!whole)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    const uLong crc =
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(out.constData()), uInt(out.size()));
    if (crc != e->crc)
        return std::nullopt;
    return out;
}

} // namespace Rtf::Zip
