// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch.h"

#include "app/preview/choices.h"
#include "app/preview/overflow.h"
#include "app/preview/preview.h"
#include "errorreport.h"
#include "registermessage.h"
#include "report/composition.h"
#include "report/filling.h"

#include <optional>

namespace Batch {

namespace {

struct Ready
{
    std::vector<DeclarantForm> forms;
    TextAreaLayout text;
    QString pdfFileName;
};

// The persons and their text, or nothing once the reason is shown over owner.
std::optional<Ready> prepare(QWidget *owner, const Source &source, const std::vector<QString> &ids)
{
    if (ids.empty())
        return std::nullopt;
    Forms filled = fillForms(source, ids);
    RegisterMessage::showOutcome(owner, filled.outcome);
    if (filled.forms.empty())
        return std::nullopt;
    // Every page has the one text, laid out once for all.
    Ready ready{std::move(filled.forms), layOutTextArea(source.page, source.text), {}};
    if (refuseTextTooLong(owner, ready.text))
        return std::nullopt;
    warnOfTextLeftOut(owner, ready.text);
    ready.pdfFileName =
        PreviewChoices::batchPdfFileName(qsizetype(ready.forms.size()), source.form.DeclarationDate);
    return ready;
}

} // namespace

Forms fillForms(const Source &source, const std::vector<QString> &ids)
{
    Forms out;
    // Each form as the single pick leaves it: the form as it stands, the
    // person's fifteen fields read over it.
    std::vector<DeclarantForm> forms(ids.size(), source.form);
    out.outcome = Register::FillForms(source.registerPath, ids, forms, source.dates);
    if (!out.outcome.message && !out.outcome.failure)
        out.forms = std::move(forms);
    return out;
}

void fillPage(PageTemplate &page, const Source &source, const DeclarantForm &form)
{
    FillDeclaration(page, form, source.tables, source.dates.pattern(), source.dates.locale());
}

void preview(QWidget *owner, const Source &source, const std::vector<QString> &ids)
{
    ErrorReport::guarded(owner, [&] {
        const std::optional<Ready> ready = prepare(owner, source, ids);
        if (!ready)
            return;
        std::vector<PageTemplate> pages(ready->forms.size(), source.page);
        for (std::size_t i = 0; i < pages.size(); ++i)
            fillPage(pages[i], source, ready->forms[i]);
        showDeclarationsPreview(owner, pages, ready->text, ready->pdfFileName);
    });
}

void writePdf(QWidget *owner, const Source &source, const std::vector<QString> &ids)
{
    ErrorReport::guarded(owner, [&] {
        const std::optional<Ready> ready = prepare(owner, source, ids);
        if (!ready)
            return;
        // One template, filled again for each page as the writer asks for it.
        PageTemplate page = source.page;
        saveDeclarationsPdf(
            owner, qsizetype(ready->forms.size()),
            [&](qsizetype i) {
                fillPage(page, source, ready->forms[std::size_t(i)]);
                return &page;
            },
            ready->text, ready->pdfFileName);
    });
}

} // namespace Batch
