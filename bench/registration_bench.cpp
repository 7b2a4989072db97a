// A registration against a data file of 1000 records, as the user's click runs it: the checks,
// the question (answered by a script), the duplicate scan of the whole file, the append that
// replaces the file, and the new count. The file is put back before each round, untimed, so
// every round scans 1000 records. A tenth of the names are Japanese, which need decoding.
#include "ScriptedPrompter.h"
#include "calc/CompoundFile.h"
#include "common/FileStore.h"
#include "editing/CompoundRegistration.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray thousandRecords()
{
    QByteArray bytes = "; generated for the benchmark\r\n";
    for (int i = 0; i < CompoundFile::MaxRecords; ++i) {
        if (i % 100 == 0)
            bytes += ";* block\r\n";
        // "ﾒﾀﾝ" in Shift_JIS for every tenth name.
        const QByteArray name = (i % 10 == 0 ? QByteArray("\xd2\xc0\xdd") : QByteArray("C")) + QByteArray::number(i);
        bytes += "\"" + name + "\", 1, 4, 0,-12.7,-10.1,-7.8,-5.5,-3.1,-0.7, 1.7, 4.1\r\n";
    }
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the benchmark's data file");
}

RegistrationFields newCompound()
{
    RegistrationFields f;
    f.NewFormula = QStringLiteral("C3H8O3");
    f.Number = {QStringLiteral("3"), QStringLiteral("8"), QStringLiteral("3")};
    f.DeltaG = {QStringLiteral("-448.5"), QStringLiteral("-420.1"), QStringLiteral("-391.7"), QStringLiteral("-363.4"),
                QStringLiteral("-335.0"), QStringLiteral("-306.6"), QStringLiteral("-278.3"), QStringLiteral("-250.0")};
    f.Unit = EnergyUnit::KJPerMol;
    return f;
}

void Registration(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kendrova.dat"));
    const QByteArray original = thousandRecords();
    const CompoundFile compounds(path);
    DiskFileStore disk;
    ScriptedPrompter prompter;
    CompoundRegistration registration(compounds, disk, prompter);
    const RegistrationFields fields = newCompound();

    for (auto _ : state) {
        state.PauseTiming();
        writeFile(path, original);
        prompter.Messages.clear();
        state.ResumeTiming();
        const RegistrationResult result = registration.Register(fields, CompoundFile::MaxRecords);
        if (!result.Registered || result.Count != CompoundFile::MaxRecords + 1)
            state.SkipWithError("the registration did not go through");
    }
}

// The duplicate scan alone, the part that grows with the file.
void DuplicateScan(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kendrova.dat"));
    writeFile(path, thousandRecords());
    const CompoundFile compounds(path);
    DiskFileStore disk;
    ScriptedPrompter prompter;
    const CompoundRegistration registration(compounds, disk, prompter);
    for (auto _ : state)
        benchmark::DoNotOptimize(registration.FindDuplicate(QStringLiteral("c3h8o3")));
}

}  // namespace

BENCHMARK(Registration)->Unit(benchmark::kMillisecond);
BENCHMARK(DuplicateScan)->Unit(benchmark::kMillisecond);
