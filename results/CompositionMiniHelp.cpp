/*
 * Finds the help text for whatever part of the composition window the pointer is over and hands it
 * to the sink. CompositionPointerMoved sends an empty text for the window itself; for the other
 * controls it passes on the fixed sentence that controlHelp looks up. Nothing is remembered
 * between calls.
 */
#include "results/CompositionMiniHelp.h"

#include "common/MiniHelpSink.h"

namespace {

QString controlHelp(CompositionControl control)
{
    // clang-format off
    switch (control) {
    // CompositionPointerMoved handles Window before it calls controlHelp, so this case only keeps
    // the switch complete over the enumeration.
    case CompositionControl::Window:        return {};
    case CompositionControl::Table:         return QStringLiteral("各温度の平衡組成(ﾓﾙ分率)を表示します");
    case CompositionControl::CopyButton:    return QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞに平衡組成をｺﾋﾟｰします");
    case CompositionControl::ExitButton:    return QStringLiteral("平衡組成を閉じます");
    case CompositionControl::ReactionOnly:  return QStringLiteral("入力した反応式の化合物だけの平衡組成を表示します");
    case CompositionControl::WholeMixture:  return QStringLiteral("原料の元素からできるすべての化合物の平衡組成を表示します");
    case CompositionControl::GraphiteCheck: return QStringLiteral("固体炭素(ｸﾞﾗﾌｧｲﾄ)が析出できるものとして計算します");
    case CompositionControl::ExcludeButton: return QStringLiteral("全成分の計算から除く化合物を選びます");
    case CompositionControl::ShowAllCheck:  return QStringLiteral("ﾓﾙ分率が1E-6に届かない成分も表示します");
    case CompositionControl::LogAxisCheck:  return QStringLiteral("ｸﾞﾗﾌのﾓﾙ分率を対数目盛で表示します");
    case CompositionControl::Graph:         return QStringLiteral("ﾓﾙ分率の温度変化です(右ｸﾘｯｸでｺﾋﾟｰ・保存)");
    }
    // clang-format on
    return {};
}

}  // namespace

void CompositionPointerMoved(CompositionControl control, MiniHelpSink& sink)
{
    if (control == CompositionControl::Window)
        sink.ShowMiniHelp(QString());
    else
        sink.ShowControlHelp(controlHelp(control));
}
