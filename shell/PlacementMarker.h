#pragma once

#include "common/FileAccess.h"
#include "common/FileStore.h"

#include <QString>

// The placement marker file in the base folder: one line of one letter that tells the next
// start whether to centre the windows.
inline const QString MarkerFileName = QStringLiteral("Kendrova.env");

// The longest marker file read; a longer one counts as missing (and so centres the windows).
inline constexpr qint64 MaxMarkerFileBytes = 64 * MiB;

enum class PlacementMark : char {
    Minimised = 'A',  // the run ended with the main window minimised: centre at the next start
    NormalEnd = 'B',  // the stored window positions are used
};

// True when the windows must be centred: the file is missing, unreadable, or its first item is
// anything but "B" in either case. Then the file is rewritten with "B", so that only the next
// start after a minimised end centres; a file that cannot be written is passed over, and every
// later start centres. False leaves the file untouched.
bool CheckPlacementMarker(FileStore& files, const QString& path);

// Replaces the file with the mark's line. A failure is passed over.
void WritePlacementMark(FileStore& files, const QString& path, PlacementMark mark);
