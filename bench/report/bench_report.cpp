// Time to compose the declaration page for the screen and for a printer, and
// to write it as PDF, with every label filled and a full declaration text.

#include "composition.h"
#include "filling.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

PageTemplate filledPage()
{
    DateWordTables tables;
    FillDateWordTables(tables);
    DeclarationFields f;
    f.Recipient = QStringLiteral("ΔΗΜΟ ΑΘΗΝΑΙΩΝ\r\nΔιεύθυνση Δημοτικής Κατάστασης");
    f.Surname = QStringLiteral("Παπαδοπούλου");
    f.Name = QStringLiteral("Αικατερίνη");
    f.FatherName = QStringLiteral("Γεώργιος Παπαδόπουλος");
    f.MotherName = QStringLiteral("Ελένη Νικολάου");
    f.BirthDate = QDate(1974, 12, 24);
    f.BirthPlace = QStringLiteral("Θεσσαλονίκη");
    f.IdNumber = QStringLiteral("ΑΒ 123456");
    f.Phone = QStringLiteral("2101234567");
    f.Residence = QStringLiteral("Αθήνα");
    f.Street = QStringLiteral("Πανεπιστημίου");
    f.StreetNumber = QStringLiteral("12");
    f.PostCode = QStringLiteral("10564");
    f.Fax = QStringLiteral("-");
    f.Email = QStringLiteral("aikaterini@example.gr");
    f.DeclarationDate = QDate(2024, 11, 2);
    PageTemplate page = PageTemplate::declaration();
    FillDeclaration(page, f, tables, QStringLiteral("d/M/yyyy"), QLocale(QLocale::Greek, QLocale::Greece));
    return page;
}

struct Inputs {
    PageTemplate page = filledPage();
    QTextDocument text;
    Inputs()
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSize(8);
        text.setDefaultFont(font);
        text.setPlainText(QStringLiteral("Δηλώνω υπεύθυνα ότι τα στοιχεία που αναφέρω είναι αληθή και πλήρη. ")
                              .repeated(40));
    }
};

Inputs &inputs()
{
    static Inputs in;
    return in;
}

QImage pageImage(int dpi)
{
    QImage image(qRound(210 / 25.4 * dpi), qRound(297 / 25.4 * dpi), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

// The page's operations only: positions, line breaks, the text's layout.
void BM_ComposePage(benchmark::State &state)
{
    const double dpi = double(state.range(0));
    for (auto _ : state) {
        PageComposition c = composePage(inputs().page, &inputs().text, DeviceGeometry{dpi, dpi, {}});
        benchmark::DoNotOptimize(c.ops.data());
    }
}
BENCHMARK(BM_ComposePage)->Arg(96)->Arg(600)->Unit(benchmark::kMillisecond);

// Composed and painted into an image of the whole sheet, as the preview and
// the tests do.
void BM_PaintPage(benchmark::State &state)
{
    QImage image = pageImage(int(state.range(0)));
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter;
        if (!painter.begin(&image)) {
            state.SkipWithError("cannot paint");
            break;
        }
        paintPage(painter, inputs().page, &inputs().text);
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
        if (!writePagePdf(path, inputs().page, &inputs().text)) {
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
