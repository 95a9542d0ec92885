// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The birth date written out in Greek words, as footnote (2) of the page asks.
// The main window owns one DateWordTables, fills it once in FormCreate and
// passes it to BirthDateInWords whenever the page is filled.

#include <QDate>
#include <QString>

#include <array>

struct DateWordTables
{
    // The day and the month: "Είκοσι μία Μαΐου".
    std::array<QString, 13> MonthNames; // 1 to 12, the month in the genitive; 0 unused
    std::array<QString, 32> NumberWords; // 1 to 31, the day, capitalised: "Πρώτη", "Δύο", ...; 0 is empty

    // The year, in the neuter as a year is read: "χίλια εννιακόσια ογδόντα ένα".
    std::array<QString, 10> ThousandWords; // 1 to 9: "χίλια", "δύο χιλιάδες", ...; 0 unused
    std::array<QString, 10> HundredWords;  // 1 to 9: "εκατό" when nothing follows it; 0 is empty
    QString HundredBeforeMore;             // "εκατόν": a hundred followed by tens or units
    std::array<QString, 10> TenWords;      // 2 to 9: "είκοσι" to "ενενήντα"; 0 and 1 are empty
    std::array<QString, 20> UnitWords; // 1 to 19, units and teens: "ένα" to "δεκαεννέα"; 0 is empty
};

// Fills every entry of the tables. FormCreate calls it once.
void FillDateWordTables(DateWordTables &tables);

// Day, month and year, each in words, with exactly one space between words
// and capitals only on the first word and the month:
// 3 October 2106 gives "Τρεις Οκτωβρίου δύο χιλιάδες εκατόν έξι". A date
// outside the range the pickers and the register accept (ShortDateFormat,
// the years 1000 to 9999), or an invalid one, gives an empty text.
QString BirthDateInWords(const DateWordTables &tables, QDate date);
