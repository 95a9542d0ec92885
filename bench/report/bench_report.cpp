// SPDX-License-Identifier: GPL-3.0-or-later
// Time to compose the declaration page for the screen and for a printer, and
// to write it as PDF, with every label filled and a full declaration text.

#include "report/composition.h"
#include "report/tests/samplepage.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

struct Inputs
{
    PageTemplate page = filledPage();
    std::unique_ptr<QTextDocument> text = longText(40);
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

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
