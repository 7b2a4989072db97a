#pragma once

#include <array>

// The windows of the program that the keep-on-top option treats, in the order it treats them.
// The composition window is the results window's companion and comes right after it.
enum class ProgramWindow {
    MainForm,
    ResultsForm,
    AboutForm,
    RegistrationForm,
    SearchForm,
    PrinterSelForm,
    CompositionForm
};

inline constexpr std::array<ProgramWindow, 7> KeepOnTopOrder{
    ProgramWindow::MainForm,       ProgramWindow::ResultsForm,      ProgramWindow::CompositionForm,
    ProgramWindow::AboutForm,      ProgramWindow::RegistrationForm, ProgramWindow::SearchForm,
    ProgramWindow::PrinterSelForm,
};

// The option "常に手前に表示(&T)" is on at a first start.
inline constexpr bool DefaultKeepTopCheck = true;

// Which windows are on show. A flag stays set while its window is hidden for a while (the
// results window during a run, every window while the main window is minimised), so that
// the window comes back with the next ApplyKeepOnTop.
struct ShownWindows {
    bool MainFormShown = false;
    bool ResultsShown = false;
    bool AboutFormShown = false;
    bool RegistrationFormShown = false;
    bool SearchFormShown = false;
    bool PrinterSelShown = false;
    bool CompositionFormShown = false;

    bool IsShown(ProgramWindow window) const;
};

// The window system's side: raise a window above other programs' windows or release it, and
// show it, without moving or resizing it.
class WindowStacker {
public:
    virtual ~WindowStacker() = default;
    virtual void SetTopmost(ProgramWindow window, bool topmost) = 0;
};

// Makes every window on show topmost (keepTopCheck on) or not topmost (off), and shows it;
// windows whose flag is cleared are left alone, on the screen or not.
void ApplyKeepOnTop(bool keepTopCheck, const ShownWindows& shown, WindowStacker& windows);
