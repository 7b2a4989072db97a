#pragma once

#include "results/DisplayUnits.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

struct ResultSet;

// The equilibrium mixture of the shown results, as the window "平衡組成" shows and copies it:
// per point of the run, the temperature and the mole fraction of every species. The species
// are those of the reaction kept with the result set, reactants then products in the order
// typed, never the entry panel's present contents.

struct CompositionRow {
    int Temperature = 0;              // °C, or K in Kelvin mode, as the report writes it
    std::vector<double> Fractions;    // mole fraction of each species, in the columns' order
    std::vector<double> LnFractions;  // their logs, which hold a fraction below the range of a double
    bool Found = true;                // false: the solver proved no root here, and no fraction holds
};

struct CompositionTable {
    QStringList Columns;  // the report's temperature heading, then the species names
    QList<CompositionRow> Rows;
};

// What the table's numbers are: over the window's table, and the first line of the copied text.
inline const QString CompositionCaption = QStringLiteral("平衡組成(ﾓﾙ分率)");

// The points of the run that filled the set (9 or 33), on the grid of the display units.
CompositionTable ComposeCompositionTable(const ResultSet& results, DisplayUnits units);

// A mole fraction as the window's table shows it: five decimals, or three significant digits
// in exponent form below 0.0001, where five decimals would show a species as absent; below the
// range of a double, from its log. A point without a root shows "-".
QString FractionCellText(double fraction, double lnFraction);

// The table as text for the clipboard: the caption, then the report's number style (the temperature "+" and a whole
// number, each fraction in the general format with "+" before a value of 0 or more, from its log
// below the range of a double; "-" for a point without a root), tabs
// between the columns, CR LF after every line.
QString BuildCompositionText(const CompositionTable& table);
