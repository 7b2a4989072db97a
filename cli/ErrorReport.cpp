#include "cli/ErrorReport.h"

#include "cli/JsonRun.h"
#include "cli/OptionTable.h"

#include <algorithm>
#include <utility>

bool AsksForJson(const QStringList& arguments)
{
    const QString format = OptionName(CalcOption::Format);
    QStringList formats;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        for (const QString& name : {format, format.mid(1)}) {
            if (a == name && i + 1 < arguments.size())
                formats << arguments[i + 1];
            else if (a.startsWith(name + u'='))
                formats << a.mid(name.size() + 1);
        }
    }
    return !formats.isEmpty() && std::all_of(formats.begin(), formats.end(), [](const QString& f) {
        return f == QStringLiteral("json") || f == QStringLiteral("jsonl");
    });
}

QByteArray ErrorObject(const CalcFailure& failure, std::optional<int> line)
{
    QByteArray out = "{";
    if (line)
        out += "\"line\": " + QByteArray::number(*line) + ", ";
    out += "\"code\": " + JsonString(QString::fromLatin1(EntryOf(failure.Cause).Code)) +
           ", \"exit_code\": " + QByteArray::number(int(failure.Code())) +
           ", \"message\": " + JsonString(failure.Message);
    const std::pair<const char*, const QString*> fields[] = {
        {"option", &failure.Option}, {"path", &failure.Path}, {"value", &failure.Value}};
    for (const auto& [name, value] : fields) {
        if (!value->isEmpty())
            out += QByteArray(", \"") + name + "\": " + JsonString(*value);
    }
    return out + "}";
}

QString Printable(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // C0 controls, DEL and C1 controls: a terminal would act on them.
        if (code < 0x20 || (code >= 0x7f && code < 0xa0))
            shown += QStringLiteral("\\x%1").arg(uint(code), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QString ErrorText(const CalcFailure& failure, bool json, std::optional<int> line)
{
    if (json)
        return QString::fromUtf8(ErrorObject(failure, line) + '\n');
    const QString where = line ? QStringLiteral("--batch line %1: ").arg(*line) : QString();
    return QStringLiteral("solvarin-calc: ") + where + Printable(failure.Message) + u'\n';
}
