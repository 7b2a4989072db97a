#pragma once

#include "results/DisplayUnits.h"

#include <QString>
#include <QStringList>

// What the graph plots; the values are the stored PlotMode numbers.
enum class PlotQuantity { DeltaG = 0, LogKp = 1, Conversion = 2 };

// Where the results window is shown next.
enum class Placement {
    Unplaced,  // no remembered position: centre on the screen
    Closed,    // the user closed the window: back to the remembered position
    Open,      // the window holds its own position
};

// What the window "平衡組成" shows: the one reaction's mixture or the whole mixture of every
// compound the feed's elements can form, with its choices. Kept in a settings file of its own.
struct MixtureViewChoices {
    bool WholeMixture = false;
    bool Graphite = false;  // solid carbon may deposit
    bool ShowAll = false;   // also the species below the table's threshold
    bool LogAxis = true;    // the graph's fraction axis
    QStringList Excluded;   // compounds left out of the whole mixture, by name

    friend bool operator==(const MixtureViewChoices&, const MixtureViewChoices&) = default;
};

// The results window's part of the program state.
struct ResultsState {
    PlotQuantity PlotMode = PlotQuantity::DeltaG;

    // Set when a run shows its results, cleared only when the user closes the window: a later
    // run hides the window for a while but leaves it set.
    bool ResultsShown = false;

    // The window "平衡組成" is open: set by its command, cleared when the user closes it or the
    // results window. Like ResultsShown it stays set while a run or a minimised main window has
    // hidden the windows, which bring it back refreshed.
    bool CompositionShown = false;

    // Until the settings file is read the program starts as on a first start: centred.
    Placement ResultsPlacement = Placement::Unplaced;

    // Remembered frame position of the window, twips. Single precision, as stored.
    float ResultsLeft = 0;
    float ResultsTop = 0;

    DisplayUnits Units;

    MixtureViewChoices Mixture;
};

// The window's caption before the first run.
inline const QString ResultsTitle = QStringLiteral("計算結果");
