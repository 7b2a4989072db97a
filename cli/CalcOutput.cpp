#include "cli/CalcOutput.h"

#include "cli/CalcFailure.h"
#include "common/CommandGuard.h"
#include "common/ErrorNumber.h"
#include "calc/Composition.h"
#include "results/ResultReport.h"
#include "common/ProgramVersion.h"
#include "common/ShiftJis.h"

#include <QStringList>

#include <array>
#include <charconv>
#include <cmath>

namespace {

QString kelvinText(double kelvin)
{
    return QString::number(kelvin, 'f', 2);
}

// Appends the shortest text that reads back as the same double.
void appendNumber(QByteArray& out, double value)
{
    // Written in place: a long table appends millions of numbers, and a copy through a
    // buffer of its own costs as much as the conversion.
    constexpr qsizetype MostChars = 32;
    const qsizetype at = out.size();
    out.resize(at + MostChars);
    char* const first = out.data() + at;
    const auto [end, error] = std::to_chars(first, first + MostChars, value);
    if (error != std::errc())
        throw AppError(ErrorNumber::InternalError, "number not written");
    out.resize(at + (end - first));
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

bool isCsv(OutputFormat format)
{
    if (format != OutputFormat::Tsv && format != OutputFormat::Csv)
        throw AppError(ErrorNumber::InternalError, "not a delimited format");
    return format == OutputFormat::Csv;
}

QByteArray lineEndOf(bool csv)
{
    return csv ? "\r\n" : "\n";
}

// The case column of a batch, in the one place every table row and header starts.
void appendCase(QByteArray& out, const TableContent& content, char separator)
{
    if (content.Case)
        out += QByteArray::number(*content.Case) + separator;
}

QByteArray delimitedHeader(const TableContent& content, bool csv)
{
    const char separator = csv ? ',' : '\t';
    QByteArray out = content.Case ? QByteArray("case") + separator : QByteArray();
    out += Columns.join(separator);
    if (!content.Systems.empty()) {
        for (const SpeciesAmount& species : EquilibriumComposition(content.Systems.front(), 0).Species) {
            const QByteArray name = species.Name.toUtf8();
            out += separator + (csv ? csvField("y_" + name) : "y_" + name) + separator +
                   (csv ? csvField("p_" + name + "_atm") : "p_" + name + "_atm");
        }
    }
    return out + lineEndOf(csv);
}

// Every field of a column of one type.
QByteArray delimitedRows(const TableContent& content, bool csv)
{
    const char separator = csv ? ',' : '\t';
    const QByteArray lineEnd = lineEndOf(csv);
    const bool composition = !content.Systems.empty();
    QByteArray out;
    qsizetype rows = 0;
    for (const PressurePoints& at : content.Pressures)
        rows += qsizetype(at.Points.size());
    out.reserve(rows * (composition ? 400 : 140) + 4096);
    Composition mixture;
    for (size_t k = 0; k < content.Pressures.size(); ++k) {
        const PressurePoints& at = content.Pressures[k];
        if (composition)
            mixture = EquilibriumComposition(content.Systems[k], 0);
        for (const TablePoint& p : at.Points) {
            appendCase(out, content, separator);
            appendNumber(out, at.Pressure);
            out += separator;
            appendPointFields(out, p, separator);
            out += SourceName(p.Source);
            if (composition) {
                MoveComposition(content.Systems[k], p.Conv, mixture);
                for (const SpeciesAmount& species : mixture.Species) {
                    out += separator;
                    appendNumber(out, species.Fraction);
                    out += separator;
                    appendNumber(out, species.PartialPressure);
                }
            }
            out += lineEnd;
        }
    }
    return out;
}

// The answers at each pressure, in the order of the tables: ΔG = 0 (the same at every pressure),
// then the conversion crossing 50 % and 90 %.
struct Answer {
    double Pressure;
    const char* Quantity;
    const Crossings* Found;
};

std::vector<Answer> answersOf(const TableContent& content)
{
    std::vector<Answer> answers;
    for (size_t k = 0; k < content.Pressures.size(); ++k) {
        const double pressure = content.Pressures[k].Pressure;
        answers.push_back({pressure, "dG=0", &content.Answers.GibbsZero});
        answers.push_back({pressure, "conversion=0.5", &content.Answers.Conversion[k].Half});
        answers.push_back({pressure, "conversion=0.9", &content.Answers.Conversion[k].NinetyPercent});
    }
    return answers;
}

// Each end of the crossings, once: a single temperature, or a stretch's two ends.
std::vector<double> crossingTemperatures(const Crossings& crossings)
{
    std::vector<double> kelvins;
    for (const Crossing& c : crossings) {
        kelvins.push_back(c.From);
        if (c.To != c.From)
            kelvins.push_back(c.To);
    }
    return kelvins;
}

// A temperature of the answers in K and °C, to 0.01 K.
void appendAnswerTemperatures(QByteArray& out, double kelvin, const QByteArray& between)
{
    out += kelvinText(kelvin).toLatin1() + between + kelvinText(kelvin - 273).toLatin1();
}

QByteArray jsonNumberList(const QStringList& texts)
{
    QByteArrayList items;
    for (const QString& text : texts) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        QByteArray item;
        if (ok && std::isfinite(value))
            appendNumber(item, value);
        else
            item = JsonString(text);
        items << item;
    }
    return '[' + items.join(", ") + ']';
}

QByteArray jsonMeta(const TableContent& content, const QString& normalised)
{
    const TableMeta& meta = content.Meta;
    QByteArray out = "  \"meta\": {\n    \"program\": \"solvarin-calc\", \"version\": " + JsonString(ProgramVersion) +
                     ",\n    \"data_file\": " + JsonString(meta.DataFile) + ",\n    \"reaction\": {\"" +
                     (meta.InputIsFile ? "file" : "typed") + "\": " + JsonString(meta.Input) +
                     ", \"normalised\": " + JsonString(normalised) + "},\n    \"ratios\": " +
                     jsonNumberList(meta.Ratios) + ", \"limiting_compound\": " + JsonString(meta.Limit) +
                     ",\n    \"mode\": " + JsonString(content.Mode) + ", \"grid\": {\"unit\": " + JsonString(content.Grid);
    if (meta.Temps) {
        out += ", \"from\": ";
        appendNumber(out, meta.Temps->From);
        out += ", \"to\": ";
        appendNumber(out, meta.Temps->To);
        out += ", \"step\": ";
        appendNumber(out, meta.Temps->Step);
    }
    out += "},\n    \"units\": {\"pressure\": \"atm\", \"T\": \"K and degrees Celsius (0 degrees Celsius = 273 K)\", "
           "\"dG\": \"kcal/mol and kJ/mol of limiting compound\", \"Kp\": \"dimensionless, partial pressures in atm\", "
           "\"conversion\": \"fraction of the limiting compound\", \"y\": \"mole fraction\", \"p\": \"atm\"}\n  }";
    return out;
}

// The members of a run's object: meta, points, answers and notes, without the braces.
QByteArray jsonMembers(const TableContent& content)
{
    const bool composition = !content.Systems.empty();
    QByteArray out;
    qsizetype rows = 0;
    for (const PressurePoints& at : content.Pressures)
        rows += qsizetype(at.Points.size());
    out.reserve(rows * (composition ? 500 : 190) + 4096);
    out += jsonMeta(content, NormalisedReaction(content.Prepared)) + ",\n  \"points\": [";
    bool first = true;
    for (size_t k = 0; k < content.Pressures.size(); ++k) {
        const PressurePoints& at = content.Pressures[k];
        for (const TablePoint& p : at.Points) {
            out += first ? "\n    {\"pressure_atm\": " : ",\n    {\"pressure_atm\": ";
            first = false;
            appendNumber(out, at.Pressure);
            out += ", \"T_K\": ";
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
                    out += (s ? ", " : "") + JsonString(mixture.Species[s].Name) + ": {\"y\": ";
                    appendNumber(out, mixture.Species[s].Fraction);
                    out += ", \"p_atm\": ";
                    appendNumber(out, mixture.Species[s].PartialPressure);
                    out += '}';
                }
                out += '}';
            }
            out += '}';
        }
    }
    out += "\n  ],\n  \"answers\": [";
    QByteArrayList notes;
    first = true;
    for (const Answer& answer : answersOf(content)) {
        QByteArray pressure;
        appendNumber(pressure, answer.Pressure);
        if (answer.Found->empty())
            notes << JsonString(QStringLiteral("%1 at %2 atm: none in range").arg(answer.Quantity, pressure));
        for (const Crossing& c : *answer.Found) {
            if (c.To != c.From)
                notes << JsonString(QStringLiteral("%1 at %2 atm holds from %3 to %4 K")
                                        .arg(answer.Quantity, pressure, kelvinText(c.From), kelvinText(c.To)));
        }
        for (const double kelvin : crossingTemperatures(*answer.Found)) {
            out += first ? "\n    {\"pressure_atm\": " : ",\n    {\"pressure_atm\": ";
            first = false;
            out += pressure + ", \"quantity\": \"" + answer.Quantity + "\", \"T_K\": ";
            appendAnswerTemperatures(out, kelvin, ", \"T_C\": ");
            out += '}';
        }
    }
    out += "\n  ],\n  \"notes\": [";
    for (qsizetype n = 0; n < notes.size(); ++n)
        out += (n ? ",\n    " : "\n    ") + notes[n];
    out += notes.isEmpty() ? "]" : "\n  ]";
    return out;
}

}  // namespace

QString ExactNumber(double value)
{
    QByteArray text;
    appendNumber(text, value);
    return QString::fromLatin1(text);
}

QByteArray TableOutput(const TableContent& content, OutputFormat format)
{
    switch (format) {
    case OutputFormat::Tsv:
    case OutputFormat::Csv: return TableHeader(content, format) + TableRows(content, format);
    case OutputFormat::Json: return "{\n" + jsonMembers(content) + "\n}\n";
    case OutputFormat::Report: break;
    }
    throw AppError(ErrorNumber::InternalError, "not a table format");
}

QByteArray AnswersOutput(const TableContent& content, OutputFormat format)
{
    return AnswersHeader(content, format) + AnswersRows(content, format);
}

QByteArray TableHeader(const TableContent& content, OutputFormat format)
{
    return delimitedHeader(content, isCsv(format));
}

QByteArray TableRows(const TableContent& content, OutputFormat format)
{
    return delimitedRows(content, isCsv(format));
}

QByteArray AnswersHeader(const TableContent& content, OutputFormat format)
{
    const bool csv = isCsv(format);
    const char separator = csv ? ',' : '\t';
    QByteArray out = content.Case ? QByteArray("case") + separator : QByteArray();
    return out + "pressure_atm" + separator + "quantity" + separator + "T_K" + separator + "T_C" + lineEndOf(csv);
}

QByteArray AnswersRows(const TableContent& content, OutputFormat format)
{
    const bool csv = isCsv(format);
    const char separator = csv ? ',' : '\t';
    const QByteArray between(1, separator);
    QByteArray out;
    for (const Answer& answer : answersOf(content)) {
        for (const double kelvin : crossingTemperatures(*answer.Found)) {
            appendCase(out, content, separator);
            appendNumber(out, answer.Pressure);
            out += separator + QByteArray(answer.Quantity) + separator;
            appendAnswerTemperatures(out, kelvin, between);
            out += lineEndOf(csv);
        }
    }
    return out;
}

QByteArray JsonCase(const TableContent& content)
{
    return "{\"line\": " + QByteArray::number(content.Case.value_or(0)) + ",\n" + jsonMembers(content) + "\n}";
}

QString NormalisedReaction(const ReactionSystem& prepared)
{
    QStringList sides[2];
    const Composition typedOrder = EquilibriumComposition(prepared, 0);
    for (int k = 0; k < prepared.ReactantCount + prepared.ProductCount; ++k) {
        const bool reactant = k < prepared.ReactantCount;
        // Back in the typed order: the limiting compound was moved to the first row.
        int row = reactant ? k : k - prepared.ReactantCount;
        if (reactant && (k == 0 || k == prepared.LimitRow - 1) && prepared.LimitRow > 1)
            row = k == 0 ? prepared.LimitRow - 1 : 0;
        const double coefficient = reactant ? prepared.ReactantNum[size_t(row)] : prepared.ProductNum[size_t(row)];
        const QString& name = typedOrder.Species[size_t(k)].Name;
        sides[reactant ? 0 : 1] << (coefficient == 1 ? name : ExactNumber(coefficient) + u' ' + name);
    }
    return sides[0].join(QStringLiteral(" + ")) + QStringLiteral(" = ") + sides[1].join(QStringLiteral(" + "));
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
