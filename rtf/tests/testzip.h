// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Zip archives made in the tests: good ones of a few XML parts, and the
// damaged kinds a reader must refuse.

#include <QByteArray>
#include <QString>

#include <vector>

struct ZipEntry
{
    QString name;
    QByteArray data;
    bool deflate = true;
    // What the directory says, when it is to lie: the size and the checksum.
    qint64 statedSize = -1;
    bool wrongCrc = false;
};

QByteArray makeZip(const std::vector<ZipEntry> &entries);

// A .docx of the given document.xml body (inside <w:body>), with optional
// styles.xml and numbering.xml parts.
QByteArray makeDocx(const QString &body, const QString &styles = QString(),
                    const QString &numbering = QString());
