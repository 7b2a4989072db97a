// solvarin-calc must give the numbers of the window's run, bit for bit: a second copy of the
// calculation that drifted (another interpolation, Kp from another formula, a pressure read
// differently) would give tables that differ in the last digits from the window's, unnoticed.
#include "CaseName.h"
#include "ScriptedPrompter.h"
#include "calc/CalculationRun.h"
#include "calc/CompoundFile.h"
#include "calc/SolverLibrary.h"
#include "cli/CalcCommand.h"
#include "cli/PressureSeries.h"
#include "common/ShiftJis.h"
#include "results/ResultReport.h"

#include <QByteArrayList>

#include <charconv>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The window's run and the command read this same file, so a difference in the numbers can't come
// from different compound data.
const QString ShippedData = QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat");
// A fixed clock for both sides. The report is built with a date and time, so with the real clock
// two reports made moments apart could differ in their bytes.
const QDateTime Noon(QDate(2024, 5, 6), QTime(12, 0, 0));

// Ignores what the run wants to show. CalculationRun needs a display, but these tests read the
// numbers straight from the ResultSet it fills.
class SilentDisplay : public RunDisplay {
public:
    void HideResults() override {}
    void ClearResultAreas() override {}
    void WriteTableRow(int, const ResultSet&) override {}
    void SetResultsCaption(const QString&) override {}
    void ShowResults() override {}
    void RedrawResults() override {}
    void FocusCalculate() override {}
    void SetCalculateEnabled(bool) override {}
    void SetRunInputsEnabled(bool) override {}
    void SetSaveResultEnabled(bool) override {}
    void ShowProgress(int) override {}
    void HideProgress() override {}
};

// One row of the entry panel as the user types it into the window.
struct Row {
    const char* coefficient;
    const char* name;
    const char* ratio;  // reactants only
};

// The same reaction stated twice: as text and options for the command, and as rows for the window.
// The two must agree by hand; "--limit 2", for example, goes with limitRow 1, because the panel
// counts from 0.
struct SameCoreCase {
    std::string name;
    QString reaction;     // as typed on the command line
    QStringList options;  // --ratio, --limit
    std::vector<Row> reactants, products;
    int limitRow;  // the window's Restrict
    // True is --mode 25 with 33 rows for each pressure, false is --mode 100 with 9.
    bool tetra;
    // Must not be empty: the report test takes the first one. They stay text, such as "1E-3", so
    // that each side does its own reading of the number.
    QStringList pressures;
};
PRINT_CASE_AS_NAME(SameCoreCase)

PlainPanel windowPanel(const SameCoreCase& c, const QString& pressure)
{
    // Fills the boxes directly instead of going through ParseReactionText. A term misread by the
    // command's parser therefore shows up as a difference rather than being repeated on both
    // sides.
    PlainPanel panel;
    for (size_t i = 0; i < c.reactants.size(); ++i) {
        panel.ReactNum(int(i)) = QString::fromUtf8(c.reactants[i].coefficient);
        panel.React(int(i)) = QString::fromUtf8(c.reactants[i].name);
        panel.Molar(int(i)) = QString::fromUtf8(c.reactants[i].ratio);
    }
    for (size_t i = 0; i < c.products.size(); ++i) {
        panel.ProductNum(int(i)) = QString::fromUtf8(c.products[i].coefficient);
        panel.Product(int(i)) = QString::fromUtf8(c.products[i].name);
    }
    panel.Restrict = c.limitRow;
    panel.Tetra = c.tetra;
    panel.Pressure() = pressure;
    return panel;
}

// The window's run from Calculate to its last tick, as the timer would drive it.
ResultSet windowRun(PlainPanel& panel)
{
    // Each call builds its own compounds, solver and results, so one pressure's run can't leave
    // anything in these objects for the next.
    const CompoundFile compounds(ShippedData);
    SolverLibrary solver{QStringLiteral(SOLVER_LIBRARY_DIR)};
    ResultSet results;
    SilentDisplay display;
    ScriptedPrompter prompter;
    CalculationRun run(panel, compounds, solver, results, display, prompter);
    run.StartRun();
    // The bound keeps a run that never finishes from hanging the test; the check of Calculating()
    // after the loop then reports it.
    for (int i = 0; i < CalculationRun::Steps && run.Calculating(); ++i)
        run.RunTick();
    EXPECT_TRUE(prompter.Messages.isEmpty()) << prompter.Messages.value(0).text.toStdString();
    EXPECT_FALSE(run.Calculating());
    return results;
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Goes through the whole grid in either mode, so with 100 K steps it also covers the points that
// the printed table leaves out.
void expectSameBits(const ResultGrid& cli, const ResultGrid& window, const char* grid)
{
    for (int i = 0; i < GridPoints; ++i) {
        EXPECT_TRUE(sameBits(cli.DeltaG[i], window.DeltaG[i])) << grid << " dG " << i;
        EXPECT_TRUE(sameBits(cli.Kp[i], window.Kp[i])) << grid << " Kp " << i;
        EXPECT_TRUE(sameBits(cli.Conv[i], window.Conv[i])) << grid << " Conv " << i;
    }
}

// Reads a field with from_chars, which ignores the locale and must consume the whole field: "1.5x"
// or an empty field fails the test. The failure isn't fatal, and the caller still gets a number
// back.
double parsed(const QByteArray& field)
{
    double value = 0;
    const auto [end, error] = std::from_chars(field.constData(), field.constData() + field.size(), value);
    EXPECT_TRUE(error == std::errc() && end == field.constData() + field.size()) << field.constData();
    return value;
}

// Runs the command inside the test process and returns its output in the outcome. The case's
// options come first, then those of the calling test.
CalcOutcome runCli(const SameCoreCase& c, QStringList extra)
{
    QStringList args{c.reaction, QStringLiteral("--data"), ShippedData, QStringLiteral("--mode"),
                     c.tetra ? QStringLiteral("25") : QStringLiteral("100")};
    args << c.options << extra;
    return RunCalcCommand(args, {QStringLiteral(SOLVER_LIBRARY_DIR), [] { return Noon; }});
}

class SameCoreTest : public testing::TestWithParam<SameCoreCase> {};

// Holds two things against the window's run: the grids that PressureSeries computes in memory, and
// the numbers printed as CSV. The first finds a drift in the calculation, the second a loss of
// digits in the output.
TEST_P(SameCoreTest, EveryPointEqualsTheWindowsRunAtEachPressure)
{
    const SameCoreCase& c = GetParam();
    QStringList extra{QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("--kelvin")};
    for (const QString& p : c.pressures)
        extra << QStringLiteral("--pressure") << p;
    const CalcOutcome outcome = runCli(c, extra);
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    const QByteArrayList lines = outcome.Output.split('\n');
    const int rowsPerPressure = c.tetra ? 33 : 9;

    // The series in memory, as the command line builds it from a panel of the case.
    PlainPanel seriesPanel = windowPanel(c, QString());
    const CompoundFile compounds(ShippedData);
    SolverLibrary solver{QStringLiteral(SOLVER_LIBRARY_DIR)};
    // The pressures come from the list; the panel's own pressure box is empty here.
    const PressureSeries series(seriesPanel, c.pressures, compounds, solver);

    // The rows are expected in the order the pressures were given, not sorted: "50", "100", "5"
    // stay that way.
    for (qsizetype k = 0; k < c.pressures.size(); ++k) {
        PlainPanel panel = windowPanel(c, c.pressures[k]);
        const ResultSet window = windowRun(panel);
        const ResultSet atPressure = series.ResultsAt(k, solver);
        expectSameBits(atPressure.Kelvin, window.Kelvin, "Kelvin");
        expectSameBits(atPressure.Celsius, window.Celsius, "Celsius");
        // Each pressure's set carries the reaction at its own pressure, as the window's run keeps it.
        EXPECT_EQ(atPressure.Reaction, window.Reaction);

        // In the output: every number of the CSV reads back as the window's value.
        for (int r = 0; r < rowsPerPressure; ++r) {
            // With 100 K steps a row is every fourth grid point: row 2 is point 8, and the last
            // row, 8, is point 32.
            const int i = c.tetra ? r : 4 * r;
            const QByteArrayList f = lines[1 + k * rowsPerPressure + r].trimmed().split(',');
            // Fatal, because the checks below index up to field 11.
            ASSERT_EQ(f.size(), 13);
            EXPECT_EQ(f[2].toInt(), int(ResultSet::KelvinAt(i)));
            EXPECT_TRUE(sameBits(parsed(f[4]), window.Kelvin.DeltaG[i])) << f[4].constData();
            EXPECT_TRUE(sameBits(parsed(f[6]), window.Kelvin.Kp[i])) << f[6].constData();
            EXPECT_TRUE(sameBits(parsed(f[11]), window.Kelvin.Conv[i])) << f[11].constData();
        }
    }
}

TEST_P(SameCoreTest, TheReportIsTheWindowsResultFileByteForByte)
{
    const SameCoreCase& c = GetParam();
    // The two passes differ in both units at once, so --kelvin and --kj are each tried given and
    // left out.
    for (const DisplayUnits units : {DisplayUnits{false, true}, DisplayUnits{true, false}}) {
        QStringList extra{QStringLiteral("--format"), QStringLiteral("report"), QStringLiteral("--pressure"),
                          c.pressures.first()};
        if (units.KelvinMode)
            extra << QStringLiteral("--kelvin");
        if (!units.KcalMode)
            extra << QStringLiteral("--kj");
        const CalcOutcome outcome = runCli(c, extra);
        ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();

        PlainPanel panel = windowPanel(c, c.pressures.first());
        const ResultSet window = windowRun(panel);
        // The command ends its output with one more line break than the report text has, and
        // writes Shift-JIS, so the expected text gets both before the bytes are compared.
        const auto expected = ShiftJis::Encode(BuildResultReport(panel, window, units, Noon) + QStringLiteral("\r\n"));
        // Encode may yield no value; this stops the test before the result is dereferenced.
        ASSERT_TRUE(expected);
        EXPECT_EQ(outcome.Output, *expected);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Reactions, SameCoreTest,
    testing::Values(
        SameCoreCase{"dryReformingCO2Limits", "CO2 + CH4 = 2 CO + 2 H2", {"--ratio", "1:1", "--limit", "CO2"},
                     {{"", "CO2", "1"}, {"", "CH4", "1"}}, {{"2", "CO", ""}, {"2", "H2", ""}}, 0, true,
                     {"1", "0.25", "12.5"}},
        SameCoreCase{"dryReformingCH4LimitsByRow100K", "1 CO2 + 1 CH4 = 2 CO + 2 H2", {"--ratio", "1.5:1", "--limit", "2"},
                     {{"1", "CO2", "1.5"}, {"1", "CH4", "1"}}, {{"2", "CO", ""}, {"2", "H2", ""}}, 1, false,
                     {"2", "1E-3"}},
        SameCoreCase{"waterGasShift", "CO + H2O = CO2 + H2", {"--ratio", "1:3", "--limit", "CO"},
                     {{"", "CO", "1"}, {"", "H2O", "3"}}, {{"", "CO2", ""}, {"", "H2", ""}}, 0, true, {"1", "30"}},
        SameCoreCase{"methanolSynthesisFractionalCoefficients", "0.5 CO + H2 = 0.5 CH3OH", {"--ratio", "1:2", "--limit", "CO"},
                     {{"0.5", "CO", "1"}, {"", "H2", "2"}}, {{"0.5", "CH3OH", ""}}, 0, true, {"50", "100", "5"}},
        SameCoreCase{"butadieneFromButeneOneReactant", "1-butene = butadiene + H2", {"--ratio", "1", "--limit", "1"},
                     {{"", "1-butene", "1"}}, {{"", "butadiene", ""}, {"", "H2", ""}}, 0, false, {"0.1", "1"}},
        SameCoreCase{"twoOfANameBeginningWithADigit", "2 1-butene = 2 2-butyne + 2 H2",
                     {"--ratio", "1", "--limit", "1-butene"},
                     {{"2", "1-butene", "1"}}, {{"2", "2-butyne", ""}, {"2", "H2", ""}}, 0, true, {"1"}},
        SameCoreCase{"quotedNameAndFourProducts", "\"2-propanol\" + O2 = CO2 + CO + CH4 + 2 H2",
                     {"--ratio", "1:1", "--limit", "2-propanol"},
                     {{"", "2-propanol", "1"}, {"", "O2", "1"}},
                     {{"", "CO2", ""}, {"", "CO", ""}, {"", "CH4", ""}, {"2", "H2", ""}}, 0, false, {"1", "3"}}),
    CaseName());
// clang-format on

}  // namespace
