// What a script needs to trust solvarin-calc: it never writes over a file it reads, it reads
// only whole numbers from the command line, its exit code tells the cause, and with json its
// errors can be read without parsing English.
#include "CalcCommandFixture.h"
#include "CaseName.h"
#include "calc/CompoundFile.h"
#include "calc/PanelView.h"
#include "calc/Solver.h"
#include "calc/SolverLibrary.h"
#include "cli/CommandNumber.h"
#include "cli/RunFailures.h"
#include "common/ErrorNumber.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// --- Outputs over inputs ------------------------------------------------------------------

// How --out names the file it must not touch.
struct CollisionCase {
    std::string name;
    const char* victim;  // "data", "reaction" or "library"
    const char* how;     // "same", "dotted", "symlink", "hardlink", "relative"
    const char* role;    // how the message names the victim
};
PRINT_CASE_AS_NAME(CollisionCase)

class OutputOverInputTest : public CalcCommandTest, public testing::WithParamInterface<CollisionCase> {};

// `solvarin-calc "CO2 + CH4 = 2 CO + 2 H2" … --out Kendrova.dat` replaced the user's compound
// data by the table and exited 0.
TEST_P(OutputOverInputTest, IsRefusedAndLeavesEveryFileAsItWas)
{
    const CollisionCase& c = GetParam();
    // The run gets a copy of the solver library in the test's own folder as its library folder, so
    // a guard that fails can destroy only this copy and not the library that the build made and
    // the other tests load.
    const QString bin = folder.Path("bin");
    QDir().mkpath(bin);
    const QString library = QDir(bin).filePath(SolverLibrary::FileName);
    ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(SOLVER_LIBRARY_DIR)).filePath(SolverLibrary::FileName), library));
    // The list holds four rows of five values (coefficient, reactant, ratio, coefficient, product)
    // and then two closing values, 4 × 5 + 2 = 22. An empty string keeps its place in the row;
    // leaving one out would shift every later value.
    const QString reaction =
        folder.Write("DRY.TXT", reactionFile({"", "CO2", "1", "2", "CO", "", "CH4", "1", "2", "H2", "",
                                              "", "",    "",  "",  "",   "", "",    "",  "",  "0",  "1"}));

    const QByteArray victim(c.victim);
    // Any name other than "data" or "reaction" selects the copied library, so a misspelt victim in
    // a case would not be noticed here; the role in the expected message would then fail to match.
    const QString target = victim == "data" ? data : victim == "reaction" ? reaction : library;
    // The bytes are taken before the run and compared at the end. Existence or size alone would
    // not show a file that was rewritten with other content of the same length.
    const QByteArray before = TempFolder::Read(target);
    const QByteArray how(c.how);
    // The "same" cases keep this value: the output is the victim's own path, character for
    // character.
    QString out = target;
    // "bin/../." leads back to the test's folder, so the path reads differently but opens the same
    // file. Comparing the two paths as text would miss it. The bin folder made above must exist,
    // or the system could not walk through it.
    if (how == "dotted")
        out = folder.Path("bin/../.") + u'/' + QFileInfo(target).fileName();
    else if (how == "symlink") {
        // The output's name is that of the link, with another ending than the victim's. Writing
        // through it would follow the link and change the victim, so the guard has to look at what
        // the link points to.
        out = folder.Path("link.csv");
        ASSERT_TRUE(QFile::link(target, out));
    } else if (how == "hardlink") {
        // A hard link is a second name for the same file with nothing to resolve: even the
        // canonical paths of the two differ. The case passes only if the guard compares the
        // identity of the files. QFile offers no call for making such a link, hence the POSIX one.
        out = folder.Path("hard.csv");
        ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(out).constData()), 0);
    }

    // When the reaction file is the victim it has to be an input of the run, so it takes the place
    // of the reaction on the command line. In the other cases the file lies in the folder unused.
    const QStringList input = victim == "reaction" ? QStringList{reaction} : dryReforming();
    const CalcOutcome outcome =
        RunCalcCommand(QStringList(input) << "--data" << data << "--out" << out, {bin, [] { return Noon; }});
    EXPECT_EQ(outcome.Code, ExitCode::Input);
    // The whole line is compared: the output appears as it was typed, not resolved, and the victim
    // by its own path, so the user sees both names even when they differ. Passing the three texts
    // to one arg() call fills them in a single pass, so a percent sign in a path is not taken for
    // another place marker.
    EXPECT_EQ(outcome.Errors, QStringLiteral("solvarin-calc: --out \"%1\" is the same file as %2 \"%3\": it would be "
                                             "written over, so nothing is written\n")
                                  .arg(out, QString::fromLatin1(c.role), target));
    EXPECT_TRUE(outcome.Output.isEmpty());
    EXPECT_EQ(TempFolder::Read(target), before);
    // The two files expected are Kendrova.dat and DRY.TXT; a link case adds the link itself,
    // making 3. The bin folder is not counted because the filter asks for files, and the library
    // copy lies inside it.
    EXPECT_EQ(QDir(folder.Path(".")).entryList(QDir::Files | QDir::System).size(),
              2 + (how == "symlink" || how == "hardlink" ? 1 : 0))
        << "no temporary file left";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Names, OutputOverInputTest,
    testing::Values(CollisionCase{"dataFileByItsName", "data", "same", "--data"},
                    CollisionCase{"dataFileThroughDotDot", "data", "dotted", "--data"},
                    CollisionCase{"dataFileThroughALink", "data", "symlink", "--data"},
                    CollisionCase{"dataFileThroughAHardLink", "data", "hardlink", "--data"},
                    CollisionCase{"reactionFileByItsName", "reaction", "same", "reaction file"},
                    CollisionCase{"reactionFileThroughALink", "reaction", "symlink", "reaction file"},
                    CollisionCase{"solverLibrary", "library", "same", "the solver library"}),
    CaseName());
// clang-format on

// Every output is guarded: --answers and --plot like --out, one output against another, and the
// data file found without --data like the one named.
struct OtherOutputCase {
    std::string name;
    // The words are placeholders because the cases are built before a test has its folder. An
    // entry that is none of them is passed on as it stands, which is how options and the relative
    // name "Kendrova.dat" get through.
    QStringList outputs;  // "DATA": the data file's path; "OUT": out.csv, "PNG": p.png in the folder
    const char* option;   // the output refused
    const char* role;     // what it collides with
    // False leaves --data off the command line and runs the command inside the test's folder,
    // where it has to find Kendrova.dat by itself.
    bool dataNamed = true;
};
PRINT_CASE_AS_NAME(OtherOutputCase)

class OtherOutputOverInputTest : public CalcCommandTest, public testing::WithParamInterface<OtherOutputCase> {};

TEST_P(OtherOutputOverInputTest, IsRefusedAndWritesNothing)
{
    const OtherOutputCase& c = GetParam();
    QStringList args = dryReforming({"--format", "csv"});
    for (const QString& output : c.outputs)
        args << (output == "DATA"  ? data
                 : output == "OUT" ? folder.Path("out.csv")
                 : output == "PNG" ? folder.Path("p.png")
                                   : output);
    // The working directory belongs to the whole process, so it is noted here and put back right
    // after the run, before any check. Otherwise the tests that follow would start in this test's
    // folder.
    const QString before = QDir::currentPath();
    // The relative output "Kendrova.dat" and the data file that the command finds meet only
    // because both are looked up from the same working directory.
    if (!c.dataNamed)
        ASSERT_TRUE(QDir::setCurrent(folder.Path(".")));
    else
        args << "--data" << data;
    CalcEnvironment environment{QStringLiteral(SOLVER_LIBRARY_DIR), [] { return Noon; }};
    // Nothing in this test creates the folder "none", so a data file installed for the user
    // running the tests cannot be found in place of the one in the test's folder.
    environment.DataHome = folder.Path("none");
    const CalcOutcome outcome = RunCalcCommand(args, environment);
    QDir::setCurrent(before);

    EXPECT_EQ(outcome.Code, ExitCode::Input);
    // The message must begin with the output that is refused and then name the other side. When
    // two outputs collide the expected one is fixed too: with --answers and --plot both on p.png,
    // --plot is refused and --answers is what it collides with.
    EXPECT_TRUE(outcome.Errors.startsWith(QStringLiteral("solvarin-calc: %1 \"").arg(c.option)))
        << outcome.Errors.toStdString();
    EXPECT_TRUE(outcome.Errors.contains(QStringLiteral("is the same file as %1").arg(c.role)))
        << outcome.Errors.toStdString();
    EXPECT_EQ(TempFolder::Read(data), Compounds);
    // Neither output may exist, also where two outputs collide with each other and no input is in
    // danger. So the comparison has to come before the first output is opened, not between one
    // write and the next.
    EXPECT_FALSE(QFile::exists(folder.Path("out.csv")));
    EXPECT_FALSE(QFile::exists(folder.Path("p.png")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Outputs, OtherOutputOverInputTest,
    testing::Values(OtherOutputCase{"answersOverTheData", {"--answers", "DATA"}, "--answers", "--data"},
                    OtherOutputCase{"plotOverTheAnswers", {"--answers", "PNG", "--plot", "PNG"}, "--plot", "--answers"},
                    OtherOutputCase{"answersOverTheOut", {"--out", "OUT", "--answers", "OUT"}, "--answers", "--out"},
                    OtherOutputCase{"outOverTheDataFound", {"--out", "Kendrova.dat"}, "--out", "--data", false}),
    CaseName());
// clang-format on

TEST_F(CalcCommandTest, AnOutFileBesideTheInputsIsWritten)
{
    // The name begins with the data file's full name and lies in the same folder. A guard that
    // compared beginnings of paths, or folders, would refuse it wrongly.
    const QString out = folder.Path("Kendrova.dat.csv");
    const CalcOutcome outcome = run(dryReforming({"--format", "csv", "--out", out}));
    EXPECT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    EXPECT_TRUE(TempFolder::Read(out).startsWith("pressure_atm,"));
    EXPECT_EQ(TempFolder::Read(data), Compounds);
}

// --- Numbers on the command line ----------------------------------------------------------

struct NumberCase {
    std::string name;
    QStringList args;    // after the dry reforming's reaction
    const char* option;  // as the message names it
    // This is the piece that could not be read, not the whole argument: "--ratio 1,5:1" is split
    // at the colon first, so the text is "1,5", and "1::1" gives an empty text.
    const char* text;
    const char* why;  // "number", "range" or "count"
};
PRINT_CASE_AS_NAME(NumberCase)

QString whyText(const char* why)
{
    // The key picks the end of the expected message. Anything but "range" and "count" falls
    // through to the wording for a text that is no decimal number.
    const QByteArray w(why);
    if (w == "range")
        return QStringLiteral("is beyond the range of a double");
    // This wording is for a text that is a decimal number but no usable count, such as "2.5" or
    // "0". "3x" is no number at all, so its case expects the general wording although it stands in
    // the COUNT place.
    if (w == "count")
        return QStringLiteral("is not a whole number from 1 to 1000000");
    return QStringLiteral(
        "is not a number: write a decimal number such as 2, 0.5 or 1e-3, without blanks, commas or "
        "units");
}

// Three suites run this test. The pressure and sweep suites put a good ratio before their own
// options, while the ratio suite brings the bad ratio itself.
class LooseNumberTest : public CalcCommandTest, public testing::WithParamInterface<NumberCase> {};

// "--pressure 1,5" calculated at 1 atm and exited 0; "--ratio 1,5:1" calculated with 1.
TEST_P(LooseNumberTest, IsRefusedNamingTheOptionAndTheText)
{
    const NumberCase& c = GetParam();
    // Reaction and limiting compound are in order, and the ratio comes with the case, so the loose
    // number is the only thing that can be refused. The exact message below would not match if
    // another check spoke first.
    const CalcOutcome outcome = run(QStringList{"CO2 + CH4 = 2 CO + 2 H2", "--limit", "CO2"} << c.args);
    EXPECT_EQ(outcome.Code, ExitCode::Input);
    EXPECT_EQ(outcome.Errors, QStringLiteral("solvarin-calc: %1: \"%2\" %3\n")
                                  .arg(QString::fromLatin1(c.option), QString::fromUtf8(c.text), whyText(c.why)));
    EXPECT_TRUE(outcome.Output.isEmpty());
}

// The cases copy this list with QStringList(One) because << appends in place and the constant must
// stay two entries long.
const QStringList One{"--ratio", "1:1"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Pressures, LooseNumberTest,
    testing::Values(NumberCase{"decimalComma", QStringList(One) << "--pressure" << "1,5", "--pressure", "1,5", "number"},
                    NumberCase{"unit", QStringList(One) << "--pressure" << "1 atm", "--pressure", "1 atm", "number"},
                    NumberCase{"trailingLetters", QStringList(One) << "--pressure" << "1abc", "--pressure", "1abc", "number"},
                    NumberCase{"exponentWithoutDigits", QStringList(One) << "--pressure" << "2e", "--pressure", "2e",
                               "number"},
                    NumberCase{"leadingBlank", QStringList(One) << "--pressure" << " 2", "--pressure", " 2", "number"},
                    NumberCase{"hex", QStringList(One) << "--pressure" << "0x10", "--pressure", "0x10", "number"},
                    NumberCase{"basicHex", QStringList(One) << "--pressure" << "&H10", "--pressure", "&H10", "number"},
                    NumberCase{"fortranExponent", QStringList(One) << "--pressure" << "1D2", "--pressure", "1D2", "number"},
                    NumberCase{"infinity", QStringList(One) << "--pressure" << "inf", "--pressure", "inf", "number"},
                    NumberCase{"notANumber", QStringList(One) << "--pressure" << "nan", "--pressure", "nan", "number"},
                    NumberCase{"empty", QStringList(One) << "--pressure" << "", "--pressure", "", "number"},
                    NumberCase{"pointAlone", QStringList(One) << "--pressure" << ".", "--pressure", ".", "number"},
                    NumberCase{"beyondADouble", QStringList(One) << "--pressure" << "1e400", "--pressure", "1e400",
                               "range"},
                    NumberCase{"laterPressure", QStringList(One) << "--pressure" << "1" << "--pressure" << "3,5",
                               "--pressure", "3,5", "number"}),
    CaseName());
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sweeps, LooseNumberTest,
    testing::Values(NumberCase{"fromWithComma", QStringList(One) << "--pressure-sweep" << "1,5:10:3",
                               "--pressure-sweep FROM", "1,5", "number"},
                    NumberCase{"toWithUnit", QStringList(One) << "--pressure-sweep" << "1:10atm:3", "--pressure-sweep TO",
                               "10atm", "number"},
                    NumberCase{"countNotWhole", QStringList(One) << "--pressure-sweep" << "1:10:2.5",
                               "--pressure-sweep COUNT", "2.5", "count"},
                    NumberCase{"countWithLetters", QStringList(One) << "--pressure-sweep" << "1:10:3x",
                               "--pressure-sweep COUNT", "3x", "number"},
                    NumberCase{"countZero", QStringList(One) << "--pressure-sweep" << "1:10:0", "--pressure-sweep COUNT",
                               "0", "count"},
                    NumberCase{"toInfinite", QStringList(One) << "--pressure-sweep" << "1:inf:3", "--pressure-sweep TO",
                               "inf", "number"}),
    CaseName());
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Ratios, LooseNumberTest,
    testing::Values(NumberCase{"decimalComma", {"--ratio", "1,5:1"}, "--ratio", "1,5", "number"},
                    NumberCase{"letters", {"--ratio", "a:b"}, "--ratio", "a", "number"},
                    NumberCase{"blankAfterTheColon", {"--ratio", "1: 1"}, "--ratio", " 1", "number"},
                    NumberCase{"emptyRatio", {"--ratio", "1::1"}, "--ratio", "", "number"},
                    NumberCase{"beyondADouble", {"--ratio", "1:1e999"}, "--ratio", "1e999", "range"}),
    CaseName());
// clang-format on

// What the strict rule still takes: each form gives the pressure it reads as.
struct AcceptedCase {
    std::string name;
    const char* text;
    // Compared for exact equality, so a text like "1E-1" has to become the very double that the
    // compiler makes of 0.1. A value that is merely close fails.
    double value;
};
PRINT_CASE_AS_NAME(AcceptedCase)

class DecimalNumberTest : public CalcCommandTest, public testing::WithParamInterface<AcceptedCase> {};

TEST_P(DecimalNumberTest, IsReadWholeAndCalculatedAtItsValue)
{
    const AcceptedCase& c = GetParam();
    // The number is checked twice: here straight from the reader, and below through a whole run,
    // which shows that the command uses that value and does not read the text again in a looser
    // way.
    EXPECT_EQ(DecimalValue(QString::fromLatin1(c.text)), c.value);
    const CalcOutcome outcome = run(dryReforming({"--pressure", c.text, "--mode", "100"}));
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    const QByteArray firstRow = outcome.Output.split('\n').value(1);
    EXPECT_EQ(firstRow.split('\t').value(0).toDouble(), c.value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Forms, DecimalNumberTest,
                         testing::Values(AcceptedCase{"whole", "2", 2}, AcceptedCase{"decimal", "1.5", 1.5},
                                         AcceptedCase{"plusSign", "+3", 3}, AcceptedCase{"leadingPoint", ".5", 0.5},
                                         AcceptedCase{"trailingPoint", "5.", 5},
                                         AcceptedCase{"exponent", "2.5e1", 25}, AcceptedCase{"capitalExponent", "1E-1", 0.1},
                                         AcceptedCase{"signedExponent", "1e+2", 100}),
                         CaseName());
// clang-format on

TEST(CommandNumberTest, TellsTheShapeOfADecimalNumber)
{
    // The check is about shape and not about range or sign: "-1" passes here, and a negative ratio
    // or pressure is refused later by the checks of the reaction.
    for (const char* good : {"0", "-1", "+1.", "-.5", "1e5", "1E-05", "007"})
        EXPECT_TRUE(IsDecimalNumber(QString::fromLatin1(good))) << good;
    // The last two entries are digits of other scripts, an Arabic-Indic three and a full-width
    // one. Unicode counts them as digits, so a test with QChar::isDigit would let them in. They
    // are also why this list is read as UTF-8 and not as Latin-1.
    for (const char* bad : {"", "+", "-", ".", "e5", "1e", "1e+", "1.2.3", "1 ", " 1", "1_000", "٣", "１"})
        EXPECT_FALSE(IsDecimalNumber(QString::fromUtf8(bad))) << bad;
}

// --- Exit codes -----------------------------------------------------------------------------

// The run's error numbers sorted into the codes by cause; 5 only for what is a fault of ours.
struct RunErrorCase {
    std::string name;
    int number;
    ExitCode code;
};
PRINT_CASE_AS_NAME(RunErrorCase)

class NoSolver : public Solver {
public:
    // This solver loads no library: both calculations return 0 and the library file is reported as
    // present. The code then has to follow from the error number, not from a library file that is
    // absent.
    double CalCv(double, const ReactionSystem&, double) override { return 0; }
    double Interp(float, double, float, double, float) override { return 0; }
    bool LibraryFileExists() const override { return true; }
};

class RunErrorCodeTest : public CalcCommandTest, public testing::WithParamInterface<RunErrorCase> {};

TEST_P(RunErrorCodeTest, GoesToTheCodeOfItsCause)
{
    // The panel stays as constructed, with no limiting compound of amount 0. That matters for
    // DivisionByZero, which is Internal here, while a run whose limiting ratio is 0 ends with code
    // 2 (the case ratioZero of ExecutableExitTest).
    PlainPanel panel;
    const CompoundFile compounds(data);
    NoSolver solver;
    // The failure is built directly from the error number without running a calculation, which
    // makes it possible to test causes such as OutOfMemory that a test could hardly bring about.
    const CalcFailure failure = FailureOfRun(AppError(GetParam().number), panel, compounds, solver);
    EXPECT_EQ(failure.Code(), GetParam().code) << failure.Message.toStdString();
    EXPECT_FALSE(failure.Message.isEmpty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Numbers, RunErrorCodeTest,
    testing::Values(RunErrorCase{"libraryLoad", ErrorNumber::LibraryLoad, ExitCode::Solver},
                    RunErrorCase{"libraryCall", ErrorNumber::LibraryCallingConvention, ExitCode::Solver},
                    RunErrorCase{"dataMissing", ErrorNumber::FileNotFound, ExitCode::DataFile},
                    RunErrorCase{"dataPermission", ErrorNumber::PermissionDenied, ExitCode::DataFile},
                    RunErrorCase{"dataDamaged", ErrorNumber::InputPastEnd, ExitCode::DataFile},
                    RunErrorCase{"dataTooManyRecords", ErrorNumber::SubscriptOutOfRange, ExitCode::DataFile},
                    RunErrorCase{"overflow", ErrorNumber::Overflow, ExitCode::Input},
                    RunErrorCase{"outOfMemory", ErrorNumber::OutOfMemory, ExitCode::Internal},
                    RunErrorCase{"internalError", ErrorNumber::InternalError, ExitCode::Internal},
                    // Without a limiting compound of amount 0 a division by zero is our fault.
                    RunErrorCase{"divisionByZeroElsewhere", ErrorNumber::DivisionByZero, ExitCode::Internal}),
    CaseName());
// clang-format on

// The executable's own exit status for each cause, as a shell sees it.
struct ExitCase {
    std::string name;
    QStringList args;
    // A plain number and not an ExitCode, because scripts compare numbers: renumbering the enum
    // would still compile, but it would fail these cases.
    int code;
    // The test asks only whether this is null; the text says what the folder is like.
    const char* programFolder = nullptr;  // "empty": a copy of the program without its library
    bool stdoutFull = false;              // standard output on /dev/full
};
PRINT_CASE_AS_NAME(ExitCase)

class ExecutableExitTest : public CalcCommandTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(ExecutableExitTest, ExitsWithTheCodeOfTheCause)
{
    const ExitCase& c = GetParam();
    QString program = QStringLiteral(SOLVARIN_CALC);
    // Copying the program alone gives it a folder without the solver library beside it, which
    // leads to code 4. The folder has to be made first because QFile::copy does not create it.
    if (c.programFolder) {
        QDir().mkpath(folder.Path("bin"));
        program = folder.Path("bin/solvarin-calc");
        ASSERT_TRUE(QFile::copy(QStringLiteral(SOLVARIN_CALC), program));
    }
    // The arguments are copied because the case is const, and the folder's path is filled in here
    // because it is not known when the cases are built.
    QStringList args = c.args;
    for (QString& a : args)
        a.replace("%FOLDER", folder.Path("."));
    QProcess process;
    process.setWorkingDirectory(folder.Path("."));
    // On Linux /dev/full opens normally but fails each write with "no space left". The program
    // therefore does its calculation and meets the error only when its output is written out.
    if (c.stdoutFull)
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    // A case that brings its own --data, such as a missing file or /dev/null, keeps it; a second
    // --data would blur which file the exit code is about.
    if (!args.contains("--data"))
        args << "--data" << data;
    process.start(program, args);
    // This is false when the program cannot be started or is still running after 30 seconds. The
    // test ends there, since the exit code would mean nothing.
    ASSERT_TRUE(process.waitForFinished(30000));
    // After a crash exitCode() holds no valid status, so the normal end is checked on its own.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), c.code) << process.readAllStandardError().constData();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Causes, ExecutableExitTest,
    testing::Values(ExitCase{"done", CalcCommandTest::dryReforming(), 0},
                    ExitCase{"looseNumber", CalcCommandTest::dryReforming({"--pressure", "1,5"}), 2},
                    ExitCase{"ratioZero", {"CO2 + CH4 = 2 CO + 2 H2", "--ratio", "0:1", "--limit", "CO2"}, 2},
                    ExitCase{"gibbsEnergyOverflow", {"H2 = 2 HZ", "--ratio", "1", "--limit", "1"}, 2},
                    ExitCase{"outOverTheDataFile", CalcCommandTest::dryReforming({"--out", "%FOLDER/Kendrova.dat"}), 2},
                    ExitCase{"dataFileMissing", CalcCommandTest::dryReforming({"--data", "%FOLDER/none.dat"}), 3},
                    ExitCase{"dataFileEmpty", CalcCommandTest::dryReforming({"--data", "/dev/null"}), 3},
                    ExitCase{"solverMissing", CalcCommandTest::dryReforming(), 4, "empty"},
                    ExitCase{"outIsAFolder", CalcCommandTest::dryReforming({"--out", "%FOLDER"}), 6},
                    ExitCase{"standardOutputFull", CalcCommandTest::dryReforming(), 6, nullptr, true}),
    CaseName());
// clang-format on

// A script's author reads the codes in --help or in the man page: both list every code.
TEST(ExitCodeListTest, HelpAndManPageListEveryCode)
{
    const QString help = CalcUsage();
    const QString man = QString::fromUtf8(TempFolder::Read(QStringLiteral(SOLVARIN_CALC_MAN_PAGE)));
    ASSERT_FALSE(man.isEmpty());
    // The codes are listed by hand, as C++ cannot walk through an enum. A new ExitCode has to be
    // added here as well, or its absence from both texts goes unnoticed.
    for (const ExitCode code :
         {ExitCode::Ok, ExitCode::Input, ExitCode::DataFile, ExitCode::Solver, ExitCode::Internal, ExitCode::Output}) {
        const QString number = QString::number(int(code));
        // The line break and the blanks on both sides tie the number to an entry of the list. A
        // bare search for "2" would also be met by any other number or sentence containing that
        // digit.
        EXPECT_TRUE(help.contains(QStringLiteral("\n  %1  ").arg(number))) << "--help lacks " << int(code);
        // In man page source .TP starts a tagged paragraph and .B sets its tag in bold, so the
        // number must be the tag of an entry of its own.
        EXPECT_TRUE(man.contains(QStringLiteral(".TP\n.B %1\n").arg(number))) << "the man page lacks " << int(code);
    }
}

// --- Errors as JSON -------------------------------------------------------------------------

struct JsonErrorCase {
    std::string name;
    QStringList args;
    const char* code;
    int exitCode;
    QStringList fields;  // "option=…", "path=…", "value=…"; %FOLDER is the test's folder
};
PRINT_CASE_AS_NAME(JsonErrorCase)

class JsonErrorTest : public CalcCommandTest, public testing::WithParamInterface<JsonErrorCase> {};

TEST_P(JsonErrorTest, IsOneObjectOnStandardError)
{
    const JsonErrorCase& c = GetParam();
    QStringList args = c.args;
    for (QString& a : args)
        a.replace("%FOLDER", folder.Path("."));
    // The format is added last, behind the faulty argument. The error must still come out as JSON,
    // so the command cannot settle on text merely because it met the bad option before it reached
    // --format.
    const CalcOutcome outcome = run(args << "--format"
                                         << "json");
    ASSERT_TRUE(outcome.Errors.endsWith(u'\n'));
    EXPECT_EQ(outcome.Errors.count(u'\n'), 1) << "one line";
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(outcome.Errors.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << outcome.Errors.toStdString();
    const QJsonObject object = document.object();
    EXPECT_EQ(object.value("code").toString(), QString::fromLatin1(c.code));
    EXPECT_EQ(object.value("exit_code").toInt(), c.exitCode);
    // The number in the object must equal the code the command really returns, besides the one the
    // case expects, so that a reader of the JSON and a reader of the exit status are told the
    // same.
    EXPECT_EQ(object.value("exit_code").toInt(), int(outcome.Code));
    EXPECT_FALSE(object.value("message").toString().isEmpty());
    QStringList keys{"code", "exit_code", "message"};
    for (const QString& field : c.fields) {
        // Only the first equals sign separates key and value. "value=A = B = C" gives the key
        // "value", and section() from 1 to the end keeps the later signs, giving "A = B = C".
        const QString key = field.section(u'=', 0, 0);
        const QString value = field.section(u'=', 1).replace("%FOLDER", folder.Path("."));
        EXPECT_EQ(object.value(key).toString(), value) << key.toStdString();
        // Each member has to be in the sentence too, so someone who sees only the message loses
        // nothing.
        EXPECT_TRUE(object.value("message").toString().contains(value)) << "the message names it too";
        keys << key;
    }
    keys.sort();
    // The sets of names must be equal, so a member that the case does not list fails just like a
    // missing one. A case without fields allows exactly code, exit_code and message.
    QStringList actual = object.keys();
    actual.sort();
    EXPECT_EQ(actual, keys);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Failures, JsonErrorTest,
    testing::Values(
        JsonErrorCase{"looseNumber", CalcCommandTest::dryReforming({"--pressure", "1 atm"}), "bad-number", 2,
                      {"option=--pressure", "value=1 atm"}},
        JsonErrorCase{"unknownOption", CalcCommandTest::dryReforming({"--colour"}), "usage", 2, {}},
        JsonErrorCase{"outOverTheDataFile", CalcCommandTest::dryReforming({"--out", "%FOLDER/Kendrova.dat"}),
                      "output-is-input", 2, {"option=--out", "path=%FOLDER/Kendrova.dat"}},
        JsonErrorCase{"dataFileMissing", CalcCommandTest::dryReforming({"--data", "%FOLDER/none.dat"}),
                      "data-file-unreadable", 3, {"option=--data", "path=%FOLDER/none.dat"}},
        JsonErrorCase{"reactionCheck", {"CO2 + CH4 = 2 CO + 2 H2", "--ratio", "1:1"}, "no-limit", 2, {"option=--limit"}},
        JsonErrorCase{"outInAMissingFolder", CalcCommandTest::dryReforming({"--out", "%FOLDER/no/out.json"}),
                      "output-not-written", 6, {"option=--out", "path=%FOLDER/no/out.json"}},
        JsonErrorCase{"reactionSyntax", {"A = B = C"}, "reaction-syntax", 2, {"value=A = B = C"}}),
    CaseName());
// clang-format on

TEST_F(CalcCommandTest, ErrorsOfOtherFormatsStayOneLineOfText)
{
    for (const char* format : {"tsv", "csv", "report"}) {
        const CalcOutcome outcome = run(dryReforming({"--pressure", "1,5", "--format", format}));
        // The program's name with the colon and the blank is 15 characters long. A JSON object
        // would begin with a brace, so this tells the two forms apart without fixing the wording
        // that follows.
        EXPECT_EQ(outcome.Errors.left(15), "solvarin-calc: ") << format;
    }
}

}  // namespace
