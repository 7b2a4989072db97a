#pragma once

#include "shell/KeepOnTop.h"

// Which of the program's windows count as on show. The results window keeps its own flag in
// its state; a run in progress has hidden the results, and they come back with its end, never
// halfway, so they count as on show only while no run is going.
class WindowsOnShow {
public:
    void SetShown(ProgramWindow window, bool shown);
    bool IsShown(ProgramWindow window) const { return flags_.IsShown(window); }

    // The flags keep-on-top goes by, the results window's among them.
    ShownWindows Now(bool resultsShown, bool calculating) const;

    // The results window counts as on show.
    static bool ResultsOnShow(bool resultsShown, bool calculating) { return resultsShown && !calculating; }

private:
    ShownWindows flags_;
};
