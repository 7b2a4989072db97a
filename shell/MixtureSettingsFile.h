#pragma once

#include "common/FileAccess.h"
#include "common/FileStore.h"
#include "results/ResultsState.h"

#include <QString>

// The choices of the window "平衡組成" in a file of their own beside the last-state file, whose
// 36 lines stay as they are: one quoted "key=value" item per line, Shift_JIS with CR LF, the
// flags -1 and 0, one Exclude item per excluded compound (a name may hold a comma).
inline const QString MixtureSettingsFileName = QStringLiteral("Solvarin.ini");

// The longest file read; a longer one counts as missing.
inline constexpr qint64 MaxMixtureSettingsBytes = 1 * MiB;

// Reads the file's items into choices: a later flag of a key overrides an earlier one, an item
// that cannot be used (no "=", a key of no choice, a flag that is no number) leaves its choice as
// it was, and a missing or unreadable file leaves them all. Keys in any case, blanks around key
// and value. The excluded names are those of the file, once each.
void ReadMixtureSettings(const FileStore& files, const QString& path, MixtureViewChoices& choices);

// Replaces the file as a whole (a failed write leaves the old one), without a word: a name the
// file cannot hold (a double quote, a line end, a character outside the code page) is left out.
void WriteMixtureSettings(FileStore& files, const QString& path, const MixtureViewChoices& choices);
