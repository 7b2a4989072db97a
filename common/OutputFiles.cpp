/*
 * Passes the existence check and the whole-file replacement straight to the file layer.
 */
#include "common/OutputFiles.h"

#include "common/ShiftJis.h"

bool DiskOutputFiles::Exists(const QString& path) const
{
    return FileExists(path);
}

void DiskOutputFiles::Replace(const QString& path, const QByteArray& bytes)
{
    ReplaceFileBytes(path, bytes);
}
