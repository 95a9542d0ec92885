// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfoptions.h"

#include <QCommandLineParser>

namespace PdfCommand {

// Adds the five options to the parser and later turns what was typed into one Request. The caller
// keeps the Options that declare returns and hands them to read once the parser has processed the
// arguments. Only the combination of options and empty values are judged here; the date and the
// identity numbers pass on as typed.
Options declare(QCommandLineParser &parser)
{
    Options o{
        QCommandLineOption(QStringLiteral("pdf"),
                           QStringLiteral("Γράφει χωρίς παράθυρο τη δήλωση κάθε --id στο PDF <αρχείο>."),
                           QStringLiteral("αρχείο")),
        QCommandLineOption(
            QStringLiteral("id"),
            QStringLiteral("Α.Δ.Α.Τ. του δηλούντος από το people.txt· δίνεται μία ή περισσότερες "
                           "φορές. Οι δηλώσεις γράφονται με τη σειρά που δόθηκαν, η καθεμία στην "
                           "πρώτη όψη και, όταν το κείμενο συνεχίζεται, και στην πίσω όψη."),
            QStringLiteral("Α.Δ.Α.Τ.")),
        QCommandLineOption(
            QStringLiteral("text"),
            QStringLiteral("Το κείμενο της δήλωσης από <αρχείο>, όπως το διαβάζει το κουμπί «Φόρτωμα»."),
            QStringLiteral("αρχείο")),
        QCommandLineOption(QStringLiteral("to"), QStringLiteral("Ο παραλήπτης (ΠΡΟΣ) της δήλωσης."),
                           QStringLiteral("κείμενο")),
        QCommandLineOption(QStringLiteral("date"),
                           QStringLiteral("Η ημερομηνία της δήλωσης (ΕΕΕΕ-ΜΜ-ΗΗ ή η σύντομη μορφή του "
                                          "συστήματος)· χωρίς αυτήν, η σημερινή."),
                           QStringLiteral("ημερομηνία")),
    };
    parser.addOptions({o.pdf, o.id, o.text, o.to, o.date});
    return o;
}

std::optional<Request> read(const QCommandLineParser &parser, const Options &options, QString &error)
{
    // Cleared first because nothing returned with an empty error means that none of these options
    // was given, while nothing returned with a text is a usage mistake.
    error.clear();
    if (!parser.isSet(options.pdf)) {
        // The first one set, in this order, is the one named: --to and --date together without
        // --pdf report --to.
        for (const QCommandLineOption *only : {&options.id, &options.text, &options.to, &options.date})
            if (parser.isSet(*only)) {
                error =
                    QStringLiteral("Η επιλογή --%1 απαιτεί και την --pdf.").arg(only->names().constFirst());
                return std::nullopt;
            }
        return std::nullopt;
    }
    Request request;
    request.output = parser.value(options.pdf);
    // Each --id counts, in the order given and with repeats kept; for the single-valued options a
    // repeated one yields its last value.
    request.ids = parser.values(options.id);
    request.textFile = parser.value(options.text);
    request.recipient = parser.value(options.to);
    request.date = parser.value(options.date);
    // One chain, so a single reason is reported, the first that applies. An empty --id among good
    // ones refuses the whole request, and --text is checked with isSet because leaving it out is
    // allowed while an empty name is not.
    if (request.output.isEmpty())
        error = QStringLiteral("Η επιλογή --pdf απαιτεί το όνομα του αρχείου που θα γραφτεί.");
    else if (request.ids.isEmpty())
        error = QStringLiteral("Η επιλογή --pdf απαιτεί τουλάχιστον μία --id.");
    else if (request.ids.contains(QString()))
        error = QStringLiteral("Η επιλογή --id απαιτεί έναν Α.Δ.Α.Τ.");
    else if (parser.isSet(options.text) && request.textFile.isEmpty())
        error = QStringLiteral("Η επιλογή --text απαιτεί το όνομα ενός αρχείου.");
    if (!error.isEmpty())
        return std::nullopt;
    return request;
}

} // namespace PdfCommand
