// The inverse answers against closed forms: compounds whose Gibbs energies of formation are
// straight lines (or chosen points) in a data file of the test's own, so that the temperature of
// ΔG = 0 and of a given conversion can be written down exactly.
#include "cli/InverseAnswers.h"

#include "CaseName.h"
#include "TempFiles.h"
#include "calc/CompoundFile.h"
#include "calc/SolverLibrary.h"
#include "cli/CalcCommand.h"
#include "cli/PressureSeries.h"
#include "cli/TablePoints.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cmath>
#include <map>

#include <gtest/gtest.h>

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

// The answers of a run: where ΔG = 0, and the conversion's crossings at each pressure.
struct InverseAnswers {
    Crossings GibbsZero;
    std::vector<PressureAnswers> Conversion;
};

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
        const RunPoints points(series, solver, kelvinGrid, std::nullopt);
        InverseAnswers answers{points.GibbsZero(), {}};
        for (qsizetype k = 0; k < points.Count(); ++k)
            answers.Conversion.push_back(points.AnswersAt(k));
        return answers;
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

// clang-format off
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
// clang-format on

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
    const QString answers = synthetic.folder.Path("answers");
    auto run = [&](const char* reaction, const char* format) {
        QStringList args{
            QString::fromLatin1(reaction), "--ratio",    "1", "--limit",    "1", "--data", synthetic.data, "--format",
            QString::fromLatin1(format),   "--pressure", "1", "--pressure", "2"};
        if (QByteArray(format) != "json")
            args << "--answers" << answers;
        const CalcOutcome outcome = RunCalcCommand(args, environment);
        EXPECT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
        return QByteArray(format) == "json" ? outcome.Output : TempFolder::Read(answers);
    };

    const double ninety = -10 / (-0.02 + std::log(9.0) / KcalPerKelvinToLnKp);
    const QByteArray ninetyText = QByteArray::number(ninety, 'f', 2);
    const QByteArray ninetyCelsius = QByteArray::number(ninetyText.toDouble() - 273, 'f', 2);
    EXPECT_EQ(run("A = B", "tsv"),
              "pressure_atm\tquantity\tT_K\tT_C273\n"
              "1\tdG=0\t500.00\t227.00\n"
              "1\tconversion=0.5\t500.00\t227.00\n"
              "1\tconversion=0.9\t" +
                  ninetyText + "\t" + ninetyCelsius +
                  "\n"
                  "2\tdG=0\t500.00\t227.00\n"
                  "2\tconversion=0.5\t500.00\t227.00\n"
                  "2\tconversion=0.9\t" +
                  ninetyText + "\t" + ninetyCelsius + "\n");

    // D = 2 M with ΔG = 0 throughout: a stretch gives its two ends; Kp = 1, x = sqrt(1 / (1 + 4P))
    // stays below 50 %, so no conversion row at all.
    EXPECT_EQ(run("D = 2 M", "csv"),
              "pressure_atm,quantity,T_K,T_C273\r\n"
              "1,dG=0,273.00,0.00\r\n"
              "1,dG=0,1073.00,800.00\r\n"
              "2,dG=0,273.00,0.00\r\n"
              "2,dG=0,1073.00,800.00\r\n");

    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run("A = B", "json"), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray found = json["answers"].toArray();
    ASSERT_EQ(found.size(), 6);
    EXPECT_EQ(found[0].toObject(),
              (QJsonObject{{"pressure_atm", 1}, {"quantity", "dG=0"}, {"T_K", 500}, {"T_C273", 227}}));
    EXPECT_EQ(found[5].toObject()["pressure_atm"].toDouble(), 2);
    EXPECT_EQ(found[5].toObject()["quantity"].toString(), "conversion=0.9");
    EXPECT_EQ(found[5].toObject()["T_K"].toDouble(), ninetyText.toDouble());
    EXPECT_EQ(json["points"].toArray().size(), 66);
    EXPECT_EQ(json["notes"].toArray(), QJsonArray{});

    const QJsonObject flat = QJsonDocument::fromJson(run("D = 2 M", "json")).object();
    EXPECT_EQ(flat["answers"].toArray().size(), 4);
    EXPECT_EQ(flat["notes"].toArray(),
              (QJsonArray{"dG=0 at 1 atm holds from 273.00 to 1073.00 K", "conversion=0.5 at 1 atm: none in range",
                          "conversion=0.9 at 1 atm: none in range", "dG=0 at 2 atm holds from 273.00 to 1073.00 K",
                          "conversion=0.5 at 2 atm: none in range", "conversion=0.9 at 2 atm: none in range"}));
    const QJsonObject meta = flat["meta"].toObject();
    EXPECT_EQ(meta["reaction"].toObject()["normalised"].toString(), "D = 2 M");
    EXPECT_EQ(meta["limiting_compound"].toString(), "D");
    EXPECT_EQ(meta["data_file"].toString(), QFileInfo(synthetic.data).absoluteFilePath());
}

// Each reactant keeps its own coefficient in the typed order: a limiting compound below the
// first row is swapped to the top for the solver and must come back with its own numbers.
struct NormalisedCase {
    std::string name;
    QString reaction;
    QString ratio;
    QString limit;
    QString normalised;
    QJsonArray ratios;
};
PRINT_CASE_AS_NAME(NormalisedCase)

class NormalisedReactionTest : public testing::TestWithParam<NormalisedCase> {};

TEST_P(NormalisedReactionTest, IsPerMoleOfTheLimitingCompoundInTypedOrder)
{
    const NormalisedCase& c = GetParam();
    const Synthetic synthetic(Values{}, Values{});
    const CalcOutcome outcome = RunCalcCommand({c.reaction, "--ratio", c.ratio, "--limit", c.limit, "--data",
                                                synthetic.data, "--format", "json", "--mode", "100"},
                                               CalcEnvironment{QStringLiteral(SOLVER_LIBRARY_DIR)});
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    const QJsonObject meta = QJsonDocument::fromJson(outcome.Output).object()["meta"].toObject();
    EXPECT_EQ(meta["reaction"].toObject()["typed"].toString(), c.reaction);
    EXPECT_EQ(meta["reaction"].toObject()["normalised"].toString(), c.normalised);
    EXPECT_EQ(meta["ratios"].toArray(), c.ratios);
    EXPECT_EQ(meta["limiting_compound"].toString(), c.limit);
    EXPECT_EQ(meta["grid"].toObject()["unit"].toString(), "celsius");
    EXPECT_EQ(meta["mode"].toString(), "100K");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Limits, NormalisedReactionTest,
    testing::Values(
        NormalisedCase{"limitInTheFirstRow", "2 M + 4 A = D + 4 B", "1:3", "M", "M + 2 A = 0.5 D + 2 B", {1, 3}},
        NormalisedCase{"limitInTheSecondOfThree", "3 A + 4 M + 2 D = 11 B", "1:1:1", "M",
                       "0.75 A + M + 0.5 D = 2.75 B", {1, 1, 1}},
        NormalisedCase{"limitInTheThirdOfThree", "3 A + 4 M + 2 D = 11 B", "2:5:1", "D",
                       "1.5 A + 2 M + D = 5.5 B", {2, 5, 1}}),
    CaseName());
// clang-format on

}  // namespace

namespace {

// The conversion's answers come from the reaction quotient at 50 % and 90 %, the table's
// conversions from the solver: on a fine grid each answer must lie where the table's column
// passes the fraction, and each passing must have its answer.
struct FeedCase {
    std::string name;
    QString ratio;
    QString pressure;
    QString limit = QStringLiteral("CO2");
};
PRINT_CASE_AS_NAME(FeedCase)

class AnswersAgainstTheTableTest : public testing::TestWithParam<FeedCase> {};

TEST_P(AnswersAgainstTheTableTest, EachAnswerLiesWhereTheTablesConversionPassesItsFraction)
{
    const TempFolder folder;
    const QString data =
        folder.Write("Kendrova.dat",
                     "\"CO2\", 1, 0, 2,-94.2594,-94.3264,-94.3894,-94.4473,-94.4989,-94.5438,-94.5824,-94.6151\r\n"
                     "\"CH4\", 1, 4, 0,-12.0336,-10.1015,-7.8356,-5.4007,-2.8644,-.2635, 2.3762, 5.0446\r\n"
                     "\"CO\", 1, 0, 1,-32.8213,-34.9735,-37.1416,-39.3087,-41.4664,-43.6111,-45.7416,-47.8577\r\n"
                     "\"H2\", 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n");
    const QString answersFile = folder.Path("answers.tsv");
    const CalcOutcome outcome = RunCalcCommand(
        {"CO2 + CH4 = 2 CO + 2 H2", "--ratio", GetParam().ratio, "--limit", GetParam().limit, "--pressure",
         GetParam().pressure, "--kelvin", "--temps", "300:1100:0.5", "--data", data, "--answers", answersFile},
        {QStringLiteral(SOLVER_LIBRARY_DIR)});
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();

    std::vector<std::pair<double, double>> table;  // T_K, conversion
    for (const QByteArray& line : outcome.Output.split('\n').mid(1)) {
        const QByteArrayList fields = line.split('\t');
        if (fields.size() > 11)
            table.emplace_back(fields[2].toDouble(), fields[11].toDouble());
    }
    ASSERT_EQ(table.size(), 1601u);
    std::map<QByteArray, std::vector<double>> answers;
    for (const QByteArray& line : TempFolder::Read(answersFile).split('\n').mid(1)) {
        const QByteArrayList fields = line.split('\t');
        if (fields.size() == 4)
            answers[fields[1]].push_back(fields[2].toDouble());
    }
    for (const auto& [quantity, fraction] :
         {std::pair<QByteArray, double>{"conversion=0.5", 0.5}, {"conversion=0.9", 0.9}}) {
        std::vector<double> passings;  // the midpoints of the steps over which the column passes
        for (size_t i = 1; i < table.size(); ++i) {
            if ((table[i - 1].second < fraction) != (table[i].second < fraction))
                passings.push_back((table[i - 1].first + table[i].first) / 2);
        }
        const std::vector<double>& found = answers[quantity];
        ASSERT_EQ(found.size(), passings.size()) << quantity.constData();
        for (size_t k = 0; k < found.size(); ++k)
            EXPECT_NEAR(found[k], passings[k], 0.26) << quantity.constData();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Feeds, AnswersAgainstTheTableTest,
                         testing::Values(FeedCase{"equalShares", "1:1", "1"}, FeedCase{"highPressure", "1:1", "30"},
                                         FeedCase{"lowPressure", "1:1", "0.01"}, FeedCase{"methaneInExcess", "1:3", "1"},
                                         FeedCase{"methaneInExcessAtLowPressure", "1:1.5", "0.1"},
                                         FeedCase{"carbonDioxideInExcess", "3:1", "5", "CH4"}),
                         CaseName());
// clang-format on

}  // namespace
