#pragma once

#include "common/ByteSink.h"
#include "common/FileStore.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

// Where an invocation runs: the folder of the solver library and the clock of the report.
struct CalcEnvironment {
    QString ProgramFolder;
    std::function<QDateTime()> Now = &QDateTime::currentDateTime;
    FileStore* Files = nullptr;  // where --out is written; nullptr: the disk
    // The user's data folder; empty: $XDG_DATA_HOME, or ~/.local/share where that is not set.
    QString DataHome = {};
    // Reads standard input for "-", at most maxBytes + 1 bytes so that a larger input shows;
    // nullptr: the process's own.
    std::function<QByteArray(qint64 maxBytes)> ReadStandardInput = {};
    // Where standard output's bytes go as they are made; nullptr: CalcOutcome::Output collects
    // them.
    ByteSink* StandardOutput = nullptr;
};
