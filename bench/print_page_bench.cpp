// One printed page from the confirmation to the bytes handed over: the print command with a
// printer whose pages become PDF bytes in memory, for a 25 K run (33 table rows, the longest
// page). Needs a QGuiApplication for the fonts; runs on the offscreen platform.
#include "DryReforming.h"
#include "MemoryFileStore.h"
#include "ScriptedPrompter.h"
#include "calc/ResultSet.h"
#include "results/ResultPrinting.h"

#include <QGuiApplication>

#include <cmath>

#include <benchmark/benchmark.h>

namespace {

class PdfPrinter : public PrinterAccess {
public:
    QStringList PrinterNames() const override { return {"PDF"}; }
    QString DefaultPrinterName() const override { return "PDF"; }
    QString CurrentPrinterName() const override { return "PDF"; }
    void SetCurrentPrinter(const QString&) override {}
    std::unique_ptr<PageSink> OpenCurrentPrinter() override
    {
        // The sink outlives the command's use of it only until the next page.
        auto sink = std::make_unique<PdfPageSink>();
        last_ = sink.get();
        return sink;
    }
    PdfPageSink* last_ = nullptr;
};

ResultSet dryReformingLike()
{
    ResultSet r;
    r.RunTetraPrecision = true;
    for (int i = 0; i < GridPoints; ++i) {
        r.Kelvin.DeltaG[i] = r.Celsius.DeltaG[i] = 42.4 - 1.66 * i;
        r.Kelvin.Kp[i] = r.Celsius.Kp[i] = std::exp(-(42.4 - 1.66 * i) / 1.987e-3 / (300 + 25 * i));
        r.Kelvin.Conv[i] = r.Celsius.Conv[i] = std::min(1.0, i / 30.0);
    }
    return r;
}

void PrintOnePage(benchmark::State& state)
{
    const PlainPanel panel = DryReformingPanel();
    const ResultSet results = dryReformingLike();
    ScriptedPrompter prompter;
    MemoryFileStore files;
    PdfPrinter printer;
    ResultPrintCommand command(prompter, files, printer);
    PageRequest request;
    request.Panel = &panel;
    request.Results = &results;
    request.Now = QDateTime::currentDateTime();
    request.FontFamily = QStringLiteral("ＭＳ Ｐゴシック");
    request.FontPoints = 10;
    request.Colour = true;
    qsizetype bytes = 0;
    for (auto _ : state) {
        command.PrintResults(request, QString());  // the confirmation answers Yes, its default
        bytes = printer.last_ ? printer.last_->Bytes().size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(PrintOnePage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
