#pragma once

#include <QString>

// Why a file of an invocation could not be read or written, in words, from the file layer's
// error number: the window's messages for these name neither the file nor the reason ("内部ｴﾗｰ :
// 57"), which tells a script's author nothing.

// For a read of path with a bound of maxBytes: "no such file", "the folder … does not exist",
// "is a folder", "is not a regular file", "is larger than … MiB", "permission denied" …
QString ReadFailureReason(const QString& path, int number, qint64 maxBytes);

// For a replacement of path: "the folder … does not exist", "is a folder", "the disk is full" …
QString WriteFailureReason(const QString& path, int number);
