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
    std::array<QString, 13> MonthNames;   // 1 to 12, the month in the genitive; 0 unused
    std::array<QString, 32> NumberWords;  // 0 to 31, capitalised; 0 is empty
    std::array<QString, 3> ThousandWords; // 1: below 2000, 2: from 2000 on; 0 unused
    std::array<QString, 10> TenWords;     // 0 to 9, lower case; 0 is empty
};

// Fills every entry of the four tables. FormCreate calls it once.
void FillDateWordTables(DateWordTables &tables);

// Day, month, thousands word, tens word, units word, joined by single spaces
// even where a part is empty. The hundreds digit is never read, so 1899 reads
// as 1999 and 2106 as 2006. The words are composed from the third and fourth
// digit of the year text and have no answer for a shorter year: a date outside
// the range the pickers and the register accept (ShortDateFormat), or an
// invalid one, gives an empty text.
QString BirthDateInWords(const DateWordTables &tables, QDate date);
