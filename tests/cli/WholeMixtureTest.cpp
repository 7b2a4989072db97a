// solvarin-calc --mixture: the whole mixture beside the one reaction, in every format, with
// the same numbers as the calculation's own binding, and a point without a proved answer named
// and left empty while everything else is written.
#include "CaseName.h"
#include "DryReforming.h"
#include "PointTable.h"
#include "TempFiles.h"
#include "calc/CalculationRun.h"
#include "calc/CompoundFile.h"
#include "calc/MixtureCalculation.h"
#include "calc/SolverLibrary.h"
#include "cli/CalcCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Runs the calculation command inside the test process, with one fixed reaction and the options of
// each test added after it, and judges it by exit code, output text and error text. The numbers
// are checked against a second calculation made straight from the library on the same data file,
// and against a run of the command without the mixture. The remaining tests cover the JSON form,
// points that have no answer, and options that are refused.
const QString ShippedFile = QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat");
// Holds ShippedFile's value, so it has to stay below it: objects at namespace scope in one file
// are initialised in the order they are defined.
const QStringList DryReforming{"CO2 + CH4 = 2 CO + 2 H2", "--ratio", "1:1", "--limit", "CO2", "--data", ShippedFile};

// The options in more come after the reaction, its 1:1 feed and the data file, so a test names
// only what differs from that base.
CalcOutcome run(const QStringList& more)
{
    return RunCalcCommand(QStringList(DryReforming) + more, {QStringLiteral(SOLVER_LIBRARY_DIR)});
}

// Dry reforming over graphite: carbon deposits at every point, and each row's fractions are
// those the calculation's own binding gives for the window's run, bit for bit.
TEST(WholeMixtureTest, TheTableHoldsTheMixtureTheCalculationGives)
{
    // --graphite is enough to ask for the mixture; --mixture is not given here.
    const CalcOutcome outcome = run({"--graphite", "--format", "csv", "--kelvin", "--mode", "100"});
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    const PointTable table(outcome.Output, ',');
    ASSERT_EQ(table.Rows(), 9);
    // Only the last eight columns are compared, because the y_ columns before them depend on the
    // candidates.
    EXPECT_EQ(table.Header().mid(table.Header().size() - 8),
              (QByteArrayList{"graphite_mol", "carbon_activity", "total_mol", "conversion_CO2", "conversion_CH4",
                              "lambda_C", "lambda_H", "lambda_O"}));

    const CompoundFile compounds(ShippedFile);
    SolverLibrary solver{QStringLiteral(SOLVER_LIBRARY_DIR)};
    PlainPanel panel = DryReformingPanel();
    ResultSet set;
    ReactionSystem system;
    // A true result means failure. This call has to come first, since it fills the system that
    // CalculateMixture reads.
    ASSERT_FALSE(CalculateWholeRun(panel, compounds, solver, set, &system));
    const MixtureResults expected = CalculateMixture(system, compounds, solver, {.Graphite = true}, 4);
    for (qsizetype r = 0; r < table.Rows(); ++r) {
        // Row r is paired with solution r by position alone, so the table has to keep the order of
        // expected.Kelvin.
        const mixture::MixtureSolution& s = expected.Kelvin[size_t(r)].Solution;
        ASSERT_TRUE(s.Found);
        // EXPECT_EQ on doubles allows no tolerance, so the text in the table must read back as
        // exactly the same double.
        EXPECT_EQ(table.Number(r, "graphite_mol"), s.Graphite);
        EXPECT_GT(table.Number(r, "graphite_mol"), 0);
        EXPECT_EQ(table.Number(r, "carbon_activity"), 1);
        EXPECT_EQ(table.Number(r, "total_mol"), s.Total);
        double sum = 0;
        for (qsizetype j = 0; j < expected.Candidates.Names.size(); ++j) {
            const double y = table.Number(r, "y_" + expected.Candidates.Names[j].toUtf8());
            sum += y;
            // Smaller fractions escape the exact comparison but are still in the sum, where they
            // change nothing: 1 + 1e-300 is 1 in a double.
            if (s.Amounts[size_t(j)] / s.Total >= 1e-300) {
                EXPECT_EQ(y, s.Amounts[size_t(j)] / s.Total) << expected.Candidates.Names[j].toStdString();
            }
        }
        // Each fraction is rounded by its own division, so the sum may miss 1 by a few steps of
        // about 2.2e-16; the bound leaves room for some 45 of them.
        EXPECT_NEAR(sum, 1, 1e-14);
        // Over graphite carbon's potential is graphite's; each reactant's conversion is what is
        // gone of its feed.
        EXPECT_EQ(table.Number(r, "lambda_C"), 0);
        // The potentials follow the order of the lambda columns, C, H, O, so hydrogen's is at
        // index 1.
        EXPECT_EQ(table.Number(r, "lambda_H"), s.Potentials[1]);
        const qsizetype co2 = expected.Candidates.Names.indexOf("CO2");
        // The 1:1 ratio feeds 1 mol of CO2, which is both the 1 subtracted from and the divisor:
        // 0.25 mol left would give 0.75.
        EXPECT_EQ(table.Number(r, "conversion_CO2"), (1 - s.Amounts[size_t(co2)]) / 1);
    }
}

// The one reaction's columns are the same with and without the mixture, byte for byte.
TEST(WholeMixtureTest, TheOneReactionsNumbersStayAsTheyAre)
{
    const CalcOutcome alone = run({"--format", "csv", "--pressure", "2", "--pressure", "20"});
    const CalcOutcome beside = run({"--mixture", "--format", "csv", "--pressure", "2", "--pressure", "20"});
    ASSERT_EQ(beside.Code, ExitCode::Ok) << beside.Errors.toStdString();
    const QByteArrayList aloneLines = alone.Output.split('\n');
    const QByteArrayList besideLines = beside.Output.split('\n');
    // Equal line counts also keep besideLines[l] in range in the loop below.
    ASSERT_EQ(aloneLines.size(), besideLines.size());
    // The loop leaves out the header and the empty piece that split makes after the final newline.
    // chopped(1) takes off the last character of the line, and the comma put in its place makes
    // the last field match in full: "1.5," is no prefix of "1.52,".
    for (qsizetype l = 1; l + 1 < aloneLines.size(); ++l)
        EXPECT_TRUE(besideLines[l].startsWith(aloneLines[l].chopped(1) + ',')) << l;
}

TEST(WholeMixtureTest, JsonGivesEachPointItsMixtureAndTheMetaItsCandidates)
{
    const CalcOutcome outcome = run({"--graphite", "--exclude", "C2H2", "--format", "json", "--temps", "500:700:100"});
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(outcome.Output, &error).object();
    // A text that fails to parse gives an empty object, so the parse error is checked before any
    // value is read.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject meta = document["meta"].toObject()["mixture"].toObject();
    EXPECT_TRUE(meta["graphite"].toBool());
    const QJsonArray candidates = meta["candidates"].toArray();
    EXPECT_FALSE(candidates.contains("C2H2"));
    EXPECT_TRUE(candidates.contains("H2O"));
    const QJsonArray points = document["points"].toArray();
    // 500:700:100 counts both ends: 500, 600 and 700.
    ASSERT_EQ(points.size(), 3);
    for (const QJsonValue& point : points) {
        const QJsonObject mixture = point.toObject()["mixture"].toObject();
        EXPECT_EQ(mixture["y"].toObject().size(), candidates.size());
        EXPECT_GT(mixture["graphite_mol"].toDouble(), 0);
        EXPECT_GT(mixture["total_mol"].toDouble(), 0);
    }
}

// Candidates that cannot hold the feed's hydrogen: no point has an answer. Each is named, its
// fields are empty, the one reaction is written whole, and the run says so by its exit code.
TEST(WholeMixtureTest, APointWithoutAProvedAnswerIsNamedAndLeftEmpty)
{
    // Repeated --only options add up, leaving CO2 and CO as candidates, while the CH4 in the feed
    // brings hydrogen that neither can take up.
    const CalcOutcome outcome = run({"--only", "CO2", "--only", "CO", "--format", "tsv", "--mode", "100"});
    EXPECT_EQ(outcome.Code, ExitCode::Mixture);
    const PointTable table(outcome.Output, '\t');
    ASSERT_EQ(table.Rows(), 9);
    for (qsizetype r = 0; r < table.Rows(); ++r) {
        EXPECT_FALSE(table.At(r, "conversion").isEmpty());
        EXPECT_TRUE(table.At(r, "y_CO2").isEmpty());
        EXPECT_TRUE(table.At(r, "total_mol").isEmpty());
    }
    // One message for each of the nine rows, so no point is passed over or named twice.
    EXPECT_EQ(outcome.Errors.count(QStringLiteral("has no proved answer")), 9) << outcome.Errors.toStdString();
    EXPECT_TRUE(outcome.Errors.contains(QStringLiteral("the whole mixture at 273 K and 1 atm")));

    const CalcOutcome json = run({"--only", "CO2", "--only", "CO", "--format", "json", "--mode", "100"});
    EXPECT_EQ(json.Code, ExitCode::Mixture);
    // In JSON format the errors are JSON too, one object a line. The empty piece after the last
    // newline is skipped, as it would parse to an object without a code.
    for (const QString& line : json.Errors.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        EXPECT_EQ(object["code"].toString(), "mixture-unproved") << line.toStdString();
        // The number is spelled out rather than taken from ExitCode, so a change in the written
        // value fails here.
        EXPECT_EQ(object["exit_code"].toInt(), 7);
    }
}

// One command line that must be refused. GoogleTest accepts only letters, digits and underscores
// in case names, and no duplicates.
struct RefusalCase {
    std::string name;
    QStringList args;
    ExitCode code;
    // Part of the expected error text, in UTF-8; it is searched for, so the words around it may
    // change freely.
    const char* message;
};
PRINT_CASE_AS_NAME(RefusalCase)

class WholeMixtureRefusalTest : public testing::TestWithParam<RefusalCase> {};

// Each case appends its options to a reaction that is valid by itself, so the refusal comes from
// those options. The "co2" case shows that compound names are matched with their capitals.
TEST_P(WholeMixtureRefusalTest, IsRefusedBeforeAnyOutput)
{
    const CalcOutcome outcome = run(GetParam().args);
    EXPECT_EQ(outcome.Code, GetParam().code);
    // An error code alone would not do: a table begun before the refusal would leave text here.
    EXPECT_TRUE(outcome.Output.isEmpty());
    EXPECT_TRUE(outcome.Errors.contains(QString::fromUtf8(GetParam().message))) << outcome.Errors.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeMixtureRefusalTest,
    testing::Values(
        RefusalCase{"unknownExclusion", {"--exclude", "C2H9"}, ExitCode::Input, "--exclude: \"C2H9\" is not in the compound data file"},
        RefusalCase{"unknownOnly", {"--only", "co2"}, ExitCode::Input, "--only: \"co2\" is not in the compound data file"},
        RefusalCase{"withComposition", {"--mixture", "--composition"}, ExitCode::Input, "not with --composition"},
        RefusalCase{"inTheReport", {"--mixture", "--format", "report"}, ExitCode::Input, "not --format report"},
        RefusalCase{"aPlotInEnglish", {"--graphite", "--plot", "figure.svg", "--plot-lang", "en"}, ExitCode::Input, "not with --plot-lang"},
        RefusalCase{"aPlotOfTwoPressures", {"--graphite", "--plot", "figure.svg", "--pressure", "1", "--pressure", "2"}, ExitCode::Input, "draws one pressure, not 2"}),
    CaseName());
// clang-format on

}  // namespace
