#pragma once

#include "calc/ReactionSystem.h"
#include "cli/CalcFailure.h"

#include <QString>

#include <exception>

class CompoundFile;
class PanelView;
class Solver;

// The compound data file before a run, in one pass over it: it can be read, holds at most
// CompoundFile::MaxRecords records and at least one whole record. The run alone would take an
// empty file or random bytes for a file without the user's compounds and blame the reaction.
// Throws CalcFailure(DataFile…).
void CheckDataFile(const CompoundFile& compounds);

// Where a case's inputs came from, for the messages that name them.
struct CaseSources {
    QString DataFile;
    QString ReactionFile;         // empty: the reaction is typed
    bool RatioOption = false;     // --ratio gave the ratios
    bool LimitOption = false;     // --limit chose the limiting compound
    QString PressureOption = {};  // --pressure or --pressure-sweep; empty: the reaction's own
};

// The failure of a check of the reaction, with its cause and subject: the option or file that
// gave the value at fault, and for a compound the data file lacks, the names it holds that differ
// only in case or hyphens.
CalcFailure FailureOfCheck(const CheckFailure& failure, const CaseSources& sources);

// The failure of a run that ended with error, in words and with the exit code of its
// cause: which temperature left the range of a double or which record is damaged comes with the
// error (CalcSubject); which amount of the limiting compound is 0 is read off the panel.
CalcFailure FailureOfRun(const std::exception& error, const PanelView& panel, const CompoundFile& compounds,
                         const Solver& solver, const CaseSources& sources = {});

// A record of the data file that a reader other than the run found damaged (the list of
// compounds): CalcFailure(DataFileDamaged) naming it.
CalcFailure DamagedRecordFailure(const std::exception& error, const CompoundFile& compounds);
