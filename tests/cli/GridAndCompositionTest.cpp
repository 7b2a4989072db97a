// solvarin-calc's grids of the user's own (--temps) and the equilibrium mixture (--composition).
#include "CaseName.h"
#include "PointTable.h"
#include "TempFiles.h"
#include "cli/CalcCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// H2 under a name that CSV must quote.
const QByteArray Compounds =
    "\"CO2\", 1, 0, 2,-94.2594,-94.3264,-94.3894,-94.4473,-94.4989,-94.5438,-94.5824,-94.6151\r\n"
    "\"CH4\", 1, 4, 0,-12.0336,-10.1015,-7.8356,-5.4007,-2.8644,-.2635, 2.3762, 5.0446\r\n"
    "\"CO\", 1, 0, 1,-32.8213,-34.9735,-37.1416,-39.3087,-41.4664,-43.6111,-45.7416,-47.8577\r\n"
    "\"H2,n\", 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";

// Arguments shared by the tests of this fixture. The product is typed with the comma in its name,
// and a 1:1 feed matches the equation's own 1:1 reactants, so neither reactant is left over as the
// reaction nears completion.
const QStringList DryReforming{"CO2 + CH4 = 2 CO + 2 H2,n", "--ratio", "1:1", "--limit", "CO2"};

// Each test gets a data file of its own and runs the command in-process, then parses the text it
// returns.
class GridAndCompositionTest : public testing::Test {
public:
    CalcOutcome run(const QStringList& more) const
    {
        // The shared list is const and << appends in place, so the options are added to a copy.
        return RunCalcCommand(QStringList(DryReforming) << "--data" << data << more,
                              {QStringLiteral(SOLVER_LIBRARY_DIR)});
    }

    // The point rows of a tsv or csv output, split into fields, without the header.
    static QList<QByteArrayList> rows(const QByteArray& output, char separator)
    {
        // The split knows nothing of quotes. That suffices because names appear only in the
        // header, which is skipped, while the fields of a point hold no separator.
        QList<QByteArrayList> rows;
        const QByteArrayList lines = output.split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // The text after the last line end is an empty piece and no point. Trimming removes
            // the \r that CSV lines keep after the split at \n.
            if (!lines[i].isEmpty())
                rows << lines[i].trimmed().split(separator);
        }
        return rows;
    }

    // Members are initialised in the order of declaration, so the folder must stay above the path
    // that is written into it.
    TempFolder folder;
    QString data = folder.Write("Kendrova.dat", Compounds);
};

TEST_F(GridAndCompositionTest, TheMixtureAtEachPointSumsToOneAndRebuildsKp)
{
    const CalcOutcome outcome = run({"--composition", "--pressure", "2", "--pressure", "0.25"});
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    EXPECT_TRUE(outcome.Output.startsWith(
        "pressure_atm\tlimiting_compound\tT_K\tT_C273\tdG_kcal_per_mol_limiting\tdG_kJ_per_mol_limiting\t"
        "Kp_per_mol_limiting\tlog10_Kp\tdG_rxn_kcal\tdG_rxn_kJ\tlog10_K_rxn\tconversion\tsource\t"
        "y_CO2\tp_CO2_atm\ty_CH4\tp_CH4_atm\ty_CO\tp_CO_atm\ty_H2,n\tp_H2,n_atm\n"));
    const QList<QByteArrayList> points = rows(outcome.Output, '\t');
    ASSERT_EQ(points.size(), 2 * 33);
    for (QByteArrayList r : points) {
        ASSERT_EQ(r.size(), 21);
        EXPECT_EQ(r[1], "CO2");
        const double pressure = r[0].toDouble(), kp = r[6].toDouble(), x = r[11].toDouble();
        r = r.mid(5);  // the species from 8 on, as before the columns of the reaction as written
        double sum = 0;
        for (int s = 0; s < 4; ++s) {
            const double y = r[8 + 2 * s].toDouble(), p = r[9 + 2 * s].toDouble();
            sum += y;
            EXPECT_EQ(p, y * pressure);
        }
        EXPECT_NEAR(sum, 1, 1e-15);
        // A 1:1 feed keeps the reactants equal, and the products are made 1:1.
        EXPECT_EQ(r[8], r[10]);
        EXPECT_EQ(r[12], r[14]);
        if (x > 1e-9) {
            const double pCO = r[13].toDouble(), pH2 = r[15].toDouble();
            const double rebuilt = pCO * pCO * pH2 * pH2 / (r[9].toDouble() * r[11].toDouble());
            EXPECT_NEAR(rebuilt / kp, 1, 1e-12) << r.join(' ').toStdString();
        }
    }
}

// The natural log of a number as written, also one beyond the range of a double ("1.83e-330").
double lnOfText(const QByteArray& text)
{
    const qsizetype e = text.indexOf('e');
    if (e < 0)
        return std::log(text.toDouble());
    return std::log(text.left(e).toDouble()) + text.mid(e + 1).toDouble() * std::log(10.0);
}

struct TraceCase {
    const char* name;
    QStringList arguments;
    std::vector<std::pair<const char*, double>> nu;  // per mole of the limiting compound
};
PRINT_CASE_AS_NAME(TraceCase)

class TraceAmountTest : public testing::TestWithParam<TraceCase> {};

// Near complete conversion what is left of a reactant came from 1 − x, which had lost its digits:
// 2 CO + O2 at 300 K wrote y_CO 0 where it is 1.8e-30, and CH4 burnt at 900 K y_CH4 1.110e-16
// where it is 1.085e-16. Each row's partial pressures now give back ln Kp to 1e-12.
TEST_P(TraceAmountTest, EveryRowsPartialPressuresGiveBackLnKp)
{
    TempFolder folder;
    const QString data =
        folder.Write("Kendrova.dat",
                     "\"H2\", 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
                     "\"O2\", 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
                     "\"H2O\", 0, 2, 1,-54.6162,-53.5181,-52.3599,-51.1556,-49.9151,-48.6456,-47.3528,-46.0412\r\n"
                     "\"CO\", 1, 0, 1,-32.8213,-34.9735,-37.1416,-39.3087,-41.4664,-43.6111,-45.7416,-47.8577\r\n"
                     "\"CO2\", 1, 0, 2,-94.2594,-94.3264,-94.3894,-94.4473,-94.4989,-94.5438,-94.5824,-94.6151\r\n"
                     "\"CH4\", 1, 4, 0,-12.0495,-10.0084,-7.789,-5.4415,-3.0026,-.4985, 2.0509, 4.6311\r\n");
    const TraceCase& c = GetParam();
    const CalcOutcome outcome =
        RunCalcCommand(c.arguments + QStringList{"--data", data, "--kelvin", "--composition", "--format", "csv",
                                                 "--pressure", "1", "--pressure", "30"},
                       {QStringLiteral(SOLVER_LIBRARY_DIR)});
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    const PointTable table(outcome.Output, ',');
    ASSERT_GT(table.Rows(), 0);
    double smallest = 1;
    for (qsizetype r = 0; r < table.Rows(); ++r) {
        const double lnKp = -table.Number(r, "dG_kcal_per_mol_limiting") * 503.216560253138 / table.Number(r, "T_K");
        double lnQ = 0;
        double weight = 0;  // sum of |nu|: how many fractions' errors add up in ln Q
        for (const auto& [name, nu] : c.nu) {
            lnQ += nu * lnOfText(table.At(r, "p_" + QByteArray(name) + "_atm"));
            weight += std::fabs(nu);
            smallest = std::min(smallest, table.Number(r, "y_" + QByteArray(name)));
        }
        // Each fraction right to 1e-13 of itself, and ln Kp and the logs rounded to their last bit.
        EXPECT_NEAR(lnQ, lnKp, 1e-13 * weight + 4 * DBL_EPSILON * std::fabs(lnKp))
            << table.Row(r).join(',').toStdString();
    }
    EXPECT_LT(smallest, 1e-15) << "the case must reach trace amounts";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, TraceAmountTest,
    testing::Values(
        TraceCase{"carbonMonoxideBurnt", {"2 CO + O2 = 2 CO2", "--ratio", "2:1", "--limit", "O2"},
                  {{"CO", -2}, {"O2", -1}, {"CO2", 2}}},
        TraceCase{"methaneBurnt", {"CH4 + 2 O2 = CO2 + 2 H2O", "--ratio", "1:2", "--limit", "CH4"},
                  {{"CH4", -1}, {"O2", -2}, {"CO2", 1}, {"H2O", 2}}},
        TraceCase{"hydrogenBurntWithOxygenToSpare", {"2 H2 + O2 = 2 H2O", "--ratio", "2:3", "--limit", "H2"},
                  {{"H2", -1}, {"O2", -0.5}, {"H2O", 1}}}),
    CaseName());
// clang-format on

TEST_F(GridAndCompositionTest, CsvQuotesASpeciesNameThatHoldsItsSeparator)
{
    const CalcOutcome outcome = run({"--composition", "--format", "csv", "--mode", "100"});
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    const QByteArray header = outcome.Output.left(outcome.Output.indexOf("\r\n"));
    EXPECT_TRUE(header.endsWith(",y_CO,p_CO_atm,\"y_H2,n\",\"p_H2,n_atm\"")) << header.toStdString();
    // Each row has one field per column, the quoted names counted once.
    for (const QByteArrayList& r : rows(outcome.Output, ','))
        EXPECT_EQ(r.size(), 21);
}

TEST_F(GridAndCompositionTest, JsonGivesEachPointItsMixtureInReactionOrder)
{
    const CalcOutcome outcome = run({"--composition", "--format", "json", "--kelvin", "--pressure", "3"});
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(outcome.Output, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray points = document.object()["points"].toArray();
    ASSERT_EQ(points.size(), 33);
    for (const QJsonValue& point : points) {
        const QJsonObject composition = point.toObject()["composition"].toObject();
        // Qt sorts an object's keys; the text keeps the reaction's order (checked below).
        ASSERT_EQ(composition.keys(), (QStringList{"CH4", "CO", "CO2", "H2,n"}));
        double sum = 0;
        for (const QJsonValue& species : composition) {
            sum += species.toObject()["y"].toDouble();
            // The same product of the same two doubles rounds the same way, so equality holds
            // although 3 is no power of two.
            EXPECT_EQ(species.toObject()["p_atm"].toDouble(), species.toObject()["y"].toDouble() * 3);
        }
        EXPECT_NEAR(sum, 1, 1e-15);
    }
    // Parsing has lost the order, so the raw text is searched: sorted keys would put CH4 first,
    // the reaction puts CO2 first.
    EXPECT_TRUE(outcome.Output.contains("\"composition\": {\"CO2\": {\"y\": "));
}

TEST_F(GridAndCompositionTest, TabulatedTemperaturesOfAUserGridGiveTheDataFileValues)
{
    const CalcOutcome line = run({"--kelvin", "--temps", "300:1100:50"});
    const CalcOutcome window = run({"--kelvin"});
    ASSERT_EQ(line.Code, ExitCode::Ok) << line.Errors.toStdString();
    const PointTable onLine(line.Output, '\t');
    const PointTable onGrid(window.Output, '\t');
    ASSERT_EQ(onLine.Rows(), 17);
    for (int k = 0; k <= 16; ++k) {
        const double kelvin = 300 + 50 * k;
        EXPECT_EQ(onLine.Number(k, "T_K"), kelvin);
        EXPECT_EQ(onLine.Number(k, "T_C273"), kelvin - 273);
        const char* source = kelvin > 1000 ? "extrapolated" : k % 2 == 0 ? "data" : "interpolated";
        EXPECT_EQ(onLine.At(k, "source"), source) << kelvin;
        // The window's Kelvin grid holds the same temperature every second row: ΔG, Kp and the
        // conversion agree to the bit where the value is the data file's.
        if (k % 2 == 0 && kelvin <= 1000) {
            ASSERT_EQ(onGrid.At(2 * k, "T_K"), onLine.At(k, "T_K"));
            for (const char* field : {"dG_kcal_per_mol_limiting", "dG_kJ_per_mol_limiting", "Kp_per_mol_limiting",
                                      "log10_Kp", "dG_rxn_kcal", "log10_K_rxn", "conversion"})
                EXPECT_EQ(onLine.At(k, field), onGrid.At(2 * k, field)) << kelvin << " " << field;
        }
    }
}

TEST_F(GridAndCompositionTest, ACelsiusGridIsCountedFromZeroCelsiusAt273Kelvin)
{
    const CalcOutcome outcome = run({"--temps", "100.5:101:0.25", "--format", "csv"});
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    const PointTable points(outcome.Output, ',');
    ASSERT_EQ(points.Rows(), 3);
    EXPECT_EQ(points.At(0, "T_C273"), "100.5");
    EXPECT_EQ(points.At(0, "T_K"), "373.5");
    EXPECT_EQ(points.At(2, "T_C273"), "101");
    EXPECT_EQ(points.At(2, "source"), "interpolated");
}

// 37,385 of the 82,701 rows of --kelvin --temps 273:1100:0.01 printed T_C with a tail such as
// 0.009999999999990905; --temps 0:827:11.3 printed 33.900000000000006. Every temperature now has
// at most the decimals FROM and STEP are written with, in both columns.
TEST_F(GridAndCompositionTest, GridTemperaturesCarryNoFloatingPointTails)
{
    struct Grid {
        QStringList args;
        int decimals;
    };
    for (const Grid& grid : {Grid{{"--kelvin", "--temps", "273:1100:0.01"}, 2}, Grid{{"--temps", "0:827:11.3"}, 1},
                             Grid{{"--temps", "3.3:820:7.7"}, 1}, Grid{{"--kelvin", "--temps", "300:301:1e-1"}, 1}}) {
        const CalcOutcome outcome = run(QStringList(grid.args) << "--format"
                                                               << "csv");
        ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
        int tails = 0;
        for (const QByteArrayList& point : rows(outcome.Output, ',')) {
            for (const int column : {2, 3}) {
                const qsizetype dot = point[column].indexOf('.');
                tails += dot >= 0 && point[column].size() - dot - 1 > grid.decimals ? 1 : 0;
            }
        }
        EXPECT_EQ(tails, 0) << grid.args.join(' ').toStdString();
    }
    const QList<QByteArrayList> points = rows(run({"--temps", "0:827:11.3", "--format", "csv"}).Output, ',');
    ASSERT_GT(points.size(), 3);
    EXPECT_EQ(points[3][3], "33.9");
    EXPECT_EQ(points[3][2], "306.9");
}

// 998 K was "extrapolated" on the window's grid and "interpolated" on --temps 725:725:1 for the
// same dG: each label now names the rule that made the point.
TEST_F(GridAndCompositionTest, APointsLabelNamesTheRuleOfItsGrid)
{
    const PointTable window(run({}).Output, '\t');
    for (const auto& [celsius, row] : {std::pair<const char*, int>{"725", 29}, {"125", 5}}) {
        ASSERT_EQ(window.At(row, "T_C273"), celsius);
        EXPECT_EQ(window.At(row, "source"), "extrapolated-pair-above") << celsius;
        const PointTable own(run({"--temps", QStringLiteral("%1:%1:1").arg(celsius)}).Output, '\t');
        ASSERT_EQ(own.Rows(), 1);
        EXPECT_EQ(own.At(0, "source"), "interpolated") << celsius;
    }
    // At 998 K the block above extends the line of 900 and 1000 K, so both give one dG; at 398 K
    // the line of 400 and 500 K is another than that of 300 and 400 K.
    const PointTable at998(run({"--temps", "725:725:1"}).Output, '\t');
    EXPECT_NEAR(at998.Number(0, "dG_kcal_per_mol_limiting"), window.Number(29, "dG_kcal_per_mol_limiting"), 1e-9);
}

TEST_F(GridAndCompositionTest, AnswersAreSearchedOverTheUserGridOnly)
{
    const QString answers = folder.Path("answers.tsv");
    // Returns the T_K text of the first ΔG = 0 row, or "none". Each call reuses the same answers
    // path, so the table is read before the next run.
    auto dGZero = [&](QStringList args) {
        EXPECT_EQ(run(args << "--answers" << answers).Code, ExitCode::Ok);
        const QByteArray table = TempFolder::Read(answers);
        const qsizetype at = table.indexOf("\tdG=0\t");
        // The searched text is six characters long, so at + 6 is where T_K starts, and it runs to
        // the next tab.
        return at < 0 ? QByteArray("none") : table.mid(at + 6, table.indexOf('\t', at + 6) - at - 6);
    };
    // ΔG is about +0.72 kcal at 900 K and −6.14 at 1000 K, so it passes zero near 910.5 K. This
    // grid ends at 500 °C, which is 773 K, and must not report it.
    EXPECT_EQ(dGZero({"--temps", "0:500:1"}), "none");
    const QByteArray whole = dGZero({"--temps", "0:800:1"});
    const QByteArray window = dGZero({});
    // The window's grid joins the same tabulated values, in the solver's single precision.
    EXPECT_NEAR(whole.toDouble(), window.toDouble(), 0.05);
    // Shows that the "none" above comes from the grid's end: the crossing does lie beyond 773 K.
    EXPECT_GT(whole.toDouble(), 773);
}

// The options are added to the fixture's valid command, so each refusal is due to them alone. The
// message is kept without program name and line end.
struct RefusalCase {
    std::string name;
    QStringList args;
    QString message;
};
PRINT_CASE_AS_NAME(RefusalCase)

class GridAndCompositionRefusalTest : public GridAndCompositionTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(GridAndCompositionRefusalTest, IsAnInputError)
{
    const CalcOutcome outcome = run(GetParam().args);
    EXPECT_EQ(outcome.Code, ExitCode::Input);
    // The whole error text is compared, so a second message or a missing line end fails as well.
    EXPECT_EQ(outcome.Errors, QStringLiteral("solvarin-calc: ") + GetParam().message + u'\n');
    // A refused run must not leave a partial table or header behind.
    EXPECT_TRUE(outcome.Output.isEmpty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, GridAndCompositionRefusalTest,
    testing::Values(
        RefusalCase{"compositionInTheReport", {"--composition", "--format", "report"},
                    "--composition gives tsv, csv or json, not --format report"},
        RefusalCase{"tempsInTheReport", {"--temps", "0:800:1", "--format", "report"},
                    "--temps gives tsv, csv or json, not --format report"},
        RefusalCase{"tempsWithMode", {"--temps", "0:800:1", "--mode", "25"}, "--temps and --mode exclude each other"},
        RefusalCase{"twoParts", {"--temps", "0:800"}, "--temps: write FROM:TO:STEP, three numbers (not 0:800)"},
        RefusalCase{"notNumbers", {"--temps", "a:b:c"},
                    "--temps FROM: \"a\" is not a number: write a decimal number such as 2, 0.5 or 1e-3, without "
                    "blanks, commas or units"},
        RefusalCase{"aComma", {"--temps", "0:800:0,5"},
                    "--temps STEP: \"0,5\" is not a number: write a decimal number such as 2, 0.5 or 1e-3, without "
                    "blanks, commas or units"},
        RefusalCase{"stepTooFine", {"--temps", "0:800:0.001"}, "--temps: the step 0.001 °C is below 0.01"},
        RefusalCase{"negativeStep", {"--temps", "0:800:-1"}, "--temps: the step -1 °C is below 0.01"},
        RefusalCase{"backwards", {"--temps", "500:100:1"}, "--temps: FROM 500 °C lies above TO 100 °C"},
        RefusalCase{"belowZeroCelsius", {"--temps", "-1:800:1"}, "--temps: -1:800:1 is outside 0–827 °C"},
        RefusalCase{"above1100K", {"--temps", "0:828:1"}, "--temps: 0:828:1 is outside 0–827 °C"},
        RefusalCase{"kelvinBelow273", {"--kelvin", "--temps", "272:300:1"}, "--temps: 272:300:1 is outside 273–1100 K"}),
    CaseName());
// clang-format on

}  // namespace
