// SPDX-License-Identifier: GPL-3.0-or-later
#include "testzip.h"

#include <QtEndian>

#include <zlib.h>

namespace {

// Low byte first, the order ZIP uses for its numbers whatever the machine: 0x1234 goes out as 34
// 12.
void put16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xFF)).append(char(v >> 8));
}

// Low half first, so the byte order carries on from put16: 0x04034b50 is written as 50 4b 03 04.
void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v & 0xFFFF));
    put16(out, quint16(v >> 16));
}

QByteArray deflateRaw(const QByteArray &data)
{
    // Zeroed, so that zlib finds null allocator pointers and uses its own.
    z_stream z{};
    // Negative window bits give a bare deflate stream without zlib's header and checksum, which is
    // what a ZIP entry of method 8 holds.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound's worst case lets a single Z_FINISH call take the whole input; the buffer is
    // cut to the bytes really written afterwards.
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

const char *const kWord = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

} // namespace

// Each entry's local header and data go straight to out, while its directory record gathers
// separately and is appended after the last entry. With no entries only the end record is written.
QByteArray makeZip(const std::vector<ZipEntry> &entries)
{
    QByteArray out;
    QByteArray directory;
    for (const ZipEntry &e : entries) {
        const QByteArray name = e.name.toUtf8();
        const QByteArray stored = e.deflate ? deflateRaw(e.data) : e.data;
        // The checksum is of the data before compression, as ZIP requires, so a reader can check
        // it only after inflating.
        quint32 crc =
            quint32(crc32(0, reinterpret_cast<const Bytef *>(e.data.constData()), uInt(e.data.size())));
        if (e.wrongCrc)
            crc ^= 1;
        // Zero counts as a stated size; only a negative one means the real size. The lie goes into
        // both headers, while the compressed size stays true.
        const quint32 size = quint32(e.statedSize >= 0 ? e.statedSize : e.data.size());
        // Taken before the local header is appended, since the directory must point at that
        // header's first byte.
        const quint32 offset = quint32(out.size());
        const quint16 method = e.deflate ? 8 : 0;
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0);
        put16(out, method);
        put32(out, 0);
        put32(out, crc);
        put32(out, quint32(stored.size()));
        put32(out, size);
        put16(out, quint16(name.size()));
        put16(out, 0);
        out += name;
        out += stored;
        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, method);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, quint32(stored.size()));
        put32(directory, size);
        put16(directory, quint16(name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory += name;
    }
    // Where the directory begins, so it must be read before the directory is appended.
    const quint32 start = quint32(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(directory.size()));
    put32(out, start);
    put16(out, 0);
    return out;
}

QByteArray makeDocx(const QString &body, const QString &styles, const QString &numbering)
{
    std::vector<ZipEntry> entries{
        {QStringLiteral("[Content_Types].xml"),
         "<?xml version=\"1.0\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {QStringLiteral("word/document.xml"),
         QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document %1><w:body>%2</w:body></w:document>")
             .arg(QLatin1String(kWord), body)
             .toUtf8()},
    };
    // An empty argument leaves the part out of the archive altogether, rather than adding one with
    // an empty root element.
    if (!styles.isEmpty())
        entries.push_back(
            {QStringLiteral("word/styles.xml"),
             QStringLiteral("<w:styles %1>%2</w:styles>").arg(QLatin1String(kWord), styles).toUtf8()});
    if (!numbering.isEmpty())
        entries.push_back({QStringLiteral("word/numbering.xml"),
                           QStringLiteral("<w:numbering %1>%2</w:numbering>")
                               .arg(QLatin1String(kWord), numbering)
                               .toUtf8()});
    return makeZip(entries);
}
