// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfile.h"

#include "office.h"
#include "rtf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSizeF>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <utility>

namespace TextFile {

namespace {

QString shownName(const QString &fullName)
{
    return QDir::toNativeSeparators(fullName);
}

// A file that its owner may not write is read-only, even to an administrator,
// as a file with the read-only attribute is; QSaveFile would replace it by
// renaming over it, so it is refused before anything is written.
bool readOnly(const QFileInfo &info)
{
    return info.exists() &&
        (info.isDir() || !info.isWritable() || !info.permissions().testFlag(QFileDevice::WriteOwner));
}

} // namespace

// A text is saved as RTF only: over a Word or ODF document, or under its
// name, it would leave a file that the word processor finds damaged, and the
// document's headers, pictures and comments lost.
static void refuseWordProcessorFile(const QString &fullName)
{
    const QString suffix = QFileInfo(fullName).suffix().toLower();
    bool document = suffix == u"docx" || suffix == u"odt";
    if (QFile existing(fullName); !document && existing.open(QIODevice::ReadOnly)) {
        // The content tells, whatever the name. From the archive's start alone
        // any zip archive reads as a document, and none is replaced by RTF.
        const Rtf::TextFormat format = Rtf::formatOf(existing.read(64 * 1024));
        document = format == Rtf::TextFormat::Docx || format == Rtf::TextFormat::Odt;
    }
    if (document)
        throw Failure(QStringLiteral("Το αρχείο %1 είναι έγγραφο Word ή ODF· το κείμενο αποθηκεύεται μόνο "
                                     "ως RTF. Επιλέξτε άλλο όνομα.")
                          .arg(shownName(fullName)));
}

void save(const QTextDocument &text, const QString &fullName)
{
    refuseWordProcessorFile(fullName);
    QSaveFile file(fullName);
    save(text, file);
}

void save(const QTextDocument &text, QSaveFile &file)
{
    const QString cannotCreate = QStringLiteral("Cannot create file %1").arg(shownName(file.fileName()));
    if (readOnly(QFileInfo(file.fileName())))
        throw Failure(cannotCreate);
    // A folder that takes no temporary file, yet holds a writable file, is
    // written in place rather than refused.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(cannotCreate);
    const QByteArray rtf = Rtf::write(text);
    // A failed commit drops the new file and the old one stays. Where the
    // system gives the new file a name until it is committed (Windows), a
    // write that failed drops it at once too, not when the save file ends.
    if (file.write(rtf) != rtf.size()) {
        file.cancelWriting();
        file.commit();
        throw Failure(QStringLiteral("Failed to Save Stream"));
    }
    if (!file.commit())
        throw Failure(QStringLiteral("Failed to Save Stream"));
}

void load(QTextDocument &text, const QString &fullName, const QTextCharFormat &defaultFormat)
{
    QFile file(fullName);
    // A FIFO or a device would keep the open, or the reading, waiting for ever.
    if (!QFileInfo(fullName).isFile() || !file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Cannot open file %1").arg(shownName(fullName)));
    const Failure cannotLoad(QStringLiteral("Failed to Load Stream"));
    if (file.size() > kMaxFileBytes)
        throw cannotLoad;
    // One byte more than allowed tells a file too large whose size the
    // system does not know beforehand.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    // A read that stopped on an error would pass a part of the file for the whole.
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxFileBytes)
        throw cannotLoad;
    // Read first into a document that no window lays out, which costs
    // little; the field's own document, laid out as it fills, is read into
    // only once the text is known to fit.
    const Rtf::TextFormat format = Rtf::formatOf(bytes);
    if (format == Rtf::TextFormat::PlainText && bytes.size() > kMaxTextBytes)
        throw cannotLoad;
    QTextDocument probe;
    qsizetype textBytes = bytes.size();
    if (format == Rtf::TextFormat::Rtf) {
        Rtf::read(bytes, probe, &textBytes);
    } else {
        QString reason;
        if (!Rtf::readDocument(bytes, probe, defaultFormat, &reason))
            throw reason.isEmpty() ? cannotLoad : Failure(reason);
        // A character of a word processor's XML is at least a byte of text;
        // the count includes the end of the last paragraph.
        if (format != Rtf::TextFormat::PlainText)
            textBytes = probe.characterCount() - 1;
    }
    if (textBytes > kMaxTextBytes || probe.blockCount() > kMaxParagraphs)
        throw cannotLoad;
    for (QTextBlock block = probe.begin(); block.isValid(); block = block.next()) {
        if (block.length() - 1 > kMaxParagraphLength)
            throw cannotLoad;
    }
    // A document with a layout (the window's field) lays out every change
    // at once, the whole megabyte before it shows a line; without a page
    // size it lays out nothing, and given its size back it starts afresh,
    // as for a text set whole: what shows first, the rest when idle.
    const auto layOutAgain = qScopeGuard([&text, pageSize = text.pageSize()] { text.setPageSize(pageSize); });
    text.setPageSize(QSizeF(0, 0));
    Rtf::readDocument(bytes, text, defaultFormat);
}

} // namespace TextFile
