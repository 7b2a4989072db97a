#pragma once

#include "results/DisplayUnits.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

class MiniHelpSink;
class QPainter;
struct ResultSet;

// The number table: a header and nine rows, one for every 100 degrees (grid index 4·row).
// Positions are twips from the top-left corner of the table's drawing area.

inline constexpr int TableRows = 9;

// The values of one table row: grid index 4·row of both grids, as the run has them at hand.
struct TableRowValues {
    double KelvinDeltaG = 0;  // kcal per mole of limiting compound
    double CelsiusDeltaG = 0;
    double KelvinKp = 0;
    double CelsiusKp = 0;
    double KelvinConv = 0;  // fraction, 0 to 1
    double CelsiusConv = 0;
};

TableRowValues TableRowValuesAt(const ResultSet& results, int row);

// A text whose line box has its top-left corner at Position (twips).
struct TableText {
    QString Text;
    QPointF Position;

    friend bool operator==(const TableText&, const TableText&) = default;
};

// What one WriteTableRow draws: the header and its line only for row 0, then the row's cells
// (temperature, dG, Kp, conversion).
struct TableRowPicture {
    QList<TableText> Header;
    std::optional<QLineF> HeaderLine;
    QList<TableText> Cells;
};

TableRowPicture ComputeTableRow(int row, const TableRowValues& values, DisplayUnits units);

// The whole table, rows 0 to 8, as RedrawTable draws it after clearing the area.
QList<TableRowPicture> ComputeTable(const ResultSet& results, DisplayUnits units);

// The conversion column: below 10 % with three decimals, below 100 % with two decimals and at
// least two integer digits, and "100.0" from 100 % on. v in percent.
QString FormatPercent(double v);

struct TableStyle {
    QColor Text = Qt::black;  // texts and the header line
    double LineWidth = 1;     // device pixels
    QString FontFamily;       // the display font unless set
    double FontPoints = 10;
};

// Paints one row's picture onto any painter; twips (0, 0) at the painter's origin.
void PaintTableRow(QPainter& painter, const TableRowPicture& picture, const TableStyle& style);

// The table's horizontal zones: the temperature column switches K/°C, the dG column kcal/kJ.
enum class TableZone {
    None,         // x ≤ 0
    Temperature,  // 0 < x < 1000
    Energy,       // 1000 ≤ x < 2200
    Rest,         // x ≥ 2200
};

TableZone TableZoneAt(double x);

// A mouse button pressed on the table at x twips. True when a unit changed: the caller then
// redraws the graph and then the table.
bool NumberAreaClicked(double x, DisplayUnits& units);

// The pointer moved over the table at x twips: the zone's mini-help, or an empty line right of
// the unit columns whatever the mini-help option says.
void NumberAreaPointerMoved(double x, MiniHelpSink& sink);
