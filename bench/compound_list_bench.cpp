// The compound list panel's rules on a data file of 1000 records in fourteen blocks: building
// the list text from the file (meant to stay below 50 ms) and one search run from the start of
// the list to its last hit, every question answered Yes (below 20 ms per hit). No widgets; the
// questions go to a scripted prompter.
#include "ScriptedPrompter.h"
#include "editing/CompoundList.h"
#include "editing/CompoundSearch.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Records = 1000;
constexpr int Blocks = 14;

// Formula-like names of varied length, a block marker every 1000/14 records, comments between.
QByteArray generatedFile()
{
    QByteArray bytes = "; generated for the benchmark\r\n";
    for (int i = 0; i < Records; ++i) {
        if (i % (Records / Blocks + 1) == 0)
            bytes += ";* block " + QByteArray::number(i / (Records / Blocks + 1)) + "\r\n";
        QByteArray name = "C" + QByteArray::number(1 + i % 9) + "H" + QByteArray::number(2 + i % 13) + "O" +
                          QByteArray::number(i % 4);
        if (i % 3 == 0)
            name += " isomer " + QByteArray::number(i);
        bytes += "\"" + name + "\", 1, 4, 0,-12.1,-10.2,-8.3,-6.4,-4.5,-2.6,-0.7, 1.8\r\n";
    }
    return bytes;
}

class DataFile {
public:
    DataFile()
    {
        QFile file(dir_.filePath("Kendrova.dat"));
        if (!file.open(QIODevice::WriteOnly) || file.write(generatedFile()) < 0)
            qFatal("cannot write the benchmark's data file");
        path_ = file.fileName();
    }

    const QString& Path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

void BuildListFromFile(benchmark::State& state)
{
    const DataFile file;
    CompoundList list;
    for (auto _ : state) {
        list.BuildFromFile(file.Path());
        benchmark::DoNotOptimize(list.Text().size());
    }
    state.counters["characters"] = double(list.Text().size());
}

// "h1" stands in about one name in nine ("H1…" hydrogen counts) and once in most markers'
// neighbourhoods; every hit is shown and answered Yes until the last.
void SearchRunToTheLastHit(benchmark::State& state)
{
    const DataFile file;
    CompoundList list;
    list.BuildFromFile(file.Path());
    const QString search = QStringLiteral("h1");
    ScriptedPrompter prompter;
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        prompter.Messages.clear();
        CompoundSearch run;
        run.Run(list.Text(), search, 0, false, prompter, [&](int, int) { ++hits; });
        if (prompter.Messages.size() != hits + 1)
            state.SkipWithError("the run did not end with its no-further-hit message");
    }
    state.counters["hits"] = hits;
    // Seconds per hit: the run's time over its hits.
    state.counters["per_hit"] = benchmark::Counter(double(hits) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BuildListFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchRunToTheLastHit)->Unit(benchmark::kMillisecond);
