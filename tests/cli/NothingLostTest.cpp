// What a script can lose through solvarin-calc, tried with the executable as a shell runs it:
// files reached through standard input and output, interrupted runs, runs that fail half way.
#include "CalcCommandFixture.h"
#include "CaseName.h"
#include "common/ByteSink.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

const QByteArray DryReformingFile = reactionFile(
    {"", "CO2", "1", "2", "CO", "", "CH4", "1", "2", "H2", "", "", "", "", "", "", "", "", "", "", "1", "2.5"});
const QByteArray DryReformingLine = "\"CO2 + CH4 = 2 CO + 2 H2\" --ratio 1:1 --limit CO2\n";

struct ProgramRun {
    int Code = -1;
    QByteArray Output;
    QByteArray Errors;
};

class NothingLostTest : public CalcCommandTest {
protected:
    // The program in the test's folder; input: a file of the folder on standard input; appendTo:
    // a file of the folder that standard output is appended to (`>>`).
    ProgramRun program(const QStringList& args, const QString& input = {}, const QString& appendTo = {}) const
    {
        QProcess process;
        process.setWorkingDirectory(folder.Path("."));
        if (!input.isEmpty())
            process.setStandardInputFile(folder.Path(input));
        if (!appendTo.isEmpty())
            process.setStandardOutputFile(folder.Path(appendTo), QIODevice::Append);
        process.start(QStringLiteral(SOLVARIN_CALC), args);
        if (!process.waitForFinished(60000))
            return {};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    QStringList files() const { return QDir(folder.Path(".")).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

// --- Standard input and output are files too ------------------------------------------------

struct StreamCase {
    std::string name;
    QStringList args;
    const char* input;     // the folder's file on standard input, or nullptr
    const char* appendTo;  // the folder's file standard output is appended to, or nullptr
    int code;
};
PRINT_CASE_AS_NAME(StreamCase)

class StandardStreamTest : public NothingLostTest, public testing::WithParamInterface<StreamCase> {};

// `--batch - --out cases.txt < cases.txt` replaced the batch file with the table, and
// `… >> Kendrova.dat` appended a table to the data file, both with exit 0.
TEST_P(StandardStreamTest, NeverWritesOverWhatTheRunReads)
{
    const StreamCase& c = GetParam();
    folder.Write("r.txt", DryReformingFile);
    folder.Write("cases.txt", DryReformingLine);
    folder.Write("table.tsv", "old\n");
    const QStringList names{"Kendrova.dat", "r.txt", "cases.txt", "table.tsv"};
    QList<QByteArray> before;
    for (const QString& name : names)
        before << TempFolder::Read(folder.Path(name));

    const ProgramRun run =
        program(c.args, c.input ? QString(c.input) : QString(), c.appendTo ? QString(c.appendTo) : QString());
    EXPECT_EQ(run.Code, c.code) << run.Errors.constData();
    if (c.code == 0)
        return;
    for (qsizetype k = 0; k < names.size(); ++k)
        EXPECT_EQ(TempFolder::Read(folder.Path(names[k])), before[k]) << names[k].toStdString() << " was written";
    EXPECT_TRUE(run.Errors.contains("standard")) << run.Errors.constData();
}

const QStringList FromStandardInput{"-", "--ratio", "1:1", "--limit", "CO2", "--data", "Kendrova.dat"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, StandardStreamTest,
    testing::Values(
        StreamCase{"batchOutOntoStandardInput", {"--batch", "-", "--out", "cases.txt", "--data", "Kendrova.dat"}, "cases.txt", nullptr, 2},
        StreamCase{"reactionOutOntoStandardInput", QStringList(FromStandardInput) << "--out" << "r.txt", "r.txt", nullptr, 2},
        StreamCase{"answersOntoStandardInput", QStringList(FromStandardInput) << "--answers" << "r.txt", "r.txt", nullptr, 2},
        StreamCase{"outThroughTheDescriptor", QStringList(FromStandardInput) << "--out" << "/proc/self/fd/0", "r.txt", nullptr, 2},
        StreamCase{"standardOutputOntoTheDataFile", CalcCommandTest::dryReforming({"--data", "Kendrova.dat"}), nullptr, "Kendrova.dat", 6},
        StreamCase{"standardOutputOntoTheBatchFile", {"--batch", "cases.txt", "--data", "Kendrova.dat"}, nullptr, "cases.txt", 6},
        StreamCase{"standardOutputOntoStandardInput", FromStandardInput, "r.txt", "r.txt", 6},
        StreamCase{"standardOutputOntoOut", CalcCommandTest::dryReforming({"--data", "Kendrova.dat", "--out", "table.tsv"}), nullptr, "table.tsv", 6},
        // An ordinary redirection stays as it was.
        StreamCase{"standardOutputIntoItsOwnFile", CalcCommandTest::dryReforming({"--data", "Kendrova.dat"}), nullptr, "other.tsv", 0},
        StreamCase{"standardInputNotRead", CalcCommandTest::dryReforming({"--data", "Kendrova.dat", "--out", "r.txt"}), "r.txt", nullptr, 0}),
    CaseName());
// clang-format on

// --- Interrupted and failed runs -------------------------------------------------------------

// A long sweep into --out, interrupted three ways: the old file stays whole, and no other file is
// left in the folder. SIGKILL cannot be caught, so this holds only through a file that has no name
// until it is complete.
TEST_F(NothingLostTest, AnInterruptedRunLeavesTheOldFileAndNothingElse)
{
    QList<int> interruptions{SIGINT, SIGTERM, SIGHUP};
    if (const int probe = ::open(QFile::encodeName(folder.Path(".")).constData(), O_TMPFILE | O_WRONLY, 0600);
        probe >= 0) {
        ::close(probe);
        interruptions << SIGKILL;
    } else {
        ADD_FAILURE() << "the test folder's file system makes no file without a name: SIGKILL is not tried";
    }
    for (const int signal : interruptions) {
        folder.Write("sweep.tsv", "old\n");
        const QStringList before = files();
        QProcess process;
        process.setWorkingDirectory(folder.Path("."));
        process.start(QStringLiteral(SOLVARIN_CALC), dryReforming({"--data", "Kendrova.dat", "--pressure-sweep",
                                                                   "1:100:1000000", "--out", "sweep.tsv"}));
        ASSERT_TRUE(process.waitForStarted());
        // Long enough for the table to be on its way into the file.
        QThread::msleep(1500);
        ASSERT_EQ(process.state(), QProcess::Running) << "the sweep ended before the signal";
        ::kill(pid_t(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << "signal " << signal;
        EXPECT_EQ(TempFolder::Read(folder.Path("sweep.tsv")), "old\n") << "signal " << signal;
        EXPECT_EQ(files(), before) << "signal " << signal;
    }
}

// The outputs of a run are replaced together or not at all: a --plot that cannot be written left
// --out already replaced, with exit 6.
TEST_F(NothingLostTest, ARunThatFailsReplacesNoOutput)
{
    folder.Write("table.tsv", "old table\n");
    folder.Write("answers.tsv", "old answers\n");
    const ProgramRun run = program(dryReforming({"--data", "Kendrova.dat", "--out", "table.tsv", "--answers",
                                                 "answers.tsv", "--plot", "no/such/folder/figure.svg"}));
    EXPECT_EQ(run.Code, 6) << run.Errors.constData();
    EXPECT_EQ(TempFolder::Read(folder.Path("table.tsv")), "old table\n");
    EXPECT_EQ(TempFolder::Read(folder.Path("answers.tsv")), "old answers\n");
    EXPECT_EQ(files(), QStringList({"Kendrova.dat", "answers.tsv", "table.tsv"}));
}

// --- Outputs named the way a shell takes them -------------------------------------------------

// A dangling link names the file to make, as `>` does; a name of 254 bytes is a name like any.
TEST_F(NothingLostTest, AnOutputIsWrittenWhereAShellWouldWriteIt)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("made/table.tsv"), folder.Path("link.tsv")));
    QDir(folder.Path(".")).mkdir(QStringLiteral("made"));
    ProgramRun run = program(dryReforming({"--data", "Kendrova.dat", "--out", "link.tsv"}));
    EXPECT_EQ(run.Code, 0) << run.Errors.constData();
    EXPECT_TRUE(QFileInfo(folder.Path("link.tsv")).isSymLink()) << "the link stays a link";
    EXPECT_TRUE(TempFolder::Read(folder.Path("made/table.tsv")).startsWith("pressure_atm\t"));

    const QString longName = QString(250, u'x') + QStringLiteral(".tsv");
    run = program(dryReforming({"--data", "Kendrova.dat", "--out", longName}));
    EXPECT_EQ(run.Code, 0) << run.Errors.constData();
    EXPECT_TRUE(TempFolder::Read(folder.Path(longName)).startsWith("pressure_atm\t"));
}

// A log sweep up to the largest double made a point of inf, written as `"pressure_atm": inf`.
TEST_F(NothingLostTest, EveryPressureOfASweepIsAFiniteNumber)
{
    const ProgramRun run = program(dryReforming({"--data", "Kendrova.dat", "--format", "json", "--pressure-sweep",
                                                 "1.79769313486231e308:1.7976931348623157e308:3:log"}));
    EXPECT_EQ(run.Code, 0) << run.Errors.constData();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(run.Output, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    double highest = 0;
    for (const QJsonValue point : document["points"].toArray())
        highest = std::max(highest, point["pressure_atm"].toDouble());
    EXPECT_EQ(highest, 1.7976931348623157e308);
}

// --- Batches --------------------------------------------------------------------------------

// Errors and standard output as the executable's batch gives them, case by case.
class Recorder : public ByteSink {
public:
    explicit Recorder(QList<QByteArray>& log) : log_(log) {}
    void Write(QByteArrayView bytes) override { log_ << bytes.toByteArray(); }

private:
    QList<QByteArray>& log_;
};

// A batch held every error until its end: a killed batch had told nothing.
TEST_F(NothingLostTest, ABatchReportsEachCaseErrorAsTheCaseEnds)
{
    const QString batch = folder.Write("cases.txt", "\"unclosed\n" + DryReformingLine + "CO2 = CO2X --limit 1\n");
    QList<QByteArray> errors;
    Recorder errorSink(errors);
    QByteArray output;
    MemorySink outputSink(output);
    CalcEnvironment environment{QStringLiteral(SOLVER_LIBRARY_DIR), [] { return Noon; }};
    environment.StandardError = &errorSink;
    environment.StandardOutput = &outputSink;
    const CalcOutcome outcome = RunCalcCommand({"--batch", batch, "--data", data}, environment);
    EXPECT_EQ(outcome.Code, ExitCode::Input);
    ASSERT_EQ(errors.size(), 2) << "one write for each failing case";
    EXPECT_TRUE(errors[0].startsWith("solvarin-calc: --batch line 1: ")) << errors[0].constData();
    EXPECT_TRUE(errors[1].startsWith("solvarin-calc: --batch line 3: ")) << errors[1].constData();
    EXPECT_TRUE(outcome.Errors.isEmpty()) << "nothing is held back for the end";
}

// A line too long to be a case is reported; it is never split into its words.
TEST_F(NothingLostTest, ALineTooLongForACaseIsReportedAndTheOthersRun)
{
    const QByteArray words = QByteArray("a ").repeated(50 * 1024);
    const ProgramRun run =
        program({"--batch", folder.Write("cases.txt", words + '\n' + DryReformingLine), "--data", "Kendrova.dat"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(run.Errors, "solvarin-calc: --batch line 1: the line is longer than 65536 bytes\n");
    EXPECT_EQ(run.Output.count('\n'), 1 + 33) << "the header and the dry reforming's rows";
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// The largest memory of a child process that runs args, in KiB (getrusage of a process of its own,
// so that no earlier child of the tests counts).
long peakKibOf(const QByteArray& program, const QList<QByteArray>& args, const QByteArray& folder)
{
    // Everything the children need is made before they are: a forked copy of a process with
    // threads may not allocate.
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    int report[2];
    if (::pipe(report) != 0)
        return -1;
    const pid_t watcher = ::fork();
    if (watcher == 0) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::chdir(folder.constData()) != 0)
                ::_exit(127);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::execv(program.constData(), argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        struct rusage usage {};
        ::getrusage(RUSAGE_CHILDREN, &usage);
        const long peak = usage.ru_maxrss;
        (void)!::write(report[1], &peak, sizeof peak);
        ::_exit(0);
    }
    ::close(report[1]);
    long peak = -1;
    if (::read(report[0], &peak, sizeof peak) != sizeof peak)
        peak = -1;
    ::close(report[0]);
    ::waitpid(watcher, nullptr, 0);
    return peak;
}

// 10⁶ failing lines took 851 MB: each line's case and error stayed until the batch ended.
TEST_F(NothingLostTest, ABatchsMemoryDoesNotGrowWithItsLines)
{
    if (Sanitized)
        GTEST_SKIP() << "the sanitizer keeps freed memory in quarantine";
    const auto peakFor = [&](int lines) {
        const QString name = QStringLiteral("cases%1.txt").arg(lines);
        folder.Write(name, QByteArray("\"unclosed quote of a case\n").repeated(lines));
        return peakKibOf(SOLVARIN_CALC, {"--batch", name.toUtf8(), "--data", "Kendrova.dat"},
                         QFile::encodeName(folder.Path(".")));
    };
    const long few = peakFor(10'000);
    const long many = peakFor(200'000);
    ASSERT_GT(few, 0);
    ASSERT_GT(many, 0);
    // Held per line, 190,000 more errors would take some 40 MB more; the file itself is 5 MB.
    EXPECT_LT(many - few, 16 * 1024) << few << " KiB against " << many << " KiB";
}

// --- What reaches a terminal and a JSON reader -------------------------------------------------

// A batch line's escape sequence was echoed raw into the message, and under --format json Qt's
// own warning about a NUL in a file name stood among the JSON objects.
TEST_F(NothingLostTest, StandardErrorHoldsOnlyWhatItsReaderExpects)
{
    static const char withNul[] = "\"reac\0tion.txt\" --limit 1\n";
    const QString batch = folder.Write(
        "cases.txt", QByteArray("\x1b[2J\x1b]0;title\x07 --limit 1\n") + QByteArray(withNul, sizeof withNul - 1));
    const ProgramRun text = program({"--batch", batch, "--data", "Kendrova.dat"});
    EXPECT_EQ(text.Code, 2);
    EXPECT_FALSE(text.Errors.contains('\x1b')) << "no escape reaches the terminal";
    EXPECT_FALSE(text.Errors.contains('\x07'));
    EXPECT_TRUE(text.Errors.contains("\\x1b[2J")) << text.Errors.constData();

    const ProgramRun json = program({"--batch", batch, "--data", "Kendrova.dat", "--format", "json"});
    EXPECT_EQ(json.Code, 2);
    const QList<QByteArray> lines = json.Errors.trimmed().split('\n');
    EXPECT_EQ(lines.size(), 2) << json.Errors.constData();
    for (const QByteArray& line : lines) {
        QJsonParseError error{};
        QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.constData();
    }
}

// The data file allows a tab in a compound's name; in a tsv header it split the column in two.
TEST_F(NothingLostTest, ANameWithATabKeepsItsColumnInEveryTable)
{
    folder.Write("tab.dat", Compounds + "\"A\tB\", 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n");
    folder.Write("r.txt", reactionFile({"1", "H2", "1", "1", "A\tB", "", "", "", "", "",  "",
                                        "",  "",   "",  "",  "",     "", "", "", "", "0", "1"}));
    const QStringList args{"r.txt", "--limit", "1", "--data", "tab.dat", "--composition"};
    const ProgramRun tsv = program(args);
    ASSERT_EQ(tsv.Code, 0) << tsv.Errors.constData();
    const QList<QByteArray> tsvLines = tsv.Output.split('\n');
    EXPECT_EQ(tsvLines[0].count('\t'), tsvLines[1].count('\t')) << tsvLines[0].constData();
    EXPECT_TRUE(tsvLines[0].contains("\ty_A\\tB\tp_A\\tB_atm")) << tsvLines[0].constData();

    const ProgramRun csv = program(QStringList(args) << "--format"
                                                     << "csv");
    ASSERT_EQ(csv.Code, 0) << csv.Errors.constData();
    EXPECT_TRUE(csv.Output.startsWith("pressure_atm,")) << csv.Output.left(200).constData();
    EXPECT_TRUE(csv.Output.contains(",y_A\tB,p_A\tB_atm")) << "a tab needs no quotes between commas";
}

}  // namespace
