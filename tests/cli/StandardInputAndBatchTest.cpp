// solvarin-calc in a script's pipeline: a reaction file on standard input, many cases from one
// batch file, and a reader that stops early.
#include "CalcCommandFixture.h"
#include "CaseName.h"
#include "SpecialFiles.h"
#include "calc/ReactionFile.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const QByteArray DryReformingFile =
    reactionFile({"", "CO2", "1", "2", "CO", "", "CH4", "1", "2", "H2", "", "", "", "", "", "", "", "", "", "", "1", "2.5"});

// Standard input as a test gives it: the bytes, never more than the reader asks for.
std::function<QByteArray(qint64)> inputOf(const QByteArray& bytes)
{
    return [bytes](qint64 maxBytes) { return bytes.left(maxBytes + 1); };
}

// --- "-": a reaction file on standard input --------------------------------------------------

struct StandardInputCase {
    std::string name;
    QByteArray bytes;  // the reaction file; empty with pastTheBound
    QStringList args;
    bool pastTheBound = false;
};
PRINT_CASE_AS_NAME(StandardInputCase)

class CalcStandardInputTest : public CalcCommandTest, public testing::WithParamInterface<StandardInputCase> {};

// "-" was taken as the name of a file that is not there.
TEST_P(CalcStandardInputTest, GivesWhatTheSameFileGivenByNameGives)
{
    const StandardInputCase& c = GetParam();
    const QString path = folder.Path("R.TXT");
    if (c.pastTheBound)
        MakeSpecialFile(SpecialFile::PastTheBound, path, ReactionFile::MaxFileBytes);
    else
        folder.Write("R.TXT", c.bytes);
    const QByteArray bytes = c.pastTheBound ? QByteArray(ReactionFile::MaxFileBytes + 1, '\0') : c.bytes;

    const CalcOutcome byName = run(QStringList{path} + c.args);
    const CalcOutcome piped = RunCalcCommand(QStringList{"-", "--data", data} + c.args,
                                             {SOLVER_LIBRARY_DIR, [] { return Noon; }, nullptr, {}, inputOf(bytes)});
    EXPECT_EQ(piped.Code, byName.Code);
    EXPECT_EQ(piped.Output, byName.Output);
    EXPECT_EQ(piped.Errors, QString(byName.Errors).replace(QStringLiteral("reaction file \"%1\"").arg(path),
                                                           QStringLiteral("reaction file on standard input")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, CalcStandardInputTest,
    testing::Values(StandardInputCase{"report", DryReformingFile, {"--format", "report"}},
                    StandardInputCase{"tsvWithOptions", DryReformingFile, {"--pressure", "3", "--ratio", "2:1"}},
                    StandardInputCase{"empty", "", {}},
                    StandardInputCase{"noHeader", "title line\r\n\"1\"\r\n", {}},
                    StandardInputCase{"cutShort", DryReformingFile.left(60), {}},
                    StandardInputCase{"pastTheBound", {}, {}, true}),
    CaseName());

// --- A reader that stops early -------------------------------------------------------------

struct PipeCase {
    std::string name;
    QStringList args;
};
PRINT_CASE_AS_NAME(PipeCase)

class CalcPipeTest : public CalcCommandTest, public testing::WithParamInterface<PipeCase> {};

// With SIGPIPE ignored by the shell, `solvarin-calc … | head -c1` said "standard output: cannot
// be written" and exited 6 after the reader had all it wanted.
TEST_P(CalcPipeTest, AClosedOutputPipeEndsTheRunQuietly)
{
    const QString batch = folder.Write("cases.txt", "\"CO2 + CH4 = 2 CO + 2 H2\" --ratio 1:1 --limit CO2 "
                                                    "--pressure-sweep 1:10:300\n");
    const QString status = folder.Path("status");
    QStringList args = GetParam().args;
    args.replaceInStrings(QStringLiteral("%BATCH"), batch);
    // Far more than a pipe holds, so that the writer meets the closed pipe.
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("STATUS"), status);
    shell.setProcessEnvironment(environment);
    shell.start(QStringLiteral("/bin/sh"),
                QStringList{"-c", "trap '' PIPE; { \"$0\" \"$@\" 2>\"$STATUS.err\"; echo $? >\"$STATUS\"; } | head -c1",
                            QStringLiteral(SOLVARIN_CALC), "--data", data}
                    + args);
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.readAllStandardOutput().size(), 1);
    EXPECT_EQ(TempFolder::Read(status + ".err"), QByteArray()) << "no message";
    // 128 + SIGPIPE: ended by the signal, as cat and head are.
    EXPECT_EQ(TempFolder::Read(status).trimmed(), QByteArray("141"));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CalcPipeTest,
    testing::Values(PipeCase{"tsv", CalcCommandTest::dryReforming({"--pressure-sweep", "1:10:300"})},
                    PipeCase{"json", CalcCommandTest::dryReforming({"--pressure-sweep", "1:10:300", "--format", "json"})}),
    CaseName());

}  // namespace
