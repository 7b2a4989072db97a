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

}  // namespace

void RefuseOutputsOverInputs(const CalcOptions& options, const QStringList& inputs, const CalcEnvironment& environment)
{
    QList<RunFile> reads{
        {OptionName(CalcOption::Data), ChosenDataFile(options, environment)},
        {QStringLiteral("the solver library"), QDir(environment.ProgramFolder).filePath(SolverLibrary::FileName)}};
    if (!options.BatchFile.isEmpty() && options.BatchFile != StandardInputName)
        reads.append({OptionName(CalcOption::Batch), options.BatchFile});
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
}
