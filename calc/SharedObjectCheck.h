#pragma once

#include <QString>

// Whether the file at path is a shared object the loader of this process can map without reading
// past the end of the file: an ELF shared object of this machine's class, byte order and
// architecture whose program headers and loadable segments all lie inside the file.
// The loader maps segments by their recorded sizes; a copy cut short would be mapped past its end
// and the first touch of the missing pages would kill the process with SIGBUS.
bool IsLoadableSharedObject(const QString& path);
