/*
 * Checks which status-line text a pointer move over a control asks for, both with mini help
 * switched on and with it off.
 */
#include "results/ResultsMiniHelp.h"

#include "CaseName.h"
#include "MiniHelpLog.h"

#include <gtest/gtest.h>

namespace {

struct HelpCase {
    const char* name;
    ResultsControl control;
    QStringList helpOn;
    // With help off the explained controls make no call, while the bare window and the graph area
    // still send an empty text.
    QStringList helpOff;
};
PRINT_CASE_AS_NAME(HelpCase)

class ResultsMiniHelpTest : public testing::TestWithParam<HelpCase> {};

TEST_P(ResultsMiniHelpTest, ExplainsTheControlOrEmptiesTheLine)
{
    const HelpCase& c = GetParam();
    MiniHelpLog on;
    ResultsPointerMoved(c.control, on);
    EXPECT_EQ(on.Calls, c.helpOn);

    // A second log, so that calls of the first run do not mix in.
    MiniHelpLog off;
    off.HelpOn = false;
    ResultsPointerMoved(c.control, off);
    EXPECT_EQ(off.Calls, c.helpOff);
}

QStringList shown(const char* text)
{
    return {QStringLiteral("show:") + QString::fromUtf8(text)};
}

// No call at all, unlike shown(""), which is one call with an empty text.
const QStringList Nothing;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsMiniHelpTest,
    testing::Values(HelpCase{"bareWindow", ResultsControl::Window, shown(""), shown("")},
                    HelpCase{"graphArea", ResultsControl::GraphArea, shown(""), shown("")},
                    HelpCase{"plotMode", ResultsControl::PlotMode, shown("ﾌﾟﾛｯﾄﾓｰﾄﾞを決めます"), Nothing},
                    HelpCase{"printButton", ResultsControl::PrintButton, shown("結果を印刷します"), Nothing},
                    HelpCase{"copyButton", ResultsControl::CopyButton, shown("ｸﾘｯﾌﾟﾎﾞｰﾄﾞにﾃﾞｰﾀをｺﾋﾟｰします"), Nothing},
                    HelpCase{"exitButton", ResultsControl::ExitButton, shown("計算結果を閉じます"), Nothing}),
    CaseName());
// clang-format on

}  // namespace
