/*
 * Turns a CalcFailure into what a user or a script reads: a plain line headed by the tool's name,
 * or a JSON object. ErrorText chooses between them. Both take their wording from MessageOf, but
 * the plain line passes through Printable, while the JSON relies on JsonString for its escapes. A
 * failed check adds members through subjectMembers, which needs failure.Check to be set.
 * AsksForJson stands apart: it works on the raw arguments, so the form is known even when parsing
 * fails.
 */
#include "cli/ErrorReport.h"

#include "cli/JsonRun.h"
#include "cli/OptionTable.h"
#include "common/ElementNames.h"
#include "common/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <utility>

bool AsksForJson(const QStringList& arguments)
{
    // The second name lacks the first character of the option's name, so a spelling with one dash
    // less counts too. Either takes its value from the next argument or after "="; a name that
    // ends the command line adds nothing.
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
    // std::all_of is true for an empty list, hence the test before it. "--format=json --format
    // tsv" collects json and tsv and gives false.
    return !formats.isEmpty() && std::all_of(formats.begin(), formats.end(), [](const QString& f) {
        return f == QStringLiteral("json") || f == QStringLiteral("jsonl");
    });
}

namespace {

// A number of a subject; JSON has none for what is no finite double.
QByteArray jsonNumber(double value)
{
    return std::isfinite(value) ? ExactNumber(value).toLatin1() : QByteArray("null");
}

QByteArray jsonSide(CheckSubject::Side side)
{
    return side == CheckSubject::Side::Reactant ? "\"reactant\"" : "\"product\"";
}

// The members a check's subject adds, each where its kind has it.
QByteArray subjectMembers(const CalcFailure& failure)
{
    using What = CheckSubject::Kind;
    const CheckSubject& s = *failure.Check;
    QByteArray out;
    // Each piece starts with its own comma, since ErrorObject appends them after the message.
    if (!s.Name.isEmpty())
        out += ", \"compound\": " + JsonString(s.Name);
    // Rows count from 1; 0 means the check points at no row. An empty side has no row but still a
    // side to name.
    if (s.At.Row > 0 || s.What == What::EmptySide)
        out += ", \"side\": " + jsonSide(s.At.Where);
    if (s.At.Row > 0)
        out += ", \"row\": " + QByteArray::number(s.At.Row);
    switch (s.What) {
    case What::DuplicateCompound:
        out += ", \"first_side\": " + jsonSide(s.First.Where) + ", \"first_row\": " + QByteArray::number(s.First.Row);
        break;
    case What::NotLimiting:
        out += ", \"limit\": " + JsonString(s.Limit) + ", \"fed\": " + jsonNumber(s.Fed) +
               ", \"needed\": " + jsonNumber(s.Needed);
        break;
    case What::Unbalanced: {
        QByteArrayList elements;
        QStringList off;
        for (Element element : AllElements) {
            const CheckSubject::ElementSums& sums = s.Sums[size_t(element)];
            const QString& symbol = ElementSymbols[size_t(element)];
            elements << JsonString(symbol) + ": {\"left\": " + jsonNumber(sums.Left) +
                            ", \"right\": " + jsonNumber(sums.Right) + '}';
            // The flag decides, not a comparison of Left and Right; the sums above are written for
            // balanced elements too.
            if (!sums.Balanced)
                off << symbol;
        }
        out += ", \"elements\": {" + elements.join(", ") + "}, \"unbalanced\": " + JsonStringList(off);
        break;
    }
    case What::UnknownCompound: out += ", \"suggestions\": " + JsonStringList(failure.Suggestions); break;
    default: break;
    }
    return out;
}

}  // namespace

QString MessageOf(const CalcFailure& failure, MessageLanguage language)
{
    return failure.Check ? CheckMessage(failure, language) : failure.Message;
}

QByteArray ErrorObject(const CalcFailure& failure, MessageLanguage language, std::optional<int> line)
{
    QByteArray out = "{";
    if (line)
        out += "\"line\": " + QByteArray::number(*line) + ", ";
    out += "\"code\": " + JsonString(QString::fromLatin1(EntryOf(failure.Cause).Code)) +
           ", \"exit_code\": " + QByteArray::number(int(failure.Code())) +
           ", \"message\": " + JsonString(MessageOf(failure, language));
    const std::pair<const char*, const QString*> fields[] = {
        {"option", &failure.Option}, {"path", &failure.Path}, {"value", &failure.Value}};
    for (const auto& [name, value] : fields) {
        if (!value->isEmpty())
            out += QByteArray(", \"") + name + "\": " + JsonString(*value);
    }
    if (failure.Check)
        out += subjectMembers(failure);
    return out + "}";
}

QString Printable(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        // These are UTF-16 units: both halves of a surrogate pair lie above the range and stay
        // together. ESC (27) becomes \x1b and a line break \x0a, so the message keeps to one line.
        const char16_t code = c.unicode();
        // C0 controls, DEL and C1 controls: a terminal would act on them.
        if (code < 0x20 || (code >= 0x7f && code < 0xa0))
            shown += QStringLiteral("\\x%1").arg(uint(code), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QString ErrorText(const CalcFailure& failure, bool json, MessageLanguage language, std::optional<int> line)
{
    if (json)
        return QString::fromUtf8(ErrorObject(failure, language, line) + '\n');
    const QString where = line ? QStringLiteral("--batch line %1: ").arg(*line) : QString();
    // The final line break is added after Printable, which would otherwise spell it out.
    return QStringLiteral("solvarin-calc: ") + where + Printable(MessageOf(failure, language)) + u'\n';
}
