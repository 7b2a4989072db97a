#pragma once

#include "cli/CalcEnvironment.h"
#include "cli/CalcOptions.h"

#include <QStringList>

// An output that is one of the run's inputs, or another output, would destroy data the user
// still has: refused with CalcFailure(OutputIsInput) before anything is calculated or written.
// So is standard output redirected into a file the run reads or writes
// (CalcFailure(StandardOutputIsInput)), as cat refuses "input file is output file".
// inputs: the reactions or reaction files of the run, one, or one for each case of a batch.
void RefuseOutputsOverInputs(const CalcOptions& options, const QStringList& inputs, const CalcEnvironment& environment);
