#pragma once

#include "common/FileAccess.h"
#include "common/FileStore.h"
#include "shell/Settings.h"

#include <QString>

#include <optional>

// The last-state file in the base folder.
inline const QString StateFileName = QStringLiteral("Kendrova.ini");

// The longest last-state file read; a longer one counts as missing. The program writes a few
// kilobytes; hand-made files of tens of megabytes still read.
inline constexpr qint64 MaxStateFileBytes = 64 * MiB;

// A window's frame position, twips.
struct WindowPlace {
    float Left = 0;
    float Top = 0;
};

// Where the windows stand while the state is written. A window given no place (the main window
// while it is minimised) has its stored position written instead. Writing never changes the
// stored positions.
struct WindowPlaces {
    std::optional<WindowPlace> Main;
    std::optional<WindowPlace> Results;
};

// The last-state file: one quoted "key=value" item per line, Shift_JIS with CR LF. None of these
// report anything: a file that cannot be read keeps the settings as they were, and a file that
// cannot be written stays as it was (or missing).

// Reads the file's items into settings, one after another: a later item of a key overrides an
// earlier one, an item that cannot be used leaves its setting as it was. Keys are read in any
// case, items quoted or not, with blanks around key and value. The reaction texts go into
// Settings.Reaction; PutReaction then hands them to the panel, whose change handling runs for
// every field whose text changes.
void ReadStateFile(const FileStore& files, const QString& path, Settings& settings);

// Replaces the file with the whole state, 36 lines. Settings.Reaction must hold the panel's
// texts of the moment.
void WriteStateFile(FileStore& files, const QString& path, const Settings& settings, const WindowPlaces& places = {});

// Adds the environment block (the options, positions, search text and usual folder, ten lines)
// to the end of the file, creating it when missing; the next read lets it override the lines
// above it.
void AppendEnvironmentBlock(FileStore& files, const QString& path, const Settings& settings,
                            const WindowPlaces& places = {});
