#pragma once

#include "calc/CompoundFile.h"
#include "common/Prompter.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// The compound list of the main window's list panel: every name of the compound data file in
// file order, each followed by a tab, divided into the blocks of CompoundBlocks (0 to 9, A to D).
// Block k from 1 to 13 begins with a separator entry; block 0 has none.
namespace CompoundListText {

inline constexpr int BlockCount = CompoundBlocks::Count;
inline constexpr QChar Tab = u'\t';

// The largest offset a block start can hold: the offsets are 16-bit.
inline constexpr int MaxBlockOffset = 32767;

// How far into a block the caret goes when jumping forward, so that the block's beginning
// scrolls into view near the top of the box instead of at its bottom.
inline constexpr int ForwardJumpLead = 100;

// "-----------", the label of block 1 … 13, "----------": 22 characters.
QString BlockSeparator(int block);

// The block a key typed on the panel jumps to: "0"-"9" are blocks 0-9, "A"-"D" and "a"-"d"
// blocks 10-13; every other key jumps nowhere.
std::optional<int> BlockOfKey(QStringView typed);

// The entry a double-click copies, for the caret's character offset in the list text. The
// caret just before an entry's tab still means that entry; at or after the end of the text
// (below the last entry) the entry is empty. nullopt for a block separator (an entry that
// begins with "--"): it copies nothing.
std::optional<QString> EntryToCopy(QStringView listText, int caret);

// The list text as the box lays it out: lines break only between entries, never inside a name
// ("1-hexene" is one entry, not "1-" and "hexene"). Entries join the current line while
// fits(line) says the line so far fits the box; the tab that ends a full line becomes a line
// separator (U+2028), so every character keeps its offset and the caret, the selection and the
// search hits stay those of the list text. An entry too wide for the box stands alone on its
// line, where the box may break it anywhere.
QString LineBrokenText(QStringView listText, const std::function<bool(QStringView line)>& fits);

// The message of a failed build: error 62 (input past the end of the file) as a damaged data
// file, every other number as an internal error.
MessagePrompt ListFailurePrompt(int errorNumber);

}  // namespace CompoundListText

// The list text with its block table, built afresh at every opening of the panel.
class CompoundList {
public:
    using BlockTable = std::array<std::int16_t, CompoundListText::BlockCount>;

    // Builds the list from the data file's bytes. Throws AppError(Overflow) when a block marker
    // is met after more than 32,767 characters, since its offset would not fit; a longer list
    // without such a marker is fine. On a throw the list is left as it was.
    void Build(QByteArray bytes);

    // Reads the file and builds the list; the file layer's AppError when it cannot be read
    // (53 when it is missing).
    void BuildFromFile(const QString& path);

    // The panel's build command: builds the list, or tells the user why it could not and
    // returns false (the panel then stays closed).
    bool Open(const QString& path, Prompter& prompter);

    const QString& Text() const { return text_; }

    // Where each block begins: for block 0 the offset at which the first marker was met, for
    // blocks 1-13 the offset of the separator's first hyphen. A build overwrites the blocks
    // whose markers it meets and keeps the others, so all are 0 until a build meets them.
    const BlockTable& BlockStart() const { return blockStart_; }

    // The block jumped to last; 0 after each build.
    int CurrentBlock() const { return currentBlock_; }

    // Jumps to block n (0-13) and gives the caret offset: the block's start when jumping back
    // or to the same block, 100 characters into it when jumping forward (at most the end).
    int JumpToBlock(int block);

private:
    QString text_;
    BlockTable blockStart_{};
    int currentBlock_ = 0;
};
