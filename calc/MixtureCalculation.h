#pragma once

#include "calc/CompoundRecord.h"
#include "calc/ResultSet.h"
#include "mixture/MixtureEquilibrium.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class CompoundFile;
class Solver;

// Which compounds may form beside the feed's: every one of the data file whose atoms the feed
// holds, but those excluded, or only those named; names compared as the lookup compares them.
struct MixtureChoice {
    bool Graphite = false;  // solid carbon may deposit
    QStringList Excluded = {};
    std::optional<QStringList> Only = std::nullopt;
};

// The candidates of the whole mixture from the compound data file, in the file's order, the
// first record of a name as the lookup takes it.
struct MixtureCandidates {
    QStringList Names;
    std::vector<mixture::Atoms> Atoms;
    std::vector<std::array<double, TabulatedTemperatureCount>> DeltaG;  // kcal/mol at 300 … 1000 K
    // Records that can be no species: atom counts not whole, negative or all 0, or a record cut
    // short; named so that the user learns why they are missing.
    QStringList LeftOut;
    // Names with the same atoms and the same eight Gibbs energies: one compound registered twice,
    // counted as two species.
    QList<QStringList> Twins;
};

MixtureCandidates ReadMixtureCandidates(const CompoundFile& compounds, const MixtureChoice& choice);

// The feed in mol of carbon, hydrogen and oxygen per mole of the limiting compound: the
// prepared reaction's reactants in their ratios, as the one-reaction run feeds them.
std::array<double, mixture::kElements> FeedElements(const ReactionSystem& prepared, const CompoundFile& compounds);

// A compound's Gibbs energy of formation at every point of a grid, kcal/mol, by the run's own
// rule: the data file's at 300, 400, … 1000 K, elsewhere Interp between the pair of Kelvin
// points the run takes for that point (the block around it, for the Celsius points 398 … 898 K
// the block above, 1100 K and 800 °C from 900 and 1000 K), in the run's single-precision
// temperatures.
std::array<double, GridPoints> GridGibbsEnergies(const std::array<double, TabulatedTemperatureCount>& tabulated,
                                                 bool celsius, Solver& solver);

// One point of the whole mixture; Solution.Found false with its failure where no answer was
// proved.
struct MixturePoint {
    double Kelvin = 0;
    mixture::MixtureSolution Solution;
};

// The whole mixture on both grids of a run, at the points it calculated.
struct MixtureResults {
    MixtureCandidates Candidates;
    std::array<double, mixture::kElements> Feed{};
    bool Graphite = false;
    std::vector<MixturePoint> Kelvin;   // point i at 300 + 25·i·step K
    std::vector<MixturePoint> Celsius;  // at 273 + 25·i·step K
};

// The mixture of the prepared reaction's feed at the run's points (every pointStep-th of 33),
// each started on the line through the two before it. A point that fails fails alone.
MixtureResults CalculateMixture(const ReactionSystem& prepared, const CompoundFile& compounds, Solver& solver,
                                const MixtureChoice& choice, int pointStep);
