#pragma once

#include "calc/ReactionSystem.h"
#include "cli/InverseAnswers.h"
#include "cli/TablePoints.h"
#include "results/DisplayUnits.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class PanelView;
struct ResultSet;

enum class OutputFormat { Report, Tsv, Csv, Json };

// Shortest text that reads back as the same double: the outputs for other programs carry every
// bit of the results.
QString ExactNumber(double value);

// Where a point of the window's grids got its Gibbs energy: "data" (300, 400, … 1000 K),
// "interpolated" (between the two data values the run took) or "extrapolated".
QString PointSource(double kelvin);

// An answer as the tables show it: "812.34", "300.00-400.00" for a stretch, "none in range".
QString CrossingsText(const Crossings& crossings);

// What the tables of one invocation hold.
struct TableContent {
    std::vector<PressurePoints> Pressures;
    InverseAnswers Answers;
    QString Grid;  // "celsius" or "kelvin"
    QString Mode;  // "25K", "100K" or "temps"
    // With the composition: the prepared system at each pressure, in the order of Pressures.
    std::vector<ReactionSystem> Systems;
};

// tsv, csv or json (UTF-8): one row per point for each pressure, then the inverse answers. Both
// energy units are given; with the systems, each point's mole fractions and partial pressures.
QByteArray TableOutput(const TableContent& content, OutputFormat format);

// The result file the window writes: the report and one CR LF, Shift_JIS or UTF-8. Throws
// CalcFailure(Internal) when Shift_JIS cannot hold a character of the report.
QByteArray ResultFileBytes(const PanelView& panel, const ResultSet& results, const DisplayUnits& units,
                           const QDateTime& now, bool utf8);
