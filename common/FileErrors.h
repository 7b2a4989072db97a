#pragma once

#include <QByteArray>

// What the file layer's own files share: native names (from LocalFileName) asked of the file
// system by their bytes, and the error numbers of what it answers.

// The program's error number for errno after a read (reading) or a write.
int ErrorNumberFromErrno(int error, bool reading);

// The folder part of a native name: "." for a bare name.
QByteArray FolderOf(const QByteArray& name);

bool IsFolder(const QByteArray& name);

// Something other than a regular file stands at the name, links followed.
bool ExistsAsSomethingElse(const QByteArray& name);

// Throws the AppError for a failed open of name, with its fault where the failure tells it.
[[noreturn]] void ThrowFileError(const QByteArray& name, bool reading, int savedErrno);
