// SPDX-License-Identifier: GPL-3.0-or-later
// Time to compose the declaration page for the screen and for a printer, and
// to write it as PDF, with every label filled and a full declaration text:
// one page alone, and a thousand declarants with one text in one PDF, as the
// command line's mail merge writes them. Before them, the figure of an image
// of the page at 600 dpi beside the same at 300 dpi, painted by turns.

#include "bench/benchfigures.h"
#include "report/composition.h"
#include "report/pdfwriter.h"
#include "report/tests/samplepage.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

struct Inputs
{
    PageTemplate page = filledPage();
    std::unique_ptr<QTextDocument> text = longText(38); // fills the front to its last rule
};

Inputs &inputs()
{
    static Inputs in;
    return in;
}

// The page's operations only: positions, line breaks, the text's layout.
void BM_ComposePage(benchmark::State &state)
{
    const double dpi = double(state.range(0));
    for (auto _ : state) {
        PageComposition c = composePage(inputs().page, inputs().text.get(), DeviceGeometry{dpi, dpi, {}});
        benchmark::DoNotOptimize(c.ops.data());
    }
}
BENCHMARK(BM_ComposePage)->Arg(96)->Arg(600)->Unit(benchmark::kMillisecond);

// Composed and painted into an image of the whole sheet, as the preview and
// the tests do.
void BM_PaintPage(benchmark::State &state)
{
    QImage image = sheetImage(int(state.range(0)));
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter;
        if (!painter.begin(&image)) {
            state.SkipWithError("cannot paint");
            break;
        }
        paintPage(painter, inputs().page, inputs().text.get());
        painter.end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintPage)->Arg(96)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

void BM_WritePagePdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("declaration.pdf"));
    for (auto _ : state) {
        if (!writePagePdf(path, inputs().page, inputs().text.get())) {
            state.SkipWithError("cannot write the PDF");
            break;
        }
    }
}
BENCHMARK(BM_WritePagePdf)->Unit(benchmark::kMillisecond);

// A thousand declarants, each page filled from its own form just before it is
// drawn, into one PDF: with a text that fills the front, and with one that
// goes on to the back side. ms_per_page is the figure to hold against the
// single-page write above.
void BM_WriteThousandPagesPdf(benchmark::State &state)
{
    constexpr qsizetype kPages = 1000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("declarations.pdf"));
    DateWordTables tables;
    FillDateWordTables(tables);
    const QLocale greek(QLocale::Greek, QLocale::Greece);
    DeclarantForm form = sampleForm();
    PageTemplate page = PageTemplate::declaration();
    // Sentences of text: enough to fill the front, or to go on to the back.
    const auto text = longText(int(state.range(0)));
    const int sides = layOutTextArea(page, text.get()).pageCount();
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const bool written = writePagesPdf(path, text.get(), kPages, [&](qsizetype i) {
            form.IdNumber = QStringLiteral("ΑΒ %1").arg(100000 + i);
            form.BirthDate = QDate(1940 + int(i % 60), 1 + int(i % 12), 1 + int(i % 28));
            form.Male = i % 2;
            FillDeclaration(page, form, tables, QStringLiteral("d/M/yyyy"), greek);
            return &page;
        });
        totalMs += timer.nsecsElapsed() / 1e6;
        if (!written) {
            state.SkipWithError("cannot write the PDF");
            break;
        }
    }
    state.counters["pages"] = double(kPages * sides);
    state.counters["ms_per_page"] =
        benchmark::Counter(totalMs / double(kPages * sides), benchmark::Counter::kAvgIterations);
    state.counters["pdf_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["KB_per_page"] = double(QFileInfo(path).size()) / 1e3 / double(kPages * sides);
}
BENCHMARK(BM_WriteThousandPagesPdf)->Arg(38)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

// The page painted into an image of the sheet, in milliseconds.
double paintedInMs(QImage &image)
{
    QElapsedTimer timer;
    timer.start();
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, inputs().page, inputs().text.get());
    painter.end();
    return double(timer.nsecsElapsed()) / 1e6;
}

void printFigures(int rounds)
{
    QImage at300 = sheetImage(300);
    QImage at600 = sheetImage(600);
    paintedInMs(at300); // the fonts and the emblem read, the glyphs of 300 dpi cached
    // The first page at 600 dpi makes the images of its letters.
    std::printf("first page at 600 dpi, its letters' images made: %.1f ms\n", paintedInMs(at600));
    std::vector<double> fine, floor;
    for (int i = 0; i < rounds; ++i) {
        floor.push_back(paintedInMs(at300));
        fine.push_back(paintedInMs(at600));
    }
    Bench::figure("raster page at 600 dpi", Bench::median(fine), "ms", Bench::median(floor), "300 dpi", 100);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    printFigures(15);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
