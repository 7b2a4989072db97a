/*
 * Applies the keep-on-top option by walking a fixed window order and passing each window flagged
 * as shown to the window system's side.
 */
#include "shell/KeepOnTop.h"

bool ShownWindows::IsShown(ProgramWindow window) const
{
    switch (window) {
    case ProgramWindow::MainForm: return MainFormShown;
    case ProgramWindow::ResultsForm: return ResultsShown;
    case ProgramWindow::AboutForm: return AboutFormShown;
    case ProgramWindow::RegistrationForm: return RegistrationFormShown;
    case ProgramWindow::SearchForm: return SearchFormShown;
    case ProgramWindow::PrinterSelForm: return PrinterSelShown;
    case ProgramWindow::CompositionForm: return CompositionFormShown;
    }
    // Reached only by a value outside the enumeration, which counts as not shown.
    return false;
}

void ApplyKeepOnTop(bool keepTopCheck, const ShownWindows& shown, WindowStacker& windows)
{
    for (ProgramWindow window : KeepOnTopOrder) {
        if (shown.IsShown(window))
            windows.SetTopmost(window, keepTopCheck);
    }
}
