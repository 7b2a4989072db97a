/*
 * Maps the control under the pointer to its status line text: the three explained controls send
 * theirs through ShowControlHelp, the bare window an empty one through ShowMiniHelp.
 */
#include "results/CompositionMiniHelp.h"

#include "common/MiniHelpSink.h"

void CompositionPointerMoved(CompositionControl control, MiniHelpSink& sink)
{
    switch (control) {
    case CompositionControl::Window: sink.ShowMiniHelp(QString()); break;
    case CompositionControl::Table: sink.ShowControlHelp(QStringLiteral("各温度の平衡組成(ﾓﾙ分率)を表示します")); break;
    case CompositionControl::CopyButton:
        sink.ShowControlHelp(QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞに平衡組成をｺﾋﾟｰします"));
        break;
    case CompositionControl::ExitButton: sink.ShowControlHelp(QStringLiteral("平衡組成を閉じます")); break;
    }
}
