#pragma once

#include "results/DisplayUnits.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class MiniHelpSink;
struct ResultSet;

// The equilibrium mixture of the shown results, as the window "平衡組成" shows and copies it:
// per point of the run, the temperature and the mole fraction of every species. The species
// are those of the reaction kept with the result set, reactants then products in the order
// typed, never the entry panel's present contents.

struct CompositionRow {
    int Temperature = 0;            // °C, or K in Kelvin mode, as the report writes it
    std::vector<double> Fractions;  // mole fraction of each species, in the columns' order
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
// in exponent form below 0.0001, where five decimals would show a species as absent.
QString FractionCellText(double fraction);

// The table as text for the clipboard: the caption, then the report's number style (the temperature "+" and a whole
// number, each fraction in the general format with "+" before a value of 0 or more), tabs
// between the columns, CR LF after every line.
QString BuildCompositionText(const CompositionTable& table);

// Where the window goes when it is opened. Beside the results window (right of it where the
// screen has room, else left of it, its top level with the results window's) unless that covers
// one of keepClear (the main window's 計算開始 and 終了 buttons, the results window's number
// table); then the nearest place that covers none of them, or where the screen has no such
// place, the one that covers the least of them (by area). Always on the screen, as far as the
// window fits on it. Twips: frames (outer sizes) of the windows, screen coordinates.
QPointF CompositionPlace(const QRectF& resultsFrame, QSizeF compositionFrame, const QRectF& screen,
                         const QList<QRectF>& keepClear = {});

// The controls of the window that explain themselves in the status line.
enum class CompositionControl { Window, Table, CopyButton, ExitButton };

void CompositionPointerMoved(CompositionControl control, MiniHelpSink& sink);
