#include "cli/CalcOutput.h"

#include "cli/CalcFailure.h"
#include "common/CommandGuard.h"
#include "common/ErrorNumber.h"
#include "calc/Composition.h"
#include "results/ResultReport.h"
#include "common/ShiftJis.h"

#include <QStringList>

#include <array>
#include <charconv>
#include <cmath>

namespace {

const QString NoneInRange = QStringLiteral("none in range");

QString kelvinText(double kelvin)
{
    return QString::number(kelvin, 'f', 2);
}

// Appends the shortest text that reads back as the same double.
void appendNumber(QByteArray& out, double value)
{
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc())
        throw AppError(ErrorNumber::InternalError, "number not written");
    out.append(buffer.data(), end - buffer.data());
}

QByteArray jsonString(const QString& text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        if (c == '"' || c == '\\')
            out += QByteArray("\\") + c;
        else if (static_cast<unsigned char>(c) < 0x20)
            out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0')).toLatin1();
        else
            out += c;
    }
    return out + '"';
}

QByteArray jsonCrossings(const Crossings& crossings)
{
    QByteArrayList items;
    for (const Crossing& c : crossings) {
        items << (c.From == c.To ? kelvinText(c.From).toLatin1()
                                 : "{\"from\": " + kelvinText(c.From).toLatin1() + ", \"to\": " +
                                       kelvinText(c.To).toLatin1() + '}');
    }
    return '[' + items.join(", ") + ']';
}

const QByteArrayList Columns{"pressure_atm", "T_K", "T_C", "dG_kcal", "dG_kJ", "Kp", "conversion", "source"};

// A header field as CSV needs it: quoted where it holds a separator, a quote or a line break.
QByteArray csvField(const QByteArray& text)
{
    if (!text.contains(',') && !text.contains('"') && !text.contains('\r') && !text.contains('\n'))
        return text;
    QByteArray quoted = text;
    quoted.replace("\"", "\"\"");
    return '"' + quoted + '"';
}

// The point's fields after the pressure and before the source, each followed by the separator.
void appendPointFields(QByteArray& out, const TablePoint& p, char separator)
{
    for (const double value : {p.Kelvin, p.Celsius, p.DeltaG, p.DeltaG * KilojoulesPerKilocalorie, p.Kp, p.Conv}) {
        appendNumber(out, value);
        out += separator;
    }
}

// tsv and csv: the points, an empty line, then one line per answer (pressure, what, T in K).
// Every field but the answers' and the species' names is plain ASCII without separators.
QByteArray delimitedText(const TableContent& content, bool csv)
{
    const char separator = csv ? ',' : '\t';
    const QByteArray lineEnd = csv ? "\r\n" : "\n";
    const bool composition = !content.Systems.empty();
    QByteArray out;
    qsizetype rows = 0;
    for (const PressurePoints& at : content.Pressures)
        rows += qsizetype(at.Points.size());
    out.reserve(rows * (composition ? 400 : 140) + 4096);

    out += Columns.join(separator);
    if (composition) {
        for (const SpeciesAmount& species : EquilibriumComposition(content.Systems.front(), 0).Species) {
            const QByteArray name = species.Name.toUtf8();
            out += separator + (csv ? csvField("y_" + name) : "y_" + name) + separator +
                   (csv ? csvField("p_" + name + "_atm") : "p_" + name + "_atm");
        }
    }
    out += lineEnd;
    for (size_t k = 0; k < content.Pressures.size(); ++k) {
        const PressurePoints& at = content.Pressures[k];
        for (const TablePoint& p : at.Points) {
            appendNumber(out, at.Pressure);
            out += separator;
            appendPointFields(out, p, separator);
            out += SourceName(p.Source);
            if (composition) {
                for (const SpeciesAmount& species : EquilibriumComposition(content.Systems[k], p.Conv).Species) {
                    out += separator;
                    appendNumber(out, species.Fraction);
                    out += separator;
                    appendNumber(out, species.PartialPressure);
                }
            }
            out += lineEnd;
        }
    }

    out += lineEnd + "pressure_atm" + separator + "answer" + separator + "T_K" + lineEnd;
    auto answerLines = [&](const QByteArray& pressure, const char* what, const Crossings& crossings) {
        if (crossings.empty())
            out += pressure + separator + what + separator + NoneInRange.toLatin1() + lineEnd;
        for (const Crossing& c : crossings)
            out += pressure + separator + what + separator + CrossingsText({c}).toLatin1() + lineEnd;
    };
    answerLines(QByteArray(), "dG=0", content.Answers.GibbsZero);
    for (size_t k = 0; k < content.Pressures.size(); ++k) {
        QByteArray pressure;
        appendNumber(pressure, content.Pressures[k].Pressure);
        answerLines(pressure, "conversion=50%", content.Answers.Conversion[k].Half);
        answerLines(pressure, "conversion=90%", content.Answers.Conversion[k].NinetyPercent);
    }
    return out;
}

QByteArray jsonText(const TableContent& content)
{
    const bool composition = !content.Systems.empty();
    QByteArray out;
    qsizetype rows = 0;
    for (const PressurePoints& at : content.Pressures)
        rows += qsizetype(at.Points.size());
    out.reserve(rows * (composition ? 500 : 170) + 4096);
    out += "{\n  \"grid\": " + jsonString(content.Grid) + ",\n  \"mode\": " + jsonString(content.Mode) +
           ",\n  \"dG_zero_K\": " + jsonCrossings(content.Answers.GibbsZero) + ",\n  \"pressures\": [";
    for (size_t k = 0; k < content.Pressures.size(); ++k) {
        const PressurePoints& at = content.Pressures[k];
        out += k ? ",\n    {\n      \"pressure_atm\": " : "\n    {\n      \"pressure_atm\": ";
        appendNumber(out, at.Pressure);
        out += ",\n      \"points\": [";
        for (size_t i = 0; i < at.Points.size(); ++i) {
            const TablePoint& p = at.Points[i];
            out += i ? ",\n        {\"T_K\": " : "\n        {\"T_K\": ";
            appendNumber(out, p.Kelvin);
            out += ", \"T_C\": ";
            appendNumber(out, p.Celsius);
            out += ", \"dG_kcal\": ";
            appendNumber(out, p.DeltaG);
            out += ", \"dG_kJ\": ";
            appendNumber(out, p.DeltaG * KilojoulesPerKilocalorie);
            out += ", \"Kp\": ";
            appendNumber(out, p.Kp);
            out += ", \"conversion\": ";
            appendNumber(out, p.Conv);
            out += ", \"source\": \"" + QByteArray(SourceName(p.Source)) + '"';
            if (composition) {
                out += ", \"composition\": {";
                const Composition mixture = EquilibriumComposition(content.Systems[k], p.Conv);
                for (size_t s = 0; s < mixture.Species.size(); ++s) {
                    out += (s ? ", " : "") + jsonString(mixture.Species[s].Name) + ": {\"y\": ";
                    appendNumber(out, mixture.Species[s].Fraction);
                    out += ", \"p_atm\": ";
                    appendNumber(out, mixture.Species[s].PartialPressure);
                    out += '}';
                }
                out += '}';
            }
            out += '}';
        }
        out += "\n      ],\n      \"conversion_50_K\": " + jsonCrossings(content.Answers.Conversion[k].Half) +
               ",\n      \"conversion_90_K\": " + jsonCrossings(content.Answers.Conversion[k].NinetyPercent) +
               "\n    }";
    }
    out += "\n  ]\n}\n";
    return out;
}

}  // namespace

QString ExactNumber(double value)
{
    QByteArray text;
    appendNumber(text, value);
    return QString::fromLatin1(text);
}

QString PointSource(double kelvin)
{
    return QString::fromLatin1(SourceName(GridPointSource(kelvin)));
}

QString CrossingsText(const Crossings& crossings)
{
    if (crossings.empty())
        return NoneInRange;
    QStringList items;
    for (const Crossing& c : crossings)
        items << (c.From == c.To ? kelvinText(c.From) : kelvinText(c.From) + u'-' + kelvinText(c.To));
    return items.join(QStringLiteral(" "));
}

QByteArray TableOutput(const TableContent& content, OutputFormat format)
{
    switch (format) {
    case OutputFormat::Tsv: return delimitedText(content, false);
    case OutputFormat::Csv: return delimitedText(content, true);
    case OutputFormat::Json: return jsonText(content);
    case OutputFormat::Report: break;
    }
    throw AppError(ErrorNumber::InternalError, "not a table format");
}

QByteArray ResultFileBytes(const PanelView& panel, const ResultSet& results, const DisplayUnits& units,
                           const QDateTime& now, bool utf8)
{
    const QString text = BuildResultReport(panel, results, units, now) + QStringLiteral("\r\n");
    if (utf8)
        return text.toUtf8();
    const auto bytes = ShiftJis::Encode(text);
    if (!bytes)
        throw CalcFailure{ExitCode::Internal, InternalErrorText(ErrorNumber::InvalidArgument)};
    return *bytes;
}
