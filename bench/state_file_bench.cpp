// Reading a large last-state file (Kendrova.ini), in memory so that only the reader is timed:
// the time grows in proportion to the size, whatever the file holds. A read that went back over
// the items would show as a complexity above O(N). The tests check what such a file reads as.
#include "common/ErrorNumber.h"
#include "common/FileStore.h"
#include "shell/Settings.h"
#include "shell/StateFile.h"

#include <QRandomGenerator>

#include <functional>
#include <utility>

#include <benchmark/benchmark.h>

namespace {

const QString ini = QStringLiteral("/base/Kendrova.ini");

// One file, always there.
class OneFile : public FileStore {
public:
    explicit OneFile(QByteArray bytes) : bytes_(std::move(bytes)) {}
    QByteArray Read(const QString&, qint64 maxBytes) const override
    {
        // Content past the caller's bound throws instead of being cut, so an oversized benchmark
        // cannot pass for a short read.
        if (bytes_.size() > maxBytes)
            throw AppError(ErrorNumber::FileNotFound, FileFault::PastBound, "file past its bound");
        return bytes_;
    }
    bool Exists(const QString&) const override { return true; }
    void Replace(const QString&, const QByteArray&) override
    {
        throw AppError(ErrorNumber::PermissionDenied, "read only");
    }

private:
    QByteArray bytes_;
};

// Repeats whole units only, so the result can fall short of size: 1048576 bytes of a 36-byte unit
// give 29127 copies, which is 1048572 bytes. The unit must not be empty, because its size is the
// divisor.
QByteArray repeated(const QByteArray& unit, qsizetype size)
{
    return unit.repeated(size / unit.size());
}

QByteArray wholeFilesOverAndOver(qsizetype size)
{
    QByteArray file;
    // Reports that no earlier file exists and keeps the bytes handed to Replace in file, which has
    // to outlive it.
    class Capture : public FileStore {
    public:
        explicit Capture(QByteArray& into) : into_(into) {}
        QByteArray Read(const QString&, qint64) const override
        {
            throw AppError(ErrorNumber::FileNotFound, FileFault::Missing, "no such file");
        }
        bool Exists(const QString&) const override { return false; }
        void Replace(const QString&, const QByteArray& bytes) override { into_ = bytes; }

    private:
        QByteArray& into_;
    } capture(file);
    WriteStateFile(capture, ini, InitialSettings(QStringLiteral("/base/")));
    return repeated(file, size);
}

QByteArray unquotedItemsWithCommas(qsizetype size)
{
    return repeated(" limitpos = 1 , Search=a, b, c,,, \r\n", size);
}

QByteArray oneLineWithoutDelimiters(qsizetype size)
{
    return "Search=" + QByteArray(size, 'x');
}

QByteArray binaryJunk(qsizetype size)
{
    QByteArray junk(size, '\0');
    // The fixed seed gives the same bytes on each run, so timings can be compared. fillRange
    // counts 32-bit words, hence size / 4; the sizes registered below are multiples of 4, so no
    // zero tail remains.
    QRandomGenerator random(7);
    random.fillRange(reinterpret_cast<quint32*>(junk.data()), size / 4);
    return junk;
}

QByteArray shiftJisKeysAndValues(qsizetype size)
{
    return repeated(
        "\"\x81\x40"
        "Reactant1\x81\x40=\x83\x81\x83\x5e\x83\x93\"\r\n",
        size);
}

void ReadLargeStateFile(benchmark::State& state, const std::function<QByteArray(qsizetype)>& content)
{
    const qsizetype size = state.range(0);
    // Built before the loop, so that making the content is not timed. The closing item stands at
    // the very end and shows that the reader got there.
    const OneFile file(content(size) + "\r\n\"LimitPos=3\"\r\n");
    for (auto _ : state) {
        // Fresh settings for each pass: a LimitPos of 3 left by the pass before would hide a
        // reader that stopped early.
        Settings settings = InitialSettings(QStringLiteral("/base/"));
        ReadStateFile(file, ini, settings);
        if (settings.LimitPos != 3) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("the last line was not read");
            break;
        }
        benchmark::DoNotOptimize(settings.LimitPos);
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.SetComplexityN(size);
}

// 1 MB to 50 MB, the largest a little below the reader's bound.
#define STATE_FILE_BENCHMARK(content)                       \
    BENCHMARK_CAPTURE(ReadLargeStateFile, content, content) \
        ->RangeMultiplier(2)                                \
        ->Range(1 << 20, 32 << 20)                          \
        ->Arg(50 << 20)                                     \
        ->Unit(benchmark::kMillisecond)                     \
        ->Complexity(benchmark::oN)

// Each content runs at 1, 2, 4, 8, 16, 32 and 50 MiB, and the complexity is fitted over these
// sizes.
STATE_FILE_BENCHMARK(wholeFilesOverAndOver);
STATE_FILE_BENCHMARK(unquotedItemsWithCommas);
STATE_FILE_BENCHMARK(oneLineWithoutDelimiters);
STATE_FILE_BENCHMARK(binaryJunk);
STATE_FILE_BENCHMARK(shiftJisKeysAndValues);

}  // namespace

BENCHMARK_MAIN();
