#include "editing/CompoundList.h"

#include "calc/CompoundFile.h"
#include "common/CommandGuard.h"
#include "common/ErrorNumber.h"
#include "common/FileAccess.h"
#include "common/ShiftJis.h"

#include <algorithm>

namespace CompoundListText {

QString BlockSeparator(int block)
{
    return QString(11, u'-') + CompoundBlocks::Label(block) + QString(10, u'-');
}

std::optional<int> BlockOfKey(QStringView typed)
{
    if (typed.size() != 1)
        return std::nullopt;
    const char16_t c = typed[0].unicode();
    if (c >= u'0' && c <= u'9')
        return int(c - u'0');
    if (c >= u'A' && c <= u'D')
        return 10 + int(c - u'A');
    if (c >= u'a' && c <= u'd')
        return 10 + int(c - u'a');
    return std::nullopt;
}

std::optional<QString> EntryToCopy(QStringView listText, int caret)
{
    const qsizetype size = listText.size();
    qsizetype at = std::max(caret, 0);
    // Below the last entry the caret stands after the last tab.
    if (at >= size)
        return QString();
    // The caret right of an entry, before its tab, still means that entry.
    if (listText[at] == Tab) {
        if (at == 0 || listText[at - 1] == Tab)
            return QString();  // an empty entry: a record without a name, or the list's end
        --at;
    }
    const qsizetype begin = listText.lastIndexOf(Tab, at) + 1;
    qsizetype end = listText.indexOf(Tab, at);
    if (end < 0)
        end = size;
    const QStringView entry = listText.sliced(begin, end - begin);
    if (entry.startsWith(u"--"))
        return std::nullopt;
    return entry.toString();
}

QString LineBrokenText(QStringView listText, const std::function<bool(QStringView line)>& fits)
{
    QString shown = listText.toString();
    qsizetype lineStart = 0;
    qsizetype lineEnd = -1;  // the tab after the line's last entry; -1 while the line is empty
    // Nothing after the list's last tab is an entry to place.
    for (qsizetype entryStart = 0; entryStart < listText.size();) {
        qsizetype entryEnd = listText.indexOf(Tab, entryStart);
        if (entryEnd < 0)
            entryEnd = listText.size();
        if (lineEnd >= 0 && !fits(listText.sliced(lineStart, entryEnd - lineStart))) {
            shown[lineEnd] = QChar::LineSeparator;
            lineStart = lineEnd + 1;
        }
        lineEnd = entryEnd;
        entryStart = entryEnd + 1;
    }
    return shown;
}

MessagePrompt ListFailurePrompt(int errorNumber)
{
    if (errorNumber == ErrorNumber::InputPastEnd)
        return {QStringLiteral("化合物ﾃﾞｰﾀﾌｧｲﾙ(Kendrova.dat)が不正です"), PromptIcon::Exclamation};
    return {InternalErrorText(errorNumber), PromptIcon::Critical};
}

}  // namespace CompoundListText

using namespace CompoundListText;

void CompoundList::Build(QByteArray bytes)
{
    // Built aside and taken over at the end, so that a failed build changes nothing.
    QString text;
    text.reserve(bytes.size() / 4);
    BlockTable blockStart = blockStart_;
    CompoundBlocks blocks;

    // The same record reader as the lookups: a record is one line, a comment line one item.
    CompoundLineReader lines(std::move(bytes));
    while (!lines.AtEnd()) {
        // Comment lines up to the next record's name; when the file ends first the entry is
        // empty, so comments behind the last record leave a lone tab at the end of the list.
        QString name;
        while (!lines.AtEnd()) {
            const CompoundLine line = lines.Next();
            if (!line.IsComment) {
                name = ShiftJis::Decode(line.Name);
                break;
            }
            const std::optional<int> block = blocks.BlockBegunBy(line);
            if (!block)
                continue;
            if (text.size() > MaxBlockOffset)
                throw AppError(ErrorNumber::Overflow, "block offset beyond 16 bits");
            blockStart[size_t(*block)] = std::int16_t(text.size());
            if (*block >= 1) {
                text += BlockSeparator(*block);
                text += Tab;
            }
        }
        // The record's further items are passed over when the next line is read.
        text += name;
        text += Tab;
    }

    text_ = std::move(text);
    blockStart_ = blockStart;
    currentBlock_ = 0;
}

void CompoundList::BuildFromFile(const QString& path)
{
    Build(ReadFileBytes(path, CompoundFile::MaxFileBytes));
}

bool CompoundList::Open(const QString& path, Prompter& prompter)
{
    int number = 0;
    try {
        BuildFromFile(path);
        return true;
    } catch (const std::exception& e) {
        number = ErrorNumberOf(e);
    }
    prompter.Ask(ListFailurePrompt(number));
    return false;
}

int CompoundList::JumpToBlock(int block)
{
    block = std::clamp(block, 0, BlockCount - 1);
    const int size = int(text_.size());
    int caret = blockStart_[size_t(block)];
    if (currentBlock_ < block)
        caret += ForwardJumpLead;
    // A block start kept from an earlier, longer list may lie past the end of this one.
    currentBlock_ = block;
    return std::clamp(caret, 0, size);
}
