#pragma once

#include "results/DisplayUnits.h"
#include "cli/InverseAnswers.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class PanelView;
class PressureSeries;
struct ResultSet;

enum class OutputFormat { Report, Tsv, Csv, Json };

// Shortest text that reads back as the same double: the outputs for other programs carry every
// bit of the results.
QString ExactNumber(double value);

// text as a JSON string, quotes included.
QByteArray JsonString(const QString& text);

// Where a point's Gibbs energy came from: "data" (300, 400, … 1000 K), "interpolated" (between
// them) or "extrapolated" (below 300 or above 1000 K).
QString PointSource(double kelvin);

// An answer as the tables show it: "812.34", "300.00-400.00" for a stretch, "none in range".
QString CrossingsText(const Crossings& crossings);

// tsv, csv or json (UTF-8): one row per point of the Celsius grid, or of the Kelvin grid with
// units.KelvinMode, for each pressure; then the inverse answers. Both energy units are given.
QByteArray TableOutput(const PressureSeries& series, const InverseAnswers& answers, const DisplayUnits& units,
                       OutputFormat format);

// The result file the window writes: the report and one CR LF, Shift_JIS or UTF-8. Throws
// CalcFailure(Internal) when Shift_JIS cannot hold a character of the report.
QByteArray ResultFileBytes(const PanelView& panel, const ResultSet& results, const DisplayUnits& units,
                           const QDateTime& now, bool utf8);
