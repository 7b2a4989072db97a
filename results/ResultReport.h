#pragma once

#include "common/Prompter.h"
#include "results/DisplayUnits.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

class PanelView;
struct ResultSet;

// What a line above the report's table is; each output of the report sets it in its own way
// (the page prints headings in bold and the title larger).
enum class ReportLineRole {
    Title,
    Blank,
    Date,
    ReactionHeading,
    Reaction,
    LimitNote,
    RatioHeading,
    Ratio,
    PressureHeading,
    Pressure,
    ResultHeading,
};

struct ReportLine {
    ReportLineRole Role;
    QString Text;
};

// One row of the report's table, in the display units.
struct ReportRow {
    int Temperature = 0;  // °C, or K in Kelvin mode
    double DeltaG = 0;    // kcal, or kJ, per mole of limiting compound
    double Kp = 0;
    double ConversionPercent = 0;  // of the limiting compound, 0 to 100
};

// The report of one calculation as the clipboard, the result file, the printed page and
// solvarin-calc's report give it: the title with the date and time, the reaction as the entry
// panel shows it now (limiting compound marked "ﾟ"), the ratios, the pressure, then the table.
// The table has 33 rows after a 25 K run and 9 after a 100 K run, by the run that filled the
// set, whatever the precision box says now.
struct ReportLines {
    QList<ReportLine> Head;          // the lines above the table, in order
    std::array<QString, 4> Columns;  // temperature, energy, Kp, conversion
    QList<ReportRow> Rows;
};

// The temperature column's heading: "Temp./K" or "Temp./ﾟC".
QString TemperatureHeading(const DisplayUnits& units);

// The temperature of grid index i as the report writes it: K, or °C from 273 K.
int ReportTemperature(int i, const DisplayUnits& units);

// A value of the report's table: the general format, "+" before a value of 0 or more.
QString ReportValueText(double value);

// The message that follows a copy to the clipboard.
MessagePrompt ClipboardCopyConfirmation();

ReportLines ComposeReportLines(const PanelView& panel, const ResultSet& results, const DisplayUnits& units,
                               const QDateTime& now);

// The report as text, for the clipboard and the result file: the lines of ComposeReportLines,
// the table's columns separated by tabs, CR LF line ends.
QString BuildResultReport(const PanelView& panel, const ResultSet& results, const DisplayUnits& units,
                          const QDateTime& now);
