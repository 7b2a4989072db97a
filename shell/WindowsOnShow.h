#pragma once

#include "shell/KeepOnTop.h"

// Which of the program's windows count as on show. The results window and its companion, the
// composition window, keep their own flags in the results' state; a run in progress has hidden
// them, and they come back with its end, never halfway, so they count as on show only while no
// run is going.
class WindowsOnShow {
public:
    void SetShown(ProgramWindow window, bool shown);
    bool IsShown(ProgramWindow window) const { return flags_.IsShown(window); }

    // The flags keep-on-top goes by, the results window's and the composition window's among
    // them; the composition counts only together with the results.
    ShownWindows Now(bool resultsShown, bool calculating, bool compositionShown = false) const;

    // The results window counts as on show.
    static bool ResultsOnShow(bool resultsShown, bool calculating) { return resultsShown && !calculating; }

private:
    ShownWindows flags_;
};
