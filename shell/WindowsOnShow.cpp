/*
 * Keeps a shown flag per window and, when asked, answers with a copy in which the results and
 * composition flags are worked out from the arguments instead.
 */
#include "shell/WindowsOnShow.h"

void WindowsOnShow::SetShown(ProgramWindow window, bool shown)
{
    switch (window) {
    case ProgramWindow::MainForm: flags_.MainFormShown = shown; break;
    case ProgramWindow::ResultsForm: flags_.ResultsShown = shown; break;
    case ProgramWindow::AboutForm: flags_.AboutFormShown = shown; break;
    case ProgramWindow::RegistrationForm: flags_.RegistrationFormShown = shown; break;
    case ProgramWindow::SearchForm: flags_.SearchFormShown = shown; break;
    case ProgramWindow::PrinterSelForm: flags_.PrinterSelShown = shown; break;
    case ProgramWindow::CompositionForm: flags_.CompositionFormShown = shown; break;
    }
}

ShownWindows WindowsOnShow::Now(bool resultsShown, bool calculating, bool compositionShown) const
{
    ShownWindows shown = flags_;
    shown.ResultsShown = ResultsOnShow(resultsShown, calculating);
    // Uses the results flag just worked out: with all three arguments true, a run is going and
    // both flags come out false.
    shown.CompositionFormShown = compositionShown && shown.ResultsShown;
    return shown;
}
