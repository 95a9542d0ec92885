// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfcommand.h"
#include "register/registerfolder.h"

#include "app/declarationfont.h"
#include "app/failuretext.h"
#include "register/duplicates.h"
#include "register/outputguard.h"
#include "register/personrecord.h"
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

// Every reason a line.
Result failed(const QStringList &reasons)
{
    Result result{kFailed, {}};
    for (const QString &reason : reasons)
        result.errors += failed(reason).errors;
    return result;
}

QString quoted(const QStringList &texts)
{
    QStringList list;
    for (const QString &text : texts)
        list << QStringLiteral("«%1»").arg(text);
    return list.join(QStringLiteral(", "));
}

// A failure of the register's own, which names no file, names it here.
QString aboutRegister(const QString &failure, const QString &registerPath)
{
    const QString file = QDir::toNativeSeparators(QFileInfo(registerPath).absoluteFilePath());
    return failure.contains(file) ? failure : QStringLiteral("%1: %2").arg(file, failure);
}

// The person of each number, found in one pass over the register as add
// finds a number already there: an exact match wins, one number stored
// otherwise is taken, two or more are refused, naming them all; and every
// number not found is named, not only the first.
std::optional<Result> fillPeople(const QStringList &ids, const QString &registerPath,
                                 std::vector<DeclarantForm> &people, const ShortDateFormat &dates)
{
    std::vector<std::string> encoded;
    encoded.reserve(std::size_t(ids.size()));
    for (const QString &id : ids)
        encoded.push_back(Cp1253::encode(id));
    Register::NumberLookup lookup(std::move(encoded));
    if (const auto failure = Register::ScanWholeLines(
            registerPath, [&](std::string_view piece) { return lookup.visit(piece); }))
        return failed(aboutRegister(*Register::FailureAsText(failure), registerPath));

    const QString file = QDir::toNativeSeparators(QFileInfo(registerPath).absoluteFilePath());
    QStringList unknown, reasons;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const Register::NumberLookup::Found &found = lookup.found(std::size_t(i));
        const std::string *line = found.exact ? &*found.exact
            : found.loose.size() == 1         ? &found.loose.front()
                                              : nullptr;
        if (line) {
            if (const auto failure = PersonRecord::Read(*line, people[std::size_t(i)], dates))
                reasons << aboutRegister(*failure, registerPath);
        } else if (found.loose.empty()) {
            if (!unknown.contains(ids[i]))
                unknown << ids[i];
        } else {
            QStringList persons;
            for (const std::string &loose : found.loose) {
                DeclarantForm person;
                PersonRecord::Read(loose, person, dates);
                persons << QStringLiteral("«%1 %2» (Α.Δ.Α.Τ. %3)")
                               .arg(person.Surname, person.Name, person.IdNumber);
            }
            const QString reason =
                QStringLiteral("Ο Α.Δ.Α.Τ. «%1» ταιριάζει με %2 άτομα του μητρώου «%3»: %4. "
                               "Δώστε τον αριθμό όπως είναι καταχωρισμένος")
                    .arg(ids[i])
                    .arg(found.loose.size())
                    .arg(file, persons.join(QStringLiteral(", ")));
            if (!reasons.contains(reason))
                reasons << reason;
        }
    }
    if (unknown.size() == 1)
        reasons << QStringLiteral("Δεν βρέθηκε εγγραφή με Α.Δ.Α.Τ. %1 στο μητρώο «%2»")
                       .arg(quoted(unknown), file);
    else if (unknown.size() > 1)
        reasons << QStringLiteral("Δεν βρέθηκαν εγγραφές με Α.Δ.Α.Τ. %1 στο μητρώο «%2»")
                       .arg(quoted(unknown), file);
    if (!reasons.isEmpty())
        return failed(reasons);
    return std::nullopt;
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
        } catch (const Failure &failure) {
            return failed(failure.text());
        }
    }

    DeclarantForm base;
    base.Recipient = recipientLines(request.recipient);
    base.DeclarationDate = *date;
    pages.people.assign(std::size_t(request.ids.size()), base);
    if (std::optional<Result> failure = fillPeople(request.ids, registerPath, pages.people, dates))
        return *failure;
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
    const Result result =
        write(request, Register::CommandLineRegister(Register::StartCandidates(registerFolder)),
              QDate::currentDate());
    const QByteArray errors = result.errors.toLocal8Bit();
    std::fwrite(errors.constData(), 1, std::size_t(errors.size()), stderr);
    return result.exitCode;
}

} // namespace PdfCommand
