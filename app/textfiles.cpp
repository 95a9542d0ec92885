// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfiles.h"

#include "errorreport.h"
#include "look.h"
#include "rtf/rtf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

namespace DeclarationTextFile {

QString nameFilters(QStringView filter)
{
    const QList<QStringView> parts = filter.split(u'|');
    QStringList filters;
    // A description without its pattern (an odd last part) adds no entry either.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).toString();
        QString patterns = parts.at(i + 1).toString();
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        patterns.replace(u';', u' ');
        const QString bracketed = u'(' + patterns + u')';
        filters << (description.endsWith(bracketed) ? description : description + u' ' + bracketed);
    }
    return filters.join(QStringLiteral(";;"));
}

static FileDialog::Request request(FileDialog::Kind kind, const QString &title)
{
    return FileDialog::Request{kind, title, nameFilters(kFilter), kDefaultSuffix};
}

FileDialog::Request saveRequest()
{
    FileDialog::Request save = request(FileDialog::Kind::Save, kSaveTitle);
    save.confirmOverwrite = true;
    return save;
}

FileDialog::Request loadRequest()
{
    return request(FileDialog::Kind::Open, kLoadTitle);
}

QFont defaultFont()
{
    QFont font = Look::windowFont();
    font.setPointSize(kTextPointSize);
    return font;
}

QTextCharFormat defaultFormat()
{
    QTextCharFormat format;
    format.setFontFamilies({defaultFont().family()});
    format.setFontPointSize(kTextPointSize);
    return format;
}

static QString shownName(const QString &fullName)
{
    return QDir::toNativeSeparators(fullName);
}

QString registerRefusal(const QString &fullName)
{
    return QStringLiteral("Το αρχείο %1 είναι το μητρώο των δηλούντων. Το κείμενο δεν αποθηκεύτηκε· "
                          "επιλέξτε άλλο όνομα αρχείου.")
        .arg(shownName(fullName));
}

void refuseRegister(const QString &fullName, const QString &registerFile)
{
    const QFileInfo chosen(fullName);
    const QFileInfo people(registerFile);
    // The same file by any name that reaches it: a link, "..", or another case
    // where the file system ignores it.
    const bool same = chosen.exists() && people.exists()
        ? chosen.canonicalFilePath() == people.canonicalFilePath() || chosen == people
        : QDir::cleanPath(chosen.absoluteFilePath()) == QDir::cleanPath(people.absoluteFilePath());
    if (same)
        throw Failure(registerRefusal(fullName));
}

// A file that its owner may not write is read-only, even to an administrator,
// as a file with the read-only attribute is; QSaveFile would replace it by
// renaming over it, so it is refused before anything is written.
static bool readOnly(const QFileInfo &info)
{
    return info.exists() &&
        (info.isDir() || !info.isWritable() || !info.permissions().testFlag(QFileDevice::WriteOwner));
}

void save(const QTextDocument &text, const QString &fullName)
{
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
    if (!file.open(QIODevice::ReadOnly))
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
    QTextDocument probe;
    Rtf::load(bytes, probe, defaultFormat);
    if (probe.blockCount() > kMaxParagraphs)
        throw cannotLoad;
    for (QTextBlock block = probe.begin(); block.isValid(); block = block.next()) {
        if (block.length() - 1 > kMaxParagraphLength)
            throw cannotLoad;
    }
    Rtf::load(bytes, text, defaultFormat);
}

} // namespace DeclarationTextFile
