// SPDX-License-Identifier: GPL-3.0-or-later
#include "textsides.h"

// Builds the Greek sentences about text that runs past the front side, with singular or plural
// chosen by the count and an empty string for zero or less.
QString textContinuesNotice(int linesOnBack)
{
    if (linesOnBack <= 0)
        return {};
    const QString lines =
        linesOnBack == 1 ? QStringLiteral("1 γραμμή") : QStringLiteral("%1 γραμμές").arg(linesOnBack);
    return QStringLiteral("Το κείμενο δεν χωράει στην πρώτη όψη: συνεχίζεται στην πίσω όψη με %1.")
        .arg(lines);
}

QString textTooLongMessage(int linesLeftOut)
{
    if (linesLeftOut <= 0)
        return {};
    // The verb follows the count too: 1 gives περισσεύει 1 γραμμή, 4 gives περισσεύουν 4 γραμμές.
    const QString left = linesLeftOut == 1 ? QStringLiteral("περισσεύει 1 γραμμή")
                                           : QStringLiteral("περισσεύουν %1 γραμμές").arg(linesLeftOut);
    return QStringLiteral("Το κείμενο δεν χωράει ούτε στην πίσω όψη: %1. Συντομεύστε το κείμενο "
                          "για να εκτυπωθεί η δήλωση.")
        .arg(left);
}
