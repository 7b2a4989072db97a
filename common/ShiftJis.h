#pragma once

#include "FileAccess.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The program's own text files are in the Japanese code page (CP932) with CR LF line ends.
namespace ShiftJis {

// Plain ASCII reads the same in every code page and needs no decoding.
bool IsAscii(QByteArrayView bytes);

// Bytes that are not valid CP932 become U+FFFD; they can then never match a name.
QString Decode(QByteArrayView bytes);

// nullopt when the text holds a character CP932 cannot represent: writing replacement
// bytes instead would silently mangle a user's text.
std::optional<QByteArray> Encode(QStringView text);

}  // namespace ShiftJis

// Whole-file operations over FileAccess.h. Failures throw AppError with the file-layer numbers
// (53 not found, 76 path not found, 70 permission denied, 61 disk full, 57 device error,
// 75 other access errors); text CP932 cannot hold throws InvalidArgument and writes nothing.
QString ReadTextFile(const QString& path, qint64 maxBytes);

// The lines of a text, split at CR LF, a lone CR or a lone LF; a final line end adds no line.
QStringList SplitLines(QStringView text);

// The text without the blanks at its ends: the half-width blank U+0020 and the full-width one
// U+3000 of Japanese input. Tabs, line ends and other white space are kept: where a name is
// trimmed, only blanks are meant.
QString TrimBlanks(QStringView text);

// Writes each line followed by CR LF, replacing the file atomically: a failed write leaves
// the old file as it was.
void WriteTextFile(const QString& path, const QStringList& lines);

// Adds one line to the end of the file (created when missing). The old bytes are kept as they
// are, a CR LF is added first if the last line lacks one, and the file is replaced atomically.
// The old file is read with the bound maxBytes, and a result past it is refused (75), since the
// file's reader could not read it back.
void AppendTextLine(const QString& path, const QString& line, qint64 maxBytes);

// The old bytes of a file with a line end added where its last line lacks one, ready for
// another line to follow.
QByteArray EndedWithLineEnd(QByteArray bytes);

// The path up to and including its last separator ("/" or "\"), empty when there is none.
QString DirectoryPart(const QString& path);
