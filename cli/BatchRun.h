#pragma once

#include "cli/CalcEnvironment.h"
#include "cli/CalcFailure.h"
#include "cli/CalcOptions.h"
#include "cli/OutputSinks.h"

#include <QString>

// The cases of a batch, each run as a single run is, its rows under one header or its object in
// one json; a failing case is reported on errors with its line and the others go on. Gives the
// highest exit code of the cases'. An output that cannot be written ends the batch (CalcFailure).
ExitCode RunBatch(const CalcOptions& options, const CalcEnvironment& environment, QString& errors, bool json,
                  const RunSinks& sinks);
