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

void OutputBuffer::Flush()
{
    if (bytes_.isEmpty())
        return;
    sink_.Write(bytes_);
    bytes_.resize(0);  // the capacity stays for the next piece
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
QByteArray caseField(const TableContent& content, char separator)
{
    return content.Case ? QByteArray::number(*content.Case) + separator : QByteArray();
}

// The texts of the points' fields that do not depend on the pressure, made once for every
// pressure of the run: most of a long table is these, copied.
class LineTexts {
public:
    template <typename Write>
    LineTexts(const std::vector<TablePoint>& line, Write write)
    {
        ends_.reserve(line.size());
        for (const TablePoint& p : line) {
            write(text_, p);
            ends_.push_back(text_.size());
        }
    }

    QByteArrayView At(size_t i) const
    {
        const qsizetype begin = i == 0 ? 0 : ends_[i - 1];
        return QByteArrayView(text_).sliced(begin, ends_[i] - begin);
    }

private:
    QByteArray text_;
    std::vector<qsizetype> ends_;
};

// The answers at one pressure, in the order of the tables: ΔG = 0 (the same at every pressure),
// then the conversion crossing 50 % and 90 %.
struct Answer {
    const char* Quantity;
    const Crossings* Found;
};

std::array<Answer, 3> answersOf(const RunPoints& points, const PressureAnswers& at)
{
    return {{{"dG=0", &points.GibbsZero()},
             {"conversion=0.5", &at.Half},
             {"conversion=0.9", &at.NinetyPercent}}};
}

// The answers point into their PressureAnswers: a temporary would be gone before they are read.
std::array<Answer, 3> answersOf(const RunPoints& points, PressureAnswers&& at) = delete;

// Each end of the crossings, once: a single temperature, or a stretch's two ends.
template <typename Each>
void forEachCrossingTemperature(const Crossings& crossings, Each each)
{
    for (const Crossing& c : crossings) {
        each(c.From);
        if (c.To != c.From)
            each(c.To);
    }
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

QByteArray numberText(double value)
{
    QByteArray text;
    appendNumber(text, value);
    return text;
}

}  // namespace

QString ExactNumber(double value)
{
    return QString::fromLatin1(numberText(value));
}

QByteArray TableHeader(const TableContent& content, OutputFormat format)
{
    const bool csv = isCsv(format);
    const char separator = csv ? ',' : '\t';
    QByteArray out = content.Case ? QByteArray("case") + separator : QByteArray();
    out += Columns.join(separator);
    if (content.Composition) {
        for (const SpeciesAmount& species : EquilibriumComposition(content.Prepared, 0).Species) {
            const QByteArray name = species.Name.toUtf8();
            out += separator + (csv ? csvField("y_" + name) : "y_" + name) + separator +
                   (csv ? csvField("p_" + name + "_atm") : "p_" + name + "_atm");
        }
    }
    return out + lineEndOf(csv);
}

QByteArray AnswersHeader(const TableContent& content, OutputFormat format)
{
    const bool csv = isCsv(format);
    const char separator = csv ? ',' : '\t';
    QByteArray out = content.Case ? QByteArray("case") + separator : QByteArray();
    return out + "pressure_atm" + separator + "quantity" + separator + "T_K" + separator + "T_C" + lineEndOf(csv);
}

namespace {

// The rows of the points at every pressure: per row its start, then the texts made once for the
// line around the conversion, then the mixture where asked; after each pressure's rows,
// afterPressure. Most of a long table is copied rather than written.
template <typename RowStart, typename WriteMixture, typename AfterPressure>
void writePointRows(const RunPoints& points, bool composition, const LineTexts& middle, const LineTexts& tail,
                    OutputBuffer& buffer, RowStart rowStart, WriteMixture writeMixture, AfterPressure afterPressure)
{
    std::vector<double> conversions;
    Composition mixture;
    for (qsizetype k = 0; k < points.Count(); ++k) {
        points.ConversionsAt(k, conversions);
        const ReactionSystem system = composition ? points.SystemAt(k) : ReactionSystem();
        if (composition)
            mixture = EquilibriumComposition(system, 0);
        QByteArray& out = buffer.Bytes();
        for (size_t i = 0; i < conversions.size(); ++i) {
            rowStart(out, k, i);
            out += middle.At(i);
            appendNumber(out, conversions[i]);
            out += tail.At(i);
            if (composition) {
                MoveComposition(system, conversions[i], mixture);
                writeMixture(out, mixture);
            }
        }
        buffer.Settle();
        afterPressure(k);
    }
}

}  // namespace

// Every field of a column of one type.
void WriteTableRows(const TableContent& content, const RunPoints& points, OutputFormat format, OutputBuffer& table,
                    OutputBuffer* answers)
{
    const bool csv = isCsv(format);
    const char separator = csv ? ',' : '\t';
    const QByteArray lineEnd = lineEndOf(csv);
    const QByteArray between(1, separator);
    const QByteArray caseText = caseField(content, separator);
    // T_K to Kp, each followed by the separator.
    const LineTexts middle(points.Line(), [&](QByteArray& out, const TablePoint& p) {
        for (const double value : {p.Kelvin, p.Celsius, p.DeltaG, p.DeltaG * KilojoulesPerKilocalorie, p.Kp}) {
            appendNumber(out, value);
            out += separator;
        }
    });
    // The source, and the end of the row where no composition follows.
    const LineTexts tail(points.Line(), [&](QByteArray& out, const TablePoint& p) {
        out += separator;
        out += SourceName(p.Source);
        if (!content.Composition)
            out += lineEnd;
    });
    QByteArray lead;  // the case and the pressure
    qsizetype leadOf = -1;
    writePointRows(
        points, content.Composition, middle, tail, table,
        [&](QByteArray& out, qsizetype k, size_t) {
            if (k != leadOf) {
                lead = caseText + numberText(points.PressureAt(k)) + separator;
                leadOf = k;
            }
            out += lead;
        },
        [&](QByteArray& out, const Composition& mixture) {
            for (const SpeciesAmount& species : mixture.Species) {
                out += separator;
                appendNumber(out, species.Fraction);
                out += separator;
                appendNumber(out, species.PartialPressure);
            }
            out += lineEnd;
        },
        [&](qsizetype k) {
            if (!answers)
                return;
            QByteArray& rows = answers->Bytes();
            const PressureAnswers at = points.AnswersAt(k);
            for (const Answer& answer : answersOf(points, at)) {
                forEachCrossingTemperature(*answer.Found, [&](double kelvin) {
                    rows += lead;
                    rows += answer.Quantity;
                    rows += separator;
                    appendAnswerTemperatures(rows, kelvin, between);
                    rows += lineEnd;
                });
            }
            answers->Settle();
        });
}

void WriteJsonRun(const TableContent& content, const RunPoints& points, OutputBuffer& buffer)
{
    // From T_K to the name of the conversion.
    const LineTexts middle(points.Line(), [](QByteArray& out, const TablePoint& p) {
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
    });
    // The source, and the end of the object where no composition follows.
    const LineTexts tail(points.Line(), [&](QByteArray& out, const TablePoint& p) {
        out += ", \"source\": \"";
        out += SourceName(p.Source);
        out += content.Composition ? "\"" : "\"}";
    });
    QByteArray& out = buffer.Bytes();
    out += content.Case ? "{\"line\": " + QByteArray::number(*content.Case) + ",\n" : QByteArray("{\n");
    out += jsonMeta(content, NormalisedReaction(content.Prepared)) + ",\n  \"points\": [";

    QByteArray lead;  // the object's start with the pressure
    qsizetype leadOf = -1;
    writePointRows(
        points, content.Composition, middle, tail, buffer,
        [&](QByteArray& row, qsizetype k, size_t i) {
            if (k != leadOf) {
                lead = "{\"pressure_atm\": " + numberText(points.PressureAt(k));
                leadOf = k;
            }
            row += k == 0 && i == 0 ? "\n    " : ",\n    ";
            row += lead;
        },
        [](QByteArray& row, const Composition& mixture) {
            row += ", \"composition\": {";
            for (size_t s = 0; s < mixture.Species.size(); ++s) {
                row += (s ? ", " : "") + JsonString(mixture.Species[s].Name) + ": {\"y\": ";
                appendNumber(row, mixture.Species[s].Fraction);
                row += ", \"p_atm\": ";
                appendNumber(row, mixture.Species[s].PartialPressure);
                row += '}';
            }
            row += "}}";
        },
        [](qsizetype) {});

    // The answers, then the notes on them: each a pass of its own over the pressures, which
    // costs less than holding them for a long sweep.
    out += "\n  ],\n  \"answers\": [";
    const char* separator = "\n    ";
    for (qsizetype k = 0; k < points.Count(); ++k) {
        const QByteArray pressure = numberText(points.PressureAt(k));
        const PressureAnswers at = points.AnswersAt(k);
        for (const Answer& answer : answersOf(points, at)) {
            forEachCrossingTemperature(*answer.Found, [&](double kelvin) {
                out += separator;
                separator = ",\n    ";
                out += "{\"pressure_atm\": " + pressure + ", \"quantity\": \"" + answer.Quantity + "\", \"T_K\": ";
                appendAnswerTemperatures(out, kelvin, ", \"T_C\": ");
                out += '}';
            });
        }
        buffer.Settle();
    }
    out += "\n  ],\n  \"notes\": [";
    separator = "\n    ";
    for (qsizetype k = 0; k < points.Count(); ++k) {
        const QString pressure = QString::fromLatin1(numberText(points.PressureAt(k)));
        const PressureAnswers at = points.AnswersAt(k);
        for (const Answer& answer : answersOf(points, at)) {
            QStringList notes;
            if (answer.Found->empty())
                notes << QStringLiteral("%1 at %2 atm: none in range").arg(answer.Quantity, pressure);
            for (const Crossing& c : *answer.Found) {
                if (c.To != c.From)
                    notes << QStringLiteral("%1 at %2 atm holds from %3 to %4 K")
                                 .arg(answer.Quantity, pressure, kelvinText(c.From), kelvinText(c.To));
            }
            for (const QString& note : notes) {
                out += separator;
                separator = ",\n    ";
                out += JsonString(note);
            }
        }
        buffer.Settle();
    }
    out += QByteArrayView(separator) == QByteArrayView("\n    ") ? "]" : "\n  ]";
    out += content.Case ? "\n}" : "\n}\n";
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
