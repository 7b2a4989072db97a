/*
 * Chooses the status-line text for the part of the results window under the pointer and passes it
 * to the sink in a single call.
 */
#include "results/ResultsMiniHelp.h"

#include "common/MiniHelpSink.h"

void ResultsPointerMoved(ResultsControl control, MiniHelpSink& sink)
{
    switch (control) {
    case ResultsControl::Window:
    // These two have no text of their own and go through ShowMiniHelp instead of ShowControlHelp.
    case ResultsControl::GraphArea: sink.ShowMiniHelp(QString()); break;
    case ResultsControl::PlotMode: sink.ShowControlHelp(QStringLiteral("ﾌﾟﾛｯﾄﾓｰﾄﾞを決めます")); break;
    case ResultsControl::PrintButton: sink.ShowControlHelp(QStringLiteral("結果を印刷します")); break;
    case ResultsControl::CopyButton: sink.ShowControlHelp(QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞにﾃﾞｰﾀをｺﾋﾟｰします")); break;
    case ResultsControl::ExitButton: sink.ShowControlHelp(QStringLiteral("計算結果を閉じます")); break;
    }
}
