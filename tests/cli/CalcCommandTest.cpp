// One invocation of solvarin-calc from its arguments to its output, messages and exit code.
#include "cli/CalcCommand.h"

#include "CalcCommandFixture.h"
#include "CaseName.h"
#include "FileSizeLimit.h"
#include "MemoryFileStore.h"
#include "PointTable.h"
#include "SpecialFiles.h"
#include "TempFiles.h"
#include "calc/CompoundFile.h"
#include "calc/ReactionFile.h"
#include "cli/OptionTable.h"
#include "common/FileAccess.h"
#include "common/FileStore.h"
#include "common/ProgramVersion.h"
#include "common/ShiftJis.h"
#include "results/GraphExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Every way an invocation fails: the message on standard error, the exit code, and nothing
// written to --out.
struct FailureCase {
    std::string name;
    // The test appends --data and --out, so a case leaves both out here. Values may be chosen to
    // overflow: coefficients of 1E308 on two reactants each fit a double, but their sum of 2E308
    // is past its limit of about 1.8E308.
    QStringList args;
    // Holds the text without the "solvarin-calc: " in front and the newline at the end, because
    // the comparison adds both. The whole of standard error has to match, so an extra warning
    // fails the case as well.
    QString message;
    ExitCode code;
    // A keyword, not a path: the test turns it into a file of that kind inside its own temporary
    // folder. A word known neither to the test's list nor among the special files' names would
    // leave the path empty.
    const char* dataFile = nullptr;       // replaces the test's data file
    // Of the three words, "empty" has no branch of its own in the test: it gets the freshly made
    // bin folder with nothing put in it.
    const char* programFolder = nullptr;  // "empty", "junk" or "noRoutines" instead of the solver's
};
PRINT_CASE_AS_NAME(FailureCase)

QByteArray thousandAndOneRecords()
{
    // Starting from the ordinary compounds keeps the reaction's four species in the file, so the
    // number of records is the one thing left to refuse. The 8 records of Compounds and the 1001
    // added ones, Z0 to Z1000, make 1009, past the bound of 1000, and no added name repeats.
    QByteArray bytes = Compounds;
    for (int i = 0; i < 1001; ++i)
        bytes += "\"Z" + QByteArray::number(i) + "\", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";
    return bytes;
}

// Bytes of no text at all, the same every run.
QByteArray randomBytes()
{
    // A fixed seed makes a failure repeatable, which bytes from a real random source would not.
    QByteArray bytes;
    quint32 state = 12345;
    for (int i = 0; i < 4096; ++i) {
        // A linear congruential step. The arithmetic is on an unsigned 32-bit number, so the
        // product wraps modulo 2^32 by the language's rules instead of overflowing. From 12345 the
        // first state is 3554416254.
        state = state * 1103515245u + 12345u;
        // The top eight bits are taken because the low bits of such a generator repeat after very
        // short periods. The first state, 3554416254, gives 211, the byte 0xD3.
        bytes += char(state >> 24);
    }
    return bytes;
}

// The parameter comes in through WithParamInterface because CalcCommandTest already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class CalcFailureTest : public CalcCommandTest, public testing::WithParamInterface<FailureCase> {};

// Each case differs from a working invocation in its arguments, its data file or its program
// folder, and the rest stays as the fixture has it. The exit code, the full message, standard
// output and the --out path are each checked with EXPECT, so that one failing case shows
// everything that went wrong with it.
TEST_P(CalcFailureTest, ReportsItsMessageAndCodeAndWritesNothing)
{
    const FailureCase& c = GetParam();
    QString dataPath = data;
    if (c.dataFile) {
        const QByteArray which(c.dataFile);
        // Path() is used where the file is not to exist, Write() where it is created and its path
        // returned. For "cutShort" the search text includes both quotes of "H2", so the cut falls
        // before that record and not at H2X. CO2, CH4 and CO stay whole, and H2 is put back with
        // its three atom counts but two of its eight energies. The empty text at the end of the
        // chain covers the special files, which the loop below fills in.
        dataPath =
            which == "missing"         ? folder.Path("none.dat")
            : which == "missingFolder" ? folder.Path("no/such/Kendrova.dat")
            : which == "empty"         ? folder.Write("empty.dat", QByteArray())
            : which == "randomBytes"   ? folder.Write("random.dat", randomBytes())
            : which == "devNull"       ? QStringLiteral("/dev/null")
            : which == "1001"          ? folder.Write("big.dat", thousandAndOneRecords())
            : which == "cutShort"
                ? folder.Write("cut.dat", Compounds.left(Compounds.indexOf("\"H2\"")) + "\"H2\", 0, 2, 0, 0, 0\r\n")
                : QString();
        // Special files are matched by the name SpecialFileName gives them, so a case names its
        // kind with that same word, such as "pipe" or "pastTheBound".
        for (SpecialFile kind : AllSpecialFiles)
            if (which == SpecialFileName(kind).c_str()) {
                dataPath = folder.Path("special.dat");
                // The bound handed over is the data file's own, which the message gives as 256
                // MiB. Reaction files have a smaller one and pass theirs in their own test.
                MakeSpecialFile(kind, dataPath, CompoundFile::MaxFileBytes);
            }
    }
    // The solver is looked for in the program folder, so pointing the run at another folder is
    // enough to take the solver away or to replace it, without touching the built library.
    QString programFolder = QStringLiteral(SOLVER_LIBRARY_DIR);
    if (c.programFolder) {
        const QByteArray which(c.programFolder);
        // mkpath(".") on a QDir creates the folder that the QDir names. It has to come before the
        // junk library is written into it.
        QDir(folder.Path("bin")).mkpath(".");
        programFolder = folder.Path("bin");
        // The junk has the name of the real library, so it is found and then fails to load. That
        // is a different message from the one for a folder without the library.
        if (which == "junk")
            folder.Write("bin/Kendrova.dll", "MZ this is no library");
        // Here a real shared library loads, and the failure comes one step later, when its
        // routines are looked up. The user gets the same message as for a file that is no library.
        if (which == "noRoutines")
            programFolder = QStringLiteral(NO_ROUTINES_LIBRARY_DIR);
    }

    // The path is named but nothing is created there, so its existence after the run would prove
    // that the command wrote to it.
    const QString out = folder.Path("out.csv");
    // The arguments are copied because the case is const. Since --data is among them, run() does
    // not append the fixture's own data file.
    const CalcOutcome outcome = run(QStringList(c.args) << "--data" << dataPath << "--out" << out, programFolder);
    EXPECT_EQ(outcome.Code, c.code);
    // "%DATA" in a message stands for the data file's path, "%DIR" for its folder.
    EXPECT_EQ(outcome.Errors,
              QStringLiteral("solvarin-calc: ") +
                  QString(c.message).replace("%DATA", dataPath).replace("%DIR", QFileInfo(dataPath).path()) + u'\n');
    EXPECT_TRUE(outcome.Output.isEmpty());
    EXPECT_FALSE(QFile::exists(out));
}

// Just the reaction, without ratio or limit, for cases that spell out their options themselves. It
// is const, so they extend a copy, QStringList(Dry).
const QStringList Dry{"CO2 + CH4 = 2 CO + 2 H2"};

// A reaction file given by name is read the same careful way, and the message names the file
// and what stands there instead of a reaction file.
QString specialFileReason(SpecialFile kind)
{
    // There is no default label, so a compiler that checks switches over enumerations can point
    // here when a kind is added. The kinds that are no regular file leave the switch and share the
    // reason after it; the link belongs to them because what counts is the device it leads to.
    switch (kind) {
    case SpecialFile::Folder: return QStringLiteral("is a folder, not a file");
    case SpecialFile::PastTheBound: return QStringLiteral("is larger than 64 MiB");
    case SpecialFile::Pipe:
    case SpecialFile::LinkToDevZero:
    case SpecialFile::Socket: break;
    }
    return QStringLiteral("is not a regular file (a pipe, a device or a socket)");
}

class CalcSpecialReactionFileTest : public CalcCommandTest, public testing::WithParamInterface<SpecialFile> {};

// The special file stands in the place of the reaction, while run() supplies the fixture's whole
// data file. The exit code is therefore the one for bad input and not the one for the data file.
TEST_P(CalcSpecialReactionFileTest, IsRefusedWithWhatStandsThere)
{
    const QString path = folder.Path("R.TXT");
    // The size limit is the reaction file's own, 64 MiB in the expected reason. With the data
    // file's limit the oversized case would test the wrong bound.
    MakeSpecialFile(GetParam(), path, ReactionFile::MaxFileBytes);
    const CalcOutcome outcome = run({path, "--limit", "1"});
    EXPECT_EQ(outcome.Code, ExitCode::Input);
    EXPECT_EQ(outcome.Errors,
              QStringLiteral("solvarin-calc: reaction file \"%1\": %2\n").arg(path, specialFileReason(GetParam())));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, CalcSpecialReactionFileTest, testing::ValuesIn(AllSpecialFiles),
                         [](const auto& row) { return SpecialFileName(row.param); });
// clang-format on

// The reaction's checks, each in both languages and with its JSON members: CheckMessagesTest.cpp.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PressureNumbers, CalcFailureTest,
    testing::Values(
        FailureCase{"laterPressureNotANumber",
                    QStringList(Dry) << "--ratio" << "1:1" << "--limit" << "CO2" << "--pressure" << "1" << "--pressure"
                                     << "atm",
                    "--pressure: \"atm\" is not a number: write a decimal number such as 2, 0.5 or 1e-3, without "
                    "blanks, commas or units",
                    ExitCode::Input}),
    CaseName());
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    RunErrors, CalcFailureTest,
    testing::Values(
        FailureCase{"dataFileMissing", CalcCommandTest::dryReforming(),
                    "compound data file \"%DATA\" (--data): no such file", ExitCode::DataFile, "missing"},
        // Anything but a regular file of a sane size is no data file: read at once, never waited on.
        FailureCase{"dataFileIsAPipe", CalcCommandTest::dryReforming(),
                    "compound data file \"%DATA\" (--data): is not a regular file (a pipe, a device or a socket)",
                    ExitCode::DataFile, "pipe"},
        FailureCase{"dataFileLinksToDevZero", CalcCommandTest::dryReforming(),
                    "compound data file \"%DATA\" (--data): is not a regular file (a pipe, a device or a socket)",
                    ExitCode::DataFile, "linkToDevZero"},
        FailureCase{"dataFileIsAFolder", CalcCommandTest::dryReforming(),
                    "compound data file \"%DATA\" (--data): is a folder, not a file", ExitCode::DataFile, "folder"},
        FailureCase{"dataFileIsASocket", CalcCommandTest::dryReforming(),
                    "compound data file \"%DATA\" (--data): is not a regular file (a pipe, a device or a socket)",
                    ExitCode::DataFile, "socket"},
        FailureCase{"dataFilePastItsBound", CalcCommandTest::dryReforming(),
                    "compound data file \"%DATA\" (--data): is larger than 256 MiB", ExitCode::DataFile, "pastTheBound"},
        FailureCase{"recordCutShort", CalcCommandTest::dryReforming(),
                    "compound data file \"%DATA\" (--data): the record of \"H2\" is damaged (cut short, or an item is no number)",
                    ExitCode::DataFile, "cutShort"},
        FailureCase{"moreThan1000Records", CalcCommandTest::dryReforming(),
                    "compound data file \"%DATA\" (--data): holds more than 1000 compound records", ExitCode::DataFile, "1001"},
        // The run alone takes these for a file without the user's compounds and blames the reaction.
        FailureCase{"dataFileEmpty", CalcCommandTest::dryReforming(),
                    "compound data file \"%DATA\" (--data): holds no whole compound record (it is empty, or no compound data "
                    "file)",
                    ExitCode::DataFile, "empty"},
        FailureCase{"dataFileOfRandomBytes", CalcCommandTest::dryReforming(),
                    "compound data file \"%DATA\" (--data): holds no whole compound record (it is empty, or no compound data "
                    "file)",
                    ExitCode::DataFile, "randomBytes"},
        FailureCase{"dataFileIsDevNull", CalcCommandTest::dryReforming(),
                    "compound data file \"%DATA\" (--data): is not a regular file (a pipe, a device or a socket)",
                    ExitCode::DataFile, "devNull"},
        FailureCase{"dataFileInAMissingFolder", CalcCommandTest::dryReforming(),
                    "compound data file \"%DATA\" (--data): the folder \"%DIR\" does not exist", ExitCode::DataFile,
                    "missingFolder"},
        FailureCase{"solverMissing", CalcCommandTest::dryReforming(), "Kendrova.dllﾌｧｲﾙがないため計算できません",
                    ExitCode::Solver, nullptr, "empty"},
        FailureCase{"solverDamaged", CalcCommandTest::dryReforming(), "Kendrova.dllﾌｧｲﾙが異常なため計算できません",
                    ExitCode::Solver, nullptr, "junk"},
        FailureCase{"solverWithoutItsRoutines", CalcCommandTest::dryReforming(),
                    "Kendrova.dllﾌｧｲﾙが異常なため計算できません", ExitCode::Solver, nullptr, "noRoutines"},
        // A reaction whose values leave the range of a double: the message says where.
        FailureCase{"gibbsEnergyOverflowAtATabulatedTemperature", {"H2 = 2 HZ", "--ratio", "1", "--limit", "1"},
                    "the reaction cannot be calculated: its ΔG at 700 K (427 °C) from the data is beyond the range "
                    "of a double",
                    ExitCode::Input},
        FailureCase{"gibbsEnergyOverflowWhereExtrapolated", {"H2 = H2W", "--ratio", "1", "--limit", "1"},
                    "the reaction cannot be calculated: its ΔG at 1100 K (827 °C), interpolated from the data, is "
                    "beyond the range of a double",
                    ExitCode::Input},
        FailureCase{"sumOfCoefficientsOverflow", {"1E308 H2X + 1E308 H2Y = H2", "--ratio", "1:1", "--limit", "1"},
                    "the reaction cannot be calculated: a coefficient or ratio of the reaction, or a sum of them, is "
                    "beyond the range of a double",
                    ExitCode::Input}),
    CaseName());
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CommandLine, CalcFailureTest,
    testing::Values(
        FailureCase{"unknownOption", CalcCommandTest::dryReforming({"--colour"}), "Unknown option 'colour'.",
                    ExitCode::Input},
        FailureCase{"noReaction", {"--pressure", "1"}, "give one reaction or reaction file (see --help)", ExitCode::Input},
        FailureCase{"twoReactions", CalcCommandTest::dryReforming({"CO = CO"}),
                    "give one reaction or reaction file (see --help)", ExitCode::Input},
        FailureCase{"badMode", CalcCommandTest::dryReforming({"--mode", "50"}), "--mode: 25 or 100", ExitCode::Input},
        FailureCase{"badFormat", CalcCommandTest::dryReforming({"--format", "xls"}), "--format: report, tsv, csv, json or jsonl",
                    ExitCode::Input},
        FailureCase{"encodingOfATable", CalcCommandTest::dryReforming({"--encoding", "utf8"}),
                    "--encoding applies to --format report only; tsv, csv and json are UTF-8", ExitCode::Input},
        FailureCase{"reportOfTwoPressures",
                    CalcCommandTest::dryReforming({"--format", "report", "--pressure", "1", "--pressure", "2"}),
                    "--format report takes exactly one pressure", ExitCode::Input},
        FailureCase{"pressureAndSweep", CalcCommandTest::dryReforming({"--pressure", "1", "--pressure-sweep", "1:2:3"}),
                    "--pressure and --pressure-sweep exclude each other", ExitCode::Input},
        FailureCase{"formatTwice", CalcCommandTest::dryReforming({"--format", "csv", "--format", "json"}),
                    "--format is given more than once", ExitCode::Input},
        FailureCase{"tooManyRatios", {"CO2 + CH4 = 2 CO + 2 H2", "--ratio", "1:1:1", "--limit", "1"},
                    "--ratio: 3 ratios for 2 reactants", ExitCode::Input},
        FailureCase{"limitNotAReactant", {"CO2 + CH4 = 2 CO + 2 H2", "--ratio", "1:1", "--limit", "CO"},
                    "--limit: \"CO\" is neither a reactant nor a row 1 to 4", ExitCode::Input},
        FailureCase{"reactionFileMissing", {"no-such-reaction.txt"},
                    "reaction file \"no-such-reaction.txt\": no such file (a reaction is typed with \" = \" between its "
                    "sides)",
                    ExitCode::Input},
        FailureCase{"reactionWithoutBlanks", {"CO2+CH4=2CO+2H2", "--ratio", "1:1", "--limit", "1"},
                    "reaction \"CO2+CH4=2CO+2H2\": its \"=\" needs a blank on each side; write it as \"A + B = C + D\", "
                    "the sides separated by \" = \" and the terms by \" + \"",
                    ExitCode::Input}),
    CaseName());
// clang-format on

TEST_F(CalcCommandTest, AFailedRunLeavesAnExistingOutFileAsItWas)
{
    const QString out = folder.Write("result.csv", "earlier results\n");
    // A pressure of -1 is refused as input, although --out names a file that could be replaced.
    // The earlier content must survive, which it would not if the command opened the file for
    // writing before it had a result.
    const CalcOutcome outcome = run(dryReforming({"--pressure", "-1", "--out", out}));
    EXPECT_EQ(outcome.Code, ExitCode::Input);
    EXPECT_EQ(TempFolder::Read(out), "earlier results\n");

    // The counterpart with the same path: a run that succeeds does replace the file. Without it, a
    // command that ignored --out altogether would pass the check above.
    const CalcOutcome good = run(dryReforming({"--format", "json", "--out", out}));
    EXPECT_EQ(good.Code, ExitCode::Ok);
    EXPECT_TRUE(good.Output.isEmpty()) << "the output went to the file";
    EXPECT_TRUE(TempFolder::Read(out).startsWith("{\n  \"meta\": {"));
}

// An --out that cannot be written is an error of its own (6), and the message names the file and
// says why, where the window's table gave "内部ｴﾗｰ : 76" or "内部ｴﾗｰ : 57".
TEST_F(CalcCommandTest, AnOutFileThatCannotBeWrittenNamesItselfAndTheReason)
{
    // A folder is put where one of the cases wants its output file, so that the path exists but
    // cannot be written as a file.
    QDir(folder.Path(".")).mkdir("results");
    // Each path is paired with the reason expected for it. For the first, the message names the
    // whole folder part of the path, even though several levels of it do not exist.
    const std::pair<QString, QString> places[] = {
        {folder.Path("no/such/folder/out.csv"),
         QStringLiteral("the folder \"%1\" does not exist").arg(folder.Path("no/such/folder"))},
        {folder.Path("results"), QStringLiteral("is a folder, not a file")},
    };
    for (const auto& [out, reason] : places) {
        SCOPED_TRACE(out.toStdString());
        const CalcOutcome outcome = run(dryReforming({"--out", out}));
        EXPECT_EQ(outcome.Code, ExitCode::Output);
        // Giving arg() both texts at once replaces the two places in a single pass, so a percent
        // sign in the path is not taken for a place to fill. Two chained calls would not promise
        // that.
        EXPECT_EQ(outcome.Errors,
                  QStringLiteral("solvarin-calc: --out \"%1\": cannot be written: %2\n").arg(out, reason));
    }
}

// A full disk met half way through the --out file: the command fails with the disk's number and
// the earlier file stays whole, where a write whose flush went unchecked would leave a cut file
// and report success.
TEST_F(CalcCommandTest, AFullDiskFailsTheOutFileAndKeepsTheEarlierOne)
{
    const QString out = folder.Write("sweep.csv", "earlier results\n");
    // Declared outside the block because it has to outlive the size limit, which ends with the
    // block, before the files are read back.
    CalcOutcome outcome;
    {
        const FileSizeLimit full(4096);  // the sweep's table is far longer
        // The sweep gives 50 pressures of 33 rows each, 1650 rows. With 12 commas in a row the
        // separators alone take 19800 bytes, so the limit of 4096 is met well before the table
        // ends.
        outcome = run(dryReforming({"--pressure-sweep", "1:10:50", "--format", "csv", "--out", out}));
    }
    EXPECT_EQ(outcome.Code, ExitCode::Output);
    EXPECT_EQ(outcome.Errors,
              QStringLiteral("solvarin-calc: --out \"%1\": cannot be written: the disk is full (or the file "
                             "size limit was reached)\n")
                  .arg(out));
    EXPECT_TRUE(outcome.Output.isEmpty());
    // The old content in full shows that the new table did not go directly into the file: a direct
    // write would have left its first 4096 bytes there.
    EXPECT_EQ(TempFolder::Read(out), "earlier results\n");
    // The two files are sweep.csv and the Kendrova.dat that the fixture writes for each test. A
    // third would be a leftover of the failed write.
    EXPECT_EQ(QDir(folder.Path(QString())).entryList(QDir::Files).size(), 2) << "no temporary file left";
}

// The --out file goes through the program's one writer; each refusal is an output error (6)
// whose message names the file and the writer's reason, and nothing reaches standard output.
TEST_F(CalcCommandTest, ARefusedOutFileIsAnOutputErrorWithTheWritersReason)
{
    // Each error number is paired with the words the user must see for it, so the number itself
    // does not appear in the message.
    const std::pair<int, QString> refusals[] = {
        {ErrorNumber::PermissionDenied, QStringLiteral("permission denied")},
        {ErrorNumber::DeviceIO, QStringLiteral("the device reported an input/output error")},
        {ErrorNumber::BadFileName, QStringLiteral("the name is too long")},
    };
    for (const auto& [number, reason] : refusals) {
        SCOPED_TRACE(number);
        // A new store for each refusal, so that the count of writes below starts from zero.
        MemoryFileStore files;
        files.FailWith = number;
        const QString out = folder.Path("out.tsv");
        // RunCalcCommand is called directly because run() has no way to hand over a file store.
        // The data file therefore has to be named here. It lies in the temporary folder on disk
        // and is not put into the store.
        const CalcOutcome outcome = RunCalcCommand(dryReforming({"--data", data, "--out", out}),
                                                   {QStringLiteral(SOLVER_LIBRARY_DIR), [] { return Noon; }, &files});
        EXPECT_EQ(outcome.Code, ExitCode::Output);
        EXPECT_EQ(outcome.Errors,
                  QStringLiteral("solvarin-calc: --out \"%1\": cannot be written: %2\n").arg(out, reason));
        EXPECT_TRUE(outcome.Output.isEmpty());
        // One attempt exactly: the command did reach the writer, and it did not try again after
        // the refusal.
        EXPECT_EQ(files.Writes, 1);
        EXPECT_TRUE(files.Files.isEmpty());
    }
}

TEST_F(CalcCommandTest, AReactionFileGivesWhatTheSameReactionTypedGives)
{
    // Row 1 left empty in the file: the run closes the rows up, as the window's does.
    const QString file =
        folder.Write("DRY.TXT", reactionFile({"",    "",  "", "2", "CO", "1", "CO2", "1", "2", "H2", "1",
                                              "CH4", "1", "", "",  "",   "",  "",    "",  "",  "1",  "2.5"}));
    const CalcOutcome fromFile = run({file, "--format", "report"});
    // The typed reaction has the ratio 1:1 and the limit CO2 from dryReforming(). The pressure of
    // 2.5 has to be added to match the last value in the file.
    const CalcOutcome typed = run(dryReforming({"--format", "report", "--pressure", "2.5"}));
    ASSERT_EQ(fromFile.Code, ExitCode::Ok) << fromFile.Errors.toStdString();
    // The reports are equal byte for byte, the date line included, because run() gives both
    // invocations the same fixed clock.
    EXPECT_EQ(fromFile.Output, typed.Output);

    // The command line's options take the place of the file's pressure, ratios and limit.
    const CalcOutcome overridden =
        run({file, "--format", "report", "--pressure", "7", "--ratio", "2:1", "--limit", "CH4"});
    const QString report = ShiftJis::Decode(overridden.Output);
    // The line is searched for with its line ends on both sides, so that 7 atm cannot be found
    // inside a longer number or text.
    EXPECT_TRUE(report.contains("\r\n全圧:7 atm\r\n"));
    // The small circle marks the limiting compound. The file has it on CO2, and --limit CH4 moves
    // it, which shows that the option won over the file.
    EXPECT_TRUE(report.contains("\r\nCO2+ﾟCH4=2CO+2H2\r\n"));
    EXPECT_TRUE(report.contains("\r\nCO2:CH4=2:1\r\n"));

    // The second line has the quoted form of a saved value, but the first is no header. The file
    // must be refused for its first line, with a message that says so.
    const QString other = folder.Write("OTHER.TXT", "title line\r\n\"1\"\r\n");
    const CalcOutcome refused = run({other});
    EXPECT_EQ(refused.Code, ExitCode::Input);
    EXPECT_EQ(refused.Errors, QStringLiteral("solvarin-calc: reaction file \"%1\": is no reaction file saved by "
                                             "Solvarin (its first line is no reaction file header)\n")
                                  .arg(other));
    EXPECT_EQ(run({folder.Path(".")}).Errors,
              QStringLiteral("solvarin-calc: reaction file \"%1\": is a folder, not a file\n").arg(folder.Path(".")))
        << "a folder is no reaction file";
}

TEST_F(CalcCommandTest, TheReportIsShiftJisUnlessUtf8IsAsked)
{
    // The 100-degree grid keeps the report at nine rows, so the line numbers and the total below
    // can be checked by hand.
    const CalcOutcome sjis = run(dryReforming({"--format", "report", "--mode", "100"}));
    const CalcOutcome utf8 = run(dryReforming({"--format", "report", "--mode", "100", "--encoding", "utf8"}));
    ASSERT_EQ(sjis.Code, ExitCode::Ok);
    EXPECT_NE(sjis.Output, utf8.Output);
    // The two outputs differ as bytes but are one text. Comparing them decoded shows that no
    // character was lost or replaced on the way to Shift-JIS.
    EXPECT_EQ(ShiftJis::Decode(sjis.Output), QString::fromUtf8(utf8.Output));
    const QStringList lines = QString::fromUtf8(utf8.Output).split(QStringLiteral("\r\n"));
    // The month comes first: the fixture's clock stands at 6 May 2024 and is printed as
    // 05-06-2024.
    EXPECT_EQ(lines[2], "日時 05-06-2024 12:00:00");
    EXPECT_EQ(lines[5], "ﾟCO2+CH4=2CO+2H2");
    EXPECT_EQ(lines[15], "Temp./ﾟC\tdG/kcal\tKp\tConv./%");
    EXPECT_EQ(lines.size(), 16 + 9 + 2) << "nine rows, then the report's CR LF and the file's";
    EXPECT_TRUE(utf8.Output.endsWith("\r\n\r\n"));
}

TEST_F(CalcCommandTest, TablesGiveOneRowPerPointOfTheChosenGrid)
{
    struct Grid {
        QStringList options;
        // The 25-degree grid spans 800 degrees with both ends counted, 800 / 25 + 1 = 33 rows; the
        // 100-degree one has 800 / 100 + 1 = 9.
        int rows;
        // Without --kelvin the points are round in Celsius and start at 0 °C, 273 K. With it they
        // are round in kelvin and start at 300 K, 27 °C. Both scales are 273 apart, not 273.15, in
        // this program's tables.
        int firstKelvin, lastKelvin, firstCelsius;
    };
    for (const Grid& g :
         {Grid{{}, 33, 273, 1073, 0}, Grid{{"--kelvin"}, 33, 300, 1100, 27}, Grid{{"--mode", "100"}, 9, 273, 1073, 0},
          Grid{{"--kelvin", "--mode", "100"}, 9, 300, 1100, 27}}) {
        const CalcOutcome outcome = run(dryReforming(QStringList{"--format", "tsv"} << g.options));
        ASSERT_EQ(outcome.Code, ExitCode::Ok);
        ASSERT_TRUE(outcome.Output.endsWith('\n'));
        // The closing newline is cut off first; otherwise the split would give an empty last line
        // and the count would be one too high.
        const QByteArrayList lines = outcome.Output.chopped(1).split('\n');
        ASSERT_EQ(lines.size(), 1 + g.rows) << g.options.join(' ').toStdString();
        EXPECT_EQ(lines[0],
                  "pressure_atm\tlimiting_compound\tT_K\tT_C273\tdG_kcal_per_mol_limiting\t"
                  "dG_kJ_per_mol_limiting\tKp_per_mol_limiting\tlog10_Kp\tdG_rxn_kcal\tdG_rxn_kJ\t"
                  "log10_K_rxn\tconversion\tsource");
        const PointTable table(outcome.Output, '\t');
        EXPECT_EQ(table.Number(0, "T_K"), g.firstKelvin);
        EXPECT_EQ(table.Number(0, "T_C273"), g.firstCelsius);
        EXPECT_EQ(table.Number(table.Rows() - 1, "T_K"), g.lastKelvin);
        // kJ = kcal × 4.184, in the row itself; the reaction as written is per mole of CO2 here.
        EXPECT_EQ(table.Number(0, "dG_kJ_per_mol_limiting"), table.Number(0, "dG_kcal_per_mol_limiting") * 4.184);
        // These two are compared as text. CO2 has the coefficient 1, so the value per mole of it
        // and the value of the reaction as written are the same number and must be printed alike.
        EXPECT_EQ(table.At(0, "dG_rxn_kcal"), table.At(0, "dG_kcal_per_mol_limiting"));
        EXPECT_EQ(table.At(0, "limiting_compound"), "CO2");
    }
}

struct SourceCase {
    std::string name;
    // A temperature of either grid, in kelvin whichever scale the grid is round in, so a Celsius
    // point such as 125 °C is given as 398.
    double kelvin;
    const char* source;
};
PRINT_CASE_AS_NAME(SourceCase)

class PointSourceTest : public testing::TestWithParam<SourceCase> {};

TEST_P(PointSourceTest, TellsDataFromInterpolationAndExtrapolation)
{
    // EXPECT_STREQ compares the words; EXPECT_EQ on two char pointers would compare addresses. The
    // first tabulated temperature is 300 K and the last 1000 K, so 298 K is already extrapolated
    // though it is a mere 2 K away, and 325 K is interpolated.
    EXPECT_STREQ(SourceName(GridPointSource(GetParam().kelvin)), GetParam().source);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Points, PointSourceTest,
    testing::Values(SourceCase{"zeroCelsius", 273, "extrapolated"}, SourceCase{"twentyFiveCelsius", 298, "extrapolated"},
                    SourceCase{"first", 300, "data"}, SourceCase{"between", 325, "interpolated"},
                    SourceCase{"hundredCelsius", 373, "interpolated"}, SourceCase{"tabulated", 700, "data"},
                    // A Celsius point from the block above it, 2 K outside its pair (398 K from 400–500 K).
                    SourceCase{"hundredTwentyFiveCelsius", 398, "extrapolated-pair-above"},
                    SourceCase{"hundredFiftyCelsius", 423, "interpolated"},
                    SourceCase{"sixHundredTwentyFiveCelsius", 898, "extrapolated-pair-above"},
                    // From 1000 K and the extrapolated 1100 K: a grid of the user's own takes it
                    // between 900 and 1000 K, as "interpolated", and says so.
                    SourceCase{"justBelowTheLast", 998, "extrapolated-pair-above"}, SourceCase{"last", 1000, "data"},
                    SourceCase{"beyond", 1025, "extrapolated"}, SourceCase{"eightHundredCelsius", 1073, "extrapolated"},
                    SourceCase{"top", 1100, "extrapolated"}),
    CaseName());
// clang-format on

TEST(PressureSweepTest, SpreadsCountPressuresFromFirstToLast)
{
    // The form is first:last:count, and the count includes both ends. Ten values from 1 to 10 lie
    // (10 - 1) / 9 = 1 apart.
    EXPECT_EQ(PressureSweep("1:10:10").Texts(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // Equal ends with a count of one are accepted, although there is then no interval to divide.
    EXPECT_EQ(PressureSweep("0.5:0.5:1").Texts(), QStringList{"0.5"});
    // A first value above the last is allowed: the step is (1 - 10) / 2 = -4.5, which gives 10,
    // 5.5 and 1.
    EXPECT_EQ(PressureSweep("10:1:3").Texts(), (QStringList{"10", "5.5", "1"})) << "downwards";

    // With log the neighbours have a constant ratio. From 0.01 to 100 is a factor of 10^4 over
    // four steps, so each step multiplies by 10.
    const QStringList log = PressureSweep("0.01:100:5:log").Texts();
    ASSERT_EQ(log.size(), 5);
    EXPECT_EQ(log.first(), "0.01");
    EXPECT_EQ(log.last(), "100") << "the ends exactly as given";
    // The ends are checked above, so the loop takes the three inner points, where i - 2 gives the
    // exponents -1, 0 and 1. They are compared as text, and a value off by one bit would not
    // necessarily print as a plain 0.1 or 10.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(log[i], QString::number(std::pow(10.0, i - 2))) << "an exact decade";

    // Decades between ends that are no decades, and points between decades, to the last bit.
    EXPECT_EQ(PressureSweep("0.1:100:4:log").Texts(), (QStringList{"0.1", "1", "10", "100"}));
    // The ratio of the ends is 4 over two steps, a factor of 2 each, so the middle must come out
    // as exactly 1 although neither end is a power of ten.
    EXPECT_EQ(PressureSweep("0.5:2:3:log").Texts(), (QStringList{"0.5", "1", "2"}));
    EXPECT_EQ(PressureSweep("1e-3:1e3:7:log").Texts(), (QStringList{"0.001", "0.01", "0.1", "1", "10", "100", "1000"}));
    const QStringList between = PressureSweep("1:100:5:log").Texts();
    // Here the step is 100^(1/4) = 10^0.5, about 3.16, and no inner point but the middle one is a
    // short decimal. Exact equality after reading the text back shows that enough digits are
    // printed to restore the double.
    EXPECT_EQ(between[1].toDouble(), std::pow(10.0, 0.5));
    EXPECT_EQ(between[3].toDouble(), std::pow(10.0, 1.5));
}

TEST(PressureSweepTest, RefusesWhatIsNoSweep)
{
    // In turn: too few and too many fields, a word for a number, a count of zero, a fractional
    // count, log from zero and from a negative pressure, which have no logarithm, an unknown word
    // in the fourth field, and an infinite end.
    for (const char* bad :
         {"1:2", "1:2:3:4:5", "a:2:3", "1:2:0", "1:2:2.5", "0:10:5:log", "-1:10:5:log", "1:2:3:lin", "1:inf:3"}) {
        try {
            // The check is in the constructor, so building the object is the whole test and the
            // object is dropped. The next line is reached just when nothing was thrown; an
            // exception of another type leaves the try block and fails the test in GoogleTest.
            PressureSweep(QString::fromLatin1(bad));
            ADD_FAILURE() << bad << " accepted";
        } catch (const CalcFailure& failure) {
            EXPECT_EQ(failure.Code(), ExitCode::Input) << bad;
        }
    }
}

TEST_F(CalcCommandTest, ASweepGivesEachPressureItsOwnRowsAndAnswers)
{
    // The answers go to a file of their own with other columns, so the one run here yields two
    // tables that are checked separately.
    const QString answers = folder.Path("answers.csv");
    const CalcOutcome outcome =
        run(dryReforming({"--pressure-sweep", "1:4:4", "--format", "csv", "--mode", "100", "--answers", answers}));
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    // One table: the header and 9 rows for each of 4 pressures, each of the header's width.
    const QByteArrayList lines = outcome.Output.chopped(2).split('\n');
    // Four pressures of nine rows each under a single header: the header must not be repeated
    // where the next pressure begins.
    ASSERT_EQ(lines.size(), 1 + 36);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(lines[1 + 9 * k].startsWith(QByteArray::number(k + 1) + ",CO2,273,0,")) << k;
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.count(','), 12) << line.constData();

    // The answers' own table: ΔG = 0 and the 50 % conversion at each pressure, one crossing each;
    // the 90 % point moves out of the Celsius grid above 1 atm and has no row there.
    const QByteArrayList rows = TempFolder::Read(answers).chopped(2).split('\n');
    // The split was at the newline alone, so the carriage return of the CSV line end is still
    // there and is part of the comparison.
    EXPECT_EQ(rows[0], "pressure_atm,quantity,T_K,T_C273\r");
    QMap<QByteArray, QByteArrayList> kelvins;  // "pressure quantity" → T_K of its rows
    for (qsizetype i = 1; i < rows.size(); ++i) {
        // trimmed() takes off that carriage return, which would otherwise stick to the last
        // number.
        const QByteArrayList fields = rows[i].trimmed().split(',');
        ASSERT_EQ(fields.size(), 4) << rows[i].constData();
        EXPECT_NEAR(fields[3].toDouble(), fields[2].toDouble() - 273, 1e-9);
        kelvins[fields[0] + ' ' + fields[1]] << fields[2];
    }
    for (int k = 1; k <= 4; ++k) {
        const QByteArray p = QByteArray::number(k) + ' ';
        // The tabulated Gibbs energies do not depend on the pressure, so the temperature where ΔG
        // crosses zero must be the same text in each pressure's answers.
        EXPECT_EQ(kelvins[p + "dG=0"], kelvins["1 dG=0"]) << "the same ΔG at every pressure";
        EXPECT_EQ(kelvins[p + "conversion=0.5"].size(), 1) << k;
    }
    // The 90 % conversion is asked for at 1 atm alone, the one pressure of the sweep at which it
    // still lies on the grid.
    EXPECT_EQ(kelvins["1 conversion=0.9"].size(), 1);
    // Higher pressure holds back a reaction that makes more gas: the 50 % point moves up.
    auto half = [&](int k) { return kelvins[QByteArray::number(k) + " conversion=0.5"].value(0).toDouble(); };
    // The helper reads 0 for a pressure without a row, since value(0) then gives an empty text.
    // The row counts are checked before it is used for that reason.
    EXPECT_LT(half(1), half(2));
    EXPECT_LT(half(3), half(4));
}

// Without --data the data file is looked for in the working folder, the user's data folder and
// the installed share folder, in that order.
struct LookupCase {
    std::string name;
    // Which of the three places get a data file in this case. The same content goes to each, so
    // the result cannot tell them apart; the path that the program reports does.
    bool inWorkingFolder, inUserFolder, installed;
    const char* used;  // "work", "user", "share" or nullptr when none is there
};
PRINT_CASE_AS_NAME(LookupCase)

class DataLookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(DataLookupTest, TakesTheFirstThatIsThere)
{
    const LookupCase& c = GetParam();
    TempFolder folder;
    QDir(folder.Path("work")).mkpath(".");
    // The folders follow an installed tree: the program folder is prefix/libexec/solvarin and the
    // shared data lie beside it under prefix/share/solvarin. The program folder alone is passed
    // on, so the share folder has to be found from it.
    QDir(folder.Path("prefix/libexec/solvarin")).mkpath(".");
    QDir(folder.Path("prefix/share/solvarin")).mkpath(".");
    QDir(folder.Path("home/solvarin")).mkpath(".");
    // The real solver is copied in because the run must succeed to report which file it used.
    // Without the copy each case would fail, whatever data file was found, so the test stops here.
    ASSERT_TRUE(QFile::copy(QStringLiteral(SOLVER_LIBRARY_DIR "/Kendrova.dll"),
                            folder.Path("prefix/libexec/solvarin/Kendrova.dll")));
    const QMap<QByteArray, QString> places{{"work", folder.Path("work/Kendrova.dat")},
                                           {"user", folder.Path("home/solvarin/Kendrova.dat")},
                                           {"share", folder.Path("prefix/share/solvarin/Kendrova.dat")}};
    if (c.inWorkingFolder)
        folder.Write("work/Kendrova.dat", Compounds);
    if (c.inUserFolder)
        folder.Write("home/solvarin/Kendrova.dat", Compounds);
    if (c.installed)
        folder.Write("prefix/share/solvarin/Kendrova.dat", Compounds);

    // The working folder belongs to the whole process, so the old one is kept in order to be
    // restored after the run.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.Path("work")));
    CalcEnvironment environment{folder.Path("prefix/libexec/solvarin")};
    // The user's data folder is replaced by one in the temporary folder, so a data file that the
    // person running the tests has installed cannot be picked up.
    environment.DataHome = folder.Path("home");
    // run() would append --data and bypass the search, so the command is called directly. JSON
    // output and --verbose each name the data file, which gives two independent places to check.
    const CalcOutcome outcome = RunCalcCommand(
        {"CO2 + CH4 = 2 CO + 2 H2", "--ratio", "1:1", "--limit", "CO2", "--format", "json", "--verbose"}, environment);
    // Restored before any check that can end the test early. A failed ASSERT returns at once and
    // would leave the tests after it in a temporary folder.
    QDir::setCurrent(before);

    // With a file in none of the places, the run must fail with the data file's exit code. The
    // checks that follow need a path to compare, so the case ends here.
    if (!c.used) {
        EXPECT_EQ(outcome.Code, ExitCode::DataFile);
        return;
    }
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    const QString used = QFileInfo(places[c.used]).absoluteFilePath();
    EXPECT_EQ(outcome.Errors, QStringLiteral("solvarin-calc: data file ") + used + u'\n');
    EXPECT_TRUE(outcome.Output.contains("\"data_file\": \"" + used.toUtf8() + '"'));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Places, DataLookupTest,
                         testing::Values(LookupCase{"all", true, true, true, "work"},
                                         LookupCase{"userAndInstalled", false, true, true, "user"},
                                         LookupCase{"installedOnly", false, false, true, "share"},
                                         LookupCase{"workingAndInstalled", true, false, true, "work"},
                                         LookupCase{"none", false, false, false, nullptr}),
                         CaseName());
// clang-format on

QString manualPage()
{
    QFile page(QStringLiteral(SOLVARIN_SOURCE_DIR "/packaging/solvarin-calc.1"));
    EXPECT_TRUE(page.open(QIODevice::ReadOnly));
    // roff writes a minus as \-.
    return QString::fromUtf8(page.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
}

// The lines of one section of the manual page, under its .SH heading.
QString manualSection(const QString& heading)
{
    const QString page = manualPage();
    // The newline after the heading is part of the search, so a longer heading that begins with
    // the same words is not taken for it.
    const qsizetype from = page.indexOf(QStringLiteral(".SH ") + heading + u'\n');
    EXPECT_GE(from, 0) << heading.toStdString();
    // The search starts one past the section's own heading, so that it finds the next one. In the
    // last section there is none, and a length of -1 makes mid() run to the end of the page.
    const qsizetype to = page.indexOf(QStringLiteral("\n.SH "), from + 1);
    return page.mid(from, to < 0 ? -1 : to - from);
}

// The manual page and --help name the same options.
TEST(CalcUsageTest, TheManualPageNamesEveryOptionOfTheHelpAndNoOther)
{
    // A long option counts when it stands at the start of the text or after a character that is no
    // letter, digit, underscore, backslash or hyphen. The hyphens inside --plot-mode therefore do
    // not start a second option, and short ones such as -h are left out on both sides of the
    // comparison.
    const QRegularExpression option(QStringLiteral(R"((?:^|[^\w\\-])(--[a-z][a-z-]*))"));
    // The names go into a set, so it does not matter how often or in what order an option is
    // mentioned.
    auto options = [&](const QString& text) {
        QSet<QString> found;
        for (const QRegularExpressionMatch& m : option.globalMatch(text))
            found << m.captured(1);
        return found;
    };
    const QString manual = manualPage();
    const QSet<QString> inHelp = options(CalcUsage());
    // Two empty sets would be equal. Finding two known options first shows that the pattern works
    // before the sets are compared.
    EXPECT_TRUE(inHelp.contains("--temps") && inHelp.contains("--answers")) << "the pattern finds options";
    EXPECT_EQ(options(manual), inHelp);
}

// Each entry of the manual page's option list, its names and its value's form, is an option the
// parser takes, and every option the parser takes has its entry.
TEST(CalcUsageTest, TheManualPageListsExactlyTheOptionsTheParserTakes)
{
    // ".BI --name \" VALUE\"", ".B --name", ".BR --help \", \" -h …": the line after each .TP.
    QSet<QString> listed;
    const QStringList lines = manualSection(QStringLiteral("OPTIONS")).split(u'\n');
    const QRegularExpression name(QStringLiteral(R"((--?[a-z][a-z-]*))"));
    // The bound is i + 1 because the line after a .TP is read. A .TP on the very last line has no
    // entry.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] != QStringLiteral(".TP"))
            continue;
        const QString entry = lines[i + 1];
        // The first quote opens the value's form in a .BI line. In a .BR line it encloses the
        // comma between two names, so such a line is taken to have no value.
        const qsizetype quote = entry.indexOf(u'"');
        // What follows the quote loses its closing quote and its blanks, and three dots become the
        // single character used in the declarations. An entry .BI --ratio " R1:R2:..." yields
        // R1:R2:… as its value.
        const QString value =
            quote < 0 || entry.startsWith(QStringLiteral(".BR"))
                ? QString()
                : entry.mid(quote + 1).chopped(1).trimmed().replace(QStringLiteral("..."), QStringLiteral("…"));
        // When there is a value, names are searched for in front of the quote alone, so a hyphen
        // in the value's form cannot be read as an option. Without one the whole line is searched,
        // and a .BR line gives both --help and -h.
        for (const QRegularExpressionMatch& m : name.globalMatch(value.isEmpty() ? entry : entry.left(quote)))
            listed << (value.isEmpty() ? m.captured(1) : m.captured(1) + u' ' + value);
    }
    QSet<QString> declared;
    for (const OptionDeclaration& d : CalcOptionDeclarations()) {
        for (const QString& n : d.Names) {
            // Declarations hold bare names. One letter is typed with one hyphen and a longer name
            // with two, the way the manual page writes them.
            const QString dashed = (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
            declared << (d.Value.isEmpty() ? dashed : dashed + u' ' + d.Value);
            // The parser takes it, with a value where the declaration names one.
            QStringList arguments{dashed};
            // The "x" merely fills the place of the value. An option that wants a number may well
            // refuse it, and the check below lets any such refusal pass.
            if (!d.Value.isEmpty())
                arguments << QStringLiteral("x");
            try {
                ParseCalcArguments(arguments);
            } catch (const CalcFailure& failure) {
                // The first letter is left off so that the words are found whether they begin with
                // a capital or not. Failures with another message are expected, since a single
                // option makes no complete invocation.
                EXPECT_FALSE(failure.Message.contains(QStringLiteral("nknown option")))
                    << failure.Message.toStdString();
            }
        }
    }
    EXPECT_TRUE(listed.contains(QStringLiteral("--ratio R1:R2:…"))) << "the pattern reads the entries";
    // Equal sets check both directions: an entry without an option and an option without an entry
    // both fail, and so does a different form of the value.
    EXPECT_EQ(listed, declared);
}

// Each cause of a failure is listed under its JSON code with its exit status, and no other code.
TEST(CalcUsageTest, TheManualPageListsEveryErrorCodeWithItsExitStatus)
{
    QMap<QString, int> listed;
    const QStringList lines = manualSection(QStringLiteral("DIAGNOSTICS")).split(u'\n');
    const QRegularExpression status(QStringLiteral(R"(^\((\d)\) )"));
    // Three lines are read together, the .TP, the code in bold and the text that starts with the
    // exit status, hence the bound of i + 2.
    for (qsizetype i = 0; i + 2 < lines.size(); ++i) {
        if (lines[i] != QStringLiteral(".TP") || !lines[i + 1].startsWith(QStringLiteral(".B ")))
            continue;
        const QRegularExpressionMatch m = status.match(lines[i + 2]);
        EXPECT_TRUE(m.hasMatch()) << lines[i + 2].toStdString();
        // mid(3) removes the ".B " in front of the code. Where the status was not found the
        // capture is empty and the exit status is recorded as 0, after the failure has been
        // reported above.
        listed[lines[i + 1].mid(3)] = m.captured(1).toInt();
    }
    QMap<QString, int> causes;
    for (const CauseEntry& entry : FailureCauses())
        causes[QString::fromLatin1(entry.Code)] = int(entry.Exit);
    // Two causes with one code would fall together in the map and make it smaller than the list.
    // The comparison of the maps could not show that.
    EXPECT_EQ(causes.size(), qsizetype(FailureCauses().size())) << "each cause has a code of its own";
    EXPECT_EQ(listed, causes);
}

// The executable itself: exit codes, standard error and the library from its own folder.
QProcess* startCalc(QProcess& process, const QString& workingFolder, const QStringList& args)
{
    process.setWorkingDirectory(workingFolder);
    // The arguments are passed as a list and no shell is involved, so the reaction with its blanks
    // arrives as one argument without quoting.
    process.start(QStringLiteral(SOLVARIN_CALC), args);
    // Blocks for up to 30 seconds. Only the finish is checked here; the exit code is left to the
    // caller, because some runs are meant to fail. The returned pointer is the caller's own
    // object.
    EXPECT_TRUE(process.waitForFinished(30000));
    return &process;
}

TEST_F(CalcCommandTest, TheExecutableRunsWithoutADisplayAndLoadsOnlyItsOwnLibrary)
{
    // A library in the working folder is never loaded, only the one beside the program.
    folder.Write("Kendrova.dll", "junk");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Taking these two out of the child's environment makes the test mean the same on a desktop as
    // on a server, where no display is set.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    const QString out = folder.Path("sweep.csv");
    // There is no --data here: the fixture's Kendrova.dat lies in the working folder and is found
    // there, next to the junk library. Loading that one would end the run with the solver's error.
    startCalc(process, folder.Path("."),
              dryReforming({"--pressure-sweep", "0.1:10:5:log", "--format", "csv", "--out", out}));
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(
        TempFolder::Read(out).startsWith("pressure_atm,limiting_compound,T_K,T_C273,dG_kcal_per_mol_limiting,"
                                         "dG_kJ_per_mol_limiting,Kp_per_mol_limiting,log10_Kp,dG_rxn_kcal,dG_rxn_kJ,"
                                         "log10_K_rxn,conversion,source\r\n0.1,CO2,273,0,"));

    QProcess failing;
    // The locale decides the language of the message, so it is fixed before the text is compared.
    // The variable is set after the first run and affects the failing one alone.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));  // the message in English
    failing.setProcessEnvironment(env);
    startCalc(failing, folder.Path("."), {"CO2 + CH4 = 2 CO + 2 H2", "--ratio", "1:1"});
    EXPECT_EQ(failing.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(failing.readAllStandardError()),
              "solvarin-calc: no limiting compound is chosen: name a reactant or its row (1 to 4) with --limit\n");

    QProcess version;
    // --version is given alone, without a reaction, a ratio or a limit, and must still succeed and
    // write to standard output, not to standard error.
    startCalc(version, folder.Path("."), {"--version"});
    EXPECT_EQ(version.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(version.readAllStandardOutput()), "solvarin-calc " + ProgramVersion + "\n");
}

}  // namespace

namespace {

// --plot from the executable, as a script runs it: no display, no platform chosen.
class PlotTest : public CalcCommandTest {
protected:
    // The run's exit code and standard error.
    std::pair<int, QByteArray> plot(const QStringList& more, const QStringList& reaction = dryReforming())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Every variable that could lead Qt to a display or to a chosen platform is removed, so
        // the program has to find a way to draw without a screen by itself.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
            environment.remove(name);
        QProcess process;
        process.setProcessEnvironment(environment);
        // The working folder is the temporary one, so a plain name after --plot is created there.
        // The data file is named in full and does not depend on it.
        startCalc(process, folder.Path("."), QStringList(reaction) << "--data" << data << more);
        return {process.exitCode(), process.readAllStandardError()};
    }

    void expectPlotted(const QStringList& more, const QStringList& reaction = dryReforming())
    {
        const auto [code, errors] = plot(more, reaction);
        EXPECT_EQ(code, 0);
        // Standard error has to be empty, not just the exit code zero. A complaint from Qt about
        // the platform or a font would otherwise go unnoticed.
        EXPECT_EQ(errors, QByteArray());
    }
};

// The texts of an SVG file in the order drawn (a text in runs of one face each), and how many
// lines and paths it has.
struct SvgContent {
    QStringList Texts;  // without the blanks around
    // A label with several faces is drawn as several text elements, so it may not be found whole
    // in Texts. Searching the joined text finds it all the same.
    QString Joined;     // the runs as drawn, one after the other, no-break spaces read as blanks
    int Lines = 0;
};

SvgContent svgContent(const QString& path)
{
    SvgContent content;
    QFile svg(path);
    EXPECT_TRUE(svg.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&svg);
    // atEnd() also becomes true after a parse error, so a damaged file ends the loop and is
    // reported after it.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("text")) {
            // Child elements have to be allowed explicitly, since by default readElementText()
            // treats one as an error. The call also moves the reader to the end of the text
            // element.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            content.Texts << text.trimmed();
            // The untrimmed text is joined, because a blank at the edge of a run may be the one
            // that separates two words of a label.
            content.Joined += QString(text).replace(QChar(0xA0), u' ');
        } else if (xml.name() == QStringLiteral("polyline") || xml.name() == QStringLiteral("path"))
            ++content.Lines;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return content;
}

TEST_F(PlotTest, PlotsWriteTheWindowsGraphsWithoutADisplay)
{
    expectPlotted({"--pressure-sweep", "0.1:100:4:log", "--plot", "all.svg"});
    const SvgContent svg = svgContent(folder.Path("all.svg"));
    const QStringList& texts = svg.Texts;
    // Three graphs, each with its temperature axis; the titles, and a legend of the four
    // pressures on the conversion graph.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith("Temp. /"); }), 3)
        << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("log(Kp)"));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith("dG / kcal"); }));
    // The sweep 0.1:100:4:log gives exact decades, so the four labels in the legend are these
    // short numbers.
    for (const char* label : {"0.1 atm", "1 atm", "10 atm", "100 atm"})
        EXPECT_TRUE(texts.contains(label)) << label;
    // A lower bound and not a count: axes, ticks and further curves may add any number of lines.
    EXPECT_GE(svg.Lines, 3 + 3);  // at least a frame and a curve per graph

    expectPlotted({"--plot", "cv.png", "--plot-mode", "CV", "--dpi", "100"});
    const QImage png(folder.Path("cv.png"));
    ASSERT_FALSE(png.isNull());
    // The file holds a whole number of dots per metre. 100 dots an inch are 3937.008 a metre, so
    // the value read back is not exactly 100 and gets a tolerance.
    EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, 100, 0.5);
    // One graph a journal's column wide, 85 × 65 mm at 100 pixels an inch.
    EXPECT_EQ(png.size(), QSize(335, 256));

    // The ending is written in capitals and must still be taken as PDF. The first bytes of the
    // file are checked, since a name alone does not prove its format.
    expectPlotted({"--plot", "dg.PDF", "--plot-mode", "dG", "--format", "report"});
    EXPECT_TRUE(TempFolder::Read(folder.Path("dg.PDF")).startsWith("%PDF-"));
}

// With --mixture the picture is the 平衡組成 window's graph of the whole mixture, on a log axis,
// its species in the legend.
TEST_F(PlotTest, TheWholeMixturesPlotIsTheWindowsGraphOfIt)
{
    // No --mixture is given: limiting the species with --only is enough to ask for the whole
    // mixture.
    expectPlotted({"--only", "CO2", "--only", "CH4", "--only", "CO", "--only", "H2", "--plot", "mixture.svg"});
    const SvgContent svg = svgContent(folder.Path("mixture.svg"));
    for (const char* species : {"CO2", "CH4", "CO", "H2"})
        EXPECT_TRUE(svg.Texts.contains(species)) << species << " in " << svg.Texts.join('|').toStdString();
    // Read from the joined text, because the axis title may be drawn in several runs.
    EXPECT_TRUE(svg.Joined.contains("log(ﾓﾙ分率)")) << svg.Joined.toStdString();
}

struct FigureTextCase {
    std::string name;
    QStringList args;
    // Left empty where the ordinary dry reforming reaction will do; the test then puts it in.
    QStringList reaction;
    QStringList present;  // in the texts drawn one after another
    // Shows that a choice replaces the default instead of adding to it: an English figure holds no
    // Japanese label, and one in kelvin and kJ holds neither °C nor kcal.
    QStringList absent;
};
PRINT_CASE_AS_NAME(FigureTextCase)

class PlotTextTest : public PlotTest, public testing::WithParamInterface<FigureTextCase> {};

TEST_P(PlotTextTest, TheFiguresLanguageTitleAndLegend)
{
    const FigureTextCase& c = GetParam();
    expectPlotted(QStringList{"--plot", "f.svg"} << c.args, c.reaction.isEmpty() ? dryReforming() : c.reaction);
    const QString texts = svgContent(folder.Path("f.svg")).Joined;
    for (const QString& text : c.present)
        EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " in " << texts.toStdString();
    for (const QString& text : c.absent)
        EXPECT_FALSE(texts.contains(text)) << text.toStdString() << " in " << texts.toStdString();
}

// One case demands this title and another demands its absence. Sharing the constant keeps them in
// step, since a title changed in one place alone would let the check for absence pass without
// testing anything.
const QString DefaultEnglishTitle = QStringLiteral("CO2 + CH4 = 2 CO + 2 H2 (feed CO2:CH4 = 1:1)");

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotTextTest,
    testing::Values(
        FigureTextCase{"japaneseByDefault", {}, {},
                       {"CO2 + CH4 = 2 CO + 2 H2 (反応分圧比 CO2:CH4 = 1:1)", "dG / kcal (制限化合物1mol当たり)", "log(Kp)",
                        "制限化合物の転化率(%)", "Temp. / °C", "1 atm"},
                       {"ﾟ"}},
        FigureTextCase{"english", {"--plot-lang", "en"}, {},
                       {DefaultEnglishTitle, "ΔG / kcal per mol CO2", "log Kp (per mol CO2, p in atm)", "Conversion of CO2 / %",
                        "T / °C", "1 atm"},
                       {"制限化合物", "Temp."}},
        FigureTextCase{"englishKelvinKilojoules", {"--plot-lang", "en", "--kelvin", "--kj", "--pressure", "2.5"}, {},
                       {"ΔG / kJ per mol CO2", "T / K", "2.5 atm"}, {"°C", "kcal"}},
        FigureTextCase{"theLimitingCompoundNamed", {"--plot-lang", "en", "--plot-mode", "CV"},
                       {"CO2 + CH4 = 2 CO + 2 H2", "--ratio", "2:1", "--limit", "2"},
                       {"Conversion of CH4 / %", "(feed CO2:CH4 = 2:1)"}, {"of CO2"}},
        FigureTextCase{"ownTitle", {"--plot-lang", "en", "--title", "Dry reforming"}, {},
                       {"Dry reforming"}, {DefaultEnglishTitle}},
        FigureTextCase{"noTitle", {"--plot-lang", "en", "--title", ""}, {}, {"ΔG / kcal per mol CO2"}, {"CO2 + CH4"}}),
    CaseName());
// clang-format on

struct FigureSizeCase {
    std::string name;
    QStringList args;
    QSize pixels;
};
PRINT_CASE_AS_NAME(FigureSizeCase)

class PlotSizeTest : public PlotTest, public testing::WithParamInterface<FigureSizeCase> {};

// One graph a column of a journal page wide, three a row of its text's width, or the size asked
// for, in millimetres at the resolution.
TEST_P(PlotSizeTest, ThePicturesSizeInPixels)
{
    expectPlotted(QStringList{"--plot", "f.png", "--plot-lang", "en"} << GetParam().args);
    // Pixels are millimetres / 25.4 × dpi, rounded up: 80 mm at 150 dpi are 472.4 and give 473,
    // where rounding to the nearest would give 472. Without --dpi the width of 85 mm comes to 1004
    // pixels, which is 1003.9 at 300 dpi.
    EXPECT_EQ(QImage(folder.Path("f.png")).size(), GetParam().pixels);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotSizeTest,
    testing::Values(FigureSizeCase{"oneGraph", {"--plot-mode", "Kp"}, {1004, 768}},
                    FigureSizeCase{"threeGraphs", {}, {2008, 650}},
                    FigureSizeCase{"ownSize", {"--size", "120x80", "--plot-mode", "CV", "--dpi", "150"}, {709, 473}},
                    FigureSizeCase{"ownSizeInDecimals", {"--size", "180.5x70.25", "--dpi", "100"}, {711, 277}}),
    CaseName());
// clang-format on

// A size too small for the graphs' texts is refused with the least size that holds them, and
// nothing is written; that size is taken. The default size grows to it by itself.
TEST_F(PlotTest, ASizeTooSmallIsRefusedWithTheLeastThatHoldsTheTexts)
{
    // Ten pressures are the most that --plot draws, so this is the longest legend a figure can
    // have.
    const QStringList tenPressures{"--pressure-sweep", "0.1:100:10:log"};
    // plot() is used here and not expectPlotted(), because the run is meant to fail and its
    // message is needed.
    const auto [code, errors] = plot(QStringList{"--plot", "small.svg", "--size", "40x30"} << tenPressures);
    EXPECT_EQ(code, 2);
    const QRegularExpressionMatch least =
        QRegularExpression(
            QStringLiteral(
                "^solvarin-calc: --size 40x30: the graphs and their texts need at least ([0-9.]+)x([0-9.]+) mm\n$"))
            .match(QString::fromUtf8(errors));
    // The two captured numbers are used from here on, so the test cannot go on without them.
    ASSERT_TRUE(least.hasMatch()) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.Path("small.svg")));
    const double width = least.captured(1).toDouble(), height = least.captured(2).toDouble();
    // The least size must be larger than the default one. Otherwise the last picture below would
    // not show that the default grows.
    EXPECT_GT(width, PaperRowFigure.width()) << "three graphs, a legend of ten pressures";
    EXPECT_GT(height, PaperRowFigure.height()) << "ten rows of legend";

    // The size is handed back as the very text that the message printed. If the printed numbers
    // had been rounded down, the program would refuse its own advice here.
    expectPlotted(
        QStringList{"--plot", "least.png", "--dpi", "100", "--size", least.captured(1) + u'x' + least.captured(2)}
        << tenPressures);
    expectPlotted(QStringList{"--plot", "default.png", "--dpi", "100"} << tenPressures);
    // The same rounding up to whole pixels as for any other size. Both pictures must come to it,
    // the one asked for at the least size and the one left to grow.
    const QSize pixels(int(std::ceil(width / 25.4 * 100)), int(std::ceil(height / 25.4 * 100)));
    EXPECT_EQ(QImage(folder.Path("least.png")).size(), pixels);
    EXPECT_EQ(QImage(folder.Path("default.png")).size(), pixels);
}

struct PlotRefusal {
    std::string name;
    QStringList args;
    // The message without the program's name and the line end, as in FailureCase.
    QString message;
};
PRINT_CASE_AS_NAME(PlotRefusal)

class PlotRefusalTest : public CalcCommandTest, public testing::WithParamInterface<PlotRefusal> {};

TEST_P(PlotRefusalTest, IsAnInputErrorAndWritesNoPicture)
{
    // These run inside the test process and not through the executable, since the options are
    // refused before a picture is due. The pixel bound is met by arithmetic: 500 mm at 1200 dpi
    // are about 23622 pixels, and the square of that is some 558 million, above the 250 million
    // allowed.
    const CalcOutcome outcome = run(dryReforming(GetParam().args));
    EXPECT_EQ(outcome.Code, ExitCode::Input);
    EXPECT_EQ(outcome.Errors, QStringLiteral("solvarin-calc: ") + GetParam().message + u'\n');
    EXPECT_TRUE(outcome.Output.isEmpty());
    EXPECT_TRUE(QDir(folder.Path(".")).entryList({"p.*"}).isEmpty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotRefusalTest,
    testing::Values(
        PlotRefusal{"unknownKind", {"--plot", "p.gif"}, "--plot: the file name must end in .svg, .png or .pdf (not p.gif)"},
        PlotRefusal{"modeAlone", {"--plot-mode", "CV"}, "--plot-mode and --dpi go with --plot"},
        PlotRefusal{"dpiAlone", {"--dpi", "72"}, "--plot-mode and --dpi go with --plot"},
        PlotRefusal{"unknownMode", {"--plot", "p.png", "--plot-mode", "cv"}, "--plot-mode: dG, Kp, CV or all (not cv)"},
        PlotRefusal{"dpiZero", {"--plot", "p.png", "--dpi", "0"}, "--dpi: \"0\" is not a whole number from 1 to 1200"},
        PlotRefusal{"dpiFraction", {"--plot", "p.png", "--dpi", "2.5"}, "--dpi: \"2.5\" is not a whole number from 1 to 1200"},
        PlotRefusal{"dpiOfAnSvg", {"--plot", "p.svg", "--dpi", "72"}, "--dpi applies to a PNG picture only"},
        PlotRefusal{"aTempsGrid", {"--temps", "0:800:1", "--plot", "p.png"}, "--plot draws the window's grids, not a --temps grid"},
        PlotRefusal{"elevenPressures", {"--pressure-sweep", "1:11:11", "--plot", "p.png"}, "--plot draws at most 10 pressures, not 11"},
        PlotRefusal{"languageAlone", {"--plot-lang", "en"}, "--plot-lang goes with --plot"},
        PlotRefusal{"titleAlone", {"--title", "A"}, "--title goes with --plot"},
        PlotRefusal{"sizeAlone", {"--size", "85x65"}, "--size goes with --plot"},
        PlotRefusal{"unknownLanguage", {"--plot", "p.png", "--plot-lang", "de"}, "--plot-lang: ja or en (not de)"},
        PlotRefusal{"sizeOfOneSide", {"--plot", "p.png", "--size", "85"}, "--size: \"85\" is no WxH in millimetres, each above 0 and at most 500"},
        PlotRefusal{"sizeOfThreeSides", {"--plot", "p.png", "--size", "85x65x1"}, "--size: \"85x65x1\" is no WxH in millimetres, each above 0 and at most 500"},
        PlotRefusal{"sizeWithUnits", {"--plot", "p.png", "--size", "85mmx65mm"}, "--size: \"85mmx65mm\" is no WxH in millimetres, each above 0 and at most 500"},
        PlotRefusal{"sizeWithAComma", {"--plot", "p.png", "--size", "85,5x65"}, "--size: \"85,5x65\" is no WxH in millimetres, each above 0 and at most 500"},
        PlotRefusal{"sizeZero", {"--plot", "p.png", "--size", "0x65"}, "--size: \"0x65\" is no WxH in millimetres, each above 0 and at most 500"},
        PlotRefusal{"sizeTooLarge", {"--plot", "p.svg", "--size", "501x65"}, "--size: \"501x65\" is no WxH in millimetres, each above 0 and at most 500"},
        PlotRefusal{"pngOfTooManyPixels", {"--plot", "p.png", "--dpi", "1200", "--size", "500x500"}, "--size 500x500 at 1200 dpi is a PNG of more than 250 million pixels"}),
    CaseName());
// clang-format on

}  // namespace
