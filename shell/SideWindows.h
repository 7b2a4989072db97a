#pragma once

#include "shell/KeepOnTop.h"
#include "shell/WindowsOnShow.h"

#include <array>
#include <functional>
#include <utility>

// The program's windows as keep-on-top treats them: which are on show, and how each is raised
// above other programs' windows or released. Every window opens and closes through here, so
// that its flag and keep-on-top cannot drift apart.
class SideWindows : private WindowStacker {
public:
    // What keep-on-top goes by besides the flags here: the option, and the results window's
    // own state.
    struct Situation {
        bool KeepTop = false;
        bool ResultsShown = false;
        bool Calculating = false;
        bool CompositionShown = false;
    };

    // Raises one window above other programs' windows or releases it; a window not made yet is
    // left alone.
    using Topmost = std::function<void(bool topmost)>;

    explicit SideWindows(std::function<Situation()> situation) : situation_(std::move(situation)) {}

    // A window without its calls is passed over.
    void Register(ProgramWindow window, Topmost topmost);

    // The window has been shown: it counts as on show, and keep-on-top applies to every window
    // on show.
    void Opened(ProgramWindow window);
    // The window has closed: it no longer counts as on show.
    void Closed(ProgramWindow window) { onShow_.SetShown(window, false); }
    // The flag alone, keep-on-top left for later.
    void SetShown(ProgramWindow window, bool shown) { onShow_.SetShown(window, shown); }

    // Every window on show raised or released, by the option, in the keep-on-top order.
    void ApplyKeepOnTop();

    const WindowsOnShow& OnShow() const { return onShow_; }

private:
    void SetTopmost(ProgramWindow window, bool topmost) override;

    std::function<Situation()> situation_;
    WindowsOnShow onShow_;
    std::array<Topmost, KeepOnTopOrder.size()> topmost_;  // by ProgramWindow
};
