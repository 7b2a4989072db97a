#pragma once

#include "common/Prompter.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// The search of the compound list: a plain string (never a pattern) found in the list text
// with case ignored, hit by hit, block separators passed over.

// One place where the search string stands in a compound entry of the list text.
struct SearchHit {
    int Start = 0;   // character offset of the hit in the list text
    int Length = 0;  // of the search string
    QString Entry;   // the entry that holds the hit
    int Block = 0;   // block separators wholly before the hit: blocks A-D are 10-13

    friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

namespace CompoundSearchText {

// The first hit at or after the character offset from, or nullopt. Hits that start inside a
// block separator do not count. An empty search string finds nothing.
std::optional<SearchHit> FindHit(QStringView listText, QStringView searchText, int from);

// Non-overlapping runs of eleven hyphens, the head of every block separator.
int SeparatorsIn(QStringView text);

// The question shown for a hit: which entry holds it, in which block, and whether to go on.
QString HitQuestion(const SearchHit& hit);

// The message of a run that finds no (further) hit.
MessagePrompt NoHitPrompt(bool hitShown, bool fromHere);

// The string the dialog opens with: the list's selection without its blanks when there is a
// selection, otherwise the last string searched for.
QString OpeningSearchText(const QString& listSelection, const QString& lastSearch);

// Where the dialog goes, all in twips by the windows' frames: below the main window and
// right-aligned with it, its top rounded to a whole twip, kept inside the screen's right and
// bottom edges.
QPointF SearchFormPlace(const QRectF& mainFrame, QSizeF dialogFrame, const QRectF& screen);

}  // namespace CompoundSearchText

// One run of the search, from the search button to the last message. HitShown lives as long
// as the dialog: cleared when it opens, set once a run has shown a hit.
class CompoundSearch {
public:
    // Shows a hit in the list: selects Length characters from Start and scrolls to them.
    using ShowHit = std::function<void(int start, int length)>;

    bool HitShown() const { return hitShown_; }
    void ClearHitShown() { hitShown_ = false; }

    // Searches the list text from the caret (fromHere) or from the start, shows each hit and
    // asks whether to go on, and ends with the no-hit message unless the user said No. The
    // dialog closes after every run.
    void Run(const QString& listText, const QString& searchText, int caret, bool fromHere, Prompter& prompter,
             const ShowHit& showHit);

private:
    bool hitShown_ = false;
};
