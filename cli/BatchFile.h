#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A batch file of solvarin-calc: one case a line, its words as a shell splits them.

struct BatchLine {
    int Number = 0;  // from 1, as an editor counts
    QString Text;
};

// The lines that hold a case (UTF-8, LF or CR LF): blank lines and lines whose first character
// other than a blank is "#" are comments.
std::vector<BatchLine> BatchLines(const QByteArray& bytes);

// The words of a line as a POSIX shell splits them, without any expansion: blanks separate
// words; '…' keeps everything literally; "…" keeps everything but a backslash before $ ` " \;
// a backslash outside quotes keeps the next character; a "#" that starts a word starts a
// comment. Throws CalcFailure(Input) for an unterminated quote or a backslash at the end.
QStringList ShellWords(const QString& line);
