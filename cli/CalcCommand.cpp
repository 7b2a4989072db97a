/*
 * Carries out one command from its words to a CalcOutcome of output, error text and exit code.
 * RunCalcCommand parses the options, opens the sinks they ask for and hands them to the compound
 * list, the single run or the batch; the files are put in place only after all the work has
 * succeeded. Exceptions derived from std::exception, and CalcFailure, end as text and a code in
 * the outcome.
 */
#include "cli/CalcCommand.h"

#include "cli/BatchRun.h"
#include "cli/CaseRun.h"
#include "cli/CompoundListing.h"
#include "cli/ErrorReport.h"
#include "cli/OptionTable.h"
#include "cli/OutputGuard.h"
#include "cli/OutputSinks.h"
#include "cli/RunFailures.h"
#include "common/CommandGuard.h"
#include "common/ErrorNumber.h"
#include "common/ProgramVersion.h"

#include <algorithm>
#include <optional>

// Looks at the raw words, so it answers even for a command line that would be refused. The "="
// keeps --plot-mode from matching.
bool CalcArgumentsPlot(const QStringList& arguments)
{
    const QString plot = OptionName(CalcOption::Plot);
    return std::any_of(arguments.begin(), arguments.end(),
                       [&](const QString& argument) { return argument == plot || argument.startsWith(plot + u'='); });
}

CalcOutcome RunCalcCommand(const QStringList& arguments, const CalcEnvironment& environment)
{
    CalcOutcome outcome;
    // Taken from the raw words before parsing, because a parsing error must already be written in
    // the form asked for.
    const bool json = AsksForJson(arguments);
    try {
        const CalcOptions options = ParseCalcArguments(arguments);
        if (options.Help) {
            outcome.Output = CalcUsage().toUtf8();
            return outcome;
        }
        if (options.Version) {
            outcome.Output = (QStringLiteral("solvarin-calc ") + ProgramVersion + u'\n').toUtf8();
            return outcome;
        }
        // A batch is left out: its input files are known only from its lines, so RunBatch makes
        // this check itself.
        if (options.BatchFile.isEmpty())
            RefuseOutputsOverInputs(options, options.ListCompounds ? QStringList() : QStringList{options.Input},
                                    environment);

        DiskFileStore disk;
        FileStore& files = environment.Files ? *environment.Files : disk;
        // Without a StandardOutput in the environment, the output collects in outcome.Output.
        MemorySink memory(outcome.Output);
        ByteSink& standardOutput = environment.StandardOutput ? *environment.StandardOutput : memory;
        std::optional<FileSink> out, answers, picture;
        if (!options.OutFile.isEmpty())
            out.emplace(files, OptionName(CalcOption::Out), options.OutFile);
        if (!options.AnswersFile.isEmpty())
            answers.emplace(files, OptionName(CalcOption::Answers), options.AnswersFile);
        const RunSinks sinks{out ? static_cast<ByteSink&>(*out) : standardOutput, answers ? &*answers : nullptr};

        QByteArray plot;
        if (options.ListCompounds)
            WriteCompoundList(options, environment, outcome.Errors, sinks.Table);
        else if (options.BatchFile.isEmpty())
            plot = CalculateRun(options, environment, outcome.Errors, sinks, outcome.Code);
        else
            outcome.Code = RunBatch(options, environment, outcome.Errors, json, sinks);
        // Parsing refuses --plot with a batch or a list, so plot comes from CalculateRun here.
        if (!options.PlotFile.isEmpty()) {
            picture.emplace(files, OptionName(CalcOption::Plot), options.PlotFile);
            picture->Write(plot);
        }
        // All or none: an output that cannot be completed leaves every old file as it was.
        for (std::optional<FileSink>* sink : {&out, &answers, &picture})
            if (*sink)
                (*sink)->Finish();
        // A loop of its own: committed in the loop above, the table would already be replaced when
        // the picture fails to finish.
        for (std::optional<FileSink>* sink : {&out, &answers, &picture})
            if (*sink)
                (*sink)->Commit();
    } catch (const CalcFailure& failure) {
        outcome.Code = failure.Code();
        // Appended, so errors gathered before the failure are kept.
        outcome.Errors += ErrorText(failure, json, environment.Language);
    } catch (const std::exception& e) {
        outcome.Code = ExitCode::Internal;
        outcome.Errors += ErrorText({.Cause = FailureCause::Internal, .Message = InternalErrorText(ErrorNumberOf(e))},
                                    json, environment.Language);
    }
    return outcome;
}
