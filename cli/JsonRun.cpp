#include "cli/JsonRun.h"

#include "calc/Composition.h"
#include "cli/PointRows.h"
#include "common/NumberFormat.h"
#include "common/ProgramVersion.h"

#include <QByteArrayList>

#include <cmath>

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

QByteArray jsonNumberList(const QStringList& texts)
{
    QByteArrayList items;
    for (const QString& text : texts) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        QByteArray item;
        if (ok && std::isfinite(value))
            AppendExactNumber(item, value);
        else
            item = JsonString(text);
        items << item;
    }
    return '[' + items.join(", ") + ']';
}

QByteArray jsonMeta(const TableContent& content, const QString& normalised)
{
    const TableMeta& meta = content.Meta;
    QByteArray out =
        "  \"meta\": {\n    \"program\": \"solvarin-calc\", \"version\": " + JsonString(ProgramVersion) +
        ", \"format_version\": " + QByteArray::number(TableFormatVersion) +
        ",\n    \"data_file\": " + JsonString(meta.DataFile) + ",\n    \"reaction\": {\"" +
        (meta.InputIsFile ? "file" : "typed") + "\": " + JsonString(meta.Input) +
        ", \"normalised\": " + JsonString(normalised) +
        ", \"limiting_coefficient\": " + NumberBytes(content.Prepared.LimitingCoefficient) +
        "},\n    \"ratios\": " + jsonNumberList(meta.Ratios) + ", \"limiting_compound\": " + JsonString(meta.Limit) +
        ",\n    \"mode\": " + JsonString(content.Mode) + ", \"grid\": {\"unit\": " + JsonString(content.Grid);
    if (meta.Temps) {
        out += ", \"from\": ";
        AppendExactNumber(out, meta.Temps->From);
        out += ", \"to\": ";
        AppendExactNumber(out, meta.Temps->To);
        out += ", \"step\": ";
        AppendExactNumber(out, meta.Temps->Step);
    }
    out += "},\n    \"celsius_zero_K\": " + NumberBytes(content.CelsiusZero) +
           ",\n    \"units\": {\"pressure\": \"atm\", \"T\": \"K and degrees Celsius (0 degrees Celsius = " +
           NumberBytes(content.CelsiusZero) +
           " K)\", "
           "\"dG\": \"kcal/mol and kJ/mol of limiting compound\", \"Kp\": \"dimensionless, partial pressures in "
           "atm, per mole of limiting compound\", \"dG_rxn\": \"kcal and kJ per mole of the reaction as written\", "
           "\"log10_K_rxn\": \"of the reaction as written\", "
           "\"conversion\": \"fraction of the limiting compound\", \"y\": \"mole fraction\", \"p\": \"atm\"}\n  }";
    return out;
}

// The crossings of every pressure, an object each.
void writeAnswers(const RunPoints& points, double zero, OutputBuffer& buffer)
{
    const QByteArray celsiusKey = QByteArray(", \"") + CelsiusColumn(zero) + "\": ";
    QByteArray& out = buffer.Bytes();
    const char* separator = "\n    ";
    for (qsizetype k = 0; k < points.Count(); ++k) {
        const QByteArray pressure = NumberBytes(points.PressureAt(k));
        const PressureAnswers at = points.AnswersAt(k);
        for (const Answer& answer : AnswersOf(points, at)) {
            ForEachCrossingTemperature(*answer.Found, [&](double kelvin) {
                out += separator;
                separator = ",\n    ";
                out += "{\"pressure_atm\": " + pressure + ", \"quantity\": \"" + answer.Quantity + "\", \"T_K\": ";
                AppendAnswerTemperatures(out, kelvin, zero, celsiusKey);
                out += '}';
            });
        }
        buffer.Settle();
    }
}

// A note for each answer not in range and each stretch over which a quantity holds; true when
// there is none.
bool writeNotes(const RunPoints& points, OutputBuffer& buffer)
{
    QByteArray& out = buffer.Bytes();
    const char* separator = "\n    ";
    for (qsizetype k = 0; k < points.Count(); ++k) {
        const QString pressure = QString::fromLatin1(NumberBytes(points.PressureAt(k)));
        const PressureAnswers at = points.AnswersAt(k);
        for (const Answer& answer : AnswersOf(points, at)) {
            QStringList notes;
            if (answer.Found->empty())
                notes << QStringLiteral("%1 at %2 atm: none in range").arg(answer.Quantity, pressure);
            for (const Crossing& c : *answer.Found) {
                if (c.To != c.From)
                    notes << QStringLiteral("%1 at %2 atm holds from %3 to %4 K")
                                 .arg(answer.Quantity, pressure, KelvinText(c.From), KelvinText(c.To));
            }
            for (const QString& note : notes) {
                out += separator;
                separator = ",\n    ";
                out += JsonString(note);
            }
        }
        buffer.Settle();
    }
    return QByteArrayView(separator) == QByteArrayView("\n    ");
}

}  // namespace

void WriteJsonRun(const TableContent& content, const RunPoints& points, OutputBuffer& buffer)
{
    // From T_K to the name of the conversion.
    const QByteArray celsiusKey = QByteArray(", \"") + CelsiusColumn(content.CelsiusZero) + "\": ";
    const double coefficient = content.Prepared.LimitingCoefficient;
    const LineTexts middle(points.Line(), [&](QByteArray& out, const TablePoint& p) {
        out += ", \"T_K\": ";
        AppendExactNumber(out, p.Kelvin);
        out += celsiusKey;
        AppendExactNumber(out, p.Celsius);
        AppendReactionValues(out, p, coefficient, {},
                             {", \"dG_kcal\": ", ", \"dG_kJ\": ", ", \"Kp\": ", ", \"log10_Kp\": ",
                              ", \"dG_rxn_kcal\": ", ", \"dG_rxn_kJ\": ", ", \"log10_K_rxn\": "});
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
    WritePointRows(
        points, content.Composition, middle, tail, buffer,
        [&](QByteArray& row, qsizetype k, size_t i) {
            if (k != leadOf) {
                lead = "{\"pressure_atm\": " + NumberBytes(points.PressureAt(k));
                leadOf = k;
            }
            row += k == 0 && i == 0 ? "\n    " : ",\n    ";
            row += lead;
        },
        [](QByteArray& row, const Composition& mixture, double pressure) {
            row += ", \"composition\": {";
            for (size_t s = 0; s < mixture.Species.size(); ++s) {
                row += (s ? ", " : "") + JsonString(mixture.Species[s].Name) + ": {\"y\": ";
                AppendFractionAndPressure(row, mixture.Species[s], pressure, ", \"p_atm\": ");
                row += '}';
            }
            row += "}}";
        },
        [](qsizetype) {});

    // The answers, then the notes on them: each a pass of its own over the pressures, which
    // costs less than holding them for a long sweep.
    out += "\n  ],\n  \"answers\": [";
    writeAnswers(points, content.CelsiusZero, buffer);
    out += "\n  ],\n  \"notes\": [";
    const bool noNotes = writeNotes(points, buffer);
    out += noNotes ? "]" : "\n  ]";
    out += content.Case ? "\n}" : "\n}\n";
}

QString NormalisedReaction(const ReactionSystem& prepared)
{
    QStringList sides[2];
    const Composition typedOrder = CompositionSpecies(prepared);
    for (int k = 0; k < prepared.ReactantCount + prepared.ProductCount; ++k) {
        const bool reactant = k < prepared.ReactantCount;
        const int row = reactant ? prepared.PreparedRow(k) : k - prepared.ReactantCount;
        const double coefficient = reactant ? prepared.ReactantNum[size_t(row)] : prepared.ProductNum[size_t(row)];
        const QString& name = typedOrder.Species[size_t(k)].Name;
        sides[reactant ? 0 : 1] << (coefficient == 1 ? name : ExactNumber(coefficient) + u' ' + name);
    }
    return sides[0].join(QStringLiteral(" + ")) + QStringLiteral(" = ") + sides[1].join(QStringLiteral(" + "));
}
