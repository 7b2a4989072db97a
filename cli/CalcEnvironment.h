#pragma once

#include "cli/CalcMessages.h"
#include "common/ByteSink.h"
#include "common/FileAccess.h"
#include "common/FileStore.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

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
    // Where a batch's errors go as its cases end; nullptr: CalcOutcome::Errors collects them.
    ByteSink* StandardError = nullptr;
    // The regular files standard input and standard output stand for, if any (`< cases.txt`,
    // `>> table.tsv`): a run never writes over what it reads through them.
    std::optional<FileIdentity> StandardInputFile = {};
    std::optional<FileIdentity> StandardOutputFile = {};
    // The language of the messages, from the locale (LanguageOfLocale).
    MessageLanguage Language = MessageLanguage::English;
};
