#pragma once

#include "cli/CalcFailure.h"
#include "cli/CalcMessages.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Whether the arguments ask for json, read before they are parsed: a command line that fails to
// parse is answered in the format its script reads. Only when every --format given says json
// or jsonl.
bool AsksForJson(const QStringList& arguments);

// The failure's message: a check's worded in language, any other as it was made.
QString MessageOf(const CalcFailure& failure, MessageLanguage language);

// The failure as a JSON object: code, exit_code, message, and option, path or value where they
// apply; a check's subject as members of their own (compound, side, row, first_side, first_row,
// limit, fed, needed, elements, unbalanced, suggestions); line: the batch line of the case that
// failed.
QByteArray ErrorObject(const CalcFailure& failure, MessageLanguage language, std::optional<int> line = std::nullopt);

// text with every control character shown as \xHH: a message quotes what the user gave, and an
// escape sequence from a batch line must not reach the terminal.
QString Printable(const QString& text);

// One line of standard error: the message, or with json one object that a script can read
// without parsing the message.
QString ErrorText(const CalcFailure& failure, bool json, MessageLanguage language,
                  std::optional<int> line = std::nullopt);
