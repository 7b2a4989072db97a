/*
 * Carries the mixture view choices between memory and a settings file of key=value items, read as
 * Shift_JIS. One table pairs each flag's key with its member for both reading and writing, so a
 * flag added there is stored and restored alike. Excluded compounds take one item each under a
 * repeated key.
 */
#include "shell/MixtureSettingsFile.h"

#include "common/ErrorNumber.h"
#include "common/ItemReader.h"
#include "common/NumberFormat.h"
#include "common/SettingsLine.h"
#include "common/ShiftJis.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct FlagKey {
    QLatin1StringView Name;
    bool MixtureViewChoices::*Into;
};

constexpr std::array<FlagKey, 4> flagKeys{{
    {"WholeMixture"_L1, &MixtureViewChoices::WholeMixture},
    {"Graphite"_L1, &MixtureViewChoices::Graphite},
    {"ShowAll"_L1, &MixtureViewChoices::ShowAll},
    {"LogAxis"_L1, &MixtureViewChoices::LogAxis},
}};

constexpr QLatin1StringView ExcludeKey = "Exclude"_L1;

}  // namespace

// Unless the file is read, the choices stay untouched. After a read, flags it lacks keep their
// values, but the excluded list is replaced, even by an empty one.
void ReadMixtureSettings(const FileStore& files, const QString& path, MixtureViewChoices& choices)
{
    FileContents file = ReadIfThere(files, path, MaxMixtureSettingsBytes);
    if (file.State != ReadState::Read)
        return;
    ItemReader items(std::move(file.Bytes));
    QStringList excluded;
    while (!items.AtEnd()) {
        const QString item = ShiftJis::Decode(items.ReadItem());
        // Only the first equals sign splits: Exclude=a=b gives the value a=b.
        const qsizetype equals = item.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = TrimBlanks(QStringView(item).first(equals));
        const QString value = TrimBlanks(QStringView(item).sliced(equals + 1));
        if (key.compare(ExcludeKey, Qt::CaseInsensitive) == 0) {
            if (!value.isEmpty() && !excluded.contains(value))
                excluded << value;
            continue;
        }
        for (const FlagKey& flag : flagKeys) {
            if (key.compare(flag.Name, Qt::CaseInsensitive) != 0)
                continue;
            try {
                // Any non-zero number means on, so the -1 written below reads back as true; among
                // repeated keys the last number wins.
                choices.*flag.Into = ParseNumber(value) != 0;
            } catch (const AppError&) {
                // not a number: the choice stays
            }
        }
    }
    choices.Excluded = excluded;
}

void WriteMixtureSettings(FileStore& files, const QString& path, const MixtureViewChoices& choices)
{
    QByteArray bytes;
    for (const FlagKey& flag : flagKeys)
        bytes += SettingsLine(flag.Name, choices.*flag.Into ? "-1" : "0");
    // A name the file cannot hold is not remembered.
    for (const QString& name : choices.Excluded)
        if (const std::optional<QByteArray> encoded = SettingsValue(name))
            bytes += SettingsLine(ExcludeKey, *encoded);
    ReplaceQuietly(files, path, bytes);
}
