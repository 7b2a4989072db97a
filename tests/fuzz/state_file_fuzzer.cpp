// The last-state file over any bytes: what is read is written as 36 lines, and from then on the
// file is at rest. Reading what was written gives every text back as itself (or as its key's
// default, where the file could not hold it), and writing that again gives the same bytes.
#include "../support/MemoryFileStore.h"
#include "FuzzCheck.h"
#include "shell/Settings.h"
#include "shell/StateFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

const QString base = QStringLiteral("/base/");
const QString input = QStringLiteral("/base/input");
const QString first = QStringLiteral("/base/first");
const QString second = QStringLiteral("/base/second");

// The texts of the settings, which come back exactly; numbers are compared through the bytes.
QStringList textsOf(const Settings& s)
{
    QStringList texts{s.Search, s.UsualDirectory, s.PrintFontName};
    for (int i = 0; i < ReactionFieldCount; ++i)
        texts << s.Reaction[ReactionField(i)];
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryFileStore files;
    files.Files[input] = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));

    Settings read = InitialSettings(base);
    ReadStateFile(files, input, read);
    WriteStateFile(files, first, read);
    check(files.Files[first].count("\r\n") == 36);

    Settings again = InitialSettings(base);
    ReadStateFile(files, first, again);
    WriteStateFile(files, second, again);
    check(files.Files[second] == files.Files[first]);

    const QStringList before = textsOf(read);
    const QStringList after = textsOf(again);
    const QStringList defaults = textsOf(InitialSettings(base));
    for (qsizetype i = 0; i < before.size(); ++i)
        check(after[i] == before[i] || after[i] == defaults[i]);
    check(again.LimitPos == read.LimitPos && again.PlotMode == read.PlotMode &&
          again.KeepTopCheck == read.KeepTopCheck && again.TetraPrecision == read.TetraPrecision &&
          again.DispHelp == read.DispHelp && again.KeepMode == read.KeepMode &&
          again.ColorPrintMode == read.ColorPrintMode);

    // The environment block read over the whole file leaves the same state.
    const QByteArray whole = files.Files[first];
    AppendEnvironmentBlock(files, first, again);
    check(files.Files[first].startsWith(whole) && files.Files[first].count("\r\n") == 46);
    Settings appended = InitialSettings(base);
    ReadStateFile(files, first, appended);
    WriteStateFile(files, second, appended);
    check(files.Files[second] == whole);
    return 0;
}
