// solvarin-calc: the equilibrium calculation of Solvarin without its windows.
#include "cli/CalcCommand.h"
#include "cli/ErrorReport.h"
#include "common/FileAccess.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

CalcFailure standardOutputFailure()
{
    return {.Cause = FailureCause::OutputNotWritten, .Message = QStringLiteral("standard output: cannot be written")};
}

// Standard output as the run makes it: a long table reaches a reader (`| head`) at once, and is
// never held whole.
class StandardOutputSink : public ByteSink {
public:
    void Write(QByteArrayView bytes) override
    {
        if (std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()))
            throw standardOutputFailure();
    }
};

// A batch's errors as its cases end.
class StandardErrorSink : public ByteSink {
public:
    void Write(QByteArrayView bytes) override
    {
        std::fwrite(bytes.data(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // A reader that went away (`| head`) ends the run at once and quietly, as with the standard
    // tools, even when the shell or a parent process left SIGPIPE ignored.
    std::signal(SIGPIPE, SIG_DFL);
    // A picture draws text, which needs a QGuiApplication; nothing is shown, so the offscreen
    // platform serves with or without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool plotting = CalcArgumentsPlot(arguments);
    if (plotting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform's complaint about a missing runtime folder says nothing about the run. Under
    // --format json standard error holds JSON objects alone, so Qt's own lines are left out;
    // the run reports what went wrong itself.
    static bool jsonErrors = false;
    jsonErrors = AsksForJson(arguments);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (jsonErrors || (type == QtWarningMsg && message.startsWith(QStringLiteral("QStandardPaths:"))))
            return;
        qt_message_output(type, context, message);
    });
    std::unique_ptr<QCoreApplication> application =
        plotting ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& app = *application;
    // Numbers are read and written by the program's own rules, never by the user's locale.
    std::setlocale(LC_ALL, "C");
    StandardOutputSink standardOutput;
    CalcEnvironment environment{QCoreApplication::applicationDirPath()};
    environment.Language = LanguageOfLocale([](const char* name) { return qgetenv(name); });
    environment.StandardOutput = &standardOutput;
    StandardErrorSink standardError;
    environment.StandardError = &standardError;
    environment.StandardInputFile = IdentityOfDescriptor(STDIN_FILENO);
    environment.StandardOutputFile = IdentityOfDescriptor(STDOUT_FILENO);
    const CalcOutcome outcome = RunCalcCommand(app.arguments().mid(1), environment);
    // --help and --version
    if (!outcome.Output.isEmpty())
        std::fwrite(outcome.Output.constData(), 1, size_t(outcome.Output.size()), stdout);
    if (!outcome.Errors.isEmpty()) {
        const QByteArray errors = outcome.Errors.toUtf8();
        std::fwrite(errors.constData(), 1, size_t(errors.size()), stderr);
    }
    // Standard output is an output like --out: one that cannot be written fails the run. Where
    // the run found that already, it has said so: a second line would tell it twice, and under
    // --format json one object stands for one failure.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        if (errno == EPIPE)
            return int(outcome.Code);
        if (outcome.Code != ExitCode::Output)
            std::fputs(ErrorText(standardOutputFailure(), jsonErrors, environment.Language).toUtf8().constData(),
                       stderr);
        return int(ExitCode::Output);
    }
    return int(outcome.Code);
}
