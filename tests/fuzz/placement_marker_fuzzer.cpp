// The placement marker over any bytes: a file that says "B" is left alone and answers "no
// centring"; anything else answers "centre" and becomes "B", after which the next start does
// not centre and leaves the file alone.
#include "../support/MemoryFileStore.h"
#include "FuzzCheck.h"
#include "shell/PlacementMarker.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = QStringLiteral("/base/Kendrova.env");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    MemoryFileStore files;
    files.Files[path] = bytes;

    const bool centre = CheckPlacementMarker(files, path);
    check(files.Files[path] == (centre ? QByteArray("B\r\n") : bytes));
    const QByteArray rested = files.Files[path];
    check(!CheckPlacementMarker(files, path));
    check(files.Files[path] == rested);
    return 0;
}
