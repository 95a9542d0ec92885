// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfwriter.h"

#include "composition.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

const TemplateElement *textBoxOf(const PageTemplate &page)
{
    const auto box = std::find_if(page.bandElements.begin(), page.bandElements.end(),
                                  [](const TemplateElement &e) { return e.kind == ElementKind::RichText; });
    return box == page.bandElements.end() ? nullptr : &*box;
}

// Where the drawing put what: the pages of the sides' shared parts, drawn
// first, then the declarations' own pages in order.
struct Drawing
{
    struct Shared
    {
        int below = -1; // page index, -1 when the part draws nothing
        int above = -1;
    };
    Shared sides[2]; // front, back
    int sharedPages = 0;
    std::vector<int> sideOfPage; // 0 front, 1 back; -1 for a page drawn whole
};

// Draws, through the one paint path, the shared parts of the first
// declaration's sides, then each declaration's own part of every side its
// text needs. A declaration whose template differs beyond its filled
// captions is drawn whole instead. One writer for the whole run: its fonts
// are embedded once, however many pages.
bool drawDeclarations(QPainter &painter, QPdfWriter &writer, qsizetype count,
                      const std::function<const PageTemplate *(qsizetype)> &pageAt,
                      const std::function<TextAreaLayout(const PageTemplate &)> &layOut, Drawing &drawing)
{
    int pages = 0;
    const auto startPage = [&] { return pages++ == 0 || writer.newPage(); };
    const DeviceGeometry device = DeviceGeometry::of(&writer);

    const PageTemplate *first = pageAt(0);
    if (!first)
        return false;
    // pageAt may refill the template it gave for the next declaration.
    const PageTemplate shared = *first;
    const TextAreaLayout sharedText = layOut(shared);
    const PageTemplate sharedBack = sharedText.pageCount() > 1 ? shared.backSide() : PageTemplate();
    for (int side = 0; side < sharedText.pageCount(); ++side) {
        for (const PagePart part : {PagePart::SharedBelow, PagePart::SharedAbove}) {
            const PageComposition composed =
                composePage(side == 0 ? shared : sharedBack, sharedText, device, Side(side), part);
            if (composed.ops.empty())
                continue;
            if (!startPage())
                return false;
            paintComposition(painter, composed);
            (part == PagePart::SharedBelow ? drawing.sides[side].below : drawing.sides[side].above) =
                pages - 1;
        }
    }
    drawing.sharedPages = pages;

    // For a declaration drawn whole: laid out again only for a text box that differs.
    TextAreaLayout ownText;
    std::optional<LayoutBox> laidOutFor;
    for (qsizetype i = 0; i < count; ++i) {
        const PageTemplate *page = i == 0 ? first : pageAt(i);
        if (!page)
            return false;
        const bool shares = page->sharesFixedPart(shared);
        if (!shares) {
            const TemplateElement *box = textBoxOf(*page);
            const LayoutBox boxNow = box ? box->box : LayoutBox{};
            if (laidOutFor != boxNow) {
                ownText = layOut(*page);
                laidOutFor = boxNow;
            }
        }
        const TextAreaLayout &text = shares ? sharedText : ownText;
        const PageTemplate back = text.pageCount() > 1 ? page->backSide() : PageTemplate();
        for (int side = 0; side < text.pageCount(); ++side) {
            if (!startPage())
                return false;
            paintComposition(painter,
                             composePage(side == 0 ? *page : back, text, device, Side(side),
                                         shares ? PagePart::Own : PagePart::Whole));
            drawing.sideOfPage.push_back(shares ? side : -1);
        }
    }
    return true;
}

// The PDF's bytes into the file; a write that fails stops the assembly.
class DevicePipeline : public Pipeline
{
public:
    explicit DevicePipeline(QIODevice &device)
        : Pipeline("file", nullptr)
        , m_device(device)
    {
    }

    void write(unsigned char const *data, size_t length) override
    {
        if (m_device.write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length))
            throw std::runtime_error("write failed");
    }
    void finish() override { }

private:
    QIODevice &m_device;
};

// Turns each shared part into a form XObject that every page of its side
// draws below and above its own content, drops the shared parts' pages, and
// writes the rest with object streams and compression. Throws on failure.
void assemble(const QByteArray &drawn, const Drawing &drawing, QIODevice &out)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.setAttemptRecovery(false);
    pdf.processMemoryFile("declarations", drawn.constData(), std::size_t(drawn.size()));
    QPDFPageDocumentHelper document(pdf);
    std::vector<QPDFPageObjectHelper> pages = document.getAllPages();
    if (pages.size() != std::size_t(drawing.sharedPages) + drawing.sideOfPage.size())
        throw std::runtime_error("pages lost");

    // Each side's forms, and the two content streams around a page's own
    // content that draw them, shared by every page of the side. The own
    // content keeps a graphics state of its own between them.
    struct Around
    {
        std::vector<std::pair<std::string, QPDFObjectHandle>> forms;
        QPDFObjectHandle before;
        QPDFObjectHandle after;
    };
    Around around[2];
    for (std::size_t side = 0; side < 2; ++side) {
        std::string before = "q\n";
        std::string after = "Q\n";
        const Drawing::Shared &parts = drawing.sides[side];
        if (parts.below >= 0) {
            around[side].forms.emplace_back("/SharedBelow",
                                            pages[std::size_t(parts.below)].getFormXObjectForPage());
            before = "q /SharedBelow Do Q\n" + before;
        }
        if (parts.above >= 0) {
            around[side].forms.emplace_back("/SharedAbove",
                                            pages[std::size_t(parts.above)].getFormXObjectForPage());
            after += "q /SharedAbove Do Q\n";
        }
        around[side].before = QPDFObjectHandle::newStream(&pdf, before);
        around[side].after = QPDFObjectHandle::newStream(&pdf, after);
    }
    for (std::size_t k = 0; k < drawing.sideOfPage.size(); ++k) {
        const int side = drawing.sideOfPage[k];
        if (side < 0)
            continue;
        QPDFPageObjectHelper page = pages[std::size_t(drawing.sharedPages) + k];
        QPDFObjectHandle resources = page.getAttribute("/Resources", true);
        QPDFObjectHandle xobjects = resources.getKey("/XObject");
        xobjects = xobjects.isDictionary() ? xobjects.shallowCopy() : QPDFObjectHandle::newDictionary();
        for (const auto &[name, form] : around[side].forms)
            xobjects.replaceKey(name, form);
        resources.replaceKey("/XObject", xobjects);
        page.addPageContents(around[side].before, true);
        page.addPageContents(around[side].after, false);
    }
    for (int i = 0; i < drawing.sharedPages; ++i)
        document.removePage(pages[std::size_t(i)]);

    DevicePipeline pipeline(out);
    QPDFWriter writer(pdf);
    writer.setOutputPipeline(&pipeline);
    writer.setObjectStreamMode(qpdf_o_generate);
    writer.setCompressStreams(true);
    writer.write();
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
    QByteArray drawn;
    Drawing drawing;
    {
        QBuffer buffer(&drawn);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        preparePdfWriter(writer);
        QPainter painter;
        if (!painter.begin(&writer))
            return failed(QStringLiteral("η σελίδα δεν σχεδιάστηκε"));
        const bool drawnAll = drawDeclarations(painter, writer, count, pageAt, layOut, drawing);
        if (!painter.end() || !drawnAll)
            return failed(QStringLiteral("η σελίδα δεν σχεδιάστηκε"));
    }
    try {
        assemble(drawn, drawing, file);
    } catch (const std::exception &) {
        // A write that failed on the way shows here; otherwise the assembly did.
        return failed(file.error() != QFileDevice::NoError ? file.errorString()
                                                           : QStringLiteral("το PDF δεν συντέθηκε"));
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
