// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfcommand.h"
#include "register/registerfolder.h"

#include "app/declarationfont.h"
#include "app/failuretext.h"
#include "register/outputguard.h"
#include "register/registerops.h"
#include "register/shortdate.h"
#include "report/birthdate.h"
#include "report/composition.h"
#include "report/filling.h"
#include "report/pdfwriter.h"
#include "report/textsides.h"
#include "rtf/textfile.h"
#include "strman/cp1253.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextCharFormat>
#include <QTextDocument>

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace PdfCommand {

namespace {

const QString kProgram = QStringLiteral("arkopel");

// The recipient's lines end in CR LF, as the recipient field gives them.
// The form holds only what Windows-1253 can hold: a character of the command
// line outside it enters as "?", as the page has always printed it.
QString recipientLines(const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    lines.replace(u'\n', QStringLiteral("\r\n"));
    if (!Cp1253::canHold(lines))
        lines = Cp1253::decode(Cp1253::encode(lines));
    return lines;
}

// A control character (a tab, an escape) enters no field from the command
// line either; the recipient's line breaks are its lines.
std::optional<QChar> controlIn(const QString &recipient)
{
    for (const QChar c : recipient) {
        if (c.category() == QChar::Other_Control && c != u'\r' && c != u'\n')
            return c;
    }
    return std::nullopt;
}

// The date exactly as yyyy-MM-dd (Qt's ISO reading would let a time follow
// it), or as the short date format reads it whole.
std::optional<QDate> declarationDate(const QString &text, QDate today, const ShortDateFormat &dates)
{
    if (text.isEmpty())
        return today;
    const QDate iso = QDate::fromString(text, u"yyyy-MM-dd");
    if (iso.isValid())
        return iso;
    return dates.parseText(text);
}

// The years a declaration may bear: the register's birth dates reach back
// to 1900, and the page spells out four-digit years.
constexpr int kFirstYear = 1900, kLastYear = 2100;

QString dateOutOfRange(const QString &text)
{
    return QStringLiteral("Η ημερομηνία της δήλωσης «%1» πρέπει να είναι από το %2 έως το %3.")
        .arg(text)
        .arg(kFirstYear)
        .arg(kLastYear);
}

QString bornAfterDeclaration(const DeclarantForm &form, const ShortDateFormat &dates)
{
    return QStringLiteral("Το άτομο με ΑΔΑΤ %1 γεννήθηκε στις %2, μετά την ημερομηνία της δήλωσης (%3).")
        .arg(form.IdNumber, dates.toText(form.BirthDate), dates.toText(form.DeclarationDate));
}

Result failed(const QString &reason)
{
    return Result{kFailed, QStringLiteral("%1: %2\n").arg(kProgram, ErrorReport::withFullStop(reason))};
}

} // namespace

std::variant<Pages, Result> readPages(const Request &request, const QString &registerPath, QDate today)
{
    const ShortDateFormat dates = ShortDateFormat::system();
    const std::optional<QDate> date = declarationDate(request.date, today, dates);
    if (!date)
        return failed(QStringLiteral("Η «%1» δεν είναι έγκυρη ημερομηνία").arg(request.date));
    if (date->year() < kFirstYear || date->year() > kLastYear)
        return failed(dateOutOfRange(request.date.isEmpty() ? dates.toText(*date) : request.date));
    if (const std::optional<QChar> control = controlIn(request.recipient))
        return failed(
            QStringLiteral("Ο παραλήπτης (--to) έχει χαρακτήρα ελέγχου (U+%1), που δεν γράφεται στη δήλωση")
                .arg(QString::number(control->unicode(), 16).toUpper().rightJustified(4, u'0')));

    Pages pages;
    pages.text = std::make_unique<QTextDocument>();
    pages.text->setDefaultFont(DeclarationTextFile::defaultFont()); // the declaration field's own
    if (!request.textFile.isEmpty()) {
        try {
            TextFile::load(*pages.text, QFileInfo(request.textFile).absoluteFilePath(),
                           DeclarationTextFile::defaultFormat());
        } catch (const TextFile::Failure &failure) {
            return failed(failure.text());
        }
    }

    // Every number found in one pass over the register.
    DeclarantForm base;
    base.Recipient = recipientLines(request.recipient);
    base.DeclarationDate = *date;
    pages.people.assign(std::size_t(request.ids.size()), base);
    const std::vector<QString> ids(request.ids.begin(), request.ids.end());
    const Register::Outcome outcome = Register::FillForms(registerPath, ids, pages.people, dates);
    if (outcome.failure)
        return failed(*outcome.failure);
    if (outcome.message)
        return failed(outcome.message->text);
    for (const DeclarantForm &form : pages.people) {
        if (form.BirthDate > form.DeclarationDate)
            return failed(bornAfterDeclaration(form, dates));
    }
    return pages;
}

Result write(const Request &request, const QString &registerPath, QDate today)
{
    // Never over the register, its files or the text read for the pages, and
    // only over a plain file that may be written: asked before anything is read.
    const OutputGuard::Check output = OutputGuard::check(request.output, registerPath, {request.textFile});
    if (!output.refusal.isEmpty())
        return failed(output.refusal);

    // The text and every person are read before the PDF is begun, so that a
    // failure leaves no file behind.
    std::variant<Pages, Result> read = readPages(request, registerPath, today);
    if (const Result *failure = std::get_if<Result>(&read))
        return *failure;
    const Pages &pages = std::get<Pages>(read);

    const ShortDateFormat dates = ShortDateFormat::system();
    DateWordTables tables;
    FillDateWordTables(tables);
    PageTemplate page = PageTemplate::declaration();
    // Every page has the one text: laid out once, and refused before any
    // file is begun when even the back cannot hold it.
    const TextAreaLayout laidOut = layOutTextArea(page, pages.text.get());
    if (laidOut.linesLeftOut() > 0)
        return failed(textTooLongMessage(laidOut.linesLeftOut()));
    QString reason;
    const bool written = writePagesPdf(
        request.output, laidOut, qsizetype(pages.people.size()),
        [&](qsizetype i) {
            FillDeclaration(page, pages.people[std::size_t(i)], tables, dates.pattern(), dates.locale());
            return &page;
        },
        &reason);
    if (!written)
        return failed(
            QStringLiteral("Το αρχείο %1 δεν γράφτηκε: %2")
                .arg(QDir::toNativeSeparators(QFileInfo(request.output).absoluteFilePath()), reason));
    return Result{};
}

int run(int &argc, char **argv, const Request &request, const QString &registerFolder)
{
    // Chosen before the application exists: offscreen needs no display and
    // still has the fonts the page is measured with.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The window's choice of folder, without its first-start register: a
    // missing register is a failure to report here, not one to make.
    const Register::FolderChoice folder = Register::ChooseFolder(Register::StartCandidates(registerFolder));
    const Result result =
        write(request, QDir(folder.folder).filePath(Register::kRegisterFileName), QDate::currentDate());
    const QByteArray errors = result.errors.toLocal8Bit();
    std::fwrite(errors.constData(), 1, std::size_t(errors.size()), stderr);
    return result.exitCode;
}

} // namespace PdfCommand
