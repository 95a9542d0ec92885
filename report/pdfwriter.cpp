// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfwriter.h"

#include "composition.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace {

const TemplateElement *textBoxOf(const PageTemplate &page)
{
    const auto box = std::find_if(page.bandElements.begin(), page.bandElements.end(),
                                  [](const TemplateElement &e) { return e.kind == ElementKind::RichText; });
    return box == page.bandElements.end() ? nullptr : &*box;
}

// Draws the declarations on the writer, one after another, each on the
// sides its text needs, through the one paint path. One writer for the
// whole run: its fonts are embedded once, however many pages.
bool paintDeclarations(QPdfWriter &writer, qsizetype count,
                       const std::function<const PageTemplate *(qsizetype)> &pageAt,
                       const std::function<TextAreaLayout(const PageTemplate &)> &layOut)
{
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // Laid out once, and again only for a page whose text box differs.
    TextAreaLayout layout;
    std::optional<LayoutBox> laidOutFor;
    for (qsizetype i = 0; i < count; ++i) {
        const PageTemplate *page = pageAt(i);
        if (!page || (i > 0 && !writer.newPage())) {
            painter.end();
            return false;
        }
        const TemplateElement *box = textBoxOf(*page);
        const LayoutBox boxNow = box ? box->box : LayoutBox{};
        if (!laidOutFor || laidOutFor->width != boxNow.width || laidOutFor->height != boxNow.height) {
            layout = layOut(*page);
            laidOutFor = boxNow;
        }
        if (!paintDeclaration(painter, *page, layout)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

bool writeDeclarations(const QString &fileName, qsizetype count,
                       const std::function<const PageTemplate *(qsizetype)> &pageAt,
                       const std::function<TextAreaLayout(const PageTemplate &)> &layOut, QString *failure)
{
    const auto failed = [failure](QString reason) {
        // Windows ends its reasons with a full stop; ours, inside a sentence, do not.
        while (reason.endsWith(u'.'))
            reason.chop(1);
        if (failure)
            *failure = reason;
        return false;
    };
    if (count < 1)
        return failed(QStringLiteral("δεν δόθηκε καμία δήλωση"));
    // Committed on the last way out alone: on any other the temporary file
    // goes and an earlier file stays.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    {
        QPdfWriter writer(&file);
        preparePdfWriter(writer);
        if (!paintDeclarations(writer, count, pageAt, layOut)) {
            // A write that failed on the way shows here; otherwise the drawing did.
            return failed(file.error() != QFileDevice::NoError ? file.errorString()
                                                               : QStringLiteral("η σελίδα δεν σχεδιάστηκε"));
        }
    }
    if (!file.commit())
        return failed(file.errorString());
    return true;
}

} // namespace

void preparePdfWriter(QPdfWriter &writer)
{
    writer.setResolution(600);
    writer.setTitle(QStringLiteral("ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ"));
    writer.setPageLayout(sheetLayout());
}

bool writePagesPdf(const QString &fileName, const QTextDocument *text, qsizetype pageCount,
                   const std::function<const PageTemplate *(qsizetype index)> &pageAt, QString *failure)
{
    return writeDeclarations(
        fileName, pageCount, pageAt, [text](const PageTemplate &page) { return layOutTextArea(page, text); },
        failure);
}

bool writePagesPdf(const QString &fileName, const TextAreaLayout &text, qsizetype pageCount,
                   const std::function<const PageTemplate *(qsizetype index)> &pageAt, QString *failure)
{
    return writeDeclarations(
        fileName, pageCount, pageAt, [&text](const PageTemplate &) { return text; }, failure);
}

bool writePagePdf(const QString &fileName, const PageTemplate &page, const QTextDocument *text,
                  QString *failure)
{
    return writePagesPdf(
        fileName, text, 1, [&page](qsizetype) { return &page; }, failure);
}

bool writePagePdf(const QString &fileName, const PageTemplate &page, const TextAreaLayout &text,
                  QString *failure)
{
    return writePagesPdf(
        fileName, text, 1, [&page](qsizetype) { return &page; }, failure);
}
