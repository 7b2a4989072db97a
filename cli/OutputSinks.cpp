/*
 * Writes an output file through a FileStore and turns each exception on the way into a CalcFailure
 * that names the option, the path and the reason. Write, Finish and Commit all pass through
 * guarded, which opens the file on first use.
 */
#include "cli/OutputSinks.h"

#include "cli/CalcFailure.h"
#include "cli/FileProblems.h"
#include "common/ErrorNumber.h"

#include <utility>

namespace {

[[noreturn]] void refuseOutput(const QString& option, const QString& path, const std::exception& error)
{
    throw CalcFailure{
        .Cause = FailureCause::OutputNotWritten,
        .Message =
            QStringLiteral("%1 \"%2\": cannot be written: %3").arg(option, path, WriteFailureReason(path, error)),
        .Option = option,
        .Path = path};
}

}  // namespace

FileSink::FileSink(FileStore& files, QString option, QString path)
    : files_(files), option_(std::move(option)), path_(std::move(path))
{
}

void FileSink::Write(QByteArrayView bytes)
{
    guarded([&] { file_->Write(bytes); });
}

void FileSink::Finish()
{
    guarded([&] { file_->Finish(); });
}

void FileSink::Commit()
{
    guarded([&] { file_->Commit(); });
}

void FileSink::guarded(const std::function<void()>& step)
{
    try {
        // Inside the try, so a failed opening is reported like a failed write. The file then stays
        // unset, and another call would try again.
        open();
        step();
    } catch (const std::exception& e) {
        refuseOutput(option_, path_, e);
    }
}

void FileSink::open()
{
    if (!file_)
        file_ = files_.Open(path_);
}
