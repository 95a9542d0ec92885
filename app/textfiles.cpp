// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfiles.h"

#include "app/dialogs/startfolder.h"
#include "errorreport.h"
#include "register/outputguard.h"
#include "register/registerfile.h"
#include "register/registerfolder.h"
#include "textnames.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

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

static FileDialog::Request request(FileDialog::Kind kind, const QString &title, const QString &filter)
{
    FileDialog::Request asked{kind, title, nameFilters(filter), kDefaultSuffix};
    asked.folder = startFolder();
    asked.hidden = [registerFile = Register::FolderRegisterFile()](const QFileInfo &entry) {
        return TextNames::hiddenFromTexts(entry, registerFile);
    };
    return asked;
}

static const QString kTextFolderKey = QStringLiteral("texts/folder");

QString startFolder()
{
    return StartFolder::folder(kTextFolderKey, Register::Folder());
}

void rememberFolder(const QString &fullName)
{
    StartFolder::remember(kTextFolderKey, fullName);
}

void refuseRegisterAsText(const QString &fullName, const QString &registerFile)
{
    if (TextNames::isRegisterFile(QFileInfo(fullName), registerFile))
        throw Failure(TextNames::loadRefusal(fullName));
}

FileDialog::Request saveRequest()
{
    FileDialog::Request save = request(FileDialog::Kind::Save, kSaveTitle, kFilter);
    save.confirmOverwrite = true;
    return save;
}

FileDialog::Request loadRequest()
{
    return request(FileDialog::Kind::Open, kLoadTitle, kLoadFilter);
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
    // The one check of every output: by any name that reaches it (a link,
    // "..", another case where the file system ignores it), and whether it
    // exists or not.
    const OutputGuard::Check output = OutputGuard::check(fullName, registerFile);
    switch (output.verdict) {
    case OutputGuard::Verdict::Protected:
        // The register itself in the words the save has always used.
        throw Failure(output.reached == registerFile ||
                              output.reached == Register::RewriteTarget(registerFile)
                          ? registerRefusal(fullName)
                          : output.refusal);
    case OutputGuard::Verdict::NotPlainFile:
        // As a folder by the name has always been refused: no file can be made there.
        throw Failure(QStringLiteral("Cannot create file %1").arg(shownName(fullName)));
    case OutputGuard::Verdict::NewFile:
    case OutputGuard::Verdict::Replace:
    case OutputGuard::Verdict::ReadOnly: // refused by the save itself
        break;
    }
}

} // namespace DeclarationTextFile
