#pragma once

#include "common/FileAccess.h"
#include "common/FileStore.h"

#include <QByteArrayView>
#include <QString>
#include <QUrl>

#include <optional>

// The help file Kendrova.hlp is an HTML document, whatever its suffix. Reading it gives either
// its text or a short page that tells the user why there is none, for the viewer to show in
// its own window: the program itself shows no message about the help file.

// The anchor of the table of contents; the viewer opens the file there.
inline const QString HelpContentsAnchor = QStringLiteral("contents");

// The longest help file read; a longer one is shown as missing.
inline constexpr qint64 MaxHelpFileBytes = 64 * MiB;

enum class HelpFileState { Read, Missing, Unreadable };

// How the bytes of a help file become text. The shipped file is UTF-8 and says so in its
// <meta charset>; a file written in the code page of the program's other files (Shift_JIS)
// reads as well when it declares it.
enum class HelpCharset { Utf8, ShiftJis };

struct HelpDocument {
    HelpFileState State = HelpFileState::Missing;
    HelpCharset Charset = HelpCharset::Utf8;  // how a read file was decoded
    QString Html;                             // the file's text, or the page that says why it is missing
};

// The charset that the head of an HTML file declares (<meta charset="…"> or the charset= of a
// content type), looked for in its first 1024 bytes as browsers do. nullopt when none is
// declared or the declared one is neither UTF-8 nor Shift_JIS under any of their usual names.
std::optional<HelpCharset> DeclaredHelpCharset(QByteArrayView bytes);

// The charset a file is read in: the declared one; without a usable declaration, UTF-8 when
// the bytes are valid UTF-8 (a byte order mark included), else Shift_JIS.
HelpCharset HelpCharsetOf(QByteArrayView bytes);

// Reads and decodes the help file. A missing file and a file that cannot be read each give a
// page of their own that names the file.
HelpDocument ReadHelpFile(const QString& path, const FileStore& files = DiskFileStore());

// A link to a place in the same document (#anchor), the only kind the viewer follows: the help
// file must not take the user to other files or programs.
bool IsInDocumentLink(const QUrl& link);
