#pragma once

#include "common/FileAccess.h"
#include "common/OutputFiles.h"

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

// The lines of a text, split at CR LF, a lone CR or a lone LF; a final line end adds no line.
QStringList SplitLines(QStringView text);

// The text without the blanks at its ends: the half-width blank U+0020 and the full-width one
// U+3000 of Japanese input. Tabs, line ends and other white space are kept: where a name is
// trimmed, only blanks are meant.
QString TrimBlanks(QStringView text);

// Adds one line to the end of the file (created when missing) through files. The old bytes are
// kept as they are, a CR LF is added first if the last line lacks one, and the file is replaced
// atomically. The old file is read with the bound maxBytes, and a result past it is refused (75),
// since the file's reader could not read it back. Text CP932 cannot hold throws InvalidArgument
// and writes nothing; the file layer's failures throw AppError with their numbers.
void AppendTextLine(OutputFiles& files, const QString& path, const QString& line, qint64 maxBytes);

// The path up to and including its last separator ("/" or "\"), empty when there is none.
QString DirectoryPart(const QString& path);
