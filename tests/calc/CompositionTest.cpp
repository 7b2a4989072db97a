// The equilibrium mixture from the solver's conversion: atoms conserved, fractions summing to 1,
// and the partial pressures giving back the Kp the conversion was solved for.
#include "calc/Composition.h"

#include "CaseName.h"
#include "calc/ReactionSystem.h"
#include "calc/SolverLibrary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Kind = PanelControl::Kind;

struct Atoms {
    double C, H, O;
};

// The lookup uses at(), which throws std::out_of_range for a name without a row, so a case with a
// new compound needs its atoms entered here first.
const std::map<QString, Atoms> atomsOf{
    {"CO2", {1, 0, 2}}, {"CH4", {1, 4, 0}},   {"CO", {1, 0, 1}},   {"H2", {0, 2, 0}},   {"H2O", {0, 2, 1}},
    {"O2", {0, 0, 2}},  {"CH3OH", {1, 4, 1}}, {"H2O2", {0, 2, 2}}, {"C2H6", {2, 6, 0}}, {"C2H4", {2, 4, 0}},
};

struct Term {
    const char* coefficient;
    const char* name;
    // An empty ratio counts as 1 when the test builds the feed. Products leave it empty because
    // only the reactants' ratios are read.
    const char* ratio = "";
};

struct ReactionCase {
    std::string name;
    std::vector<Term> reactants;
    std::vector<Term> products;
    // Counts in the order typed and must stay below reactants.size(), since the test indexes
    // reactants with it.
    int limitRow;  // 0..3
};
PRINT_CASE_AS_NAME(ReactionCase)

// The prepared system of a case at a pressure, through the window's own checks.
ReactionSystem prepared(const ReactionCase& c, double pressure)
{
    PlainPanel panel;
    for (size_t i = 0; i < c.reactants.size(); ++i) {
        panel.ReactNum(int(i)) = QString::fromLatin1(c.reactants[i].coefficient);
        panel.React(int(i)) = QString::fromLatin1(c.reactants[i].name);
        panel.Molar(int(i)) = QString::fromLatin1(c.reactants[i].ratio);
    }
    for (size_t i = 0; i < c.products.size(); ++i) {
        panel.ProductNum(int(i)) = QString::fromLatin1(c.products[i].coefficient);
        panel.Product(int(i)) = QString::fromLatin1(c.products[i].name);
    }
    panel.Restrict = c.limitRow;
    // Seventeen significant digits carry a double through text unchanged, so 0.01 reaches the
    // panel as the same value the test later multiplies the fractions by.
    panel.Pressure() = QString::number(pressure, 'g', 17);
    ReactionSystem system;
    CheckResult refused = GatherReactionSystem(panel, system);
    // Preparation runs only on a system that was gathered without refusal. A refusal from either
    // step is reported below as a failure that does not stop the caller, which still gets the
    // system back.
    if (!refused)
        refused = PrepareReactionSystem(panel, system);
    if (refused)
        ADD_FAILURE() << "refused: " << refused->Message.toStdString();
    return system;
}

// Atoms of one element in a list of (name, amount).
double atomsIn(const std::vector<std::pair<QString, double>>& amounts, double Atoms::*element)
{
    double sum = 0;
    for (const auto& [name, amount] : amounts)
        sum += atomsOf.at(name).*element * amount;
    return sum;
}

class CompositionTest : public testing::TestWithParam<ReactionCase> {
protected:
    SolverLibrary solver{QStringLiteral(SOLVER_LIBRARY_DIR)};
};

TEST_P(CompositionTest, ConservesAtomsAndGivesBackItsKp)
{
    const ReactionCase& c = GetParam();
    int checked = 0;
    double lowest = 1;
    double highest = 0;
    for (double pressure : {0.01, 1.0, 75.0}) {
        const ReactionSystem system = prepared(c, pressure);
        // The feed in the order typed: what the mixture must hold the atoms of.
        std::vector<std::pair<QString, double>> feed;
        const double limitingRatio =
            std::stod(c.reactants[size_t(c.limitRow)].ratio[0] ? c.reactants[size_t(c.limitRow)].ratio : "1");
        for (const Term& t : c.reactants)
            feed.emplace_back(QString::fromLatin1(t.name), (t.ratio[0] ? std::stod(t.ratio) : 1.0) / limitingRatio);

        for (double kp : {1e-40, 1e-20, 1e-12, 1e-6, 1e-3, 1.0, 1e3, 1e6, 1e9, 1e12, 1e20, 1e40}) {
            const double x = solver.CalCv(kp, system, SolverPrecision);
            if (!(x >= 1e-9))
                continue;
            ++checked;
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
            SCOPED_TRACE(testing::Message() << "P " << pressure << " Kp " << kp << " x " << x);
            const Composition mixture = EquilibriumComposition(system, std::log(kp));
            ASSERT_TRUE(mixture.Found);
            EXPECT_EQ(mixture.Conversion, x) << "the linked solver's conversion is the library's, bit for bit";
            ASSERT_EQ(mixture.Species.size(), c.reactants.size() + c.products.size());

            std::vector<std::pair<QString, double>> amounts;
            double fractions = 0;
            for (size_t i = 0; i < mixture.Species.size(); ++i) {
                const SpeciesAmount& s = mixture.Species[i];
                const Term& typed = i < c.reactants.size() ? c.reactants[i] : c.products[i - c.reactants.size()];
                EXPECT_EQ(s.Name, QString::fromLatin1(typed.name)) << "species in the order typed";
                EXPECT_GE(s.Amount, 0);
                EXPECT_DOUBLE_EQ(s.PartialPressure, s.Fraction * pressure);
                amounts.emplace_back(s.Name, s.Amount);
                fractions += s.Fraction;
            }
            EXPECT_NEAR(fractions, 1, 1e-15);
            for (double Atoms::*element : {&Atoms::C, &Atoms::H, &Atoms::O}) {
                const double before = atomsIn(feed, element);
                EXPECT_NEAR(atomsIn(amounts, element), before, 1e-14 * std::max(before, 1.0));
            }

            // Kp from the partial pressures, with the prepared coefficients the solver took.
            double lnKp = 0;
            for (size_t i = 0; i < mixture.Species.size(); ++i) {
                const bool reactant = i < c.reactants.size();
                // Rows of the prepared system: the limiting compound's swapped into the first.
                size_t row = i;
                if (reactant && int(i) == c.limitRow)
                    row = 0;
                else if (reactant && i == 0)
                    row = size_t(c.limitRow);
                const double nu = reactant ? -system.ReactantNum[row] : system.ProductNum[i - c.reactants.size()];
                lnKp += nu * std::log(mixture.Species[i].PartialPressure);
            }
            // What is left of a reactant near x = 1 comes from the solver's exact complement, not
            // from r − a·x: Kp comes back to 1e-12 however near 1 the conversion is.
            EXPECT_LE(std::fabs(std::expm1(lnKp - std::log(kp))), 1e-12);
        }
    }
    EXPECT_GE(checked, 6);
    EXPECT_LT(lowest, 1e-4) << "the Kp values must reach conversions near 0";
    EXPECT_GT(highest, 1 - 1e-4) << "and near 1";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Reactions, CompositionTest,
    testing::Values(
        ReactionCase{"oneTermASide", {{"1", "C2H6", "1"}}, {{"1", "C2H4"}, {"1", "H2"}}, 0},
        ReactionCase{"dryReformingOffTheShares", {{"1", "CO2", "1"}, {"1", "CH4", "1.7"}}, {{"2", "CO"}, {"2", "H2"}}, 0},
        ReactionCase{"methanationLimitedByTheSecondRow",
                     {{"1", "CO", "2"}, {"3", "H2", "3"}}, {{"1", "CH4"}, {"1", "H2O"}}, 1},
        ReactionCase{"fourTermsEachSideLimitedByTheThirdRow",
                     {{"1", "H2", "2"}, {"3", "O2", "9"}, {"1", "CO", "1"}, {"1", "CH4", "1.5"}},
                     {{"0.5", "H2O"}, {"1.5", "CO2"}, {"0.5", "CH3OH"}, {"1.5", "H2O2"}}, 2},
        ReactionCase{"fourTermsEachSideLimitedByTheFourthRow",
                     {{"1", "H2", "4"}, {"3", "O2", "13"}, {"1", "CO", "2"}, {"1", "CH4", "1"}},
                     {{"0.5", "H2O"}, {"1.5", "CO2"}, {"0.5", "CH3OH"}, {"1.5", "H2O2"}}, 3}),
    CaseName());
// clang-format on

}  // namespace
