// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The filled declaration that the page tests and the benchmark both put on a
// device: a form with every field long enough to test its box, a declaration
// text of as many sentences as asked, and a sheet-sized image to paint on.

#include "report/filling.h"

#include <QDate>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QString>
#include <QTextDocument>

#include <memory>

inline DeclarantForm sampleForm()
{
    DeclarantForm f;
    f.Recipient = QStringLiteral("ΔΗΜΟ ΑΘΗΝΑΙΩΝ - ΔΙΕΥΘΥΝΣΗ ΔΗΜΟΤΙΚΗΣ ΚΑΤΑΣΤΑΣΗΣ ΚΑΙ ΛΗΞΙΑΡΧΕΙΟΥ, ΤΜΗΜΑ "
                                 "ΠΙΣΤΟΠΟΙΗΤΙΚΩΝ ΟΙΚΟΓΕΝΕΙΑΚΗΣ ΚΑΤΑΣΤΑΣΗΣ ΚΑΙ ΕΓΓΡΑΦΩΝ ΔΗΜΟΤΩΝ\r\nΑθήνα");
    f.Surname = QStringLiteral("Παπαδοπούλου-Καραγιαννοπούλου");
    f.Name = QStringLiteral("Αικατερίνη-Μαρία Ευφροσύνη");
    f.FatherName = QStringLiteral("Γεώργιος Παπαδόπουλος του Κωνσταντίνου");
    f.MotherName = QStringLiteral("Ελένη Νικολάου");
    f.BirthDate = QDate(1974, 12, 24);
    f.BirthPlace = QStringLiteral("Θεσσαλονίκη");
    f.IdNumber = QStringLiteral("ΑΒ 123456");
    f.Phone = QStringLiteral("2101234567, 6971234567");
    f.Residence = QStringLiteral("Νέα Σμύρνη Αττικής");
    f.Street = QStringLiteral("Λεωφόρος Ελευθερίου Βενιζέλου");
    f.StreetNumber = QStringLiteral("124Β");
    f.PostCode = QStringLiteral("17121");
    f.Fax = QStringLiteral("2109876543");
    f.Email = QStringLiteral("aikaterini.papadopoulou.karagiannopoulou@example.gr");
    f.DeclarationDate = QDate(2024, 11, 2);
    return f;
}

// The declaration page with its seventeen labels filled from sampleForm().
inline PageTemplate filledPage(bool male = false)
{
    DateWordTables tables;
    FillDateWordTables(tables);
    DeclarantForm form = sampleForm();
    form.Male = male;
    PageTemplate page = PageTemplate::declaration();
    FillDeclaration(page, form, tables, QStringLiteral("d/M/yyyy"), QLocale(QLocale::Greek, QLocale::Greece));
    return page;
}

inline std::unique_ptr<QTextDocument> longText(int sentences)
{
    auto doc = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    doc->setDefaultFont(font);
    doc->setPlainText(QStringLiteral("Δηλώνω υπεύθυνα ότι τα στοιχεία που αναφέρω είναι αληθή και πλήρη. ")
                          .repeated(sentences));
    return doc;
}

// A whole A4 sheet at the given resolution, not yet filled.
inline QImage sheetImage(int dpi)
{
    QImage image(qRound(210 / 25.4 * dpi), qRound(297 / 25.4 * dpi), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}
