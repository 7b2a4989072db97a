#pragma once

#include "cli/CalcEnvironment.h"
#include "cli/CalcOptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class PanelView;

// The reaction argument, and the batch argument, that read standard input.
inline const QString StandardInputName = QStringLiteral("-");

// A positional argument is a reaction file when a file of that name is there, else a reaction
// when it holds an "=", so that a reaction typed without blanks is told how it fails to parse
// rather than that no such file is there.
bool IsReactionText(const QString& input);

// Opens a reaction file (or "-") into the panel with the window's header test. Throws
// CalcFailure(Input) naming the file and why it cannot be read.
void OpenReactionFile(PanelView& panel, const QString& path, const CalcEnvironment& environment);

// The bytes of a batch file (or "-"), under the reaction file's bound.
QByteArray ReadBatchFile(const QString& path, const CalcEnvironment& environment);

// Where the compound data file is looked for without --data, in order: the working folder, the
// user's data folder (solvarin/ in it), and the installed share folder beside the programs.
QStringList DataFileCandidates(const CalcEnvironment& environment);

// The data file of --data, else the first candidate that is there; else the working folder's,
// whose absence the run then reports.
QString ChosenDataFile(const CalcOptions& options, const CalcEnvironment& environment);

// --verbose: the line of standard error that names the data file used, absolute.
QString DataFileNotice(const QString& path);
