#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// A batch file of solvarin-calc: one case a line, its words as a shell splits them.

struct BatchLine {
    int Number = 0;  // from 1, as an editor counts
    QString Text;
    bool TooLong = false;  // longer than MaxBytes: Text is left empty
};

// The lines of a batch file that hold a case (UTF-8, LF or CR LF), one at a time, so that a
// batch of a million lines never holds them all: blank lines and lines whose first character
// other than a blank is "#" are comments.
class BatchLineReader {
public:
    // A case fits in far less; a longer line is reported, never split into its words, which
    // would take some 100 bytes for each.
    static constexpr qsizetype MaxBytes = 64 * 1024;

    explicit BatchLineReader(QByteArrayView bytes) : bytes_(bytes) {}

    // The next line that holds a case; nullopt at the end.
    std::optional<BatchLine> Next();

private:
    QByteArrayView bytes_;
    qsizetype at_ = 0;
    int number_ = 0;
};

// The words of a line as a POSIX shell splits them, without any expansion: blanks separate
// words; '…' keeps everything literally; "…" keeps everything but a backslash before $ ` " \;
// a backslash outside quotes keeps the next character; a "#" that starts a word starts a
// comment. Throws CalcFailure(Input) for an unterminated quote or a backslash at the end.
QStringList ShellWords(const QString& line);
