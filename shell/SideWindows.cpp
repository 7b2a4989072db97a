/*
 * Stores each window's raise-or-release call and, when a window opens, sets its flag before
 * keep-on-top runs, so that the pass over the windows on show already includes it.
 */
#include "shell/SideWindows.h"

void SideWindows::Register(ProgramWindow window, Topmost topmost)
{
    topmost_[size_t(window)] = std::move(topmost);
}

void SideWindows::Opened(ProgramWindow window)
{
    onShow_.SetShown(window, true);
    ApplyKeepOnTop();
}

void SideWindows::ApplyKeepOnTop()
{
    const Situation now = situation_();
    ::ApplyKeepOnTop(now.KeepTop, onShow_.Now(now.ResultsShown, now.Calculating, now.CompositionShown), *this);
}

void SideWindows::SetTopmost(ProgramWindow window, bool topmost)
{
    if (const Topmost& calls = topmost_[size_t(window)])
        calls(topmost);
}
