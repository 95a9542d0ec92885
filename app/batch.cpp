// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch.h"

#include "app/dialogs/messagebox.h"
#include "app/preview/choices.h"
#include "app/preview/overflow.h"
#include "app/preview/preview.h"
#include "errorreport.h"
#include "report/composition.h"
#include "report/filling.h"

#include <optional>

namespace Batch {

namespace {

MessageBox::Icon boxIcon(Register::Icon icon)
{
    switch (icon) {
    case Register::Icon::Stop:
        return MessageBox::Icon::Stop;
    case Register::Icon::Warning:
        return MessageBox::Icon::Warning;
    case Register::Icon::Information:
        break;
    }
    return MessageBox::Icon::Information;
}

struct Ready
{
    std::vector<PageTemplate> pages;
    TextAreaLayout text;
    QString pdfFileName;
};

// The pages and their text, or nothing once the reason is shown over owner.
std::optional<Ready> prepare(QWidget *owner, const Source &source, const std::vector<QString> &ids)
{
    if (ids.empty())
        return std::nullopt;
    Pages filled = fillPages(source, ids);
    if (filled.outcome.message)
        MessageBox::show(owner, filled.outcome.message->text, QStringLiteral("Μήνυμα"),
                         boxIcon(filled.outcome.message->icon));
    if (filled.outcome.failure)
        ErrorReport::show(owner, *filled.outcome.failure);
    if (filled.pages.empty())
        return std::nullopt;
    // Every page has the one text, laid out once for all.
    Ready ready{std::move(filled.pages), {}, {}};
    ready.text = layOutTextArea(ready.pages.front(), source.text);
    if (refuseTextTooLong(owner, ready.text))
        return std::nullopt;
    warnOfTextLeftOut(owner, ready.text);
    ready.pdfFileName =
        PreviewChoices::batchPdfFileName(qsizetype(ready.pages.size()), source.form.DeclarationDate);
    return ready;
}

} // namespace

Pages fillPages(const Source &source, const std::vector<QString> &ids)
{
    Pages out;
    // Each form as the single pick leaves it: the form as it stands, the
    // person's fifteen fields read over it.
    std::vector<DeclarantForm> forms(ids.size(), source.form);
    out.outcome = Register::FillForms(source.registerPath, ids, forms, source.dates);
    if (out.outcome.message || out.outcome.failure || !source.tables)
        return out;
    out.pages.reserve(forms.size());
    for (const DeclarantForm &form : forms) {
        PageTemplate page = source.page;
        FillDeclaration(page, form, *source.tables, source.dates.pattern(), source.dates.locale());
        out.pages.push_back(std::move(page));
    }
    return out;
}

void preview(QWidget *owner, const Source &source, const std::vector<QString> &ids)
{
    ErrorReport::guarded(owner, [&] {
        if (const std::optional<Ready> ready = prepare(owner, source, ids))
            showDeclarationsPreview(owner, ready->pages, ready->text, ready->pdfFileName);
    });
}

void writePdf(QWidget *owner, const Source &source, const std::vector<QString> &ids)
{
    ErrorReport::guarded(owner, [&] {
        if (const std::optional<Ready> ready = prepare(owner, source, ids))
            saveDeclarationsPdf(owner, ready->pages, ready->text, ready->pdfFileName);
    });
}

} // namespace Batch
