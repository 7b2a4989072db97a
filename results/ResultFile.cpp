/*
 * Encodes the result report and writes it to a file the user chooses. ResultFileCommand::Save asks
 * for the path, builds the report, encodes it through ResultFileBytes and hands the bytes to
 * WriteUserFile, which tells the user of a failed write. The encoding is finished before the file
 * is touched, so a report that cannot be encoded leaves an existing file as it was.
 */
#include "results/ResultFile.h"

#include "common/FileStore.h"
#include "common/FileWriter.h"
#include "common/PathText.h"
#include "common/ShiftJis.h"

char32_t FirstUnencodableCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is tested and stepped over as one character, since neither half can be
        // encoded alone; an unpaired half counts as a character of its own.
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        if (!ShiftJis::Encode(QStringView(text).sliced(i, length)))
            return length == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        i += length;
    }
    return 0;
}

std::optional<QByteArray> ResultFileBytes(const QString& report, bool utf8)
{
    const QString text = report + QStringLiteral("\r\n");
    if (utf8)
        return text.toUtf8();
    return ShiftJis::Encode(text);
}

bool WriteUserFile(FileStore& files, Prompter& prompter, const QString& path, const QByteArray& bytes)
{
    // Zero means success; any other number selects the message.
    const int number = WriteUserFileBytes(files, path, bytes);
    if (number != 0)
        prompter.Exclaim(WriteFailureMessage(WrittenFile::Output, number));
    return number == 0;
}

void ResultFileCommand::Save(const std::function<QString()>& buildReport)
{
    const std::optional<QString> path =
        ChooseSavePath(prompter_,
                       {.Dialog = {.title = QStringLiteral("名前を付けて結果ﾌｧｲﾙを保存"),
                                   .filters = ResultFileFilters,
                                   .folder = place_.Folder,
                                   .fileName = place_.Name},
                        .Exists = [&](const QString& chosen) { return files_.Exists(chosen); }},
                       place_);
    if (!path)
        return;

    const QString report = buildReport();
    const std::optional<QByteArray> bytes = ResultFileBytes(report);
    if (!bytes) {
        // An encoder would put "?" in its place unseen; the user rather changes the name.
        const char32_t code = FirstUnencodableCharacter(report);
        // The code is padded to four hex digits and upper-cased, so 0xE9 shows as (U+00E9).
        const QString number = QStringLiteral("(U+%1)").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
        prompter_.Exclaim(QStringLiteral("文字「") + QString::fromUcs4(&code, 1) + u'」' + number +
                          QStringLiteral("は結果ﾌｧｲﾙに保存できません。別の文字に置き換えて下さい。"));
        return;
    }
    WriteUserFile(files_, prompter_, *path, *bytes);
}
