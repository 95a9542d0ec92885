// SPDX-License-Identifier: GPL-3.0-or-later
#include "birthdate.h"

#include "register/shortdate.h"

#include <QStringList>

// Turns a date into Greek words by looking up its parts in tables, with the grammar already
// settled in the entries. The tables must be filled before BirthDateInWords uses them, since
// unfilled ones give empty words that are silently dropped. Day and month are looked up directly,
// while the year is split into thousands, hundreds and a rest below a hundred. An empty entry
// means that nothing is said for that part.
void FillDateWordTables(DateWordTables &t)
{
    // The order is the meaning: the empty first entry puts January at 1, so that QDate::month()
    // serves as the index unchanged.
    t.MonthNames = {
        QString(),
        QStringLiteral("Ιανουαρίου"),
        QStringLiteral("Φεβρουαρίου"),
        QStringLiteral("Μαρτίου"),
        QStringLiteral("Απριλίου"),
        QStringLiteral("Μαΐου"), // iota with dialytika and tonos: the alpha and iota are read apart
        QStringLiteral("Ιουνίου"),
        QStringLiteral("Ιουλίου"),
        QStringLiteral("Αυγούστου"),
        QStringLiteral("Σεπτεμβρίου"),
        QStringLiteral("Οκτωβρίου"),
        QStringLiteral("Νοεμβρίου"),
        QStringLiteral("Δεκεμβρίου"),
    };
    // A day (η ημέρα) takes the feminine: "Τρεις", "Τέσσερις", "Είκοσι μία";
    // the first of a month is said with the ordinal, "Πρώτη", never "Μία".
    t.NumberWords = {
        QString(),
        QStringLiteral("Πρώτη"),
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
        QStringLiteral("Είκοσι μία"),
        QStringLiteral("Είκοσι δύο"),
        QStringLiteral("Είκοσι τρεις"),
        QStringLiteral("Είκοσι τέσσερις"),
        QStringLiteral("Είκοσι πέντε"),
        QStringLiteral("Είκοσι έξι"),
        QStringLiteral("Είκοσι επτά"),
        QStringLiteral("Είκοσι οκτώ"),
        QStringLiteral("Είκοσι εννέα"),
        QStringLiteral("Τριάντα"),
        QStringLiteral("Τριάντα μία"),
    };
    // Thousands are feminine (η χιλιάδα); everything below them is neuter.
    // The year follows the month in mid-phrase, so it starts in lower case.
    t.ThousandWords = {
        QString(),
        QStringLiteral("χίλια"),
        QStringLiteral("δύο χιλιάδες"),
        QStringLiteral("τρεις χιλιάδες"),
        QStringLiteral("τέσσερις χιλιάδες"),
        QStringLiteral("πέντε χιλιάδες"),
        QStringLiteral("έξι χιλιάδες"),
        QStringLiteral("επτά χιλιάδες"),
        QStringLiteral("οκτώ χιλιάδες"),
        QStringLiteral("εννέα χιλιάδες"),
    };
    // Entry 0 is looked up for years such as 2006, where no hundred is said. Entry 1 is used only
    // for a round hundred, as in 1100 or 2100.
    t.HundredWords = {
        QString(),
        QStringLiteral("εκατό"),
        QStringLiteral("διακόσια"),
        QStringLiteral("τριακόσια"),
        QStringLiteral("τετρακόσια"),
        QStringLiteral("πεντακόσια"),
        QStringLiteral("εξακόσια"),
        QStringLiteral("επτακόσια"),
        QStringLiteral("οκτακόσια"),
        QStringLiteral("εννιακόσια"),
    };
    // Takes the place of entry 1 above when more follows, as in 2106, "εκατόν έξι".
    t.HundredBeforeMore = QStringLiteral("εκατόν");
    // Below twenty a number is one word of UnitWords.
    t.TenWords = {
        QString(),
        QString(),
        QStringLiteral("είκοσι"),
        QStringLiteral("τριάντα"),
        QStringLiteral("σαράντα"),
        QStringLiteral("πενήντα"),
        QStringLiteral("εξήντα"),
        QStringLiteral("εβδομήντα"),
        QStringLiteral("ογδόντα"),
        QStringLiteral("ενενήντα"),
    };
    // Looked up in two ways: by the whole rest when it is below twenty, and by the last digit
    // after a word of TenWords. Entries 1 to 9 serve both, and entry 0 keeps round tens and
    // hundreds silent.
    t.UnitWords = {
        QString(),
        QStringLiteral("ένα"),
        QStringLiteral("δύο"),
        QStringLiteral("τρία"),
        QStringLiteral("τέσσερα"),
        QStringLiteral("πέντε"),
        QStringLiteral("έξι"),
        QStringLiteral("επτά"),
        QStringLiteral("οκτώ"),
        QStringLiteral("εννέα"),
        QStringLiteral("δέκα"),
        QStringLiteral("έντεκα"),
        QStringLiteral("δώδεκα"),
        QStringLiteral("δεκατρία"),
        QStringLiteral("δεκατέσσερα"),
        QStringLiteral("δεκαπέντε"),
        QStringLiteral("δεκαέξι"),
        QStringLiteral("δεκαεπτά"),
        QStringLiteral("δεκαοκτώ"),
        QStringLiteral("δεκαεννέα"),
    };
}

QString BirthDateInWords(const DateWordTables &t, QDate date)
{
    // The limits themselves are accepted. This check also guards the lookups below, which have no
    // bounds check of their own: a year of 10000 would ask for entry 10 of a table that ends at 9.
    if (!date.isValid() || date < ShortDateFormat::kMinDate || date > ShortDateFormat::kMaxDate)
        return QString();

    const int year = date.year();
    // For 1981, 1981 / 100 is 19 and 19 % 10 leaves 9 hundreds; the rest is 81.
    const int hundreds = year / 100 % 10;
    const int rest = year % 100; // below a hundred
    QStringList words = {t.NumberWords[date.day()], t.MonthNames[date.month()], t.ThousandWords[year / 1000]};
    // 2106 has one hundred and a rest of 6, so it takes "εκατόν"; 2100 has no rest and takes
    // "εκατό".
    words << (hundreds == 1 && rest > 0 ? t.HundredBeforeMore : t.HundredWords[hundreds]);
    // Numbers below twenty are single words: 1915 takes entry 15, "δεκαπέντε". From twenty on
    // there are two: 81 gives "ογδόντα" and "ένα".
    if (rest < 20) {
        words << t.UnitWords[rest];
    } else {
        words << t.TenWords[rest / 10] << t.UnitWords[rest % 10];
    }
    // Silent parts must go before the join, or each would leave a space too many. The year 2000
    // adds an empty hundred and an empty unit, and only "δύο χιλιάδες" remains of it.
    words.removeAll(QString());
    return words.join(u' ');
}
