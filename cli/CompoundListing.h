#pragma once

#include "cli/CalcEnvironment.h"
#include "cli/CalcOptions.h"
#include "common/ByteSink.h"

#include <QString>

// --list-compounds: every record of the data file in file order, with the block of the window's
// compound list it is in: name, C, H, O, block (0 … 9, A … D) and the Gibbs energies of formation
// at 300 … 1000 K in kcal/mol, as the file holds them. tsv and csv: a header and a row each, a
// name written as the tables' headers write it; json: meta and compounds; jsonl: the meta, then
// a line each. Every record is read before anything is written: a damaged one fails the list
// (CalcFailure(DataFileDamaged)), as the data file's own failures do (CheckDataFile).
void WriteCompoundList(const CalcOptions& options, const CalcEnvironment& environment, QString& errors, ByteSink& out);
