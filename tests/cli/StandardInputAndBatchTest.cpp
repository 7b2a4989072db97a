// solvarin-calc in a script's pipeline: a reaction file on standard input, many cases from one
// batch file, and a reader that stops early.
#include "CalcCommandFixture.h"
#include "CaseName.h"
#include "SpecialFiles.h"
#include "calc/ReactionFile.h"
#include "cli/BatchFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const QByteArray DryReformingFile = reactionFile(
    {"", "CO2", "1", "2", "CO", "", "CH4", "1", "2", "H2", "", "", "", "", "", "", "", "", "", "", "1", "2.5"});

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
    EXPECT_EQ(piped.Errors, QString(byName.Errors)
                                .replace(QStringLiteral("reaction file \"%1\"").arg(path),
                                         QStringLiteral("reaction file on standard input")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, CalcStandardInputTest,
    testing::Values(StandardInputCase{"report", DryReformingFile, {"--format", "report"}},
                    StandardInputCase{"tsvWithOptions", DryReformingFile, {"--pressure", "3", "--ratio", "2:1"}},
                    StandardInputCase{"empty", "", {}},
                    StandardInputCase{"noHeader", "title line\r\n\"1\"\r\n", {}},
                    StandardInputCase{"cutShort", DryReformingFile.left(60), {}},
                    StandardInputCase{"pastTheBound", {}, {}, true}),
    CaseName());
// clang-format on

// `echo "$R" | solvarin-calc - …` failed with "first line is no reaction file header": a line of
// text is the reaction as the first argument would give it, and --out - is standard output.
TEST_F(CalcCommandTest, StandardInputTakesAReactionLineAndOutDashIsStandardOutput)
{
    const CalcOutcome typed = run(dryReforming());
    ASSERT_EQ(typed.Code, ExitCode::Ok) << typed.Errors.toStdString();
    for (const QByteArray& line : {QByteArray("CO2 + CH4 = 2 CO + 2 H2\n"), QByteArray("CO2 + CH4 = 2 CO + 2 H2\r\n"),
                                   QByteArray("CO2 + CH4 = 2 CO + 2 H2")}) {
        const CalcOutcome piped =
            RunCalcCommand({"-", "--ratio", "1:1", "--limit", "CO2", "--data", data, "--out", "-"},
                           {SOLVER_LIBRARY_DIR, [] { return Noon; }, nullptr, {}, inputOf(line)});
        EXPECT_EQ(piped.Code, ExitCode::Ok) << piped.Errors.toStdString();
        EXPECT_EQ(piped.Output, typed.Output);
        EXPECT_FALSE(QFile::exists(folder.Path("-")));
    }
    const CalcOutcome twoLines = RunCalcCommand(
        {"-", "--ratio", "1:1", "--limit", "CO2", "--data", data},
        {SOLVER_LIBRARY_DIR, [] { return Noon; }, nullptr, {}, inputOf("CO2 + CH4 = 2 CO + 2 H2\nCO = CO\n")});
    EXPECT_EQ(twoLines.Code, ExitCode::Input) << "two lines are no reaction and no file";
}

// A reaction file named in a batch file was looked for in the working folder.
TEST_F(CalcCommandTest, ABatchFindsItsReactionFilesBesideIt)
{
    QDir(folder.Path(".")).mkdir(QStringLiteral("cases"));
    folder.Write("cases/R.TXT", DryReformingFile);
    const QString batch = folder.Write("cases/batch.txt", "R.TXT --limit CO2\n");
    const CalcOutcome outcome = run({"--batch", batch});
    EXPECT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    EXPECT_EQ(outcome.Output.count('\n'), 1 + 33);
}

// --- --batch: many cases in one run ---------------------------------------------------------

// A batch as a script's author writes one: comments, blank lines, quotes of both kinds, an
// escaped blank, a CR LF line, a case that fails, an option that belongs on the command line and
// a good case after them. Each line's words as the shell would give them to a single run.
struct BatchLineCase {
    int line;
    QStringList words;  // the single run's arguments; empty for a comment or a blank line
    const char* error;  // the message of a failing case, or nullptr
};

const QList<BatchLineCase> BatchLinesOfTheFile{
    {1, {}, nullptr},
    {2,
     {"CO2 + CH4 = 2 CO + 2 H2", "--ratio", "1:1", "--limit", "CO2", "--pressure", "1", "--pressure", "2.5"},
     nullptr},
    {3, {}, nullptr},
    {4,
     {"CO2 + CH4 = 2 CO + 2 H2", "--ratio", "1:1"},
     "no limiting compound is chosen: name a reactant or its row (1 to 4) with --limit"},
    {5, {"CO2 + CH4 = 2 CO + 2 H2", "--ratio", "2:1", "--limit", "CH4", "--mode", "100"}, nullptr},
    {6,
     {},
     "--kelvin is no option of a batch line: a line holds its reaction and --ratio, --limit, --pressure, "
     "--pressure-sweep or --mode; the others go on the command line"},
    {7, {}, "a double quote is not closed"},
    {8, {"CO2 + CH4 = 2 CO + 2 H2", "--ratio", "1:3", "--limit", "1", "--pressure-sweep", "0.5:4:3:log"}, nullptr},
};

const QByteArray BatchFileText =
    "# dry reforming, three ways\n"
    "\"CO2 + CH4 = 2 CO + 2 H2\" --ratio 1:1 --limit CO2 --pressure 1 --pressure 2.5\n"
    "\n"
    "'CO2 + CH4 = 2 CO + 2 H2' --ratio 1:1\n"
    "  CO2\\ +\\ CH4\\ =\\ 2\\ CO\\ +\\ 2\\ H2 --ratio \"2\":1 --limit CH4 --mode 100 # comment\r\n"
    "\"CO2 + CH4 = 2 CO + 2 H2\" --ratio 1:1 --limit CO2 --kelvin\n"
    "\"CO2 + CH4 = 2 CO + 2 H2 --ratio 1:1\n"
    "\"CO2 + CH4 = 2 CO + 2 H2\" --ratio 1:3 --limit 1 --pressure-sweep 0.5:4:3:log\n";

struct BatchCase {
    std::string name;
    QStringList common;  // the command line's options for every case
    bool standardInput = false;
};
PRINT_CASE_AS_NAME(BatchCase)

class CalcBatchTest : public CalcCommandTest, public testing::WithParamInterface<BatchCase> {
public:
    CalcOutcome runBatch(const BatchCase& c)
    {
        const QString batch = c.standardInput ? QStringLiteral("-") : folder.Write("cases.txt", BatchFileText);
        QStringList common = c.common;
        common.replaceInStrings(QStringLiteral("%ANSWERS"), folder.Path("answers"));
        return RunCalcCommand(QStringList{"--batch", batch, "--data", data} + common,
                              {SOLVER_LIBRARY_DIR, [] { return Noon; }, nullptr, {}, inputOf(BatchFileText)});
    }

    // What a single run of the line's case writes to standard output, or with answers to its
    // --answers file.
    QByteArray single(const QStringList& words, const QStringList& common, bool answers = false)
    {
        const QString answersFile = folder.Path("single-answers");
        QStringList args = words + common;
        args.replaceInStrings(QStringLiteral("%ANSWERS"), answersFile);
        const CalcOutcome outcome = run(args);
        EXPECT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
        return answers ? TempFolder::Read(answersFile) : outcome.Output;
    }
};

// Each line's rows are the single run's rows led by the line's number; the one header gets the
// column case. Before, --batch was an unknown option.
TEST_P(CalcBatchTest, GivesEachCaseTheRowsOfItsSingleRunUnderOneHeader)
{
    const BatchCase& c = GetParam();
    const CalcOutcome outcome = runBatch(c);
    EXPECT_EQ(outcome.Code, ExitCode::Input) << "the highest of the cases' codes, though the last case succeeded";

    const bool csv = c.common.contains("csv");
    const QByteArray separator = csv ? "," : "\t", lineEnd = csv ? "\r\n" : "\n";
    const bool answers = c.common.contains("--answers");
    QByteArray expected, expectedAnswers;
    QString expectedErrors;
    for (const BatchLineCase& line : BatchLinesOfTheFile) {
        if (line.error) {
            expectedErrors += QStringLiteral("solvarin-calc: --batch line %1: %2\n").arg(line.line).arg(line.error);
            continue;
        }
        if (line.words.isEmpty())
            continue;
        const auto prefixRows = [&](const QByteArray& table, QByteArray& into) {
            QByteArrayList rows = table.split('\n');
            if (into.isEmpty())
                into = "case" + separator + rows.first() + '\n';
            for (qsizetype r = 1; r < rows.size(); ++r) {
                if (!rows[r].isEmpty())
                    into += QByteArray::number(line.line) + separator + rows[r] + '\n';
            }
        };
        prefixRows(single(line.words, c.common), expected);
        if (answers)
            prefixRows(single(line.words, c.common, true), expectedAnswers);
    }
    EXPECT_EQ(outcome.Errors, expectedErrors);
    EXPECT_EQ(outcome.Output, expected);
    EXPECT_TRUE(expected.endsWith(lineEnd));
    EXPECT_EQ(expected.count("\n" + QByteArray("5") + separator), 9) << "the 100 K grid's rows of line 5";
    if (answers) {
        EXPECT_EQ(TempFolder::Read(folder.Path("answers")), expectedAnswers);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Formats, CalcBatchTest,
    testing::Values(BatchCase{"tsv", {}},
                    BatchCase{"csvWithAnswers", {"--format", "csv", "--answers", "%ANSWERS"}},
                    BatchCase{"kelvin", {"--kelvin"}},
                    BatchCase{"fromStandardInput", {"--format", "csv"}, true}),
    CaseName());
// clang-format on

// json: one object with the run's meta and a case per line that holds one, each with the single
// run's meta, points, answers and notes, or its error.
TEST_F(CalcBatchTest, JsonHoldsOneObjectWithACaseForEachLine)
{
    const CalcOutcome outcome = runBatch({"json", {"--format", "json"}});
    EXPECT_EQ(outcome.Code, ExitCode::Input);
    QJsonParseError error{};
    const QJsonObject batch = QJsonDocument::fromJson(outcome.Output, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(batch["meta"]["program"].toString(), "solvarin-calc");
    EXPECT_EQ(batch["meta"]["data_file"].toString(), QFileInfo(data).absoluteFilePath());

    const QJsonArray cases = batch["cases"].toArray();
    qsizetype k = 0;
    for (const BatchLineCase& line : BatchLinesOfTheFile) {
        if (line.words.isEmpty() && !line.error)
            continue;
        ASSERT_LT(k, cases.size());
        const QJsonObject one = cases[k++].toObject();
        EXPECT_EQ(one["line"].toInt(), line.line);
        if (line.error) {
            EXPECT_EQ(one["error"]["message"].toString(), QString::fromUtf8(line.error));
            EXPECT_EQ(one["error"]["exit_code"].toInt(), int(ExitCode::Input));
            EXPECT_FALSE(one["error"]["code"].toString().isEmpty());
            EXPECT_FALSE(one.contains("points"));
            continue;
        }
        const QJsonObject alone = QJsonDocument::fromJson(single(line.words, {"--format", "json"})).object();
        EXPECT_EQ(one["points"], alone["points"]) << "line " << line.line;
        EXPECT_EQ(one["answers"], alone["answers"]) << "line " << line.line;
        EXPECT_EQ(one["notes"], alone["notes"]) << "line " << line.line;
        EXPECT_EQ(one["meta"], alone["meta"]) << "line " << line.line;
    }
    EXPECT_EQ(k, cases.size());

    // Standard error: one object a failing line, naming the line.
    const QStringList errorLines = outcome.Errors.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(errorLines.size(), 3);
    QList<int> failing;
    for (const QString& text : errorLines)
        failing << QJsonDocument::fromJson(text.toUtf8()).object()["line"].toInt();
    EXPECT_EQ(failing, (QList<int>{4, 6, 7}));
}

// jsonl: the batch's meta, then for each line its meta, points, answers and notes, or its error,
// each object with the line; the same objects as json's, and the same errors on standard error.
TEST_F(CalcBatchTest, JsonlHoldsJsonsObjectsALineEachWithTheirCasesLine)
{
    const CalcOutcome json = runBatch({"json", {"--format", "json"}});
    const CalcOutcome lines = runBatch({"jsonl", {"--format", "jsonl"}});
    EXPECT_EQ(lines.Code, json.Code);
    EXPECT_EQ(lines.Errors, json.Errors);
    const QJsonObject whole = QJsonDocument::fromJson(json.Output).object();
    QList<QJsonObject> objects = jsonLines(lines.Output);
    ASSERT_FALSE(objects.isEmpty());
    QJsonObject meta = objects.takeFirst();
    EXPECT_EQ(meta.take("kind").toString(), "meta");
    EXPECT_EQ(meta, whole["meta"].toObject());

    // Each case of json again, from the lines that carry its line.
    qsizetype at = 0;
    const auto take = [&](int line, const QString& kind) {
        QJsonArray taken;
        while (at < objects.size() && objects[at]["kind"].toString() == kind && objects[at]["line"].toInt() == line) {
            QJsonObject object = objects[at++];
            object.remove("line");
            object.remove("kind");
            taken.append(kind == "note" ? object["text"] : QJsonValue(object));
        }
        return taken;
    };
    for (const QJsonValue& value : whole["cases"].toArray()) {
        const QJsonObject one = value.toObject();
        const int line = one["line"].toInt();
        if (one.contains("error")) {
            QJsonArray error = take(line, "error");
            ASSERT_EQ(error.size(), 1) << "line " << line;
            EXPECT_EQ(error[0].toObject()["error"], one["error"]) << "line " << line;
            continue;
        }
        const QJsonArray caseMeta = take(line, "meta");
        ASSERT_EQ(caseMeta.size(), 1) << "line " << line;
        EXPECT_EQ(caseMeta[0], one["meta"]) << "line " << line;
        EXPECT_EQ(take(line, "point"), one["points"].toArray()) << "line " << line;
        EXPECT_EQ(take(line, "answer"), one["answers"].toArray()) << "line " << line;
        EXPECT_EQ(take(line, "note"), one["notes"].toArray()) << "line " << line;
    }
    EXPECT_EQ(at, objects.size()) << "no line besides the cases'";
    EXPECT_EQ(whole["cases"].toArray().size(), 6);
}

TEST_F(CalcBatchTest, VerboseNamesTheDataFileOnce)
{
    const CalcOutcome outcome = runBatch({"verbose", {"--verbose"}});
    EXPECT_EQ(outcome.Errors.count(QStringLiteral("solvarin-calc: data file ")), 1);
    EXPECT_TRUE(outcome.Errors.startsWith(
        QStringLiteral("solvarin-calc: data file %1\n").arg(QFileInfo(data).absoluteFilePath())));
}

// --- A line's words, as a POSIX shell splits them ---------------------------------------------

struct WordsCase {
    std::string name;
    QString line;
    QStringList words;
    const char* error = nullptr;  // the message instead of words
};
PRINT_CASE_AS_NAME(WordsCase)

class CalcBatchWordsTest : public testing::TestWithParam<WordsCase> {};

TEST_P(CalcBatchWordsTest, SplitsAsTheShellDoesWithoutExpanding)
{
    const WordsCase& c = GetParam();
    try {
        const QStringList words = ShellWords(c.line);
        EXPECT_EQ(c.error, nullptr) << "no failure for " << c.line.toStdString();
        EXPECT_EQ(words, c.words);
    } catch (const CalcFailure& failure) {
        ASSERT_NE(c.error, nullptr) << failure.Message.toStdString();
        EXPECT_EQ(failure.Message, QString::fromUtf8(c.error));
        EXPECT_EQ(failure.Code(), ExitCode::Input);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, CalcBatchWordsTest,
    testing::Values(WordsCase{"blanksAndTabs", " a \tb  c ", {"a", "b", "c"}},
                    WordsCase{"singleQuotesKeepAll", R"('a "b" \c $d')", {R"(a "b" \c $d)"}},
                    WordsCase{"doubleQuotesEscapeFour", R"("a \" \\ \$ \` \n")", {R"(a " \ $ ` \n)"}},
                    WordsCase{"backslashKeepsTheNext", R"(a\ b \'c\")", {"a b", R"('c")"}},
                    WordsCase{"emptyQuotesAreAWord", R"(a "" '')", {"a", "", ""}},
                    WordsCase{"partsJoin", R"(a'b c'"d e"f)", {"ab cd ef"}},
                    WordsCase{"hashInAWordStays", "a#b #c d", {"a#b"}},
                    WordsCase{"noExpansion", "$HOME ~ *.txt $(ls)", {"$HOME", "~", "*.txt", "$(ls)"}},
                    WordsCase{"openSingleQuote", "a 'b", {}, "a single quote is not closed"},
                    WordsCase{"openDoubleQuote", R"(a "b\")", {}, "a double quote is not closed"},
                    WordsCase{"backslashAtTheEnd", "a \\", {}, "a backslash ends the line"}),
    // clang-format on
    CaseName());

// What --batch cannot do, refused before any case runs.
struct BatchRefusalCase {
    std::string name;
    QStringList args;  // "%BATCH" stands for the batch file
    const char* message;
};
PRINT_CASE_AS_NAME(BatchRefusalCase)

class CalcBatchRefusalTest : public CalcCommandTest, public testing::WithParamInterface<BatchRefusalCase> {};

TEST_P(CalcBatchRefusalTest, IsAnInputErrorAndWritesNothing)
{
    const BatchRefusalCase& c = GetParam();
    const QString batch = folder.Write("cases.txt", BatchFileText);
    const QByteArray before = TempFolder::Read(batch);
    QStringList args = QStringList{"--batch", batch} + c.args;
    args.replaceInStrings(QStringLiteral("%BATCH"), batch);
    args.replaceInStrings(QStringLiteral("%FOLDER"), folder.Path("."));
    const CalcOutcome outcome = run(args);
    EXPECT_EQ(outcome.Code, ExitCode::Input);
    EXPECT_EQ(outcome.Errors,
              QStringLiteral("solvarin-calc: %1\n")
                  .arg(QString::fromUtf8(c.message).replace("%BATCH", batch).replace("%FOLDER", folder.Path("."))));
    EXPECT_TRUE(outcome.Output.isEmpty());
    EXPECT_EQ(TempFolder::Read(batch), before);
    EXPECT_FALSE(QFile::exists(folder.Path("out.tsv")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Options, CalcBatchRefusalTest,
    testing::Values(
        BatchRefusalCase{"report", {"--format", "report"}, "--batch gives tsv, csv or json, not --format report"},
        BatchRefusalCase{"compositionInTsv", {"--composition"},
                         "--composition with --batch needs --format json or jsonl: the cases' species differ, so one "
                         "table cannot hold them"},
        BatchRefusalCase{"compositionInCsv", {"--composition", "--format", "csv"},
                         "--composition with --batch needs --format json or jsonl: the cases' species differ, so one "
                         "table cannot hold them"},
        BatchRefusalCase{"plot", {"--plot", "%FOLDER/g.svg"}, "--plot draws one run, not a --batch"},
        BatchRefusalCase{"aReactionBeside", {"CO2 + CH4 = 2 CO + 2 H2"},
                         "--batch takes each case's reaction from its line, not from the command line"},
        BatchRefusalCase{"aCaseOptionOnTheCommandLine", {"--pressure", "2"},
                         "--pressure goes on the lines of --batch, each case its own"},
        BatchRefusalCase{"twice", {"--batch", "%BATCH"}, "--batch is given more than once"},
        BatchRefusalCase{"outOverTheBatch", {"--out", "%BATCH"},
                         "--out \"%BATCH\" is the same file as --batch \"%BATCH\": it would be written over, so "
                         "nothing is written"},
        BatchRefusalCase{"answersOverTheBatch", {"--out", "%FOLDER/out.tsv", "--answers", "%BATCH"},
                         "--answers \"%BATCH\" is the same file as --batch \"%BATCH\": it would be written over, so "
                         "nothing is written"}),
    CaseName());
// clang-format on

TEST_F(CalcCommandTest, ABatchOnStandardInputCannotReadALinesReactionFileFromIt)
{
    const CalcOutcome outcome =
        RunCalcCommand({"--batch", "-", "--data", data},
                       {SOLVER_LIBRARY_DIR, [] { return Noon; }, nullptr, {}, inputOf("- --limit 1\n")});
    EXPECT_EQ(outcome.Code, ExitCode::Input);
    EXPECT_EQ(outcome.Errors,
              "solvarin-calc: --batch line 1: standard input holds the batch, so no line can read its "
              "reaction file from it\n");
}

TEST_F(CalcCommandTest, AMissingBatchFileNamesItself)
{
    const QString batch = folder.Path("none.txt");
    const CalcOutcome outcome = run({"--batch", batch});
    EXPECT_EQ(outcome.Code, ExitCode::Input);
    EXPECT_EQ(outcome.Errors, QStringLiteral("solvarin-calc: --batch \"%1\": no such file\n").arg(batch));
}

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
    const QString batch = folder.Write("cases.txt",
                                       "\"CO2 + CH4 = 2 CO + 2 H2\" --ratio 1:1 --limit CO2 "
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
                            QStringLiteral(SOLVARIN_CALC), "--data", data} +
                    args);
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.readAllStandardOutput().size(), 1);
    EXPECT_EQ(TempFolder::Read(status + ".err"), QByteArray()) << "no message";
    // 128 + SIGPIPE: ended by the signal, as cat and head are.
    EXPECT_EQ(TempFolder::Read(status).trimmed(), QByteArray("141"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Formats, CalcPipeTest,
    testing::Values(PipeCase{"tsv", CalcCommandTest::dryReforming({"--pressure-sweep", "1:10:300"})},
                    PipeCase{"json", CalcCommandTest::dryReforming({"--pressure-sweep", "1:10:300", "--format", "json"})},
                    PipeCase{"batch", {"--batch", "%BATCH"}}),
    CaseName());
// clang-format on

}  // namespace
