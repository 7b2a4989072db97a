/*
 * Turns the words of a command line, or of one line of a batch, into a CalcOptions, and stops with
 * a usage failure at the first word or combination that does not fit. ParseCalcArguments fills the
 * options through the read functions in turn; later ones test fields that earlier ones set, so
 * their order is part of the checks. BatchCaseOptions starts from a copy of those finished options
 * and passes the line's words through readCaseOptions, the step both share. An empty BatchFile,
 * OutFile, AnswersFile or PlotFile stands for none.
 */
#include "calc/TemperatureLine.h"
#include "cli/CalcFailure.h"
#include "cli/CalcOptions.h"
#include "cli/CommandNumber.h"
#include "cli/OptionTable.h"
#include "cli/RunInputs.h"
#include "common/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using enum CalcOption;

// The case's pressures, steps, ratios and limit, each checked as the command line's.
void readCaseOptions(const ParsedArguments& parsed, CalcOptions& options)
{
    // A batch line has its repeats checked here alone; a command line has been through
    // RefuseRepeats(false) as well.
    parsed.RefuseRepeats(true);
    if (parsed.IsSet(Pressure) && parsed.IsSet(PressureSweep))
        RefuseUsage(QStringLiteral("--pressure and --pressure-sweep exclude each other"));
    if (parsed.IsSet(PressureSweep)) {
        // The leading :: picks the function below: after "using enum", the bare name is the
        // enumerator.
        options.Pressures = ::PressureSweep(parsed.Value(PressureSweep));
    } else {
        // Assigned even when no --pressure is given, so a batch case never keeps pressures from
        // the common options it was copied from.
        options.Pressures = parsed.Values(Pressure);
        // Called for its check alone: the number is dropped and the pressures stay as they were
        // written.
        for (const QString& p : parsed.Values(Pressure))
            CommandLineNumber(OptionName(Pressure), p);
    }
    if (parsed.IsSet(Mode)) {
        const QString m = parsed.Value(Mode);
        if (m != QStringLiteral("25") && m != QStringLiteral("100"))
            RefuseUsage(QStringLiteral("--mode: 25 or 100"));
        // Matters for a batch line, whose Temps comes from the batch's own command line; on a
        // single command line readFormat has already refused the pair.
        if (options.Temps)
            RefuseUsage(QStringLiteral("--temps and --mode exclude each other"));
        // True is the grid in steps of 25, false the one in steps of 100. Without --mode the field
        // keeps what it held, on a batch line the common value.
        options.Tetra = m == QStringLiteral("25");
    }
    if (parsed.IsSet(Ratio)) {
        options.Ratio = parsed.Value(Ratio);
        // The ratio is kept as text and only its parts are checked: "1:2:1" is read as 1, 2 and 1.
        // How many parts the reaction needs is not known here.
        for (const QString& r : options.Ratio->split(u':'))
            CommandLineNumber(OptionName(Ratio), r);
    }
    if (parsed.IsSet(Limit))
        options.Limit = parsed.Value(Limit);
}

// The one reaction, or the batch that gives each case its own.
void readInput(const ParsedArguments& parsed, CalcOptions& options)
{
    const QStringList positional = parsed.Positional();
    if (parsed.IsSet(Batch)) {
        options.BatchFile = parsed.Value(Batch);
        // Later code tells a batch from a single run by BatchFile being non-empty, so an empty
        // name let through would run as a single case without a reaction.
        if (options.BatchFile.isEmpty())
            RefuseUsage(QStringLiteral("--batch: a file name is needed"));
        if (!positional.isEmpty())
            RefuseUsage(QStringLiteral("--batch takes each case's reaction from its line, not from the command line"));
        // The option table decides what belongs to a case: an option marked OnBatchLine is refused
        // here without a change to this loop. readCaseOptions must then read it, or it has no
        // effect on a line.
        for (const OptionDeclaration& own : CalcOptionDeclarations()) {
            if (own.OnBatchLine && parsed.IsSet(own.Option))
                RefuseUsage(
                    QStringLiteral("--%1 goes on the lines of --batch, each case its own").arg(own.Names.first()));
        }
    } else if (positional.size() != 1) {
        // Quoting is the usual slip: 2H2 + O2 = 2H2O without quotes arrives as five words instead
        // of one.
        RefuseUsage(QStringLiteral("give one reaction or reaction file (see --help)"));
    } else {
        options.Input = positional.first();
    }
}

// The format, its encoding and what the format can hold.
void readFormat(const ParsedArguments& parsed, CalcOptions& options)
{
    if (parsed.IsSet(Format)) {
        static const std::array<std::pair<const char*, OutputFormat>, 5> formats{{{"report", OutputFormat::Report},
                                                                                  {"tsv", OutputFormat::Tsv},
                                                                                  {"csv", OutputFormat::Csv},
                                                                                  {"json", OutputFormat::Json},
                                                                                  {"jsonl", OutputFormat::JsonLines}}};
        const QString f = parsed.Value(Format);
        // The names are matched exactly, case included, so "TSV" is not found. The refusal must
        // not return, as found is dereferenced right after it.
        const auto found = std::find_if(formats.begin(), formats.end(),
                                        [&](const auto& known) { return f == QLatin1String(known.first); });
        if (found == formats.end())
            RefuseUsage(QStringLiteral("--format: report, tsv, csv, json or jsonl"));
        options.Format = found->second;
    }
    if (parsed.IsSet(Encoding)) {
        const QString e = parsed.Value(Encoding);
        if (e != QStringLiteral("sjis") && e != QStringLiteral("utf8"))
            RefuseUsage(QStringLiteral("--encoding: sjis or utf8"));
        // Tests the format settled just above, so this block has to follow it; without --format
        // the default counts.
        if (options.Format != OutputFormat::Report)
            RefuseUsage(QStringLiteral("--encoding applies to --format report only; tsv, csv and json are UTF-8"));
        options.Utf8 = e == QStringLiteral("utf8");
    }
    if (parsed.IsSet(Temps)) {
        // The report's format is fixed to the window's grids.
        if (parsed.IsSet(Mode))
            RefuseUsage(QStringLiteral("--temps and --mode exclude each other"));
        if (options.Format == OutputFormat::Report)
            RefuseUsage(QStringLiteral("--temps gives tsv, csv or json, not --format report"));
        // Kelvin and CelsiusZero must be set before this call. Were they read later, "--kelvin
        // --temps 300:400:50" would be taken as 300 to 400 °C, which is also within the limits,
        // and no error would show it.
        options.Temps = TemperatureGridOption(parsed.Value(Temps), options.Kelvin, options.CelsiusZero);
    }
}

// The whole mixture and its candidates.
void readMixture(const ParsedArguments& parsed, CalcOptions& options)
{
    // Naming a candidate option is enough: --graphite, --exclude or --only turns the whole mixture
    // on without --mixture.
    options.WholeMixture =
        parsed.IsSet(Mixture) || parsed.IsSet(Graphite) || parsed.IsSet(Exclude) || parsed.IsSet(Only);
    options.Candidates.Graphite = parsed.IsSet(Graphite);
    options.Candidates.Excluded = parsed.Values(Exclude);
    // Left at its default without --only, whereas Excluded is assigned either way.
    if (parsed.IsSet(Only))
        options.Candidates.Only = parsed.Values(Only);
    if (!options.WholeMixture)
        return;
    // The refusals from here on rest on Composition, Format, Pressures and BatchFile, so all four
    // must be read before this function runs.
    if (options.Composition)
        RefuseUsage(QStringLiteral("--mixture gives every species' fraction itself: not with --composition"));
    if (options.Format == OutputFormat::Report)
        RefuseUsage(QStringLiteral("--mixture gives tsv, csv, json or jsonl, not --format report"));
    // The picture is the 平衡組成 window's graph of one pressure: its texts and size are the window's.
    for (const CalcOption own : {PlotMode, PlotLang, Title, Size})
        if (parsed.IsSet(own))
            RefuseUsage(
                QStringLiteral("--plot with --mixture draws the window's graph of the whole mixture: not with %1")
                    .arg(OptionName(own)));
    // Pressures holds either the --pressure values or the sweep, so one count covers both ways of
    // giving several.
    if (parsed.IsSet(Plot) && (options.Pressures.Count() > 1))
        RefuseUsage(QStringLiteral("--plot with --mixture draws one pressure, not %1").arg(options.Pressures.Count()));
    if (!options.BatchFile.isEmpty() && !IsJson(options.Format))
        RefuseUsage(
            QStringLiteral("--mixture with --batch needs --format json or jsonl: the cases' candidates differ"));
}

// --celsius-zero: 273, as the window counts, or 273.15.
void readCelsiusZero(const ParsedArguments& parsed, CalcOptions& options)
{
    if (!parsed.IsSet(CelsiusZero))
        return;
    const QString zero = parsed.Value(CelsiusZero);
    // The text is compared, not its value: "273.0" is refused although it equals 273.
    if (zero != QStringLiteral("273") && zero != QStringLiteral("273.15"))
        RefuseUsage(QStringLiteral("--celsius-zero: 273 or 273.15 (not %1)").arg(zero));
    // Other checks compare this field with 273 exactly, which is sound because a double holds 273
    // without rounding.
    options.CelsiusZero = zero == QStringLiteral("273") ? 273 : 273.15;
}

// --size WxH in millimetres, each side a decimal number up to MaxPaperMillimetres, and a PNG of
// it at the resolution within MaxPicturePixels.
QSizeF figureSize(const QString& given, const CalcOptions& options)
{
    const QString option = OptionName(Size);
    const QStringList sides = given.split(u'x');
    // A side that is no decimal number becomes 0 and so fails the "above 0" test below, which
    // spares a separate error for it.
    const auto side = [](const QString& text) { return DecimalValue(text).value_or(0); };
    // The number of sides is tested first, since sides[1] exists only if there was an "x"; a
    // second "x" gives three parts and is refused too.
    if (sides.size() != 2 || !(side(sides[0]) > 0 && side(sides[0]) <= MaxPaperMillimetres) ||
        !(side(sides[1]) > 0 && side(sides[1]) <= MaxPaperMillimetres))
        RefuseUsage(QStringLiteral("%1: \"%2\" is no WxH in millimetres, each above 0 and at most %3")
                        .arg(option, given)
                        .arg(MaxPaperMillimetres));
    const QSizeF size(side(sides[0]), side(sides[1]));
    // An inch is 25.4 mm. At 254 dpi this is 10 pixels a millimetre, so 100x50 makes 1000 by 500,
    // or 500,000 pixels. Each side is rounded up to whole pixels, and the product is taken in
    // double, where it cannot overflow an int. SVG and PDF skip the limit.
    const double perMillimetre = options.Dpi / 25.4;
    if (options.PlotFormat == PictureFormat::Png &&
        std::ceil(size.width() * perMillimetre) * std::ceil(size.height() * perMillimetre) > MaxPicturePixels)
        RefuseUsage(QStringLiteral("%1 %2 at %3 dpi is a PNG of more than %4 million pixels")
                        .arg(option, given)
                        .arg(options.Dpi)
                        .arg(MaxPicturePixels / 1e6));
    return size;
}

// The picture's language, title and size, which the window's figures do not have.
void readFigureTexts(const ParsedArguments& parsed, CalcOptions& options)
{
    for (const CalcOption own : {PlotLang, Title, Size}) {
        // Covers the three options that readPlot's own refusal for a missing --plot leaves out.
        if (parsed.IsSet(own) && options.PlotFile.isEmpty())
            RefuseUsage(QStringLiteral("%1 goes with --plot").arg(OptionName(own)));
    }
    if (parsed.IsSet(PlotLang)) {
        const QString language = parsed.Value(PlotLang);
        if (language != QStringLiteral("ja") && language != QStringLiteral("en"))
            RefuseUsage(QStringLiteral("--plot-lang: ja or en (not %1)").arg(language));
        options.PlotLanguage = language == QStringLiteral("en") ? FigureLanguage::English : FigureLanguage::Japanese;
    }
    if (parsed.IsSet(Title))
        options.PlotTitle = parsed.Value(Title);
    if (parsed.IsSet(Size))
        options.PlotSize = figureSize(parsed.Value(Size), options);
}

// --plot, its graphs and its resolution.
void readPlot(const ParsedArguments& parsed, CalcOptions& options)
{
    if (parsed.IsSet(Plot)) {
        options.PlotFile = parsed.Value(Plot);
        // The ending of the file name alone chooses the format. The refusal must not return, as
        // the optional is dereferenced after it.
        const std::optional<PictureFormat> picture = PictureFormatOf(options.PlotFile);
        if (!picture)
            RefuseUsage(
                QStringLiteral("--plot: the file name must end in .svg, .png or .pdf (not %1)").arg(options.PlotFile));
        options.PlotFormat = *picture;
        // The graphs are the window's, on its grids.
        if (options.Temps)
            RefuseUsage(QStringLiteral("--plot draws the window's grids, not a --temps grid"));
        // Needs readCelsiusZero to have run; the same holds for Temps and readFormat above.
        if (options.CelsiusZero != 273)
            RefuseUsage(QStringLiteral("--plot draws the window's grids, at 273 K for 0 °C"));
    } else if (parsed.IsSet(PlotMode) || parsed.IsSet(Dpi)) {
        RefuseUsage(QStringLiteral("--plot-mode and --dpi go with --plot"));
    }
    if (parsed.IsSet(PlotMode)) {
        const QString m = parsed.Value(PlotMode);
        // "all" is accepted by the last test without an assignment, so PlotMode then stays as it
        // was.
        if (m == QStringLiteral("dG"))
            options.PlotMode = PlotQuantity::DeltaG;
        else if (m == QStringLiteral("Kp"))
            options.PlotMode = PlotQuantity::LogKp;
        else if (m == QStringLiteral("CV"))
            options.PlotMode = PlotQuantity::Conversion;
        else if (m != QStringLiteral("all"))
            RefuseUsage(QStringLiteral("--plot-mode: dG, Kp, CV or all (not %1)").arg(m));
    }
    if (parsed.IsSet(Dpi)) {
        // Read before figureSize, which multiplies by it: with the two swapped, a --size would be
        // measured at the default resolution.
        options.Dpi = CommandLineCount(OptionName(Dpi), parsed.Value(Dpi), MaxPictureDpi);
        if (options.PlotFormat != PictureFormat::Png)
            RefuseUsage(QStringLiteral("--dpi applies to a PNG picture only"));
    }
    // Comes last because --size is judged by both PlotFormat and Dpi.
    readFigureTexts(parsed, options);
}

// The files written besides standard output, and what a batch cannot write.
void readOutputs(const ParsedArguments& parsed, CalcOptions& options)
{
    if (parsed.IsSet(Answers)) {
        if (options.Format != OutputFormat::Tsv && options.Format != OutputFormat::Csv)
            RefuseUsage(QStringLiteral("--answers writes a tsv or csv table; json holds the answers itself"));
        options.AnswersFile = parsed.Value(Answers);
        // RunCalcCommand opens this file only if the name is non-empty, so an empty one would drop
        // the option without a word.
        if (options.AnswersFile.isEmpty())
            RefuseUsage(QStringLiteral("--answers: a file name is needed"));
    }
    if (parsed.IsSet(Out)) {
        options.OutFile = parsed.Value(Out);
        // An empty OutFile means standard output from here on. An empty name, as from an unset
        // variable in a script, is therefore refused, while "-" asks for that output openly and is
        // turned into the empty name below.
        if (options.OutFile.isEmpty())
            RefuseUsage(QStringLiteral("--out: a file name is needed"));
        // "-" is standard output, as for the other tools a script strings together.
        if (options.OutFile == QStringLiteral("-"))
            options.OutFile.clear();
    }
    // Format, Composition and PlotFile are final by now, so what a batch cannot write is refused
    // before any line of it is read.
    if (!options.BatchFile.isEmpty()) {
        // One table for cases of different species, and one picture, cannot be.
        if (options.Format == OutputFormat::Report)
            RefuseUsage(QStringLiteral("--batch gives tsv, csv or json, not --format report"));
        if (options.Composition && !IsJson(options.Format))
            RefuseUsage(
                QStringLiteral("--composition with --batch needs --format json or jsonl: the cases' species differ, so "
                               "one table cannot hold them"));
        if (!options.PlotFile.isEmpty())
            RefuseUsage(QStringLiteral("--plot draws one run, not a --batch"));
    }
}

// --list-compounds: the data file and how its list is written, nothing of a calculation.
void readListing(const ParsedArguments& parsed, CalcOptions& options)
{
    options.ListCompounds = true;
    // Goes through the whole option table and lets only the named ones pass, so an option added
    // later is refused with --list-compounds until it is listed here.
    for (const OptionDeclaration& d : CalcOptionDeclarations()) {
        if (parsed.IsSet(d.Option) && d.Option != ListCompounds && d.Option != Data && d.Option != Format &&
            d.Option != Out && d.Option != Verbose)
            RefuseUsage(QStringLiteral("--list-compounds takes --data, --format, --out and --verbose, not --%1")
                            .arg(d.Names.first()));
    }
    if (!parsed.Positional().isEmpty())
        RefuseUsage(QStringLiteral("--list-compounds lists the data file: no reaction goes with it"));
    if (parsed.IsSet(Data))
        options.DataFile = parsed.Value(Data);
    options.Verbose = parsed.IsSet(Verbose);
    // Of this function only the --format part can act: --encoding, --temps and --mode were refused
    // by the loop above.
    readFormat(parsed, options);
    // Also catches a report format left by default when --format is not given.
    if (options.Format == OutputFormat::Report)
        RefuseUsage(QStringLiteral("--list-compounds gives tsv, csv, json or jsonl, not --format report"));
    // Likewise only --out is left to read, and BatchFile is empty.
    readOutputs(parsed, options);
}

}  // namespace

// The --temps grid if one was given, otherwise nullopt for the window's own grid, with one
// exception: Celsius at a zero of 273.15 gives an explicit grid from 0 to 800 °C, 33 temperatures
// in steps of 25 or 9 in steps of 100.
std::optional<TemperatureGrid> CalcOptions::Grid() const
{
    // The window's Celsius grid takes its Gibbs energies at 273 + t from pairs of its own: at
    // 273.15 + t the default grid is one of the user's own, 0 to 800 °C in the mode's steps.
    if (!Temps && !Kelvin && CelsiusZero != 273)
        return TemperatureGrid{0, 800, Tetra ? 25.0 : 100.0, false, 0, CelsiusZero};
    return Temps;
}

// Throws CalcFailure at the first contradiction, so a command line with several reports just one
// of them.
CalcOptions ParseCalcArguments(const QStringList& arguments)
{
    const ParsedArguments parsed(arguments, false);
    CalcOptions options;
    // Help and version return before the checks below, so "--help" works without a reaction or
    // beside options that exclude each other.
    options.Help = parsed.IsSet(Help);
    options.Version = parsed.IsSet(Version);
    if (options.Help || options.Version)
        return options;

    // An option given twice where one value is meant would silently lose the first.
    parsed.RefuseRepeats(false);
    // Branches off before readInput, which would insist on a reaction.
    if (parsed.IsSet(ListCompounds)) {
        readListing(parsed, options);
        return options;
    }
    // Comes first so that BatchFile is known to readMixture and readOutputs.
    readInput(parsed, options);
    if (parsed.IsSet(Data))
        options.DataFile = parsed.Value(Data);
    options.Kelvin = parsed.IsSet(Kelvin);
    options.Kilojoules = parsed.IsSet(Kilojoules);
    readCelsiusZero(parsed, options);
    readFormat(parsed, options);
    if (options.CelsiusZero != 273 && options.Format == OutputFormat::Report)
        RefuseUsage(QStringLiteral("--celsius-zero 273.15 gives tsv, csv or json: the report is the window's, at 273"));
    readCaseOptions(parsed, options);
    // Has to be set before readMixture, which refuses it together with a whole mixture.
    options.Composition = parsed.IsSet(CalcOption::Composition);
    readMixture(parsed, options);
    options.Verbose = parsed.IsSet(Verbose);
    if (options.Composition && options.Format == OutputFormat::Report)
        RefuseUsage(QStringLiteral("--composition gives tsv, csv or json, not --format report"));
    readPlot(parsed, options);
    readOutputs(parsed, options);
    return options;
}

// RunBatch comes here twice for a line, once to collect the input files and once to run the case,
// so the result must depend on the arguments alone. A failure thrown here is reported for its
// line, and the other lines go on.
CalcOptions BatchCaseOptions(const CalcOptions& common, const QStringList& words)
{
    const ParsedArguments parsed(words, true);
    const QStringList positional = parsed.Positional();
    // A reaction with blanks needs quotes on a batch line as well, or each piece counts as a word.
    if (positional.size() != 1)
        RefuseUsage(QStringLiteral("a batch line holds one reaction or reaction file (not %1)").arg(positional.size()));
    CalcOptions options = common;
    // The copy describes a single run, and a non-empty BatchFile would mark it as a batch.
    options.BatchFile.clear();
    options.Input = positional.first();
    if (options.Input == StandardInputName && common.BatchFile == StandardInputName)
        RefuseUsage(QStringLiteral("standard input holds the batch, so no line can read its reaction file from it"));
    // Replaces the pressures in any case, but mode, ratio and limit only where the line gives
    // them.
    readCaseOptions(parsed, options);
    return options;
}

// Accepts "1:10:4" as a linear sweep and "1:10:4:log" as a logarithmic one; any other fourth part,
// as in "1:10:4:lin", is refused.
PressureList PressureSweep(const QString& sweep)
{
    const QString option = OptionName(CalcOption::PressureSweep);
    const QStringList parts = sweep.split(u':');
    const bool log = parts.size() == 4 && parts[3] == QStringLiteral("log");
    if (parts.size() != 3 && !log)
        throw CalcFailure{.Cause = FailureCause::Usage,
                          .Message = QStringLiteral("--pressure-sweep: \"%1\" is no sweep: write FROM:TO:COUNT or "
                                                    "FROM:TO:COUNT:log")
                                         .arg(sweep),
                          .Option = option,
                          .Value = sweep};
    // The part's name goes along with the option's, so that an error can tell FROM, TO and COUNT
    // apart.
    const double from = CommandLineNumber(option + QStringLiteral(" FROM"), parts[0]);
    const double to = CommandLineNumber(option + QStringLiteral(" TO"), parts[1]);
    const int count = CommandLineCount(option + QStringLiteral(" COUNT"), parts[2], 1000000);
    // Zero and negative numbers have no logarithm; a linear sweep may use them as far as this
    // function is concerned. FROM above TO is not refused here either.
    if (log && !(from > 0 && to > 0))
        RefuseUsage(QStringLiteral("--pressure-sweep: a log sweep needs FROM and TO above 0"));

    return PressureList::Sweep(from, to, count, log);
}

TemperatureGrid TemperatureGridOption(const QString& text, bool kelvin, double zero)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 3)
        RefuseUsage(QStringLiteral("--temps: write FROM:TO:STEP, three numbers (not %1)").arg(text));
    const std::array<double, 3> values{CommandLineNumber(QStringLiteral("--temps FROM"), parts[0]),
                                       CommandLineNumber(QStringLiteral("--temps TO"), parts[1]),
                                       CommandLineNumber(QStringLiteral("--temps STEP"), parts[2])};
    // The temperatures are FROM plus whole steps, so FROM and STEP settle the decimals and TO, a
    // mere bound, does not: "20.5:100:0.25" needs 2, the larger of 1 and 2.
    const int decimals = std::max(WrittenDecimals(parts[0]), WrittenDecimals(parts[2]));
    const TemperatureGrid grid{values[0], values[1], values[2], kelvin, std::min(decimals, MaxGridDecimals), zero};
    const QString unit = kelvin ? QStringLiteral("K") : QStringLiteral("°C");
    // Also stops a step of zero or below, which would never lead from FROM to TO.
    if (grid.Step < MinimumTemperatureStep)
        RefuseUsage(QStringLiteral("--temps: the step %1 %2 is below 0.01").arg(parts[2], unit));
    // FROM equal to TO passes and asks for a single temperature.
    if (grid.From > grid.To)
        RefuseUsage(QStringLiteral("--temps: FROM %1 %2 lies above TO %3 %2").arg(parts[0], unit, parts[1]));
    // Compared in kelvin, so one pair of limits serves both units; the message alone is worded for
    // the unit in use.
    if (grid.FromKelvin() < LowestKelvin || grid.ToKelvin() > HighestKelvin)
        RefuseUsage(kelvin ? QStringLiteral("--temps: %1 is outside 273–1100 K").arg(text)
                           : QStringLiteral("--temps: %1 is outside 0–827 °C").arg(text));
    return grid;
}
