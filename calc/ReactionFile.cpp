#include "calc/ReactionFile.h"

#include "common/ErrorNumber.h"
#include "common/ItemReader.h"
#include "common/NumberFormat.h"
#include "common/ShiftJis.h"

#include <QLocale>

#include <cmath>

namespace ReactionFile {

namespace {

const QString HeaderLead = QStringLiteral("; 平衡計算標準ﾌｧｲﾙ:");

bool passesHeaderTest(const QString& firstItem)
{
    return firstItem.contains(QStringLiteral("標準")) || firstItem.startsWith(u';') ||
           firstItem.contains(QStringLiteral("ﾌｧｲﾙ"));
}

// An item after the header: a quoted item gives its text; an unquoted one that is a number
// gives the number in the general format (1.50 becomes 1.5), any other its text.
QString valueText(const QByteArray& bytes, QByteArrayView item)
{
    // The reader's items point into the bytes it shares with the caller; a quoted item is the
    // only one with a double quote just before it.
    const qsizetype offset = item.data() - bytes.constData();
    Q_ASSERT(offset >= 0 && offset <= bytes.size());
    const QString text = ShiftJis::Decode(item);
    if ((offset > 0 && bytes[offset - 1] == '"') || text.isEmpty())
        return text;
    try {
        if (const auto number = ParseWholeNumber(text))
            return FormatGeneral(*number);
    } catch (const AppError&) {
        // Beyond the range of a double: kept as written rather than lost.
    }
    return text;
}

}  // namespace

std::optional<Values> Parse(const QByteArray& bytes)
{
    ItemReader reader(bytes);
    if (!passesHeaderTest(reader.ReadText()))
        return std::nullopt;
    Values values;
    for (QString& value : values) {
        if (reader.AtEnd())
            break;
        value = valueText(bytes, reader.ReadItem());
    }
    return values;
}

std::optional<char32_t> UnstorableCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = QStringView(text).sliced(i, length);
        const char32_t code = length == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (code == U'"' || code == U'\r' || code == U'\n' || !ShiftJis::Encode(character))
            return code;
        i += length;
    }
    return std::nullopt;
}

std::optional<QByteArray> Format(const Values& values, const QDateTime& time)
{
    QString text =
        HeaderLead + QLocale::c().toString(time, QStringLiteral("MM-dd-yyyy hh:mm:ss")) + QStringLiteral("\r\n");
    for (const QString& value : values) {
        if (UnstorableCharacter(value))
            return std::nullopt;
        text += u'"' + value + QStringLiteral("\"\r\n");
    }
    return ShiftJis::Encode(text);
}

int LimitRow(const QString& item)
{
    double t = -1;
    try {
        t = std::floor(ParseNumber(item));
    } catch (const AppError&) {
        // Overflow: t stays below every row.
    }
    return t < 0 || t > PanelView::Rows - 1 ? 0 : int(t);
}

void FillPanel(PanelView& panel, const Values& values)
{
    for (int i = 0; i < PanelView::Rows; ++i)
        for (int k = 0; k < FieldsPerRow; ++k)
            panel.SetText({RowFields[k], i}, values[i * FieldsPerRow + k]);
    panel.SelectRestrict(LimitRow(values[LimitItem]));
    panel.SetText({PanelControl::Kind::Pressure, 0}, values[PressureItem]);
}

}  // namespace ReactionFile
