#pragma once

#include "common/ByteSink.h"
#include "common/FileStore.h"

#include <QString>

#include <functional>
#include <memory>

// An output file of the run (--out, --answers, --plot). It is opened at its first bytes, so that
// a run refused before its first row leaves no trace, and replaces the file only at Commit, once
// every byte reached the disk: a full disk fails the command instead of leaving a cut file
// behind, and a failed run leaves the old file whole. A run finishes all its outputs before it
// commits any. Failures throw CalcFailure(Output) naming
// the option and the file.
class FileSink : public ByteSink {
public:
    FileSink(FileStore& files, QString option, QString path);

    void Write(QByteArrayView bytes) override;
    void Finish();  // every byte on the disk; the old file not yet replaced
    void Commit();

private:
    void open();
    // Opens the file at its first use and runs step, a failure of either naming the option.
    void guarded(const std::function<void()>& step);

    FileStore& files_;
    QString option_;
    QString path_;
    std::unique_ptr<OutputFile> file_;
};

// Where an invocation's outputs go: standard output (or --out), and --answers.
struct RunSinks {
    ByteSink& Table;
    ByteSink* Answers;
};
