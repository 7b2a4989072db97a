#pragma once

#include "common/FileStore.h"

#include <QByteArray>
#include <QString>

// Writing a file for the user and telling its failure: the result file, the printed page as PDF,
// the figures and the reaction file all write through WriteUserFileBytes and take their message
// from the one table behind WriteFailureMessage, so that a failure reads the same wherever it
// happens.
// (solvarin-calc streams its outputs through FileStore::Open and words its failures for
// scripts.)

// The families of messages the program has for a failed write: the reaction file's own (shown
// under the title "保存のｴﾗｰ"), the figure's, which names each cause, and the one every other
// output shares.
enum class WrittenFile {
    Output,    // result file, printed page as PDF
    Reaction,  // reaction file
    Figure,    // a picture of the graphs ("図を保存...")
};

// The message for a write of file that failed with the file-layer error number.
QString WriteFailureMessage(WrittenFile file, int number);

// Replaces the file at path with bytes through files, atomically: every byte is on the disk
// before the old file goes, so a full disk never leaves a cut file behind. 0 when the file was
// written, else the error number of the failure (70 permission, 76 missing folder, 61 disk
// full…).
int WriteUserFileBytes(FileStore& files, const QString& path, const QByteArray& bytes);
