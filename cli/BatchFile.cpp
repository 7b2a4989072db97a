/*
 * Turns the bytes of a batch file into numbered lines and a line into words. The reader keeps its
 * position and line number between calls and decodes one line at a time; the splitter is a
 * separate left-to-right scan over the decoded text. Faults in quoting are thrown with the whole
 * line as their value, whereas an overlong line is only flagged in the result.
 */
#include "cli/BatchFile.h"

#include "cli/CalcFailure.h"

#include <utility>

namespace {

[[noreturn]] void refuseWords(const QString& line, const QString& reason)
{
    throw CalcFailure{.Cause = FailureCause::BatchLine, .Message = reason, .Value = line};
}

// Only space and tab part words; other white space stays inside them.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

}  // namespace

std::optional<BatchLine> BatchLineReader::Next()
{
    while (at_ < bytes_.size()) {
        const qsizetype end = bytes_.indexOf('\n', at_);
        QByteArrayView line = bytes_.sliced(at_, (end < 0 ? bytes_.size() : end) - at_);
        // A last line without a line feed runs to the end of the bytes, and the next call then
        // finds nothing.
        at_ = end < 0 ? bytes_.size() : end + 1;
        // Counted before the skips below, so comments and blank lines use up numbers too.
        ++number_;
        if (line.endsWith('\r'))
            line.chop(1);
        // Measured in bytes, before decoding. An overlong comment is still skipped; an overlong
        // case goes back without its text.
        if (line.size() > MaxBytes) {
            const QByteArrayView trimmed = line.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith('#'))
                continue;
            return BatchLine{number_, {}, true};
        }
        QString text = QString::fromUtf8(line);
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        return BatchLine{number_, std::move(text), false};
    }
    return std::nullopt;
}

QStringList ShellWords(const QString& line)
{
    QStringList words;
    QString word;
    bool inWord = false;  // a word is open, even an empty one from "" or ''
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (isBlank(c)) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else if (c == u'#' && !inWord) {
            // In a#b a word is already open, so the # is kept.
            break;
        } else if (c == u'\\') {
            if (++i == line.size())
                refuseWords(line, QStringLiteral("a backslash ends the line"));
            word += line[i];
            inWord = true;
        } else if (c == u'\'') {
            const qsizetype end = line.indexOf(u'\'', i + 1);
            if (end < 0)
                refuseWords(line, QStringLiteral("a single quote is not closed"));
            word += line.mid(i + 1, end - i - 1);
            // Lands on the closing quote, and the loop's ++i steps past it. A quote does not end
            // the word: a'b c'd gives the one word ab cd.
            i = end;
            inWord = true;
        } else if (c == u'"') {
            for (++i;; ++i) {
                if (i == line.size())
                    refuseWords(line, QStringLiteral("a double quote is not closed"));
                if (line[i] == u'"')
                    break;
                // Inside double quotes a backslash escapes only these; elsewhere it stays.
                if (line[i] == u'\\' && i + 1 < line.size() && QStringLiteral("$`\"\\").contains(line[i + 1]))
                    ++i;
                word += line[i];
            }
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it to close it.
    if (inWord)
        words << word;
    return words;
}
