#pragma once

#include "common/FileStore.h"
#include "common/Prompter.h"
#include "common/SaveDialog.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The result file dialog's filters; each pattern matches its extension in either case.
inline const QStringList ResultFileFilters{
    QStringLiteral("標準ﾃｷｽﾄ型Excelﾌｧｲﾙ(*.XLS) (*.[xX][lL][sS])"),
    QStringLiteral("標準ﾃｷｽﾄ(*.TXT) (*.[tT][xX][tT])"),
    QStringLiteral("全てのﾌｧｲﾙ(*.*) (*)"),
};

// The first character of text that the Japanese code page cannot hold, or 0 when there is none.
char32_t FirstUnencodableCharacter(const QString& text);

// The result file's bytes: the report and one more CR LF, in Shift_JIS (nullopt when it cannot
// hold a character of the report) or in UTF-8.
std::optional<QByteArray> ResultFileBytes(const QString& report, bool utf8 = false);

// Writes bytes through files and tells a failure with the message the result file and the
// PDF page share; true when the file was written.
bool WriteUserFile(FileStore& files, Prompter& prompter, const QString& path, const QByteArray& bytes);

// SaveResultItem: the report of the shown results into a Shift_JIS text file a spreadsheet
// opens. The names chosen are remembered for the next dialog, in the case chosen (on a file
// system that tells case apart an upper-cased name would be another file); upper case only in
// the question.
class ResultFileCommand {
public:
    ResultFileCommand(Prompter& prompter, FileStore& files) : prompter_(prompter), files_(files) {}

    // The folder the dialog offers first: the usual reaction folder at start, then the folder of
    // the last result file.
    const QString& ResultDirectory() const { return place_.Folder; }
    void SetResultDirectory(const QString& folder) { place_.Folder = folder; }
    const QString& ResultFileTitle() const { return place_.Name; }

    // The dialog, the overwrite question, then the report and one more CR LF, written whole or
    // not at all. buildReport is asked only once the file is confirmed.
    void Save(const std::function<QString()>& buildReport);

private:
    Prompter& prompter_;
    FileStore& files_;
    SavePlace place_;
};
