#pragma once

// The lines of the program's settings files: "key=value" in double quotes, Shift_JIS, each
// ended by CR LF, and read back item by item (ItemReader).

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

#include <optional>

// The value as such a line holds it, where it reads back as itself: a double quote would end
// the item early and a line end split the line, letting the rest read as items of their own,
// and a character outside the code page cannot be written at all.
std::optional<QByteArray> SettingsValue(const QString& value);

// One line, its line end included.
QByteArray SettingsLine(QLatin1StringView key, QByteArrayView value);
