/*
 * Builds one settings line from bytes it does not check or encode, so text values need to pass
 * through SettingsValue first.
 */
#include "common/SettingsLine.h"

#include "common/ShiftJis.h"

std::optional<QByteArray> SettingsValue(const QString& value)
{
    if (value.contains(u'"') || value.contains(u'\r') || value.contains(u'\n'))
        return std::nullopt;
    return ShiftJis::Encode(value);
}

QByteArray SettingsLine(QLatin1StringView key, QByteArrayView value)
{
    QByteArray line;
    // The 5 extra bytes are two quotes, the equals sign, CR and LF.
    line.reserve(key.size() + value.size() + 5);
    line += '"';
    line += QByteArrayView(key.data(), key.size());
    line += '=';
    line += value;
    line += "\"\r\n";
    return line;
}
