// The whole mixture bound to the compound data file and the run's grids: its candidates, its
// feed, its Gibbs energies by the run's own rule, and the one reaction it must reproduce.
#include "calc/MixtureCalculation.h"

#include "DryReforming.h"
#include "TempFiles.h"
#include "calc/CalculationRun.h"
#include "calc/Composition.h"
#include "calc/CompoundFile.h"
#include "calc/SolverLibrary.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

const QString ShippedFile = QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat");

// The run's Gibbs energies on both grids are the reaction's tabulated values through the one
// rule the mixture takes for every compound: bit for bit.
TEST(MixtureCalculationTest, GibbsEnergiesFollowTheRunsOwnRule)
{
    const CompoundFile compounds(ShippedFile);
    SolverLibrary solver{QStringLiteral(SOLVER_LIBRARY_DIR)};
    PlainPanel panel = DryReformingPanel();
    panel.Tetra = true;
    ResultSet set;
    ReactionSystem system;
    ASSERT_FALSE(CalculateWholeRun(panel, compounds, solver, set, &system));
    std::array<double, TabulatedTemperatureCount> tabulated{};
    for (int k = 0; k < TabulatedTemperatureCount; ++k)
        tabulated[size_t(k)] = ReactionGibbsEnergy(system, compounds, 300 + 100 * k);
    const std::array<double, GridPoints> kelvin = GridGibbsEnergies(tabulated, false, solver);
    const std::array<double, GridPoints> celsius = GridGibbsEnergies(tabulated, true, solver);
    for (int i = 0; i < GridPoints; ++i) {
        EXPECT_EQ(kelvin[size_t(i)], set.Kelvin.DeltaG[size_t(i)]) << "Kelvin point " << i;
        EXPECT_EQ(celsius[size_t(i)], set.Celsius.DeltaG[size_t(i)]) << "Celsius point " << i;
    }
}

TEST(MixtureCalculationTest, CandidatesAreTheFilesWholeCompoundsOnceEach)
{
    TempFolder folder;
    const QString data =
        folder.Write("Kendrova.dat",
                     "\"H2\", 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
                     "\"CO\", 1, 0, 1,-32.8, -35, -37.1, -39.3, -41.5, -43.6, -45.7, -47.9\r\n"
                     "\"CO\", 1, 0, 2, 1, 1, 1, 1, 1, 1, 1, 1\r\n"  // a second record of a name: not the one looked up
                     "\"half\", 0.5, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1\r\n"  // no whole count
                     "\"minus\", -1, 2, 0, 1, 1, 1, 1, 1, 1, 1, 1\r\n"  // a negative count
                     "\"none\", 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1\r\n"    // no atom
                     "\"cut\", 1, 4, 0, 1, 2\r\n"                       // cut short
                     "\"carbon monoxide\", 1, 0, 1,-32.8, -35, -37.1, -39.3, -41.5, -43.6, -45.7, -47.9\r\n"
                     "\"CO2\", 1, 0, 2,-94.3,-94.3,-94.4,-94.4,-94.5,-94.5,-94.6,-94.6\r\n");
    const CompoundFile compounds(data);
    const MixtureCandidates all = ReadMixtureCandidates(compounds, {});
    EXPECT_EQ(all.Names, (QStringList{"H2", "CO", "carbon monoxide", "CO2"}));
    EXPECT_EQ(all.Atoms[1], (mixture::Atoms{1, 0, 1})) << "the first CO record, as the lookup takes it";
    EXPECT_EQ(all.LeftOut, (QStringList{"half", "minus", "none", "cut"}));
    EXPECT_EQ(all.Twins, (QList<QStringList>{{"CO", "carbon monoxide"}}));

    const MixtureCandidates some = ReadMixtureCandidates(compounds, {.Excluded = {"carbon monoxide", "H2"}});
    EXPECT_EQ(some.Names, (QStringList{"CO", "CO2"}));
    const MixtureCandidates only = ReadMixtureCandidates(compounds, {.Only = QStringList{"CO2", "H2"}});
    EXPECT_EQ(only.Names, (QStringList{"H2", "CO2"}));
}

TEST(MixtureCalculationTest, TheFeedIsTheReactantsInTheirRatiosPerMoleOfTheLimitingCompound)
{
    const CompoundFile compounds(ShippedFile);
    ReactionSystem system = DryReformingSystem();
    system.MolarRatio = {1, 3, 0, 0};
    EXPECT_EQ(FeedElements(system, compounds), (std::array<double, 3>{4, 12, 2}));
}

// With the candidates limited to the reaction's own species, which allow one reaction only,
// the whole mixture is the one reaction's mixture.
TEST(MixtureCalculationTest, TheReactionsOwnSpeciesGiveTheOneReactionsComposition)
{
    const CompoundFile compounds(ShippedFile);
    SolverLibrary solver{QStringLiteral(SOLVER_LIBRARY_DIR)};
    for (const double pressure : {0.1, 1.0, 30.0}) {
        PlainPanel panel = DryReformingPanel();
        panel.Tetra = true;
        panel.Pressure() = QString::number(pressure);
        ResultSet set;
        ReactionSystem system;
        ASSERT_FALSE(CalculateWholeRun(panel, compounds, solver, set, &system));
        const MixtureResults mixture =
            CalculateMixture(system, compounds, solver, {.Only = QStringList{"CO2", "CH4", "CO", "H2"}}, 1);
        for (const bool celsius : {false, true}) {
            const ResultGrid& grid = celsius ? set.Celsius : set.Kelvin;
            const std::vector<MixturePoint>& points = celsius ? mixture.Celsius : mixture.Kelvin;
            ASSERT_EQ(points.size(), size_t(GridPoints));
            for (int i = 0; i < GridPoints; ++i) {
                SCOPED_TRACE(testing::Message() << pressure << " atm, " << points[size_t(i)].Kelvin << " K");
                const mixture::MixtureSolution& s = points[size_t(i)].Solution;
                ASSERT_TRUE(s.Found) << s.Failure;
                const Composition one = EquilibriumComposition(system, SolverLnKp(grid.Kp[i], grid.LnKp[i]));
                for (const SpeciesAmount& species : one.Species) {
                    const qsizetype j = mixture.Candidates.Names.indexOf(species.Name);
                    ASSERT_GE(j, 0);
                    // The mixture interpolates each compound, the run the reaction's sum: the
                    // Gibbs energies may part in their last bits, which moves ln y by 1e-14.
                    EXPECT_NEAR(s.LnFractions[size_t(j)], species.LnFraction, 1e-13) << species.Name.toStdString();
                }
            }
        }
    }
}

// Dry reforming over graphite at 1 atm deposits carbon at every point of both grids, and the
// water of the reverse shift stands beside the one reaction's products.
TEST(MixtureCalculationTest, DryReformingOverGraphiteDepositsCarbonEverywhere)
{
    const CompoundFile compounds(ShippedFile);
    SolverLibrary solver{QStringLiteral(SOLVER_LIBRARY_DIR)};
    PlainPanel panel = DryReformingPanel();
    ResultSet set;
    ReactionSystem system;
    ASSERT_FALSE(CalculateWholeRun(panel, compounds, solver, set, &system));
    const MixtureResults mixture = CalculateMixture(system, compounds, solver, {.Graphite = true}, 4);
    ASSERT_EQ(mixture.Kelvin.size(), 9u);
    const qsizetype water = mixture.Candidates.Names.indexOf("H2O");
    for (const auto* points : {&mixture.Kelvin, &mixture.Celsius}) {
        for (const MixturePoint& point : *points) {
            ASSERT_TRUE(point.Solution.Found) << point.Kelvin << " K: " << point.Solution.Failure;
            EXPECT_TRUE(point.Solution.Deposits) << point.Kelvin << " K";
            EXPECT_GT(point.Solution.Amounts[size_t(water)], 0);
        }
    }
}

}  // namespace
