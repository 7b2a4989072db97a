/*
 * Keeps the options of the command line in one static table and derives from it the parser, the
 * help text and the wording of refusals. A lookup by CalcOption indexes the table directly, so its
 * rows stand in the order of the enum. Constructing ParsedArguments registers the options, all of
 * them or just those of a batch line, and parses at once, throwing a Usage failure where the
 * parser refuses the arguments. A repeated option passes that step and is caught when
 * RefuseRepeats is called on the result, each call covering either the batch-line options or the
 * rest.
 */
#include "cli/OptionTable.h"

#include "cli/CalcFailure.h"

#include <QCommandLineOption>

#include <array>

namespace {

using enum CalcOption;

// Decoded as UTF-8 because a value's form can hold characters outside Latin-1, as the ellipsis in
// R1:R2:… does.
QString name(const char* text)
{
    return QString::fromUtf8(text);
}

// Each text becomes one line of --help. The breaks are set by hand here: OptionsHelp indents the
// lines but does not wrap them.
QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* text : texts)
        out << QString::fromUtf8(text);
    return out;
}

// Built at the first call and kept until the program ends, so references and spans into it stay
// valid. A new option needs its enum value, its row at the same position and the array size raised
// in both places: a row too many does not compile, but a row too few leaves a last entry without
// names, on which Names.first() has nothing to return. The two flags closing a row are OnBatchLine
// and Repeatable, so "false, true" is an option of the command line that may be repeated.
const std::array<OptionDeclaration, 30>& declarations()
{
    // One option a row, its help lines under it: kept as written.
    // clang-format off
    static const std::array<OptionDeclaration, 30> table{{
        {Ratio, {name("ratio")}, name("R1:R2:…"), lines({"partial-pressure ratios of the reactants, in order"}), true},
        {Limit, {name("limit")}, name("NAME|ROW"), lines({"the limiting compound, by name or row 1 to 4"}), true},
        {Pressure, {name("pressure")}, name("P"),
         lines({"total pressure in atm (repeatable; default: the reaction's, or 1)"}), true, true},
        {PressureSweep, {name("pressure-sweep")}, name("FROM:TO:COUNT[:log]"),
         lines({"COUNT pressures from FROM to TO"}), true},
        {Mode, {name("mode")}, name("25|100"), lines({"temperature steps in K (default 25)"}), true},
        {Data, {name("data")}, name("FILE"),
         lines({"compound data file; default: Kendrova.dat in the working folder,",
                "else in $XDG_DATA_HOME/solvarin (~/.local/share/solvarin), else",
                "the installed one"})},
        {Verbose, {name("verbose")}, {}, lines({"name the data file used on standard error"})},
        {Kelvin, {name("kelvin")}, {}, lines({"the Kelvin grid 300…1100 K instead of the Celsius grid 0…800 °C"})},
        {Kilojoules, {name("kj")}, {}, lines({"the report's energies in kJ instead of kcal"})},
        {Temps, {name("temps")}, name("FROM:TO:STEP"),
         lines({"a grid of your own, in °C (in K with --kelvin), within 273–1100 K,",
                "STEP at least 0.01; instead of --mode, not with --format report"})},
        {CelsiusZero, {name("celsius-zero")}, name("273|273.15"),
         lines({"0 °C in K (default 273, the window's: column T_C273); 273.15",
                "calculates every Celsius grid at 273.15 + t (column T_C)"})},
        {Composition, {name("composition")}, {},
         lines({"per point and species the mole fraction y_NAME and the partial",
                "pressure p_NAME_atm (json: a composition object); not with report"})},
        {Mixture, {name("mixture")}, {},
         lines({"the whole mixture too: every compound of the data file the feed's",
                "elements can form, y_NAME each, graphite_mol, carbon_activity,",
                "total_mol, conversion_NAME per reactant and lambda_C, lambda_H,",
                "lambda_O (json: a mixture object); not with --composition"})},
        {Graphite, {name("graphite")}, {},
         lines({"the whole mixture over solid carbon (graphite), which may deposit"})},
        {Exclude, {name("exclude")}, name("NAME"),
         lines({"leave a compound out of the whole mixture (repeatable)"}), false, true},
        {Only, {name("only")}, name("NAME"),
         lines({"the whole mixture of these compounds only (repeatable)"}), false, true},
        {Format, {name("format")}, name("report|tsv|csv|json|jsonl"),
         lines({"(default tsv); jsonl: json's objects one a line,",
                "each with its \"kind\" first"})},
        {Encoding, {name("encoding")}, name("sjis|utf8"),
         lines({"the report's encoding (default sjis); tsv, csv, json are UTF-8"})},
        {Out, {name("out")}, name("FILE"),
         lines({"write to FILE (replaced atomically) instead of standard output;",
                "never one of the files the run reads (nor --answers, --plot)"})},
        {Answers, {name("answers")}, name("FILE"),
         lines({"tsv, csv: the inverse answers' table to FILE (replaced atomically)"})},
        {Plot, {name("plot")}, name("FILE"),
         lines({"the window's graphs as a picture, FILE ending in .svg, .png or .pdf;",
                "the conversion graph one curve per pressure (at most 10)"})},
        {PlotMode, {name("plot-mode")}, name("dG|Kp|CV|all"), lines({"one graph, or all three side by side (default)"})},
        {Dpi, {name("dpi")}, name("N"), lines({"the PNG's resolution (default 300)"})},
        {PlotLang, {name("plot-lang")}, name("ja|en"),
         lines({"the picture's texts in Japanese (default) or English; English axis",
                "titles name the basis: \"ΔG / kcal per mol CO2\""})},
        {Title, {name("title")}, name("TEXT"),
         lines({"the picture's title (default: the reaction and its feed; \"\": none)"})},
        {Size, {name("size")}, name("WxH"),
         lines({"the picture's size in mm (default 85x65 for one graph, 170x55 for",
                "three), the texts at 9 and 10 points"})},
        {Batch, {name("batch")}, name("FILE|-"),
         lines({"cases, one a line (- : standard input): the reaction and its own",
                "--ratio, --limit, --pressure, --pressure-sweep, --mode, split",
                "into words as a shell splits them (quotes, backslash; nothing is",
                "expanded); blank lines and lines starting with # are skipped.",
                "The other options hold for every case. tsv and csv (and the",
                "--answers table) lead with a column case, the line's number;",
                "json holds meta and cases, each with its line and its meta,",
                "points, answers and notes, or its error. A failing case is",
                "reported with its line and the others go on; the exit code is",
                "the highest of the cases'. Not with --format report or --plot,",
                "nor --composition in tsv or csv"})},
        {ListCompounds, {name("list-compounds")}, {},
         lines({"instead of a calculation, the data file's compounds in file order:",
                "name, C, H, O, block (0…9, A…D of the window's list) and the",
                "Gibbs energies of formation at 300…1000 K in kcal/mol; with",
                "--data, --format (not report), --out and --verbose only"})},
        {Help, {name("help"), name("h")}, {}, {}},
        {Version, {name("version")}, {}, {}},
    }};
    // clang-format on
    return table;
}

}  // namespace

std::span<const OptionDeclaration> CalcOptionDeclarations()
{
    return declarations();
}

// The enum's value is the row's index: Mode is 4 and finds the fifth row.
const OptionDeclaration& DeclarationOf(CalcOption option)
{
    const OptionDeclaration& declaration = declarations()[size_t(option)];
    // Checked in debug builds only; elsewhere a row out of place would hand back another option's
    // declaration.
    Q_ASSERT(declaration.Option == option);
    return declaration;
}

// The first name is the long one, so Help gives --help and not its short form h.
QString OptionName(CalcOption option)
{
    return QStringLiteral("--") + DeclarationOf(option).Names.first();
}

// Rows with help text come first, in table order; those without are gathered and listed together
// on one last line.
QString OptionsHelp()
{
    // The description starts in one column; a longer option keeps three blanks before it.
    constexpr qsizetype Column = 23;
    // The two blanks before each option plus the column's width, which puts continuation lines
    // exactly under the description's first line.
    const QString indent(2 + Column, u' ');
    QString out;
    QStringList bare;
    for (const OptionDeclaration& d : CalcOptionDeclarations()) {
        if (d.Help.isEmpty()) {
            bare << QStringLiteral("--") + d.Names.first();
            continue;
        }
        // The head is the option and its value's form, a switch having none. "--mode 25|100" has
        // 13 characters and is padded to 23; "--pressure-sweep FROM:TO:COUNT[:log]" has 36, so its
        // description follows after three blanks, out of the column. A head of exactly 23 takes
        // the second way too, as padding would leave no gap.
        QString head = QStringLiteral("--") + d.Names.first();
        if (!d.Value.isEmpty())
            head += u' ' + d.Value;
        out += QStringLiteral("  ") +
               (head.size() < Column ? head.leftJustified(Column) : head + QStringLiteral("   ")) + d.Help.first() +
               u'\n';
        // Starts at 1 because the first help line already stands beside the option.
        for (qsizetype i = 1; i < d.Help.size(); ++i)
            out += indent + d.Help[i] + u'\n';
    }
    if (!bare.isEmpty())
        out += QStringLiteral("  ") + bare.join(QStringLiteral(", ")) + u'\n';
    return out;
}

// Gives "--ratio, --limit, --pressure, --pressure-sweep or --mode" with the table as it stands.
QString BatchLineOptionsText()
{
    QStringList names;
    for (const OptionDeclaration& d : CalcOptionDeclarations()) {
        if (d.OnBatchLine)
            names << QStringLiteral("--") + d.Names.first();
    }
    // Taken off so that "or" can join it to the others. The list must not be empty here, and the
    // sentence reads properly only with two or more batch-line options in the table.
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// For a batch line only its own options are registered, so that --data, for one, comes back from
// the parser as unknown and gets the message made for that case.
ParsedArguments::ParsedArguments(const QStringList& arguments, bool batchLine)
{
    // A word after a single dash is read as one long option: -ratio means --ratio, not a cluster
    // of one-letter options.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionDeclaration& d : CalcOptionDeclarations()) {
        if (!batchLine || d.OnBatchLine)
            parser_.addOption(QCommandLineOption(d.Names, QString(), d.Value));
    }
    // The parser takes the first entry for the program's name and skips it, so one is put in
    // front; without it the first real argument would be lost. parse() reports a failure by its
    // result, where process() would print the error and exit.
    if (parser_.parse(QStringList{QStringLiteral("solvarin-calc")} + arguments))
        return;
    // Tested before the general error, which would not tell which options a line may hold. Both
    // values go into one arg() call, so a % in the name the user typed is not taken for a
    // placeholder.
    if (batchLine && !parser_.unknownOptionNames().isEmpty())
        throw CalcFailure{.Cause = FailureCause::Usage,
                          .Message = QStringLiteral("--%1 is no option of a batch line: a line holds its reaction "
                                                    "and %2; the others go on the command line")
                                         .arg(parser_.unknownOptionNames().first(), BatchLineOptionsText())};
    // What is left, such as a missing value, is told in the parser's own words.
    throw CalcFailure{.Cause = FailureCause::Usage, .Message = parser_.errorText()};
}

// One name is enough: the parser treats the names of an option as aliases, so asking for help also
// finds -h.
QString ParsedArguments::names(CalcOption option)
{
    return DeclarationOf(option).Names.first();
}

// Reports the first repeated option in table order, not in the order typed.
void ParsedArguments::RefuseRepeats(bool onBatchLine) const
{
    for (const OptionDeclaration& d : CalcOptionDeclarations()) {
        // Switches are passed over, since giving one twice changes nothing, and so are options
        // whose values add up, such as --pressure.
        if (d.OnBatchLine != onBatchLine || d.Value.isEmpty() || d.Repeatable)
            continue;
        // Counts the values, not the different ones: --mode 25 --mode 25 is refused as well.
        if (parser_.values(d.Names.first()).size() > 1)
            throw CalcFailure{.Cause = FailureCause::Usage,
                              .Message = QStringLiteral("--%1 is given more than once").arg(d.Names.first())};
    }
}
