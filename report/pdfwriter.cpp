// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfwriter.h"

#include "composition.h"
#include "pdfjoin.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

namespace {

// Pages one thread draws into a part of its own: enough that laying the
// text out and embedding the fonts, once a part, cost little a page.
constexpr qsizetype kPagesPerPart = 50;
constexpr int kMaxThreads = 8;

// Draws the pages on the writer, one after another, through the one paint path.
bool paintPages(QPdfWriter &writer, const QTextDocument *text, qsizetype count,
                const std::function<const PageTemplate *(qsizetype)> &pageAt)
{
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const DeviceGeometry device = DeviceGeometry::of(&writer);
    // Laid out once, and again only for a page whose text box differs.
    TextAreaLayout layout;
    std::optional<LayoutBox> laidOutFor;
    for (qsizetype i = 0; i < count; ++i) {
        const PageTemplate *page = pageAt(i);
        if (!page || (i > 0 && !writer.newPage())) {
            painter.end();
            return false;
        }
        const auto box =
            std::find_if(page->bandElements.begin(), page->bandElements.end(),
                         [](const TemplateElement &e) { return e.kind == ElementKind::RichText; });
        const LayoutBox boxNow = box == page->bandElements.end() ? LayoutBox{} : box->box;
        if (!laidOutFor || laidOutFor->width != boxNow.width || laidOutFor->height != boxNow.height) {
            layout = layOutTextArea(*page, text);
            laidOutFor = boxNow;
        }
        paintComposition(painter, composePage(*page, layout, device));
    }
    return painter.end();
}

// One part of a long PDF, drawn on a thread of its own. Fonts and text
// layouts belong to the thread that makes them, so the part takes its own
// copy of the text; copying reads the caller's document, one thread at a time.
QByteArray writePart(std::span<const PageTemplate> pages, const QTextDocument *text, std::mutex &textLock)
{
    std::unique_ptr<QTextDocument> ownText;
    if (text) {
        const std::lock_guard lock(textLock);
        ownText.reset(text->clone());
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        preparePdfWriter(writer);
        if (!paintPages(writer, ownText.get(), qsizetype(pages.size()),
                        [pages](qsizetype i) { return &pages[std::size_t(i)]; }))
            return QByteArray();
    }
    return buffer.data();
}

bool writeJoined(QSaveFile &file, const QTextDocument *text, qsizetype pageCount, int threads,
                 const std::function<const PageTemplate *(qsizetype)> &pageAt)
{
    PdfJoiner joiner(file);
    // Copying a document that has not been laid out yet makes it a layout,
    // a child object that must belong to the document's own thread: made
    // here, the threads only read the document.
    if (text)
        text->documentLayout();
    std::mutex textLock;
    std::vector<PageTemplate> pages;
    const qsizetype batch = kPagesPerPart * threads;
    for (qsizetype first = 0; first < pageCount; first += batch) {
        // Asked for here, in order; the threads draw copies.
        pages.clear();
        const qsizetype count = std::min(batch, pageCount - first);
        for (qsizetype i = 0; i < count; ++i) {
            const PageTemplate *page = pageAt(first + i);
            if (!page)
                return false;
            pages.push_back(*page);
        }
        const qsizetype partCount = (count + kPagesPerPart - 1) / kPagesPerPart;
        std::vector<QByteArray> parts(static_cast<std::size_t>(partCount));
        {
            std::vector<std::jthread> workers;
            for (qsizetype p = 0; p < partCount; ++p) {
                const std::span<const PageTemplate> slice = std::span<const PageTemplate>(pages).subspan(
                    std::size_t(p * kPagesPerPart),
                    std::size_t(std::min(kPagesPerPart, count - p * kPagesPerPart)));
                workers.emplace_back([&parts, p, slice, text, &textLock] {
                    parts[std::size_t(p)] = writePart(slice, text, textLock);
                });
            }
        }
        for (const QByteArray &part : parts)
            if (part.isEmpty() || !joiner.append(part))
                return false;
    }
    return joiner.finish();
}

} // namespace

void preparePdfWriter(QPdfWriter &writer)
{
    writer.setResolution(600);
    writer.setTitle(QStringLiteral("ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ"));
    writer.setPageLayout(sheetLayout());
}

bool writePagesPdf(const QString &fileName, const QTextDocument *text, qsizetype pageCount,
                   const std::function<const PageTemplate *(qsizetype index)> &pageAt)
{
    if (pageCount < 1)
        return false;
    // Committed on the last way out alone: on any other the temporary file
    // goes and an earlier file stays.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const int threads = std::clamp(QThread::idealThreadCount(), 1, kMaxThreads);
    if (threads > 1 && pageCount > kPagesPerPart) {
        if (!writeJoined(file, text, pageCount, threads, pageAt))
            return false;
    } else {
        QPdfWriter writer(&file);
        preparePdfWriter(writer);
        if (!paintPages(writer, text, pageCount, pageAt))
            return false;
    }
    return file.commit();
}

bool writePagePdf(const QString &fileName, const PageTemplate &page, const QTextDocument *text)
{
    return writePagesPdf(fileName, text, 1, [&page](qsizetype) { return &page; });
}

bool writePagePdf(const QString &fileName, const PageTemplate &page, const TextAreaLayout &text)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        preparePdfWriter(writer);
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        paintPage(painter, page, text);
        if (!painter.end())
            return false;
    }
    return file.commit();
}
