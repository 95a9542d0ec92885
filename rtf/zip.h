// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries of a zip archive, as .docx and .odt files are: the central
// directory read from the bytes in memory, an entry's data inflated through
// zlib into a buffer no larger than the caller allows. Every offset and size
// the archive states is checked against its bytes; what does not hold makes
// the archive, or the entry, unreadable, never a read outside the bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace Rtf::Zip {

// The bytes begin as a zip archive does (a local file header).
bool looksLikeZip(QByteArrayView bytes);

class Archive
{
public:
    // Reads the central directory; an archive that has none that holds
    // together is not valid and has no entries.
    explicit Archive(QByteArrayView bytes);

    bool isValid() const { return m_valid; }
    bool contains(QStringView name) const { return find(name) != nullptr; }

    // The entry's data. Nothing when there is no such entry, when it is
    // damaged (its data outside the archive, a compression other than
    // deflate, a wrong checksum, encrypted) or larger than maxBytes.
    std::optional<QByteArray> read(QStringView name, qsizetype maxBytes) const;

    // The entry's size as its directory states it, before reading it.
    std::optional<qint64> size(QStringView name) const;

private:
    struct Entry
    {
        QString name;
        quint16 flags = 0;
        quint16 method = 0;
        quint32 crc = 0;
        quint32 compressed = 0;
        quint32 size = 0;
        quint32 localHeader = 0;
    };
    const Entry *find(QStringView name) const;

    QByteArrayView m_bytes;
    std::vector<Entry> m_entries;
    bool m_valid = false;
};

} // namespace Rtf::Zip
