#pragma once

#include "cli/CalcFailure.h"

#include <exception>

class CompoundFile;
class PanelView;
class Solver;

// The compound data file before a run: it can be read, holds at most CompoundFile::MaxRecords
// records and at least one whole record. The run alone would take an empty file or random bytes
// for a file without the user's compounds and blame the reaction. Throws CalcFailure(DataFile).
void CheckDataFile(const CompoundFile& compounds);

// The failure of a run that ended with error, in words and with the exit code of its
// cause. An error number alone cannot say which temperature left the range of a double, which
// ratio was 0 or which record is damaged: the panel, the data file and the solver of the run
// are asked again.
CalcFailure FailureOfRun(const std::exception& error, PanelView& panel, const CompoundFile& compounds, Solver& solver);
