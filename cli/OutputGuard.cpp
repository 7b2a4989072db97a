/*
 * Stops a run whose output would land in a file it also reads or writes elsewhere.
 * RefuseOutputsOverInputs lists the files read and written, each with the name its message uses,
 * and passes both lists to two checks: one compares paths, the other compares the files behind
 * standard input and output. Each check returns quietly or throws CalcFailure at the first clash,
 * so the call has to come before any output is opened.
 */
#include "cli/OutputGuard.h"

#include "calc/SolverLibrary.h"
#include "cli/CalcFailure.h"
#include "cli/OptionTable.h"
#include "cli/RunInputs.h"
#include "common/FileAccess.h"

#include <QDir>

namespace {

// One file an invocation reads or writes, named as its message names it.
struct RunFile {
    QString Role;  // "--data", "--out", "reaction file"
    QString Path;
};

void refuseOutputsOverInputs(const QList<RunFile>& reads, const QList<RunFile>& writes)
{
    // Each output is compared with all inputs and with the outputs before it, so a pair of outputs
    // is tested once and none against itself. With --out, --answers and --plot given, --plot is
    // tested against the other two.
    for (qsizetype w = 0; w < writes.size(); ++w) {
        QList<RunFile> others = reads;
        others += writes.mid(0, w);
        for (const RunFile& other : others) {
            if (!SameFile(writes[w].Path, other.Path))
                continue;
            throw CalcFailure{
                .Cause = FailureCause::OutputIsInput,
                .Message = QStringLiteral("%1 \"%2\" is the same file as %3 \"%4\": it would be written over, so "
                                          "nothing is written")
                               .arg(writes[w].Role, writes[w].Path, other.Role, other.Path),
                .Option = writes[w].Role,
                .Path = writes[w].Path};
        }
    }
}

// The same by device and inode, for what the run reaches through standard input and output,
// which have no path: `--out cases.txt < cases.txt` with `--batch -`, or `>> Kendrova.dat`.
void refuseStandardStreamsOverFiles(bool readsStandardInput, const QList<RunFile>& reads, const QList<RunFile>& writes,
                                    const CalcEnvironment& environment)
{
    const auto& input = environment.StandardInputFile;
    // The identity may be absent. It is tested first because two absent identities would compare
    // equal and refuse a harmless run.
    if (readsStandardInput && input) {
        for (const RunFile& write : writes) {
            if (IdentityOf(write.Path) != input)
                continue;
            throw CalcFailure{.Cause = FailureCause::OutputIsInput,
                              .Message = QStringLiteral("%1 \"%2\" is the file standard input reads: it would be "
                                                        "written over, so nothing is written")
                                             .arg(write.Role, write.Path),
                              .Option = write.Role,
                              .Path = write.Path};
        }
    }
    const auto& output = environment.StandardOutputFile;
    if (!output)
        return;
    // Always throws, so the loops below end at the first match. Option stays unset, as no option
    // names standard output.
    const auto refuse = [](const QString& what, const QString& path) {
        throw CalcFailure{
            .Cause = FailureCause::StandardOutputIsInput,
            .Message = QStringLiteral("standard output is the same file as %1: it would be written into, so nothing "
                                      "is written")
                           .arg(what),
            .Path = path};
    };
    // The output identity is known to be present here, so an absent input identity cannot match
    // it.
    if (readsStandardInput && input == output)
        refuse(QStringLiteral("standard input"), {});
    // Outputs count as well as inputs: standard output and --out into one file would overwrite
    // each other.
    for (const QList<RunFile>* files : {&reads, &writes}) {
        for (const RunFile& file : *files) {
            if (IdentityOf(file.Path) == output)
                refuse(QStringLiteral("%1 \"%2\"").arg(file.Role, file.Path), file.Path);
        }
    }
}

}  // namespace

void RefuseOutputsOverInputs(const CalcOptions& options, const QStringList& inputs, const CalcEnvironment& environment)
{
    // These two are read without being among the inputs, so they are always listed.
    QList<RunFile> reads{
        {OptionName(CalcOption::Data), ChosenDataFile(options, environment)},
        {QStringLiteral("the solver library"), QDir(environment.ProgramFolder).filePath(SolverLibrary::FileName)}};
    // Standard input has no path to compare; it is covered by its identity further down.
    if (!options.BatchFile.isEmpty() && options.BatchFile != StandardInputName)
        reads.append({OptionName(CalcOption::Batch), options.BatchFile});
    // A reaction typed as text is no file and must not be taken for a path.
    for (const QString& input : inputs) {
        if (!IsReactionText(input) && input != StandardInputName)
            reads.append({QStringLiteral("reaction file"), input});
    }
    QList<RunFile> writes;
    if (!options.OutFile.isEmpty())
        writes.append({OptionName(CalcOption::Out), options.OutFile});
    if (!options.AnswersFile.isEmpty())
        writes.append({OptionName(CalcOption::Answers), options.AnswersFile});
    if (!options.PlotFile.isEmpty())
        writes.append({OptionName(CalcOption::Plot), options.PlotFile});
    refuseOutputsOverInputs(reads, writes);
    const bool readsStandardInput = options.BatchFile == StandardInputName || inputs.contains(StandardInputName);
    refuseStandardStreamsOverFiles(readsStandardInput, reads, writes, environment);
}
