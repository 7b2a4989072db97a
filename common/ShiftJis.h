#pragma once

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
