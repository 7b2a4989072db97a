// The tables reach their reader as they are made: standard output in pieces of bounded size,
// whatever the number of pressures, a reader gone ending the run at the next piece, and --out
// holding the same bytes, replaced only once the run is done.
#include "CalcCommandFixture.h"

#include <QDir>

namespace {

// Standard output as a reader sees it: the pieces, and a reader that goes away after some.
class RecordingSink : public ByteSink {
public:
    QByteArrayList Pieces;
    int FailAfter = -1;  // pieces taken before every write fails; -1: none fails

    void Write(QByteArrayView bytes) override
    {
        if (FailAfter >= 0 && Pieces.size() >= FailAfter)
            throw CalcFailure{.Cause = FailureCause::OutputNotWritten,
                              .Message = QStringLiteral("standard output: cannot be written")};
        Pieces << bytes.toByteArray();
    }
};

class StreamingOutputTest : public CalcCommandTest, public testing::WithParamInterface<const char*> {
public:
    CalcOutcome runInto(RecordingSink& sink, QStringList args) const
    {
        args << QStringLiteral("--data") << data;
        CalcEnvironment environment{QStringLiteral(SOLVER_LIBRARY_DIR), [] { return Noon; }};
        environment.StandardOutput = &sink;
        return RunCalcCommand(args, environment);
    }

    static QStringList sweep(const char* format)
    {
        return dryReforming({"--pressure-sweep", "0.01:100:2000:log", "--format", format});
    }
};

TEST_P(StreamingOutputTest, ALongSweepComesInBoundedPiecesThatMakeTheWholeTable)
{
    RecordingSink sink;
    const CalcOutcome streamed = runInto(sink, sweep(GetParam()));
    ASSERT_EQ(streamed.Code, ExitCode::Ok) << streamed.Errors.toStdString();
    EXPECT_TRUE(streamed.Output.isEmpty());

    const CalcOutcome whole = run(sweep(GetParam()));
    ASSERT_EQ(whole.Code, ExitCode::Ok);
    EXPECT_EQ(sink.Pieces.join(), whole.Output);
    // A piece is handed over once it passes 64 KiB, at the end of a pressure's rows.
    EXPECT_GT(sink.Pieces.size(), whole.Output.size() / (96 * 1024));
    for (const QByteArray& piece : sink.Pieces)
        ASSERT_LE(piece.size(), 96 * 1024);
}

TEST_P(StreamingOutputTest, AReaderGoneEndsTheRunAtTheNextPiece)
{
    RecordingSink sink;
    sink.FailAfter = 2;
    const CalcOutcome outcome = runInto(sink, sweep(GetParam()));
    EXPECT_EQ(outcome.Code, ExitCode::Output);
    EXPECT_EQ(sink.Pieces.size(), 2);
    EXPECT_TRUE(outcome.Errors.contains(QStringLiteral("standard output"))) << outcome.Errors.toStdString();
}

TEST_P(StreamingOutputTest, OutHoldsTheSameBytesAndNothingElseIsLeftInItsFolder)
{
    const QString out = folder.Path("table.out");
    const CalcOutcome written = run(sweep(GetParam()) << "--out" << out);
    ASSERT_EQ(written.Code, ExitCode::Ok) << written.Errors.toStdString();
    EXPECT_TRUE(written.Output.isEmpty());
    EXPECT_EQ(TempFolder::Read(out), run(sweep(GetParam())).Output);
    EXPECT_EQ(QDir(folder.Path(".")).entryList(QDir::Files), (QStringList{"Kendrova.dat", "table.out"}));

    // A run refused on its input leaves the table of the last one whole, and no temporary file.
    const CalcOutcome refused = run(dryReforming({"--ratio", "0:1", "--format", GetParam(), "--out", out}));
    EXPECT_EQ(refused.Code, ExitCode::Input);
    EXPECT_EQ(TempFolder::Read(out), run(sweep(GetParam())).Output);
    EXPECT_EQ(QDir(folder.Path(".")).entryList(QDir::Files), (QStringList{"Kendrova.dat", "table.out"}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Formats, StreamingOutputTest, testing::Values("tsv", "csv", "json", "jsonl"));
// clang-format on

}  // namespace
