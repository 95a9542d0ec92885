// SPDX-License-Identifier: GPL-3.0-or-later
#include "birthdate.h"

#include "register/shortdate.h"

void FillDateWordTables(DateWordTables &t)
{
    t.MonthNames = {
        QString(),
        QStringLiteral("Ιανουαρίου"),
        QStringLiteral("Φεβρουαρίου"),
        QStringLiteral("Μαρτίου"),
        QStringLiteral("Απριλίου"),
        QStringLiteral("Μαϊου"), // no accent on the alpha: the printed form keeps it so
        QStringLiteral("Ιουνίου"),
        QStringLiteral("Ιουλίου"),
        QStringLiteral("Αυγούστου"),
        QStringLiteral("Σεπτεμβρίου"),
        QStringLiteral("Οκτωβρίου"),
        QStringLiteral("Νοεμβρίου"),
        QStringLiteral("Δεκεμβρίου"),
    };
    t.NumberWords = {
        QString(),
        QStringLiteral("Μία"),
        QStringLiteral("Δύο"),
        QStringLiteral("Τρεις"),
        QStringLiteral("Τέσσερις"),
        QStringLiteral("Πέντε"),
        QStringLiteral("Έξι"),
        QStringLiteral("Επτά"),
        QStringLiteral("Οκτώ"),
        QStringLiteral("Εννέα"),
        QStringLiteral("Δέκα"),
        QStringLiteral("Έντεκα"),
        QStringLiteral("Δώδεκα"),
        QStringLiteral("Δεκατρείς"),
        QStringLiteral("Δεκατέσσερις"),
        QStringLiteral("Δεκαπέντε"),
        QStringLiteral("Δεκαέξι"),
        QStringLiteral("Δεκαεπτά"),
        QStringLiteral("Δεκαοκτώ"),
        QStringLiteral("Δεκαεννέα"),
        QStringLiteral("Είκοσι"),
        QStringLiteral("Εικοσιμία"),
        QStringLiteral("Εικοσιδύο"),
        QStringLiteral("Εικοσιτρείς"),
        QStringLiteral("Εικοσιτέσσερις"),
        QStringLiteral("Εικοσιπέντε"),
        QStringLiteral("Εικοσιέξι"),
        QStringLiteral("Εικοσιεπτά"),
        QStringLiteral("Εικοσιοκτώ"),
        QStringLiteral("Εικοσιεννέα"),
        QStringLiteral("Τριάντα"),
        QStringLiteral("Τριανταμία"),
    };
    t.ThousandWords = {
        QString(),
        QStringLiteral("Χίλια εννιακόσια"),
        QStringLiteral("Δύο χιλιάδες"),
    };
    t.TenWords = {
        QString(),
        QStringLiteral("δέκα"),
        QStringLiteral("είκοσι"),
        QStringLiteral("τριάντα"),
        QStringLiteral("σαράντα"),
        QStringLiteral("πενήντα"),
        QStringLiteral("εξήντα"),
        QStringLiteral("εβδομήντα"),
        QStringLiteral("ογδόντα"),
        QStringLiteral("ενεννήντα"), // sic: the printed form spells it so
    };
}

QString BirthDateInWords(const DateWordTables &t, QDate date)
{
    if (!date.isValid() || date < ShortDateFormat::kMinDate || date > ShortDateFormat::kMaxDate)
        return QString();

    const QString year = QString::number(date.year());
    const QString &thousands = (2000 - date.year() > 0) ? t.ThousandWords[1] : t.ThousandWords[2];
    const QString &tens = t.TenWords[year.at(2).digitValue()];
    // toLower() is locale-free: every capital, Greek or Latin, accented or
    // not, becomes its small letter.
    const QString units = t.NumberWords[year.at(3).digitValue()].toLower();

    const QChar space = u' ';
    return t.NumberWords[date.day()] + space + t.MonthNames[date.month()] + space + thousands + space + tens +
        space + units;
}
