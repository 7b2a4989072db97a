#include "shell/PlacementMarker.h"

#include "common/ItemReader.h"
#include "common/ShiftJis.h"

namespace {

bool holdsNormalEnd(const QByteArray& bytes)
{
    ItemReader items(bytes);
    return !items.AtEnd() && ShiftJis::Decode(items.ReadItem()).toUpper() == QChar(char16_t(PlacementMark::NormalEnd));
}

}  // namespace

bool CheckPlacementMarker(FileStore& files, const QString& path)
{
    const FileContents file = ReadIfThere(files, path, MaxMarkerFileBytes);
    if (file.State == ReadState::Read && holdsNormalEnd(file.Bytes))
        return false;
    WritePlacementMark(files, path, PlacementMark::NormalEnd);
    return true;
}

void WritePlacementMark(FileStore& files, const QString& path, PlacementMark mark)
{
    // Replaced as a whole: a failed write leaves the old mark instead of an empty file.
    ReplaceQuietly(files, path, QByteArray(1, char(mark)) + "\r\n");
}
