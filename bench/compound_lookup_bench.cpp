// One calculation run's compound lookups in the worst case: a data file of 1000 records whose
// last 8 are the reaction's compounds. The balance check looks each compound up once per
// element (24 lookups); the Gibbs energies once per compound and tabulated temperature (64).
#include "calc/CompoundFile.h"
#include "calc/ReactionSystem.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray worstCaseFile()
{
    QByteArray bytes = "; generated for the benchmark\r\n";
    for (int i = 0; i < CompoundFile::MaxRecords; ++i) {
        const QByteArray name =
            i < CompoundFile::MaxRecords - 8 ? "FILLER" + QByteArray::number(i) : "R" + QByteArray::number(i);
        bytes +=
            "\"" + name + "\", 1, 1, 1,-94.2594,-94.3264,-94.3894,-94.4473,-94.4989,-94.5438,-94.5824,-94.6151\r\n";
    }
    return bytes;
}

void RunLookups(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("Kendrova.dat"));
    file.open(QIODevice::WriteOnly);
    file.write(worstCaseFile());
    file.close();
    const CompoundFile compounds(file.fileName());

    // Four reactants and four products of one C, H and O atom each balance with unit coefficients.
    ReactionSystem system;
    system.ReactantCount = system.ProductCount = 4;
    for (int k = 0; k < 4; ++k) {
        system.Reactant[k] = QStringLiteral("R%1").arg(CompoundFile::MaxRecords - 8 + k);
        system.Product[k] = QStringLiteral("R%1").arg(CompoundFile::MaxRecords - 4 + k);
        system.ReactantNum[k] = system.ProductNum[k] = 1;
    }

    for (auto _ : state) {
        if (CheckElementBalance(system, compounds))
            state.SkipWithError("balance check failed");
        double sum = 0;
        for (int t = 300; t <= 1000; t += 100)
            sum += ReactionGibbsEnergy(system, compounds, t);
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

BENCHMARK(RunLookups)->Unit(benchmark::kMillisecond);
