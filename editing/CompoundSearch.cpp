/*
 * Finds a text in the compound list and leads the user from hit to hit. Run takes the next hit
 * from FindHit, has the caller show it and asks whether to go on, until the user says No or no hit
 * is left. Offsets count characters of the list text, so a hit can be selected there directly. The
 * remaining functions supply the messages, the opening search text and the window's place.
 */
#include "editing/CompoundSearch.h"

#include "common/ShiftJis.h"
#include "editing/CompoundList.h"

#include <algorithm>
#include <cmath>

namespace {

// Eleven hyphens match the head of a separator but not its tail of ten, so a separator counts
// once.
constexpr QStringView SeparatorHead = u"-----------";

}  // namespace

namespace CompoundSearchText {

int SeparatorsIn(QStringView text)
{
    int count = 0;
    qsizetype at = text.indexOf(SeparatorHead);
    while (at >= 0) {
        ++count;
        at = text.indexOf(SeparatorHead, at + SeparatorHead.size());
    }
    return count;
}

std::optional<SearchHit> FindHit(QStringView listText, QStringView searchText, int from)
{
    if (searchText.isEmpty())
        return std::nullopt;
    const QChar tab = CompoundListText::Tab;
    qsizetype start = std::max(from, 0);
    while (start <= listText.size()) {
        // Case folding keeps every character in its place, so the hit's offset is its offset in
        // the list text as shown; upper-casing both texts could change their lengths.
        const qsizetype at = listText.indexOf(searchText, start, Qt::CaseInsensitive);
        if (at < 0)
            return std::nullopt;
        // At offset 0 a start position of -1 would make lastIndexOf search from the end of the
        // text.
        const qsizetype begin = at == 0 ? 0 : listText.lastIndexOf(tab, at - 1) + 1;
        qsizetype end = listText.indexOf(tab, at);
        if (end < 0)
            end = listText.size();
        const QStringView entry = listText.sliced(begin, std::max<qsizetype>(end - begin, 0));
        // The hit may be the separator's closing tab itself, where end equals at; the step of at
        // least one character keeps the loop moving.
        if (entry.startsWith(u"--")) {
            // Inside a block separator: go on behind it.
            start = std::max(end, at + 1);
            continue;
        }
        return SearchHit{int(at), int(searchText.size()), entry.toString(), SeparatorsIn(listText.first(at + 1))};
    }
    return std::nullopt;
}

QString HitQuestion(const SearchHit& hit)
{
    QString text = hit.Entry + QStringLiteral(" ... 検索文字列を含む化合物は");
    if (hit.Block == 0)
        text += QStringLiteral("最初のﾌﾞﾛｯｸにあります");
    else
        text += QStringLiteral("第") + QString::number(hit.Block) + QStringLiteral("ﾌﾞﾛｯｸにあります");
    return text + QStringLiteral("\r\nさらに検索を進めますか？");
}

MessagePrompt NoHitPrompt(bool hitShown, bool fromHere)
{
    if (hitShown)
        return {QStringLiteral("これ以下に検索化合物は見つかりませんでした"), PromptIcon::Information};
    if (fromHere)
        return {QStringLiteral("ｶｰｿﾙ以下に検索化合物は見つかりませんでした"), PromptIcon::Exclamation};
    return {QStringLiteral("検索化合物は見つかりませんでした"), PromptIcon::Exclamation};
}

QString OpeningSearchText(const QString& listSelection, const QString& lastSearch)
{
    // A selection of blanks alone gives an empty text, not the last search.
    return listSelection.isEmpty() ? lastSearch : TrimBlanks(listSelection);
}

QPointF SearchFormPlace(const QRectF& mainFrame, QSizeF dialogFrame, const QRectF& screen)
{
    const double screenRight = screen.left() + screen.width();
    const double screenBottom = screen.top() + screen.height();
    // Right edges flush: a main window at 100, 600 wide, puts a dialog 200 wide at 500.
    double left = mainFrame.left() + mainFrame.width() - dialogFrame.width();
    if (left + dialogFrame.width() > screenRight)
        left = screenRight - dialogFrame.width();
    double top = std::round(mainFrame.top() + mainFrame.height());
    if (top + dialogFrame.height() > screenBottom)
        top = screenBottom - dialogFrame.height();
    return {left, top};
}

}  // namespace CompoundSearchText

void CompoundSearch::Run(const QString& listText, const QString& searchText, int caret, bool fromHere,
                         Prompter& prompter, const ShowHit& showHit)
{
    int from = fromHere ? std::clamp(caret, 0, int(listText.size())) : 0;
    while (const auto hit = CompoundSearchText::FindHit(listText, searchText, from)) {
        if (showHit)
            showHit(hit->Start, hit->Length);
        if (!prompter.AskYesNo(CompoundSearchText::HitQuestion(*hit)))
            return;
        hitShown_ = true;
        // One character on, not past the whole hit, so an entry can come up twice: CH3CH3 when
        // searching for CH3.
        from = hit->Start + 1;
    }
    prompter.Ask(CompoundSearchText::NoHitPrompt(hitShown_, fromHere));
}
