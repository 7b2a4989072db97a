// What each value of solvarin-calc's tables is per: the limiting compound or the reaction as
// written; a Kp beyond the range of a double, calculated through its log; and the zero of the
// Celsius columns.
#include "CaseName.h"
#include "PointTable.h"
#include "TempFiles.h"
#include "cli/CalcCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

#include <gtest/gtest.h>

namespace {

const QByteArray Compounds =
    "\"H2\", 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
    "\"O2\", 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
    "\"H2O\", 0, 2, 1,-54.6162,-53.5181,-52.3599,-51.1556,-49.9151,-48.6456,-47.3528,-46.0412\r\n"
    "\"CO2\", 1, 0, 2,-94.2594,-94.3264,-94.3894,-94.4473,-94.4989,-94.5438,-94.5824,-94.6151\r\n"
    "\"n-C8H18\", 8, 18, 0, 4.1547, 22.6715, 41.9042, 61.5916, 81.5696, 101.7317, 122.0066, 142.3459\r\n";

const QStringList Octane{"2 n-C8H18 + 25 O2 = 16 CO2 + 18 H2O", "--ratio", "1:12.5", "--limit", "n-C8H18"};
// Hydrogen burnt, 2 : 1, with more arguments.
QStringList water(const QStringList& more)
{
    return QStringList{"2 H2 + O2 = 2 H2O", "--ratio", "2:1"} + more;
}

class ValueBasisTest : public testing::Test {
public:
    CalcOutcome run(const QStringList& args) const
    {
        return RunCalcCommand(QStringList(args) << "--data" << data, {QStringLiteral(SOLVER_LIBRARY_DIR)});
    }

    TempFolder folder;
    QString data = folder.Write("Kendrova.dat", Compounds);
};

// log10 of a positive number as written, also one beyond the range of a double.
double log10OfText(const QByteArray& text)
{
    const qsizetype e = text.indexOf('e');
    return e < 0 ? std::log10(text.toDouble()) : std::log10(text.left(e).toDouble()) + text.mid(e + 1).toDouble();
}

// The same reaction with --limit H2 and with --limit O2 gave dG 2.5 and 5.1 under one column
// name dG_kcal; scripts compared them as one quantity.
TEST_F(ValueBasisTest, PerLimitingValuesSayTheirBasisAndTheReactionAsWrittenIsTheSameForBoth)
{
    const CalcOutcome byHydrogen = run(water({"--limit", "H2"}));
    const CalcOutcome byOxygen = run(water({"--limit", "O2"}));
    ASSERT_EQ(byHydrogen.Code, ExitCode::Ok) << byHydrogen.Errors.toStdString();
    ASSERT_EQ(byOxygen.Code, ExitCode::Ok) << byOxygen.Errors.toStdString();
    const PointTable h(byHydrogen.Output, '\t');
    const PointTable o(byOxygen.Output, '\t');
    ASSERT_EQ(h.Rows(), o.Rows());
    for (qsizetype r = 0; r < h.Rows(); ++r) {
        EXPECT_EQ(h.At(r, "limiting_compound"), "H2");
        EXPECT_EQ(o.At(r, "limiting_compound"), "O2");
        // Per mole of O2 the reaction is 2 H2 + O2, per mole of H2 half of it.
        EXPECT_DOUBLE_EQ(o.Number(r, "dG_kcal_per_mol_limiting"), 2 * h.Number(r, "dG_kcal_per_mol_limiting"));
        EXPECT_DOUBLE_EQ(o.Number(r, "log10_Kp"), 2 * h.Number(r, "log10_Kp"));
        for (const char* written : {"dG_rxn_kcal", "dG_rxn_kJ", "log10_K_rxn"})
            EXPECT_DOUBLE_EQ(h.Number(r, written), o.Number(r, written)) << written;
        EXPECT_DOUBLE_EQ(o.Number(r, "dG_rxn_kcal"), o.Number(r, "dG_kcal_per_mol_limiting"));
        EXPECT_DOUBLE_EQ(h.Number(r, "log10_Kp"), std::log10(h.Number(r, "Kp_per_mol_limiting")));
    }
}

// Octane burnt at 300 K has log10 K of about 870 per mole of octane: refused before as beyond
// the range of a double, it is calculated through ln Kp.
TEST_F(ValueBasisTest, AKpBeyondADoubleIsCalculatedThroughItsLog)
{
    const CalcOutcome outcome = run(QStringList(Octane) + QStringList{"--kelvin", "--format", "csv"});
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    const PointTable table(outcome.Output, ',');
    ASSERT_EQ(table.Rows(), 33);
    for (qsizetype r = 0; r < table.Rows(); ++r) {
        const double kelvin = table.Number(r, "T_K");
        const double log10Kp = table.Number(r, "log10_Kp");
        EXPECT_NEAR(log10Kp, -table.Number(r, "dG_kcal_per_mol_limiting") * 503.216560253138 / kelvin / std::log(10.0),
                    1e-12 * log10Kp);
        EXPECT_NEAR(log10OfText(table.At(r, "Kp_per_mol_limiting")), log10Kp, 1e-11 * log10Kp) << kelvin;
        EXPECT_DOUBLE_EQ(table.Number(r, "log10_K_rxn"), 2 * log10Kp);
        EXPECT_EQ(table.At(r, "conversion"), "1");
    }
    EXPECT_GT(table.Number(0, "log10_Kp"), 308) << "300 K must lie beyond the range of a double";
    EXPECT_FALSE(outcome.Output.contains("inf")) << "no infinity passes for a number";

    const CalcOutcome json = run(QStringList(Octane) + QStringList{"--kelvin", "--format", "json", "--composition"});
    ASSERT_EQ(json.Code, ExitCode::Ok) << json.Errors.toStdString();
    EXPECT_FALSE(json.Output.contains("inf") || json.Output.contains("nan") || json.Output.contains("Infinity"));
    // Qt's reader refuses a number beyond the range of a double, which JSON itself allows; the
    // rest must read.
    const QByteArray readable =
        QString::fromUtf8(json.Output).replace(QRegularExpression("[0-9.]+e\\+[0-9]{3,}"), "1").toUtf8();
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(readable, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject meta = document["meta"].toObject();
    EXPECT_EQ(meta["format_version"].toInt(), 3);
    EXPECT_EQ(meta["reaction"].toObject()["limiting_coefficient"].toDouble(), 2);
    const QJsonObject first = document["points"].toArray()[0].toObject();
    EXPECT_EQ(first["conversion"].toDouble(), 1);
    // What is left of the octane: far below the range of a double, written from its log.
    EXPECT_TRUE(json.Output.contains("\"n-C8H18\": {\"y\": ") && json.Output.contains("e-"));
}

TEST_F(ValueBasisTest, TheCelsiusColumnIsNamedAfterItsZero)
{
    const PointTable window(run(water({"--limit", "H2", "--mode", "100"})).Output, '\t');
    ASSERT_EQ(window.Rows(), 9);
    EXPECT_EQ(window.At(0, "T_K"), "273");
    EXPECT_EQ(window.At(0, "T_C273"), "0");

    const CalcOutcome outcome = run(water({"--limit", "H2", "--mode", "100", "--celsius-zero", "273.15"}));
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    const PointTable table(outcome.Output, '\t');
    ASSERT_EQ(table.Rows(), 9);
    for (qsizetype r = 0; r < table.Rows(); ++r) {
        EXPECT_EQ(table.Number(r, "T_C"), 100 * r);
        EXPECT_EQ(table.At(r, "T_K"), QByteArray::number(273 + 100 * r) + ".15");
    }
    // Calculated at the temperature printed: 373.15 K is not the window's 373 K.
    EXPECT_NE(table.At(1, "dG_kcal_per_mol_limiting"), window.At(1, "dG_kcal_per_mol_limiting"));

    const CalcOutcome grid = run(water({"--limit", "H2", "--celsius-zero", "273.15", "--temps", "25:26:0.5"}));
    const PointTable own(grid.Output, '\t');
    ASSERT_EQ(own.Rows(), 3);
    EXPECT_EQ(own.At(1, "T_C"), "25.5");
    EXPECT_EQ(own.At(1, "T_K"), "298.65");

    const CalcOutcome json = run(water({"--limit", "H2", "--celsius-zero", "273.15", "--format", "json"}));
    const QJsonObject meta = QJsonDocument::fromJson(json.Output).object()["meta"].toObject();
    EXPECT_EQ(meta["celsius_zero_K"].toDouble(), 273.15);
}

struct ZeroRefusal {
    std::string name;
    QStringList args;
};
PRINT_CASE_AS_NAME(ZeroRefusal)

class CelsiusZeroRefusalTest : public ValueBasisTest, public testing::WithParamInterface<ZeroRefusal> {};

TEST_P(CelsiusZeroRefusalTest, IsAUsageError)
{
    const CalcOutcome outcome = run(water(QStringList{"--limit", "H2"} + GetParam().args));
    EXPECT_EQ(outcome.Code, ExitCode::Input);
    EXPECT_TRUE(outcome.Output.isEmpty());
    EXPECT_TRUE(outcome.Errors.contains("--celsius-zero") || outcome.Errors.contains("273"))
        << outcome.Errors.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, CelsiusZeroRefusalTest,
    testing::Values(ZeroRefusal{"otherZero", {"--celsius-zero", "273.16"}},
                    ZeroRefusal{"report", {"--celsius-zero", "273.15", "--format", "report"}},
                    ZeroRefusal{"plot", {"--celsius-zero", "273.15", "--plot", "figure.png"}}),
    CaseName());
// clang-format on

}  // namespace
