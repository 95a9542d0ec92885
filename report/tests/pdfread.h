// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading back a PDF that the program wrote, with a PDF library (libqpdf):
// its pages, their size, and the form XObjects each draws.

#include <QByteArray>
#include <QFile>
#include <QSizeF>
#include <QString>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace PdfRead {

// The file and the library's reading of it, which the file's bytes must outlive.
struct Document
{
    QByteArray bytes;
    QPDF pdf;

    std::vector<QPDFPageObjectHelper> pages() { return QPDFPageDocumentHelper(pdf).getAllPages(); }
};

// Null when the file cannot be read or is no PDF.
inline std::unique_ptr<Document> open(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto document = std::make_unique<Document>();
    document->bytes = file.readAll();
    try {
        document->pdf.setSuppressWarnings(true);
        document->pdf.processMemoryFile(qPrintable(path), document->bytes.constData(),
                                        std::size_t(document->bytes.size()));
        return document;
    } catch (const std::exception &) {
        return nullptr;
    }
}

// -1 when the file cannot be read.
inline int pageCount(const QString &path)
{
    const std::unique_ptr<Document> document = open(path);
    return document ? int(document->pages().size()) : -1;
}

// The page's media box in points.
inline QSizeF pageSizePt(QPDFPageObjectHelper page)
{
    const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
    return QSizeF(box.urx - box.llx, box.ury - box.lly);
}

// The form XObjects that the page's resources name.
inline std::set<QPDFObjGen> formsOf(QPDFPageObjectHelper page)
{
    std::set<QPDFObjGen> forms;
    for (auto &[name, form] : page.getFormXObjects())
        forms.insert(form.getObjGen());
    return forms;
}

// Every form XObject in the file, whether a page draws it or not.
inline std::set<QPDFObjGen> allForms(QPDF &pdf)
{
    std::set<QPDFObjGen> forms;
    for (QPDFObjectHandle object : pdf.getAllObjects())
        if (object.isFormXObject())
            forms.insert(object.getObjGen());
    return forms;
}

// The document's title, as UTF-8.
inline std::string title(QPDF &pdf)
{
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    return info.isDictionary() && info.getKey("/Title").isString() ? info.getKey("/Title").getUTF8Value()
                                                                   : std::string();
}

// The name of every font described in the file, once for each time it is,
// with whether its program is embedded.
inline std::multimap<std::string, bool> fonts(QPDF &pdf)
{
    std::multimap<std::string, bool> fonts;
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        if (!object.isDictionary() || !object.getKey("/Type").isNameAndEquals("/FontDescriptor"))
            continue;
        const bool embedded =
            object.hasKey("/FontFile") || object.hasKey("/FontFile2") || object.hasKey("/FontFile3");
        fonts.emplace(object.getKey("/FontName").getName(), embedded);
    }
    return fonts;
}

} // namespace PdfRead
