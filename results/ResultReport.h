#pragma once

#include "DisplayUnits.h"

#include <QDateTime>
#include <QString>

class PanelView;
struct ResultSet;

// The text report of one calculation, for the clipboard and the result file: a title with the
// date and time, the reaction as the entry panel shows it now (limiting compound marked "ﾟ"),
// the ratios, the pressure and the result table as tab-separated columns, CR LF line ends.
// The table has 33 rows after a 25 K run and 9 after a 100 K run, by the run that filled the
// set, whatever the precision box says now.
// The reaction as one line, "CO2+CH4=2CO+2H2" with the limiting compound marked "ﾟ", and the
// reactants' ratio line "CO2:CH4=1:1", as the report and the printed page show them.
QString ReactionLine(const PanelView& panel);
QString RatioLine(const PanelView& panel);

QString BuildResultReport(const PanelView& panel, const ResultSet& results, const DisplayUnits& units,
                          const QDateTime& now);
