#pragma once

#include "calc/PanelView.h"

#include <QString>

#include <cstdint>

// Everything the last-state file carries from one run to the next, each member at the value the
// program holds when the file is missing or lacks its key.
//
// Integers and flags are 16-bit as stored. A flag is on when it is not 0; the program stores -1
// for on and 0 for off, but a flag keeps whatever value it was read with and is written back so.
struct Settings {
    std::int16_t LimitPos = -1;        // reactant row 0..3 of the limiting compound, -1 none
    std::int16_t PlotMode = 0;         // the results graph: 0 dG, 1 log Kp, 2 conversion
    std::int16_t KeepTopCheck = -1;    // flag: every window stays above other programs' windows
    std::int16_t TetraPrecision = 1;   // "25K" ticked (25 K steps) 1, not ticked 0
    std::int16_t DispHelp = -1;        // flag: the status-line mini-help is shown
    std::int16_t KeepMode = -1;        // flag: the whole state is written at exit
    std::int16_t ColorPrintMode = -1;  // flag: results are printed in colour

    // Frame positions of the windows, twips, single precision as stored.
    float MainLeft = 0;
    float MainTop = 0;
    float ResultsLeft = 0;
    float ResultsTop = 0;

    QString Search;          // the last compound search text
    QString UsualDirectory;  // first folder of the reaction-file dialogs, ending in a separator
    QString PrintFontName = QStringLiteral("ＭＳ Ｐゴシック");  // font of the printed text block
    float PrintFontSize = 10;                                   // points

    // The texts of the entry panel's fields (the reaction and the pressure); the defaults are
    // the panel's initial texts. The file is written from this copy, so it must hold the panel's
    // texts of the moment: TakeReaction.
    PanelTexts Reaction;

    // The folder of the start whose defaults these are, followed by a separator: not stored, but
    // the default of UsualDirectory, which the file writes for a folder it cannot hold.
    QString BaseFolder;
};

// The defaults of a start in baseFolder (the working folder followed by a separator), which is
// also the default UsualDirectory.
Settings InitialSettings(const QString& baseFolder);

// The stored form of a flag, and whether a stored flag is on.
inline std::int16_t FlagValue(bool on)
{
    return on ? -1 : 0;
}
inline bool IsOn(std::int16_t flag)
{
    return flag != 0;
}

// The panel's text fields in the order the file lists them: ReactNum, React, Molar, ProductNum
// and Product, rows 0 to 3 each, then Pressure.
inline constexpr int ReactionFieldCount = 5 * PanelView::Rows + 1;
PanelControl ReactionField(int index);

// Sets every field of the panel to its text in reaction; a field whose text changes runs its
// change handling as typing does.
void PutReaction(const PanelTexts& reaction, PanelView& panel);

// The texts the panel's fields hold now.
PanelTexts TakeReaction(const PanelView& panel);
