#pragma once

#include <QString>

#include <exception>

// Why a file of an invocation could not be read or written, in words, from the file layer's
// error and what it found there: the window's messages for these name neither the file nor the reason ("内部ｴﾗｰ :
// 57"), which tells a script's author nothing.

// For a read of path with a bound of maxBytes: "no such file", "the folder … does not exist",
// "is a folder", "is not a regular file", "is larger than … MiB", "permission denied" …
QString ReadFailureReason(const QString& path, const std::exception& error, qint64 maxBytes);

// For a replacement of path: "the folder … does not exist", "is a folder", "the disk is full" …
QString WriteFailureReason(const QString& path, const std::exception& error);
