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
    int Temperature = 0;                  // °C, or K in Kelvin mode, as the report writes it
    std::vector<double> Fractions;        // mole fraction of each species, in the columns' order
    std::vector<double> LnFractions;      // their logs, which hold a fraction below the range of a double
    bool Found = true;                    // false: the solver proved no root here, and no fraction holds
    std::vector<double> Quantities = {};  // the values of the columns after the species, in their order
};

struct CompositionTable {
    QStringList Columns;  // the report's temperature heading, the species names, then QuantityColumns more
    QList<CompositionRow> Rows;
    int QuantityColumns = 0;  // the whole mixture's deposited carbon and carbon activity
    // The whole mixture's: a point without an answer has empty cells, and Notes name it.
    bool BlankUnfound = false;
    // What the window's note line says of the table: the points without an answer, the records
    // left out, the compounds counted twice.
    QStringList Notes;

    int SpeciesCount() const { return int(Columns.size()) - 1 - QuantityColumns; }
};

// What the table's numbers are: over the window's table, and the first line of the copied text.
inline const QString CompositionCaption = QStringLiteral("平衡組成(ﾓﾙ分率)");

// The points of the run that filled the set (9 or 33), on the grid of the display units.
CompositionTable ComposeCompositionTable(const ResultSet& results, DisplayUnits units);

// A mole fraction as the window's table shows it: five decimals, or three significant digits
// in exponent form below 0.0001, where five decimals would show a species as absent; below the
// range of a double, from its log. A point without a root shows "-".
QString FractionCellText(double fraction, double lnFraction);

// The texts of one row's cells after the temperature, in the columns' order: the fractions, then
// the quantities in the same style; all empty for a point of the whole mixture without an answer.
QStringList CompositionCellTexts(const CompositionTable& table, const CompositionRow& row);

// The table as text for the clipboard: the caption, then the report's number style (the temperature "+" and a whole
// number, each fraction in the general format with "+" before a value of 0 or more, from its log
// below the range of a double; "-" for a point without a root), tabs
// between the columns, CR LF after every line. The quantities follow the fractions in the same
// style; a point of the whole mixture without an answer has empty fields, and the notes follow
// the table.
QString BuildCompositionText(const CompositionTable& table);
