// SPDX-License-Identifier: GPL-3.0-or-later
#include "choices.h"

#include "app/dialogs/startfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace PreviewChoices {

namespace {

// Composes the proposed PDF names and keeps the last folder and printer in the settings under
// these two keys. The name functions return bare file names; proposedPdfPath puts one into the
// remembered folder, which rememberPdfFolder updates after a PDF is written.
const QString kPdfFolderKey = QStringLiteral("preview/pdfFolder");
const QString kPrinterKey = QStringLiteral("preview/printer");

// Linux's NAME_MAX counts bytes of the file name as stored (UTF-8); Windows
// allows 255 UTF-16 units, which UTF-8 bytes never undercut.
constexpr qsizetype kMaxNameBytes = 255;

bool blank(const QString &field)
{
    // Simplified first, so that " - " or spaces alone count as blank too.
    const QString text = field.simplified();
    return text.isEmpty() || text == u"-";
}

// Windows refuses < > : " / \ | ? * and the control characters; Linux
// refuses "/" and NUL, which that set holds already.
QString safeForFileNames(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text) {
        // One character becomes one "_", so "Α/Β" gives "Α_Β" and the length stays.
        const bool unsafe = c.unicode() < 32 || c.unicode() == 127 || QStringView(u"<>:\"/\\|?*").contains(c);
        safe += unsafe ? u'_' : c;
    }
    return safe;
}

} // namespace

QString pdfFileName(const QString &surname, const QString &name, QDate declarationDate)
{
    QStringList declarant;
    for (const QString *field : {&surname, &name}) {
        if (!blank(*field))
            declarant << field->simplified();
    }
    QString person = safeForFileNames(declarant.join(u' '));
    const QString head = QStringLiteral("Υπεύθυνη δήλωση - ");
    const QString tail =
        QStringLiteral(" - %1.pdf").arg(declarationDate.toString(QStringLiteral("dd-MM-yyyy")));
    // Reads person anew at each call, so the loop below sees it shrink. Without a person, mid(3)
    // drops the tail's " - ", since head already ends with one.
    const auto compose = [&] { return person.isEmpty() ? head + tail.mid(3) : head + person + tail; };
    // Counts bytes, not characters: head and tail take 32 + 17, which leaves 206 bytes, or 103
    // Greek letters. It ends at the latest with an empty person, whose name is 46 bytes.
    while (compose().toUtf8().size() > kMaxNameBytes) {
        // A surrogate pair goes whole, since half of one is not a valid character.
        person.chop(person.size() > 1 && person.back().isLowSurrogate() ? 2 : 1);
        person = person.trimmed();
    }
    return compose();
}

QString batchPdfFileName(qsizetype count, QDate declarationDate)
{
    const QString people = count == 1 ? QStringLiteral("1 άτομο") : QStringLiteral("%1 άτομα").arg(count);
    return QStringLiteral("Υπεύθυνες δηλώσεις - %1 - %2.pdf")
        .arg(people, declarationDate.toString(QStringLiteral("dd-MM-yyyy")));
}

QString proposedPdfPath(const QString &fileName)
{
    return QDir(StartFolder::folder(kPdfFolderKey)).filePath(fileName);
}

void rememberPdfFolder(const QString &writtenFile)
{
    StartFolder::remember(kPdfFolderKey, writtenFile);
}

QString printerToUse(const QStringList &available)
{
    const QString remembered = QSettings().value(kPrinterKey).toString();
    // A missing printer is not erased from the settings, so it is preselected again once it is
    // back.
    return available.contains(remembered) ? remembered : QString();
}

void rememberPrinter(const QString &printerName)
{
    if (!printerName.isEmpty())
        QSettings().setValue(kPrinterKey, printerName);
}

} // namespace PreviewChoices
