#pragma once

#include "calc/MixtureCalculation.h"
#include "results/CompositionTable.h"
#include "results/DisplayUnits.h"
#include "results/ResultsState.h"

#include <QStringList>

struct ResultSet;

// The whole mixture as the window "平衡組成" shows it: the species the table shows, its columns
// for solid carbon, and what it says of the points without an answer.

// A species whose fraction stays below this at every point is hidden unless all are asked for.
inline constexpr double ShownFractionThreshold = 1e-6;

// The compounds the mixture may form with the window's choices.
MixtureChoice MixtureChoiceOf(const MixtureViewChoices& choices);

// The table of the whole mixture at the points of the shown results, on the grid of the units:
// the reaction's own species first (in the one-reaction table's order, an exact 0 where one is
// excluded), then the other candidates by their largest fraction over the points, the largest
// first, without those below ShownFractionThreshold everywhere unless showAll; with graphite
// allowed, the carbon deposited (mol per mole of the limiting compound) and the carbon activity
// of the gas. A point without an answer is named in the notes, as are the records left out and
// the compounds counted twice.
CompositionTable ComposeMixtureTable(const ResultSet& results, const MixtureResults& mixture, DisplayUnits units,
                                     bool showAll);

// The note of a point without an answer.
QString MixtureFailureNote(int temperature, DisplayUnits units);
