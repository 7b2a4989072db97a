#include "cli/DelimitedTable.h"

#include "calc/Composition.h"
#include "cli/PointRows.h"
#include "common/ErrorNumber.h"
#include "common/NumberFormat.h"

#include <QByteArrayList>

#include <cmath>

namespace {

// The columns of a point: per mole of the limiting compound as the window has them, then of the
// reaction as written, which is what other tools tabulate.
QByteArrayList columnsOf(double celsiusZero)
{
    return {"pressure_atm",
            "limiting_compound",
            "T_K",
            CelsiusColumn(celsiusZero),
            "dG_kcal_per_mol_limiting",
            "dG_kJ_per_mol_limiting",
            "Kp_per_mol_limiting",
            "log10_Kp",
            "dG_rxn_kcal",
            "dG_rxn_kJ",
            "log10_K_rxn",
            "conversion",
            "source"};
}

// A header field as CSV needs it: quoted where it holds a separator, a quote or a line break.
QByteArray csvField(const QByteArray& text)
{
    if (!text.contains(',') && !text.contains('"') && !text.contains('\r') && !text.contains('\n'))
        return text;
    QByteArray quoted = text;
    quoted.replace("\"", "\"\"");
    return '"' + quoted + '"';
}

// A header field as TSV needs it: a tab or a line break in a name (the data file allows a tab)
// would split the header, so these and the backslash are written as escapes, \t \n \r \\, as
// the common readers of tab-separated text take them.
QByteArray tsvField(const QByteArray& text)
{
    if (!text.contains('\t') && !text.contains('\n') && !text.contains('\r') && !text.contains('\\'))
        return text;
    QByteArray escaped;
    for (const char c : text) {
        switch (c) {
        case '\t': escaped += "\\t"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        case '\\': escaped += "\\\\"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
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

}  // namespace

QByteArray TableHeader(const TableContent& content, OutputFormat format)
{
    const bool csv = isCsv(format);
    const char separator = csv ? ',' : '\t';
    QByteArray out = content.Case ? QByteArray("case") + separator : QByteArray();
    out += columnsOf(content.CelsiusZero).join(separator);
    if (content.Composition) {
        for (const SpeciesAmount& species : CompositionSpecies(content.Prepared).Species) {
            const QByteArray name = species.Name.toUtf8();
            const auto field = csv ? csvField : tsvField;
            out += separator + field("y_" + name) + separator + field("p_" + name + "_atm");
        }
    }
    if (content.Mixture) {
        for (const QString& name : content.Mixture->Candidates().Names)
            out += separator + (csv ? csvField : tsvField)("y_" + name.toUtf8());
        out += separator + QByteArrayList{"graphite_mol", "carbon_activity", "total_mol"}.join(separator);
        for (const WholeMixture::Reactant& reactant : content.Mixture->Reactants())
            out += separator + (csv ? csvField : tsvField)("conversion_" + reactant.Name.toUtf8());
        out += separator + QByteArrayList{"lambda_C", "lambda_H", "lambda_O"}.join(separator);
    }
    return out + lineEndOf(csv);
}

QByteArray DelimitedLine(const QByteArrayList& fields, OutputFormat format)
{
    const bool csv = isCsv(format);
    QByteArrayList written;
    for (const QByteArray& field : fields)
        written << (csv ? csvField(field) : tsvField(field));
    return written.join(csv ? ',' : '\t') + lineEndOf(csv);
}

QByteArray AnswersHeader(const TableContent& content, OutputFormat format)
{
    const bool csv = isCsv(format);
    const char separator = csv ? ',' : '\t';
    QByteArray out = content.Case ? QByteArray("case") + separator : QByteArray();
    return out + "pressure_atm" + separator + "quantity" + separator + "T_K" + separator +
           CelsiusColumn(content.CelsiusZero) + lineEndOf(csv);
}

// Every field of a column of one type.
void WriteTableRows(const TableContent& content, const RunPoints& points, OutputFormat format, OutputBuffer& table,
                    OutputBuffer* answers)
{
    const bool csv = isCsv(format);
    const char separator = csv ? ',' : '\t';
    const QByteArray lineEnd = lineEndOf(csv);
    const QByteArray between(1, separator);
    const QByteArray caseText = caseField(content, separator);
    // T_K to log10 K of the reaction as written, each followed by the separator.
    const double coefficient = content.Prepared.LimitingCoefficient;
    const LineTexts middle(points.Line(), [&](QByteArray& out, const TablePoint& p) {
        for (const double value : {p.Kelvin, p.Celsius}) {
            AppendExactNumber(out, value);
            out += separator;
        }
        AppendReactionValues(out, p, coefficient, between, {});
    });
    const QByteArray limiting = (csv ? csvField : tsvField)(content.Meta.Limit.toUtf8()) + separator;
    // The source, and the end of the row where no composition follows.
    const LineTexts tail(points.Line(), [&](QByteArray& out, const TablePoint& p) {
        out += separator;
        out += SourceName(p.Source);
        if (!content.Composition && !content.Mixture)
            out += lineEnd;
    });
    // Where the whole mixture has no proved answer, its fields are left empty.
    const QByteArray unproved =
        content.Mixture
            ? QByteArray(
                  qsizetype(content.Mixture->Candidates().Names.size() + content.Mixture->Reactants().size()) + 6,
                  separator)
            : QByteArray();
    QByteArray lead;  // the case and the pressure
    qsizetype leadOf = -1;
    WritePointRows(
        points, content.Composition, content.Mixture, middle, tail, table,
        [&](QByteArray& out, qsizetype k, size_t) {
            if (k != leadOf) {
                lead = caseText + NumberBytes(points.PressureAt(k)) + separator;
                leadOf = k;
            }
            out += lead;
            out += limiting;
        },
        [&](QByteArray& out, const Composition& mixture, double pressure) {
            for (const SpeciesAmount& species : mixture.Species) {
                out += separator;
                AppendFractionAndPressure(out, species, pressure, between);
            }
            out += lineEnd;
        },
        [&](QByteArray& out, const mixture::MixtureSolution& s) {
            if (!s.Found) {
                out += unproved;
            } else {
                for (size_t j = 0; j < s.Amounts.size(); ++j) {
                    out += separator;
                    AppendMixtureFraction(out, s, j);
                }
                for (const double value : {s.Graphite, std::exp(s.Checks.LnCarbonActivity), s.Total}) {
                    out += separator;
                    AppendExactNumber(out, value);
                }
                for (const WholeMixture::Reactant& reactant : content.Mixture->Reactants()) {
                    out += separator;
                    AppendExactNumber(out, WholeMixture::ConversionOf(reactant, s));
                }
                // An element the feed lacks has no potential: its field stays empty.
                for (const double lambda : s.Potentials) {
                    out += separator;
                    if (!std::isnan(lambda))
                        AppendExactNumber(out, lambda);
                }
            }
            out += lineEnd;
        },
        [&](qsizetype k) {
            if (!answers)
                return;
            QByteArray& rows = answers->Bytes();
            const PressureAnswers at = points.AnswersAt(k);
            for (const Answer& answer : AnswersOf(points, at)) {
                ForEachCrossingTemperature(*answer.Found, [&](double kelvin) {
                    rows += lead;
                    rows += answer.Quantity;
                    rows += separator;
                    AppendAnswerTemperatures(rows, kelvin, content.CelsiusZero, between);
                    rows += lineEnd;
                });
            }
            answers->Settle();
        });
}
