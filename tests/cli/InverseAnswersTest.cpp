// The inverse answers against closed forms: compounds whose Gibbs energies of formation are
// straight lines (or chosen points) in a data file of the test's own, so that the temperature of
// ΔG = 0 and of a given conversion can be written down exactly.
#include "cli/CalcCommand.h"
#include "CaseName.h"
#include "calc/CompoundFile.h"
#include "cli/InverseAnswers.h"
#include "cli/PressureSeries.h"
#include "calc/SolverLibrary.h"
#include "TempFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Values = std::array<double, 8>;  // at 300, 400, … 1000 K

// 0.005 K from rounding to 0.01 K, the rest from the bisection and the solver's own precision.
constexpr double Tolerance = 0.006;

QByteArray record(const char* name, int carbon, const Values& g)
{
    QByteArray line = QByteArray("\"") + name + "\"," + QByteArray::number(carbon) + ",0,0";
    for (double v : g)
        line += ',' + QByteArray::number(v, 'g', 17);
    return line + "\r\n";
}

Values line(double a, double b)
{
    Values g{};
    for (int k = 0; k < 8; ++k)
        g[size_t(k)] = a + b * (300 + 100 * k);
    return g;
}

// "A = B" (one mole to one mole: the conversion is Kp / (1 + Kp) at every pressure) and
// "D = 2 M" (x = sqrt(Kp / (Kp + 4 P))), each with the reaction's ΔG given.
struct Synthetic {
    TempFolder folder;
    QString data;

    Synthetic(const Values& isomerisation, const Values& dissociation)
    {
        Values half{};
        for (size_t k = 0; k < 8; ++k)
            half[k] = dissociation[k] / 2;
        data = folder.Write("Kendrova.dat", record("A", 1, Values{}) + record("B", 1, isomerisation) +
                                                record("D", 2, Values{}) + record("M", 1, half));
    }

    InverseAnswers answers(const char* reaction, const QStringList& pressures, bool kelvinGrid = false) const
    {
        PlainPanel panel;
        const QString text = QString::fromLatin1(reaction);
        panel.React(0) = text.section(u' ', 0, 0);
        panel.Molar(0) = QStringLiteral("1");
        panel.ProductNum(0) = text.contains(u'2') ? QStringLiteral("2") : QStringLiteral("1");
        panel.Product(0) = text.section(u' ', -1);
        panel.Restrict = 0;
        panel.Tetra = true;
        const CompoundFile compounds(data);
        SolverLibrary solver{QStringLiteral(SOLVER_LIBRARY_DIR)};
        const PressureSeries series(panel, pressures, compounds, solver);
        return FindInverseAnswers(series, solver, kelvinGrid);
    }
};

void expectCrossings(const Crossings& actual, const Crossings& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(actual[k].From, expected[k].From, Tolerance) << k;
        EXPECT_NEAR(actual[k].To, expected[k].To, Tolerance) << k;
        // Rounded to 0.01 K, as the outputs show them.
        EXPECT_EQ(actual[k].From, std::round(actual[k].From * 100) / 100);
    }
}

Crossing at(double kelvin)
{
    return {kelvin, kelvin};
}

struct ZeroCase {
    std::string name;
    Values deltaG;
    Crossings expected;
    bool kelvinGrid = false;  // searched over 300–1100 K instead of the Celsius grid's 273–1073 K
};
PRINT_CASE_AS_NAME(ZeroCase)

class GibbsZeroTest : public testing::TestWithParam<ZeroCase> {};

TEST_P(GibbsZeroTest, FoundOnTheProgramsOwnPiecewiseLine)
{
    const Synthetic synthetic(GetParam().deltaG, Values{});
    expectCrossings(synthetic.answers("A = B", {"1"}, GetParam().kelvinGrid).GibbsZero, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GibbsZeroTest,
    testing::Values(
        ZeroCase{"noneInRange", {1, 1, 1, 1, 1, 1, 1, 1}, {}},
        ZeroCase{"insideASegment", line(10, -0.016), {at(625)}},
        ZeroCase{"atATabulatedPoint", {3, 2, 1, 0, -1, -2, -3, -4}, {at(600)}},
        ZeroCase{"severalAscending", {1, -1, -1, 1, 1, 1, 1, -1}, {at(350), at(550), at(950)}},
        // Below 300 K the line through 300 and 400 K goes on; above 1000 K the one through 900 and 1000 K.
        ZeroCase{"extrapolatedBelow300", {0.1, 1.1, 2, 3, 4, 5, 6, 7}, {at(290)}},
        ZeroCase{"extrapolatedBeyond1000", {-8, -7, -6, -5, -4, -3, -1.5, -0.5}, {at(1050)}},
        ZeroCase{"zeroThroughout", {0, 0, 0, 0, 0, 0, 0, 0}, {{273, 1073}}},
        ZeroCase{"zeroThroughoutTheKelvinGrid", {0, 0, 0, 0, 0, 0, 0, 0}, {{300, 1100}}, true},
        // Only within the grid shown: 290 K lies below the Kelvin grid, 1090 K above the Celsius grid.
        ZeroCase{"belowTheKelvinGrid", {0.1, 1.1, 2, 3, 4, 5, 6, 7}, {}, true},
        ZeroCase{"aboveTheCelsiusGrid", line(-9.81, 0.009), {}},
        ZeroCase{"onTheKelvinGrid", line(-9.81, 0.009), {at(1090)}, true},
        ZeroCase{"zeroOverOneStretch", {1, 0, 0, 1, 1, 1, 1, 1}, {{400, 500}}}),
    CaseName());

TEST(ConversionCrossingTest, OneToOneReactionMatchesKpOverOnePlusKpAtEveryPressure)
{
    const double a = 10, b = -0.02;  // ΔG = 0 at 500 K
    const Synthetic synthetic(line(a, b), Values{});
    const InverseAnswers answers = synthetic.answers("A = B", {"1", "7"});
    // 50 %: Kp = 1; 90 %: Kp = 9, so a + b·T = −T·ln 9 / c.
    const double ninety = -a / (b + std::log(9.0) / KcalPerKelvinToLnKp);
    ASSERT_EQ(answers.Conversion.size(), 2u);
    for (const auto& p : answers.Conversion) {
        expectCrossings(p.Half, {at(500)});
        expectCrossings(p.NinetyPercent, {at(ninety)});
    }
    expectCrossings(answers.GibbsZero, {at(500)});
}

TEST(ConversionCrossingTest, DissociationMovesWithThePressure)
{
    const double a = 20, b = -0.025;  // ΔG = 0 at 800 K
    const Synthetic synthetic(Values{}, line(a, b));
    const InverseAnswers answers = synthetic.answers("D = 2 M", {"1", "10"});

    // ln Kp = −(a + b·T)·c / T, so T = −a·c / (ln Kp + b·c); x = 0.5 at Kp = 4P/3, x = 0.9 at
    // Kp = 4·0.81·P / 0.19.
    const double c = KcalPerKelvinToLnKp;
    auto kelvinFor = [&](double kp) { return -a * c / (std::log(kp) + b * c); };
    expectCrossings(answers.Conversion[0].Half, {at(kelvinFor(4.0 / 3))});
    expectCrossings(answers.Conversion[0].NinetyPercent, {at(kelvinFor(4 * 0.81 / 0.19))});
    // Ten times the pressure pushes the 50 % point past 1000 K, onto the extrapolated line, and
    // the 90 % point out of range.
    expectCrossings(answers.Conversion[1].Half, {at(kelvinFor(40.0 / 3))});
    EXPECT_GT(answers.Conversion[1].Half[0].From, 1000);
    EXPECT_TRUE(answers.Conversion[1].NinetyPercent.empty());
}

TEST(InverseAnswersOutputTest, TablesAndJsonCarryTheSameAnswers)
{
    const Synthetic synthetic(line(10, -0.02), Values{0, 0, 0, 0, 0, 0, 0, 0});
    const CalcEnvironment environment{QStringLiteral(SOLVER_LIBRARY_DIR)};
    auto run = [&](const char* reaction, const char* format) {
        const CalcOutcome outcome = RunCalcCommand(
            {QString::fromLatin1(reaction), "--ratio", "1", "--limit", "1", "--data", synthetic.data, "--format",
             QString::fromLatin1(format), "--pressure", "1", "--pressure", "2"},
            environment);
        EXPECT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
        return outcome.Output;
    };

    const QByteArray tsv = run("A = B", "tsv");
    const QByteArray answers = tsv.mid(tsv.indexOf("\n\n") + 2);
    const double ninety = -10 / (-0.02 + std::log(9.0) / KcalPerKelvinToLnKp);
    const QByteArray ninetyText = QByteArray::number(ninety, 'f', 2);
    EXPECT_EQ(answers, "pressure_atm\tanswer\tT_K\n"
                       "\tdG=0\t500.00\n"
                       "1\tconversion=50%\t500.00\n"
                       "1\tconversion=90%\t" + ninetyText + "\n"
                       "2\tconversion=50%\t500.00\n"
                       "2\tconversion=90%\t" + ninetyText + "\n");

    // D = 2 M with ΔG = 0 throughout: Kp = 1, x = sqrt(1 / (1 + 4P)) stays below 50 %.
    const QByteArray csv = run("D = 2 M", "csv");
    EXPECT_TRUE(csv.endsWith(",dG=0,273.00-1073.00\r\n"
                             "1,conversion=50%,none in range\r\n"
                             "1,conversion=90%,none in range\r\n"
                             "2,conversion=50%,none in range\r\n"
                             "2,conversion=90%,none in range\r\n"))
        << csv.right(300).constData();

    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run("A = B", "json"), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(json["dG_zero_K"].toArray(), QJsonArray{500.0});
    const QJsonArray pressures = json["pressures"].toArray();
    ASSERT_EQ(pressures.size(), 2);
    EXPECT_EQ(pressures[1].toObject()["pressure_atm"].toDouble(), 2);
    EXPECT_EQ(pressures[1].toObject()["conversion_50_K"].toArray(), QJsonArray{500.0});
    EXPECT_EQ(pressures[1].toObject()["conversion_90_K"].toArray(), QJsonArray{ninetyText.toDouble()});
    EXPECT_EQ(pressures[0].toObject()["points"].toArray().size(), 33);

    const QJsonObject flat = QJsonDocument::fromJson(run("D = 2 M", "json")).object();
    EXPECT_EQ(flat["dG_zero_K"].toArray(), (QJsonArray{QJsonObject{{"from", 273.0}, {"to", 1073.0}}}));
    EXPECT_EQ(flat["pressures"].toArray()[0].toObject()["conversion_50_K"].toArray(), QJsonArray{});
}

}  // namespace
