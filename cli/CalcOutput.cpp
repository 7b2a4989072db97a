#include "cli/CalcOutput.h"

#include "cli/CalcFailure.h"
#include "common/CommandGuard.h"
#include "common/ErrorNumber.h"
#include "cli/PressureSeries.h"
#include "results/ResultReport.h"
#include "common/ShiftJis.h"

#include <QStringList>

#include <array>
#include <charconv>
#include <cmath>

namespace {

const QString NoneInRange = QStringLiteral("none in range");

// One point of the chosen grid, with its temperature on both scales.
struct Point {
    int Kelvin;
    int Celsius;
    double DeltaG;
    double Kp;
    double Conv;
};

Point pointAt(const ResultSet& results, int i, bool kelvinGrid)
{
    const ResultGrid& grid = kelvinGrid ? results.Kelvin : results.Celsius;
    const int kelvin = int(kelvinGrid ? ResultSet::KelvinAt(i) : ResultSet::CelsiusKelvinAt(i));
    return {kelvin, kelvin - 273, grid.DeltaG[i], grid.Kp[i], grid.Conv[i]};
}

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

}  // namespace

QByteArray JsonString(const QString& text)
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

namespace {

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

// The point's fields after the pressure, each followed by the separator; source comes last and
// is left to the caller, which quotes it or not.
void appendPointFields(QByteArray& out, const Point& p, char separator)
{
    out += QByteArray::number(p.Kelvin) + separator + QByteArray::number(p.Celsius) + separator;
    appendNumber(out, p.DeltaG);
    out += separator;
    appendNumber(out, p.DeltaG * KilojoulesPerKilocalorie);
    out += separator;
    appendNumber(out, p.Kp);
    out += separator;
    appendNumber(out, p.Conv);
    out += separator;
}

// tsv and csv: the points, an empty line, then one line per answer (pressure, what, T in K).
// Every field but the answers' is plain ASCII without separators.
QByteArray delimitedText(const PressureSeries& series, const InverseAnswers& answers, bool kelvinGrid, bool csv)
{
    const char separator = csv ? ',' : '\t';
    const QByteArray lineEnd = csv ? "\r\n" : "\n";
    QByteArray out;
    out.reserve(qsizetype(series.Pressures().size()) * GridPoints * 140 + 4096);

    out += Columns.join(separator) + lineEnd;
    for (const PressureResults& at : series.Pressures()) {
        for (int i = 0; i < GridPoints; i += at.Results.PointStep()) {
            const Point p = pointAt(at.Results, i, kelvinGrid);
            appendNumber(out, at.Pressure);
            out += separator;
            appendPointFields(out, p, separator);
            out += PointSource(p.Kelvin).toLatin1() + lineEnd;
        }
    }

    out += lineEnd + "pressure_atm" + separator + "answer" + separator + "T_K" + lineEnd;
    auto answerLines = [&](const QByteArray& pressure, const char* what, const Crossings& crossings) {
        if (crossings.empty())
            out += pressure + separator + what + separator + NoneInRange.toLatin1() + lineEnd;
        for (const Crossing& c : crossings)
            out += pressure + separator + what + separator + CrossingsText({c}).toLatin1() + lineEnd;
    };
    answerLines(QByteArray(), "dG=0", answers.GibbsZero);
    for (size_t k = 0; k < series.Pressures().size(); ++k) {
        QByteArray pressure;
        appendNumber(pressure, series.Pressures()[k].Pressure);
        answerLines(pressure, "conversion=50%", answers.Conversion[k].Half);
        answerLines(pressure, "conversion=90%", answers.Conversion[k].NinetyPercent);
    }
    return out;
}

QByteArray jsonText(const PressureSeries& series, const InverseAnswers& answers, bool kelvinGrid)
{
    QByteArray out;
    out.reserve(qsizetype(series.Pressures().size()) * GridPoints * 170 + 4096);
    const bool tetra = series.Pressures().front().Results.RunTetraPrecision;
    out += "{\n  \"grid\": " + JsonString(kelvinGrid ? QStringLiteral("kelvin") : QStringLiteral("celsius")) +
           ",\n  \"mode\": " + JsonString(tetra ? QStringLiteral("25K") : QStringLiteral("100K")) +
           ",\n  \"dG_zero_K\": " + jsonCrossings(answers.GibbsZero) + ",\n  \"pressures\": [";
    for (size_t k = 0; k < series.Pressures().size(); ++k) {
        const PressureResults& at = series.Pressures()[k];
        out += k ? ",\n    {\n      \"pressure_atm\": " : "\n    {\n      \"pressure_atm\": ";
        appendNumber(out, at.Pressure);
        out += ",\n      \"points\": [";
        for (int i = 0; i < GridPoints; i += at.Results.PointStep()) {
            const Point p = pointAt(at.Results, i, kelvinGrid);
            out += i ? ",\n        {\"T_K\": " : "\n        {\"T_K\": ";
            out += QByteArray::number(p.Kelvin) + ", \"T_C\": " + QByteArray::number(p.Celsius) + ", \"dG_kcal\": ";
            appendNumber(out, p.DeltaG);
            out += ", \"dG_kJ\": ";
            appendNumber(out, p.DeltaG * KilojoulesPerKilocalorie);
            out += ", \"Kp\": ";
            appendNumber(out, p.Kp);
            out += ", \"conversion\": ";
            appendNumber(out, p.Conv);
            out += ", \"source\": " + JsonString(PointSource(p.Kelvin)) + '}';
        }
        out += "\n      ],\n      \"conversion_50_K\": " + jsonCrossings(answers.Conversion[k].Half) +
               ",\n      \"conversion_90_K\": " + jsonCrossings(answers.Conversion[k].NinetyPercent) + "\n    }";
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
    if (kelvin < 300 || kelvin > 1000)
        return QStringLiteral("extrapolated");
    return std::fmod(kelvin, 100) == 0 ? QStringLiteral("data") : QStringLiteral("interpolated");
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

QByteArray TableOutput(const PressureSeries& series, const InverseAnswers& answers, const DisplayUnits& units,
                       OutputFormat format)
{
    switch (format) {
    case OutputFormat::Tsv: return delimitedText(series, answers, units.KelvinMode, false);
    case OutputFormat::Csv: return delimitedText(series, answers, units.KelvinMode, true);
    case OutputFormat::Json: return jsonText(series, answers, units.KelvinMode);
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
