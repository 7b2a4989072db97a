/*
 * Drives whole calculations against a temporary compound file and the real solver library, with
 * recorders in place of the windows and the message boxes, and checks what each run computes,
 * shows and reports. The fixture wires these parts to one run by reference, so a test changes the
 * panel or the file first and then starts. Most tests step the run by calling its tick directly,
 * which needs no event loop and no waiting; the two that concern the timer let Qt deliver the
 * ticks. The failure cases check the step where the run stopped and that the results already shown
 * stay as they were.
 */
#include "calc/CalculationRun.h"

#include "CaseName.h"
#include "DryReforming.h"
#include "ScriptedPrompter.h"
#include "TempFiles.h"
#include "calc/CompoundFile.h"
#include "calc/SolverLibrary.h"
#include "common/ErrorNumber.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// A record holds the name, the counts of C, H and O atoms, and eight energies for 300 to 1000 K in
// steps of 100. The last record ends its line too, so that a test can append further records.
const QByteArray Compounds =
    "\"CO2\", 1, 0, 2,-94.2594,-94.3264,-94.3894,-94.4473,-94.4989,-94.5438,-94.5824,-94.6151\r\n"
    "\"CH4\", 1, 4, 0,-12.0336,-10.1015,-7.8356,-5.4007,-2.8644,-.2635, 2.3762, 5.0446\r\n"
    "\"CO\", 1, 0, 1,-32.8213,-34.9735,-37.1416,-39.3087,-41.4664,-43.6111,-45.7416,-47.8577\r\n"
    "\"H2\", 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";

// Everything the run does to the windows, in order, as one log.
class RecordingDisplay : public RunDisplay {
public:
    // Table rows and progress go to lists of their own, so a comparison of Log says nothing about
    // when they came relative to its entries.
    QStringList Log;
    QList<int> Rows;
    QList<int> Progress;

    void HideResults() override { Log << "hide results"; }
    void ClearResultAreas() override { Log << "clear areas"; }
    void WriteTableRow(int row, const ResultSet& set) override
    {
        Rows << row;
        RowSets << &set;
    }
    // Addresses only, kept to tell which set a row came from. The set of a run may be gone by the
    // time a test looks, so they are compared and not dereferenced.
    QList<const ResultSet*> RowSets;
    void SetResultsCaption(const QString& caption) override { Log << "caption " + caption; }
    void ShowResults() override { Log << "show results"; }
    void RedrawResults() override { Log << "redraw results"; }
    void FocusCalculate() override { Log << "focus calculate"; }
    void SetCalculateEnabled(bool on) override { Log << QStringLiteral("calculate %1").arg(on); }
    void SetRunInputsEnabled(bool on) override { Log << QStringLiteral("inputs %1").arg(on); }
    void SetSaveResultEnabled(bool on) override { Log << QStringLiteral("save result %1").arg(on); }
    void ShowProgress(int percent) override { Progress << percent; }
    void HideProgress() override { Log << "hide progress"; }
};

// The real solver library, with its calls counted and the interpolations recorded.
class CountingSolver : public Solver {
public:
    explicit CountingSolver(const QString& folder) : library(folder) {}

    // Public so that a test can compute an expected value from the library itself without raising
    // CalCvCalls.
    SolverLibrary library;
    int CalCvCalls = 0;
    // The ordinates are left out. The temperatures are whole numbers that a float holds exactly,
    // so the lists can be compared for equality.
    QList<std::tuple<float, float, float>> Interpolations;  // x1, x2, x

    double CalCv(double kp, const ReactionSystem& system, double precision) override
    {
        ++CalCvCalls;
        return library.CalCv(kp, system, precision);
    }
    double Interp(float x1, double y1, float x2, double y2, float x) override
    {
        Interpolations.append({x1, x2, x});
        return library.Interp(x1, y1, x2, y2, x);
    }
    bool LibraryFileExists() const override { return library.LibraryFileExists(); }
};

// A prompter whose message box runs its own event loop for a while, as a modal box does.
class ModalPrompter : public ScriptedPrompter {
public:
    // Set after construction, because the run needs its prompter first. Ask uses it unchecked, so
    // it must be set before the run can open a box.
    CalculationRun* run = nullptr;
    int stepWhenShown = -1;
    int stepWhenClosed = -1;

    // Reads the step before and after a nested event loop. Were the run's timer still active, its
    // ticks would be delivered inside that loop and the two readings would differ.
    PromptAnswer Ask(const MessagePrompt& prompt) override
    {
        stepWhenShown = run->RunStep();
        QEventLoop loop;
        // Eight tick intervals leave room for several ticks, so an unchanged step means a stopped
        // timer and not a box that closed too soon.
        QTimer::singleShot(8 * CalculationRun::TickMilliseconds, &loop, &QEventLoop::quit);
        loop.exec();
        stepWhenClosed = run->RunStep();
        return ScriptedPrompter::Ask(prompt);
    }
};

// Lets the event loop run until the run is over, however long a loaded machine takes; false only
// if it is still going after a minute.
bool waitForTheEnd(const CalculationRun& run)
{
    QDeadlineTimer patience(60000);
    QEventLoop loop;
    QTimer poll;
    // Polling also ends the wait when the run never finishes: the loop quits either way, and the
    // return value tells the two apart by asking the run again.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!run.Calculating() || patience.hasExpired())
            loop.quit();
    });
    poll.start(5);
    loop.exec();
    return !run.Calculating();
}

// The members are public because the arrange functions of the error cases change them from outside
// the class.
class CalculationRunTest : public testing::Test {
public:
    // The first tick is given whatever the state of the run; after it the ticks stop as soon as
    // the run is over, so count is an upper limit.
    void runTicks(int count)
    {
        for (int i = 0; i < count && (i == 0 || run.Calculating()); ++i)
            run.RunTick();
    }
    void runAll() { runWhole(run); }

    // A run from Calculate to its end, one tick after the other.
    static void runWhole(CalculationRun& r)
    {
        r.StartRun();
        // Bounded by the number of steps, so a run that fails to end shows up as a failed check
        // instead of a test that hangs.
        for (int i = 0; i < CalculationRun::Steps && r.Calculating(); ++i)
            r.RunTick();
    }

    // The order of these members matters: the compound file is written into the folder, and the
    // run is built from references to all the others, so it comes last and is destroyed first.
    TempFolder folder;
    PlainPanel panel = DryReformingPanel();
    CompoundFile compounds{folder.Write("Kendrova.dat", Compounds)};
    CountingSolver solver{QStringLiteral(SOLVER_LIBRARY_DIR)};
    ResultSet results;
    RecordingDisplay display;
    ScriptedPrompter prompter;
    CalculationRun run{panel, compounds, solver, results, display, prompter};
};

TEST_F(CalculationRunTest, HundredKelvinRunFillsNinePointsOfEachGrid)
{
    results.Kelvin.DeltaG[1] = 123;  // a point between the run's own
    runAll();

    EXPECT_TRUE(prompter.Messages.isEmpty());
    EXPECT_FALSE(run.Calculating());
    EXPECT_FALSE(run.MainTimer().isActive());
    // The percentage is the step out of nine, cut to a whole number: step 1 gives 100 / 9 = 11,
    // step 8 gives 800 / 9 = 88.
    EXPECT_EQ(display.Progress, (QList<int>{11, 22, 33, 44, 55, 66, 77, 88, 100}));
    EXPECT_EQ(display.Rows, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Nine temperatures on each of the two grids, one call for each point.
    EXPECT_EQ(solver.CalCvCalls, 18);
    EXPECT_EQ(display.Log, (QStringList{"calculate 0", "hide results", "clear areas", "inputs 0",
                                        "caption 計算結果 - 100Kﾓｰﾄﾞ", "show results", "hide progress", "calculate 1",
                                        "save result 1", "inputs 1", "focus calculate"}));
    EXPECT_FALSE(results.RunTetraPrecision);
    EXPECT_EQ(results.Reaction, run.System()) << "the prepared reaction goes with the set";
    EXPECT_EQ(results.Reaction.Reactant[0], QStringLiteral("CO2"));
    EXPECT_EQ(results.Kelvin.DeltaG[1], 123) << "a 100 K run leaves the points between alone";

    // The Gibbs energies: tabulated at 300 … 1000 K, interpolated or extrapolated elsewhere.
    auto reaction = [](int k) {  // 2 CO + 2 H2 − CO2 − CH4 from the fixture's columns
        const double co[] = {-32.8213, -34.9735, -37.1416, -39.3087, -41.4664, -43.6111, -45.7416, -47.8577};
        const double co2[] = {-94.2594, -94.3264, -94.3894, -94.4473, -94.4989, -94.5438, -94.5824, -94.6151};
        const double ch4[] = {-12.0336, -10.1015, -7.8356, -5.4007, -2.8644, -.2635, 2.3762, 5.0446};
        return 0 - co2[k] - ch4[k] + 2 * co[k] + 2 * 0.0;
    };
    // Grid index i stands for 300 + 25 i K, so the tabulated hundreds are at multiples of 4. At
    // 300 K the sum is 94.2594 + 12.0336 - 2 * 32.8213 = 40.6504.
    for (int k = 0; k < 8; ++k)
        EXPECT_DOUBLE_EQ(results.Kelvin.DeltaG[4 * k], reaction(k)) << 300 + 100 * k;
    // 1100 K is one spacing beyond the table, on the line through 900 and 1000 K: 2 * (-6.1449) -
    // 0.7230 = -13.0128.
    EXPECT_NEAR(results.Kelvin.DeltaG[32], 2 * reaction(7) - reaction(6), 1e-12);
    // 0 °C is taken as 273 K, which is 27 K below the first column, hence -0.27 of the step from
    // 300 to 400 K: 40.6504 + 0.27 * 6.1695 = 42.3162.
    EXPECT_NEAR(results.Celsius.DeltaG[0], reaction(0) - 0.27 * (reaction(1) - reaction(0)), 1e-12);

    for (auto* grid : {&results.Kelvin, &results.Celsius}) {
        // Only every fourth point is computed in this mode; those between keep older values and
        // would not satisfy the equations below.
        for (int i = 0; i < GridPoints; i += 4) {
            const double t = grid == &results.Kelvin ? ResultSet::KelvinAt(i) : ResultSet::CelsiusKelvinAt(i);
            // Exact equality is meant: Kp has to come from the very energy stored beside it, at
            // the temperature of that grid.
            EXPECT_EQ(grid->Kp[i], std::exp(-grid->DeltaG[i] * KcalPerKelvinToLnKp / t));
            EXPECT_EQ(grid->Conv[i], solver.library.CalCv(grid->Kp[i], run.System(), SolverPrecision));
        }
    }
    // Endothermic: the conversion grows with the temperature.
    EXPECT_LT(results.Kelvin.Conv[0], 1e-6);
    // The energy changes sign between 900 K (0.7230) and 1000 K (-6.1449), so Kp is above 1 at
    // this last point.
    EXPECT_GT(results.Kelvin.Conv[32], 0.8);
}

TEST_F(CalculationRunTest, InterpolationsFollowTheBlocksOfTheRun)
{
    runAll();
    using I = std::tuple<float, float, float>;
    // Nine calls serve the Celsius grid and one the Kelvin grid, for 1100 K. The pair 300 and 400
    // K serves both 273 and 373 K, and 1073 K is drawn from the tabulated 900 and 1000 K, not from
    // the extrapolated 1100 K.
    EXPECT_EQ(solver.Interpolations, (QList<I>{{300, 400, 273},
                                               {300, 400, 373},
                                               {400, 500, 473},
                                               {500, 600, 573},
                                               {600, 700, 673},
                                               {700, 800, 773},
                                               {800, 900, 873},
                                               {900, 1000, 973},
                                               {900, 1000, 1100},
                                               {900, 1000, 1073}}));
}

TEST_F(CalculationRunTest, TwentyFiveKelvinRunFillsEveryPoint)
{
    panel.Tetra = true;
    // No energy of this reaction comes near 999, so a point that still holds it afterwards was
    // skipped.
    results.Kelvin.DeltaG.fill(999);
    results.Celsius.DeltaG.fill(999);
    runAll();
    EXPECT_EQ(solver.CalCvCalls, 66);
    EXPECT_TRUE(results.RunTetraPrecision);
    EXPECT_TRUE(display.Log.contains("caption 計算結果 - 25Kﾓｰﾄﾞ"));
    for (int i = 0; i < GridPoints; ++i) {
        EXPECT_NE(results.Kelvin.DeltaG[i], 999) << i;
        EXPECT_NE(results.Celsius.DeltaG[i], 999) << i;
    }
    // 325 K lies between 300 and 400 K; 1050 K between 1000 and the extrapolated 1100 K.
    const auto& g = results.Kelvin.DeltaG;
    // With the fixture's values: 40.6504 - 6.1695 / 4 = 39.1080.
    EXPECT_NEAR(g[1], g[0] + (g[4] - g[0]) / 4, 1e-12);
    EXPECT_NEAR(g[30], (g[28] + g[32]) / 2, 1e-12);
    // 298 K (25 °C) from the same pair, and 0 °C below it.
    EXPECT_NEAR(results.Celsius.DeltaG[1], g[0] - (g[4] - g[0]) * 0.02, 1e-12);
}

TEST_F(CalculationRunTest, CheckFailureReenablesInputsBeforeItsMessage)
{
    // Row index 1 is the second product, which the message counts from one as No.2. H3 has no
    // record in the fixture's file.
    panel.Product(1) = QStringLiteral("H3");
    runAll();
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0], (MessagePrompt{"生成系(No.2)はﾌｧｲﾙに登録されていません"}));
    EXPECT_EQ(panel.LastFocus, (PanelControl{PanelControl::Kind::Product, 1}));
    EXPECT_EQ(run.RunStep(), 3);
    // The check put the focus on its own target: the run leaves it there.
    EXPECT_EQ(display.Log, (QStringList{"calculate 0", "hide results", "clear areas", "inputs 0", "inputs 1",
                                        "inputs 1", "hide progress", "calculate 1", "redraw results"}));
    EXPECT_FALSE(run.Calculating());
    EXPECT_FALSE(run.MainTimer().isActive());
    EXPECT_EQ(solver.CalCvCalls, 0);
}

struct ErrorCase {
    const char* name;
    // Runs on the finished fixture just before the run starts. Changing or removing the data file
    // this late still counts, because the run reads it during its own steps.
    std::function<void(CalculationRunTest&)> arrange;
    const char* message;
    PromptIcon icon;
    // RunStep keeps the number of the step that failed after the run has ended.
    int failedStep;
};

PRINT_CASE_AS_NAME(ErrorCase)

class RunErrorTest : public CalculationRunTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(RunErrorTest, EndsTheRunWithItsMessage)
{
    ErrorCase c = GetParam();
    c.arrange(*this);
    runAll();
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(prompter.Messages[0].icon, c.icon);
    EXPECT_EQ(prompter.Messages[0].title, QStringLiteral("Solvarin"));
    EXPECT_EQ(run.RunStep(), c.failedStep);
    EXPECT_FALSE(run.Calculating());
    EXPECT_FALSE(display.Log.contains("show results"));
    EXPECT_EQ(display.Log.mid(display.Log.size() - 3),
              (QStringList{"calculate 1", "redraw results", "focus calculate"}));
    EXPECT_FALSE(display.Log.contains("save result 0")) << "the shown results are still whole";
    // Nothing has run in this fixture before, so a default set is what untouched results look
    // like.
    EXPECT_EQ(results.Kelvin.DeltaG, ResultSet().Kelvin.DeltaG) << "a failed run never touches the shown set";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, RunErrorTest,
    testing::Values(
        ErrorCase{"dataFileMissing", [](CalculationRunTest& f) { QFile::remove(f.compounds.Path()); }, "内部ｴﾗｰ(No: 53)が発生しました",
                  PromptIcon::Critical, 1},
        ErrorCase{"divisionByZero", [](CalculationRunTest& f) { f.panel.ReactNum(0) = "0"; f.panel.ProductNum(0) = f.panel.ProductNum(1) = "0";
                                                  // With the second rows emptied, the only rows left
                                                  // have the coefficient 0. The run gets as far as
                                                  // step 4 with them.
                                                  f.panel.React(1).clear(); f.panel.Product(1).clear(); },
                  "内部ｴﾗｰ(No: 11)が発生しました", PromptIcon::Critical, 4},
        ErrorCase{"overflowOfKp",
                  [](CalculationRunTest& f) {
                      // CO2 + O = CO3 balances. Its energy of about -1E+300 at 300 K makes the
                      // exponent hugely positive, and exp overflows a double above about 709, so
                      // the first block of points already fails.
                      f.folder.Write("Kendrova.dat", Compounds + "\"CO3\", 1, 0, 3,-1E+300, 0, 0, 0, 0, 0, 0, 0\r\n\"O\", 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0\r\n");
                      f.panel = PlainPanel();
                      f.panel.React(0) = "CO2"; f.panel.React(1) = "O"; f.panel.Molar(0) = f.panel.Molar(1) = "1";
                      f.panel.Product(0) = "CO3"; f.panel.Restrict = 0;
                  },
                  "内部ｴﾗｰ(No: 6)が発生しました", PromptIcon::Critical, 5},
        ErrorCase{"recordCutShortAfter400K",
                  [](CalculationRunTest& f) {
                      // The record stops after its 300 and 400 K energies, without a line end.
                      // Step 5 needs no more than these two, so the damage is met only in step 6.
                      f.folder.Write("Kendrova.dat", Compounds + "\"O2\", 0, 0, 2, 0, 0");
                      f.panel = PlainPanel();
                      f.panel.React(0) = "CO"; f.panel.ReactNum(0) = "2"; f.panel.React(1) = "O2"; f.panel.Molar(0) = "2"; f.panel.Molar(1) = "1";
                      f.panel.Product(0) = "CO2"; f.panel.ProductNum(0) = "2"; f.panel.Restrict = 0;
                  },
                  "化合物ﾃﾞｰﾀﾌｧｲﾙ(Kendrova.dat)が異常です", PromptIcon::Exclamation, 6},
        // 1.7E+308 at 1000 K is a double, but 1100 K extrapolates to infinity.
        ErrorCase{"infiniteExtrapolation",
                  [](CalculationRunTest& f) {
                      // The line from 0 at 900 K through 1.7E+308 at 1000 K reaches 3.4E+308,
                      // above the largest double of about 1.8E+308. The exponential is not what
                      // overflows here: a positive energy drives Kp towards 0.
                      f.folder.Write("Kendrova.dat", "\"A\", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.7E+308\r\n"
                                                     "\"B\", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n");
                      f.panel = PlainPanel();
                      f.panel.React(0) = "B"; f.panel.Molar(0) = "1"; f.panel.Product(0) = "A"; f.panel.Restrict = 0;
                  },
                  "内部ｴﾗｰ(No: 6)が発生しました", PromptIcon::Critical, 8}),
    CaseName());
// clang-format on

TEST_F(CalculationRunTest, MissingLibraryStopsAtTheFirstPoint)
{
    TempFolder emptyProgramFolder;
    CountingSolver missing(emptyProgramFolder.Path(""));
    CalculationRun withoutLibrary(panel, compounds, missing, results, display, prompter);
    runWhole(withoutLibrary);
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0], (MessagePrompt{"Kendrova.dllﾌｧｲﾙがないため計算できません"}));
    // The steps before the first point do without the library, so its absence is noticed only
    // here.
    EXPECT_EQ(withoutLibrary.RunStep(), 5);
    EXPECT_EQ(results.Kelvin.DeltaG[0], 0) << "the shown set keeps its values";
    EXPECT_EQ(results.Kelvin.Kp[0], 0);
}

// A copy of the library cut short used to kill the program inside the loader.
TEST_F(CalculationRunTest, LibraryCutShortIsReportedAndTheReactionStays)
{
    TempFolder programFolder;
    const QByteArray built = TempFolder::Read(QStringLiteral(SOLVER_LIBRARY_DIR "/Kendrova.dll"));
    // Cut inside the code segment, which the loader maps from the file.
    programFolder.Write(SolverLibrary::FileName, built.left(6000));
    CountingSolver damaged(programFolder.Path(""));
    CalculationRun withDamagedLibrary(panel, compounds, damaged, results, display, prompter);
    // A copy by value, to show below that the reaction the user entered survives the failed run.
    PlainPanel before = panel;
    runWhole(withDamagedLibrary);
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0], (MessagePrompt{"Kendrova.dllﾌｧｲﾙが異常なため計算できません"}));
    EXPECT_EQ(withDamagedLibrary.RunStep(), 5);
    EXPECT_FALSE(withDamagedLibrary.Calculating());
    for (int row = 0; row < PanelView::Rows; ++row) {
        EXPECT_EQ(panel.React(row), before.React(row));
        EXPECT_EQ(panel.Product(row), before.Product(row));
    }
    // The program lives on: the next run, with the library mended, goes through.
    programFolder.Write(SolverLibrary::FileName, built);
    CountingSolver mended(programFolder.Path(""));
    CalculationRun again(panel, compounds, mended, results, display, prompter);
    runWhole(again);
    // The prompter is shared by both runs, so a count still at 1 means that the second one
    // reported nothing.
    EXPECT_EQ(prompter.Messages.size(), 1);
    EXPECT_GT(results.Kelvin.Conv[32], 0.8);
}

// A run that failed after 400 K used to leave 300 and 400 K of the new reaction beside the old
// values, under the old caption, for the window and the report to show.
TEST_F(CalculationRunTest, FailedRunLeavesTheShownSetAsTheLastGoodRunLeftIt)
{
    // The good run differs from the failing one in mode and pressure, so that a value leaking from
    // the second into the shown set can be told apart.
    panel.Tetra = true;
    runAll();
    ASSERT_TRUE(prompter.Messages.isEmpty());
    const ResultSet good = results;
    // Only the log is cleared. RowSets keeps the addresses from both runs, so the loop at the end
    // covers the good run as well.
    display.Log.clear();

    // CH4 cut short after its 400 K value, so that the run stops in the 500 K block.
    folder.Write("Kendrova.dat",
                 "\"CO2\", 1, 0, 2,-94.2594,-94.3264,-94.3894,-94.4473,-94.4989,-94.5438,-94.5824,-94.6151\r\n"
                 "\"CO\", 1, 0, 1,-32.8213,-34.9735,-37.1416,-39.3087,-41.4664,-43.6111,-45.7416,-47.8577\r\n"
                 "\"H2\", 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
                 "\"CH4\", 1, 4, 0,-12.0336,-10.1015");
    panel.Tetra = false;
    panel.Pressure() = QStringLiteral("5");
    runAll();
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(run.RunStep(), 6);
    for (auto grid : {&ResultSet::Kelvin, &ResultSet::Celsius}) {
        EXPECT_EQ((results.*grid).DeltaG, (good.*grid).DeltaG);
        EXPECT_EQ((results.*grid).Kp, (good.*grid).Kp);
        EXPECT_EQ((results.*grid).Conv, (good.*grid).Conv);
    }
    EXPECT_TRUE(results.RunTetraPrecision) << "the mode goes with the set";
    EXPECT_EQ(results.Reaction, good.Reaction) << "so does the reaction";
    // The run's own system is its working copy and already holds the new pressure; the one in the
    // results changes only together with the set.
    EXPECT_EQ(run.System().Pressure, 5) << "the failed run had gathered another";
    EXPECT_EQ(results.Reaction.Pressure, 1);
    EXPECT_FALSE(display.Log.filter("caption").size()) << "the caption goes with the set";
    EXPECT_TRUE(display.Log.contains("redraw results"));
    for (const ResultSet* set : display.RowSets)
        EXPECT_NE(set, &results) << "rows of a run in progress come from its own set";
}

TEST(RunErrorMessageTest, DamagedLibraryIsToldFromAMissingOne)
{
    // In these two calls the flag goes with the wording: true gives the damaged file, false the
    // missing one, each with a different error number.
    EXPECT_EQ(MessageForRunError(ErrorNumber::LibraryLoad, true).Text,
              QStringLiteral("Kendrova.dllﾌｧｲﾙが異常なため計算できません"));
    EXPECT_EQ(MessageForRunError(ErrorNumber::LibraryCallingConvention, false).Text,
              QStringLiteral("Kendrova.dllﾌｧｲﾙがないため計算できません"));
    EXPECT_FALSE(MessageForRunError(ErrorNumber::LibraryLoad, true).Critical);
}

TEST_F(CalculationRunTest, CalculateDuringARunStartsItAfresh)
{
    run.StartRun();
    // Six ticks bring the run into its points, so a start that merely carried on would show at
    // RunStep and at the next progress value.
    runTicks(6);
    run.StartRun();
    EXPECT_EQ(run.RunStep(), 0);
    run.RunTick();
    EXPECT_EQ(display.Progress.last(), 11);
    // One tick has been given since the restart; eight more make the nine of a whole run.
    runTicks(8);
    EXPECT_TRUE(display.Log.contains("show results"));
    EXPECT_FALSE(run.Calculating());
}

// The timer steps the run, one step per tick at the run's interval, the event loop free between
// the steps. Counted in ticks: a loaded machine stretches the time, never the count.
TEST_F(CalculationRunTest, TimerDrivesTheWholeRun)
{
    int ticks = 0;
    // Connected before the start, so that the first tick is counted too.
    QObject::connect(&run.MainTimer(), &QTimer::timeout, [&] { ++ticks; });
    run.StartRun();
    EXPECT_EQ(run.MainTimer().interval(), CalculationRun::TickMilliseconds);
    EXPECT_EQ(run.RunStep(), 0) << "no step before the first tick";
    ASSERT_TRUE(waitForTheEnd(run));
    EXPECT_TRUE(display.Log.contains("show results"));
    // Equality also rules out a tick delivered after the last step.
    EXPECT_EQ(ticks, CalculationRun::Steps);
    EXPECT_FALSE(run.MainTimer().isActive());
}

TEST_F(CalculationRunTest, NoTickWhileAMessageBoxIsOpenAndTheRunStopsWhenItCloses)
{
    ModalPrompter modal;
    modal.run = nullptr;
    // An empty amount in the second reactant row makes the run open its message box in step 2.
    panel.Molar(1).clear();
    CalculationRun modalRun(panel, compounds, solver, results, display, modal);
    modal.run = &modalRun;
    modalRun.StartRun();
    // The ticks have to come from the event loop here: stepping by hand could not show whether the
    // timer keeps firing behind the box.
    ASSERT_TRUE(waitForTheEnd(modalRun));
    EXPECT_EQ(modal.stepWhenShown, 2);
    EXPECT_EQ(modal.stepWhenClosed, 2) << "the timer went on while the box was open";
    EXPECT_FALSE(modalRun.Calculating());
    EXPECT_FALSE(modalRun.MainTimer().isActive());
    EXPECT_EQ(modal.Messages.size(), 1);
}

}  // namespace
