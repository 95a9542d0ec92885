// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Joins PDFs that QPdfWriter wrote into one PDF, their pages in the order
// given. Only the plain shape that QPdfWriter writes is taken: one classic
// cross-reference table, a catalog holding nothing but a flat tree of
// pages, and no object referred to across files. Anything else is refused
// rather than joined wrongly.

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

class QIODevice;

class PdfJoiner
{
public:
    // Writes the header at once.
    explicit PdfJoiner(QIODevice &out);

    // Copies every object of the part but its catalog, page tree and
    // document information, numbered anew, and adds its pages after those
    // appended before. False, and every later call false too, for a part of
    // another shape or a failed write.
    bool append(QByteArrayView pdf);

    // The tree of all pages, the catalog, the first part's document
    // information and the cross-reference table. False when nothing was
    // appended or a write failed.
    bool finish();

private:
    bool write(QByteArrayView bytes);
    int newObject(); // its offset is where the output stands now

    QIODevice &m_out;
    qint64 m_written = 0;
    bool m_ok = true;
    std::vector<qint64> m_offsets; // by object number; 0 is the free head
    std::vector<int> m_pages;
    QByteArray m_info;
    QByteArray m_procSet;
};
