// solvarin-calc: the equilibrium calculation of Solvarin without its windows.
#include "cli/CalcCommand.h"

#include <QCoreApplication>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Numbers are read and written by the program's own rules, never by the user's locale.
    std::setlocale(LC_ALL, "C");
    const CalcOutcome outcome =
        RunCalcCommand(app.arguments().mid(1), CalcEnvironment{QCoreApplication::applicationDirPath()});
    if (!outcome.Output.isEmpty())
        std::fwrite(outcome.Output.constData(), 1, size_t(outcome.Output.size()), stdout);
    if (!outcome.Errors.isEmpty()) {
        const QByteArray errors = outcome.Errors.toUtf8();
        std::fwrite(errors.constData(), 1, size_t(errors.size()), stderr);
    }
    // Standard output is an output like --out: one that cannot be written fails the run.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("solvarin-calc: standard output: cannot be written\n", stderr);
        return int(ExitCode::Output);
    }
    return int(outcome.Code);
}
