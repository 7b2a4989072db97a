/*
 * Writes a run as JSON text, either one object with points, answers and notes arrays or, for
 * jsonl, one object per line marked with its kind. WriteJsonRun makes the meta object, then
 * writePoints, writeAnswers and writeNotes go over the pressures in turn, appending to the same
 * OutputBuffer. JsonItems holds most of the difference between the formats: the writers set
 * Before, Open and After around each object. In a batch, the text of JsonBatchStart must come
 * first, as the json form leaves an array open for the cases.
 */
#include "cli/JsonRun.h"

#include "calc/Composition.h"
#include "cli/PointRows.h"
#include "common/NumberFormat.h"
#include "common/ProgramVersion.h"

#include <QByteArrayList>

#include <cmath>
#include <utility>

// In json the enclosing array tells what an object is, so only jsonl writes the kind and the batch
// line. That text ends in a comma and a space, so the caller must add a member: {"kind": "point",
// "line": 3, "pressure_atm": …
QByteArray JsonItems::Open(const char* kind) const
{
    if (!lines_)
        return "{";
    QByteArray out = QByteArray("{\"kind\": \"") + kind + "\", ";
    if (case_)
        out += "\"line\": " + QByteArray::number(*case_) + ", ";
    return out;
}

// The comma goes before an object, not after it, so the last one in an array needs no special
// case.
const char* JsonItems::Before(bool first) const
{
    if (lines_)
        return "";
    return first ? "\n    " : ",\n    ";
}

QByteArray JsonItems::Line(const char* kind, QByteArrayView object) const
{
    // The object's members after its "{"; json's line breaks and indents between them go: a
    // line break inside a string is escaped, so every raw one is layout.
    QByteArray out = Open(kind);
    // Starts at 1 because Open has already written the brace; object must begin with "{" and hold
    // a member.
    for (qsizetype i = 1; i < object.size(); ++i) {
        if (object[i] != '\n') {
            out += object[i];
            continue;
        }
        while (i + 1 < object.size() && object[i + 1] == ' ')
            ++i;
        // A break after a comma shrinks to one space; elsewhere it vanishes with its indent, so
        // the closing brace of meta follows directly on the one before it.
        if (out.endsWith(','))
            out += ' ';
    }
    return out + '\n';
}

// Gives bare members, without braces or a final comma, so that jsonMeta and JsonBatchStart can
// each put them in their own object. sha256 is written unescaped and must hold no quote or
// backslash; an empty one gives null.
QByteArray JsonMetaHead(const QString& dataFile, QByteArrayView sha256)
{
    return "\"program\": \"solvarin-calc\", \"version\": " + JsonString(ProgramVersion) +
           ", \"format_version\": " + QByteArray::number(TableFormatVersion) +
           ", \"data_file\": " + JsonString(dataFile) +
           ", \"data_sha256\": " + (sha256.isEmpty() ? QByteArray("null") : '"' + sha256.toByteArray() + '"');
}

QByteArray JsonString(const QString& text)
{
    QByteArray out = "\"";
    // Works on UTF-8 bytes: those of a multi-byte character are 0x80 or above, match no test and
    // are copied. Without the cast they would be negative where char is signed, and be taken for
    // control characters.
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

QByteArray JsonStringList(const QStringList& texts)
{
    QByteArrayList items;
    for (const QString& text : texts)
        items << JsonString(text);
    return '[' + items.join(", ") + ']';
}

namespace {

QByteArray jsonNumberList(const QStringList& texts)
{
    QByteArrayList items;
    for (const QString& text : texts) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        QByteArray item;
        // Qt also reads "nan" and "inf" as numbers, which JSON lacks, so they stay strings like
        // any text that does not parse.
        if (ok && std::isfinite(value))
            AppendExactNumber(item, value);
        else
            item = JsonString(text);
        items << item;
    }
    return '[' + items.join(", ") + ']';
}

// The run's meta object.
QByteArray jsonMeta(const TableContent& content, const QString& normalised)
{
    const TableMeta& meta = content.Meta;
    QByteArray out =
        "{\n    " + JsonMetaHead(meta.DataFile, meta.DataSha256) + ",\n    \"reaction\": {\"" +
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
    // The grid object is still open here. With a mixture, the first brace below closes grid and
    // mixture is left open instead; the brace before celsius_zero_K then closes whichever of the
    // two is open.
    if (content.Mixture) {
        const MixtureCandidates& candidates = content.Mixture->Candidates();
        QByteArrayList twins;
        for (const QStringList& group : candidates.Twins)
            twins << JsonStringList(group);
        out += "},\n    \"mixture\": {\"graphite\": ";
        out += content.Mixture->Graphite() ? "true" : "false";
        out += ", \"candidates\": " + JsonStringList(candidates.Names) +
               ", \"left_out\": " + JsonStringList(candidates.LeftOut) + ", \"twins\": [" + twins.join(", ") + ']';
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
void writeAnswers(const RunPoints& points, double zero, const JsonItems& items, OutputBuffer& buffer)
{
    const QByteArray celsiusKey = QByteArray(", \"") + CelsiusColumn(zero) + "\": ";
    QByteArray& out = buffer.Bytes();
    const QByteArray open = items.Open("answer") + "\"pressure_atm\": ";
    // Kept across the pressures, which share one array: only the very first object goes without a
    // comma. A quantity with no crossing writes nothing here and is left to writeNotes.
    bool first = true;
    for (qsizetype k = 0; k < points.Count(); ++k) {
        const QByteArray pressure = NumberBytes(points.PressureAt(k));
        const PressureAnswers at = points.AnswersAt(k);
        for (const Answer& answer : AnswersOf(points, at)) {
            ForEachCrossingTemperature(*answer.Found, [&](double kelvin) {
                out += items.Before(std::exchange(first, false));
                out += open + pressure + ", \"quantity\": \"" + answer.Quantity + "\", \"T_K\": ";
                AppendAnswerTemperatures(out, kelvin, zero, celsiusKey);
                out += '}';
                out += items.After();
            });
        }
        buffer.Settle();
    }
}

// A note for each answer not in range and each stretch over which a quantity holds: in json a
// string, in jsonl an object with the text; true when there is none.
bool writeNotes(const RunPoints& points, const JsonItems& items, OutputBuffer& buffer)
{
    QByteArray& out = buffer.Bytes();
    bool first = true;
    for (qsizetype k = 0; k < points.Count(); ++k) {
        const QString pressure = QString::fromLatin1(NumberBytes(points.PressureAt(k)));
        const PressureAnswers at = points.AnswersAt(k);
        for (const Answer& answer : AnswersOf(points, at)) {
            QStringList notes;
            // An answer gives one note that nothing was found, or a note per stretch. A single
            // temperature has equal ends and gives none: 500 to 500 is silent, 500 to 600 is
            // noted.
            if (answer.Found->empty())
                notes << QStringLiteral("%1 at %2 atm: none in range").arg(answer.Quantity, pressure);
            for (const Crossing& c : *answer.Found) {
                if (c.To != c.From)
                    notes << QStringLiteral("%1 at %2 atm holds from %3 to %4 K")
                                 .arg(answer.Quantity, pressure, KelvinText(c.From), KelvinText(c.To));
            }
            for (const QString& note : notes) {
                out += items.Before(std::exchange(first, false));
                out += items.Lines() ? items.Open("note") + "\"text\": " + JsonString(note) + '}' : JsonString(note);
                out += items.After();
            }
        }
        buffer.Settle();
    }
    // Still true when nothing was written, which lets WriteJsonRun close the empty array on the
    // same line.
    return first;
}

// The points at every pressure, an object each.
void writePoints(const TableContent& content, const RunPoints& points, const JsonItems& items, OutputBuffer& buffer)
{
    // From T_K to the name of the conversion.
    const QByteArray celsiusKey = QByteArray(", \"") + CelsiusColumn(content.CelsiusZero) + "\": ";
    const double coefficient = content.Prepared.LimitingCoefficient;
    // Neither middle nor tail depends on the pressure, so both are made from the line's points
    // alone. The conversion, which does depend on it, goes between them: middle ends with its key
    // and tail starts with a comma.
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
        out += '"';
        // The composition and mixture callbacks below close the point themselves with their second
        // brace, so tail closes it only when there is neither. A point can therefore take just one
        // of the two.
        if (!content.Composition && !content.Mixture)
            out += QByteArray("}") + items.After();
    });
    const QByteArray open = items.Open("point") + "\"pressure_atm\": ";
    QByteArray lead;  // the object's start with the pressure
    // No pressure has the index -1, so the first row builds lead; later rows rebuild it only when
    // k changes, which saves formatting the pressure for each point.
    qsizetype leadOf = -1;
    WritePointRows(
        points, content.Composition, content.Mixture, middle, tail, buffer,
        [&](QByteArray& row, qsizetype k, size_t i) {
            if (k != leadOf) {
                lead = open + NumberBytes(points.PressureAt(k));
                leadOf = k;
            }
            // Only the first point of the first pressure opens the array; the first points of
            // later pressures still need a comma.
            row += items.Before(k == 0 && i == 0);
            row += lead;
        },
        [&](QByteArray& row, const Composition& mixture, double pressure) {
            row += ", \"composition\": {";
            for (size_t s = 0; s < mixture.Species.size(); ++s) {
                row += (s ? ", " : "") + JsonString(mixture.Species[s].Name) + ": {\"y\": ";
                AppendFractionAndPressure(row, mixture.Species[s], pressure, ", \"p_atm\": ");
                row += '}';
            }
            row += "}}";
            row += items.After();
        },
        [&](QByteArray& row, const mixture::MixtureSolution& s) {
            row += ", \"mixture\": {";
            // An unsolved mixture gives its error alone, so that no amounts appear as if they were
            // results.
            if (!s.Found) {
                row += "\"error\": " + JsonString(QString::fromStdString(s.Failure));
            } else {
                row += "\"total_mol\": ";
                AppendExactNumber(row, s.Total);
                row += ", \"graphite_mol\": ";
                AppendExactNumber(row, s.Graphite);
                row += ", \"carbon_activity\": ";
                AppendExactNumber(row, std::exp(s.Checks.LnCarbonActivity));
                row += ", \"conversion\": {";
                // Empty for the first item and a comma from then on; it is reset below because
                // potentials starts a new object.
                const char* between = "";
                for (const WholeMixture::Reactant& reactant : content.Mixture->Reactants()) {
                    row += std::exchange(between, ", ") + JsonString(reactant.Name) + ": ";
                    AppendExactNumber(row, WholeMixture::ConversionOf(reactant, s));
                }
                row += "}, \"potentials\": {";
                between = "";
                for (int e = 0; e < mixture::kElements; ++e) {
                    // The index picks the letter, so Potentials must be in the order C, H, O and
                    // kElements must not exceed three: e = 1 writes "H". QByteArray comes first so
                    // that the characters are appended, not added as integers.
                    row += QByteArray(std::exchange(between, ", ")) + '"' + "CHO"[e] + "\": ";
                    if (std::isnan(s.Potentials[size_t(e)]))
                        row += "null";
                    else
                        AppendExactNumber(row, s.Potentials[size_t(e)]);
                }
                row += "}, \"y\": {";
                const QStringList& names = content.Mixture->Candidates().Names;
                // Amounts and names are matched by position alone, so both must keep the order of
                // the candidates.
                for (size_t j = 0; j < s.Amounts.size(); ++j) {
                    row += (j ? ", " : "") + JsonString(names[qsizetype(j)]) + ": ";
                    AppendMixtureFraction(row, s, j);
                }
                row += '}';
            }
            row += "}}";
            row += items.After();
        },
        [](qsizetype) {});
}

}  // namespace

void WriteJsonRun(const TableContent& content, const RunPoints& points, OutputFormat format, OutputBuffer& buffer)
{
    const JsonItems items(format, content.Case);
    const QByteArray meta = jsonMeta(content, NormalisedReaction(content.Prepared));
    QByteArray& out = buffer.Bytes();
    if (items.Lines()) {
        out += items.Line("meta", meta);
        writePoints(content, points, items, buffer);
        writeAnswers(points, content.CelsiusZero, items, buffer);
        writeNotes(points, items, buffer);
        return;
    }
    // In a batch the run is one element of the cases array that JsonBatchStart opened: it carries
    // its line and ends without a line break, leaving the separators to the caller.
    out += content.Case ? "{\"line\": " + QByteArray::number(*content.Case) + ",\n" : QByteArray("{\n");
    out += "  \"meta\": " + meta + ",\n  \"points\": [";
    writePoints(content, points, items, buffer);
    // The answers, then the notes on them: each a pass of its own over the pressures, which
    // costs less than holding them for a long sweep.
    out += "\n  ],\n  \"answers\": [";
    writeAnswers(points, content.CelsiusZero, items, buffer);
    out += "\n  ],\n  \"notes\": [";
    const bool noNotes = writeNotes(points, items, buffer);
    out += noNotes ? "]" : "\n  ]";
    out += content.Case ? "\n}" : "\n}\n";
}

QByteArray JsonBatchStart(OutputFormat format, const QString& dataFile, QByteArrayView sha256, const QString& batch)
{
    // The json text stops inside the cases array, and the caller must close both the array and the
    // object. The jsonl line is complete, and has no line member because it belongs to no case.
    const QByteArray meta = '{' + JsonMetaHead(dataFile, sha256) + ", \"batch\": " + JsonString(batch) + '}';
    if (format == OutputFormat::JsonLines)
        return JsonItems(format).Line("meta", meta);
    return "{\n  \"meta\": " + meta + ",\n  \"cases\": [";
}

QByteArray JsonCaseError(OutputFormat format, int line, const QByteArray& error)
{
    // error is JSON text already, as ErrorObject makes it, and goes in unescaped. Only the jsonl
    // form ends with a line break; the json form is a bare array element.
    if (format == OutputFormat::JsonLines)
        return JsonItems(format, line).Open("error") + "\"error\": " + error + "}\n";
    return "{\"line\": " + QByteArray::number(line) + ", \"error\": " + error + '}';
}

QString NormalisedReaction(const ReactionSystem& prepared)
{
    QStringList sides[2];
    const Composition typedOrder = CompositionSpecies(prepared);
    // k runs over the reactants, then the products, as typed. PreparedRow finds the row of a
    // reactant in the prepared arrays, whose order may differ; products keep theirs, so with two
    // reactants k = 2 is product row 0.
    for (int k = 0; k < prepared.ReactantCount + prepared.ProductCount; ++k) {
        const bool reactant = k < prepared.ReactantCount;
        const int row = reactant ? prepared.PreparedRow(k) : k - prepared.ReactantCount;
        const double coefficient = reactant ? prepared.ReactantNum[size_t(row)] : prepared.ProductNum[size_t(row)];
        const QString& name = typedOrder.Species[size_t(k)].Name;
        // A coefficient of exactly 1 is left out: 1, 0.5 and 1 give "CO + 0.5 O2 = CO2".
        sides[reactant ? 0 : 1] << (coefficient == 1 ? name : ExactNumber(coefficient) + u' ' + name);
    }
    return sides[0].join(QStringLiteral(" + ")) + QStringLiteral(" = ") + sides[1].join(QStringLiteral(" + "));
}
