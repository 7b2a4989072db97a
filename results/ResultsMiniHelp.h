#pragma once

class MiniHelpSink;

// The parts of the results window that explain themselves in the status line. The number
// table has its own zones (NumberTable.h); the plot-mode frame leaves the line alone.
enum class ResultsControl { Window, GraphArea, PlotMode, PrintButton, CopyButton, ExitButton };

void ResultsPointerMoved(ResultsControl control, MiniHelpSink& sink);
