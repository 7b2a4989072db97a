// What only a real X server with a window manager shows: which window takes a click and a key,
// and where the focus is after a click. Run through tools/with-x-display.sh.
#include "EntryPanelControls.h"
#include "MainForm.h"
#include "PictureArea.h"
#include "ResultsForm.h"
#include "ScriptedPrompter.h"
#include "TempFiles.h"
#include "TypeDryReforming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = PanelControl::Kind;

// Runs xdotool, or xprop, while this process goes on answering the X server.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    QElapsedTimer clock;
    clock.start();
    while (!process.waitForFinished(10) && clock.elapsed() < 10000)
        QCoreApplication::processEvents();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// A real click of the left button on a point of a widget, in its own coordinates.
void click(QWidget* widget, QPoint at)
{
    const QPoint global = widget->mapToGlobal(at);
    run("xdotool", {"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click", "1"});
}

void press(const QString& keys)
{
    run("xdotool", {"key", keys});
}

// The top-most of the program's windows as the window manager stacks them.
quint64 topOfStack()
{
    const QString stacking = run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    return stacking.section(u',', -1).trimmed().section(u' ', -1).toULongLong(nullptr, 16);
}

class RealDisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || qEnvironmentVariableIsEmpty("SOLVARIN_DISPLAY_TESTS"))
            GTEST_SKIP() << "needs a private X display with a window manager: tools/with-x-display.sh";
        QFile::copy(QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat"), work.Path("Kendrova.dat"));
        form = std::make_unique<MainForm>(ProgramFolders{work.Path(""), QStringLiteral(SOLVER_LIBRARY_DIR)}, &prompter);
        form->Start();
        form->FinishStart();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override
    {
        if (form)
            form->Panel().SetReactionModified(false);  // no question at the end
    }

    QLineEdit* field(Kind kind, int row = 0) { return form->PanelControls().Field({kind, row}); }

    void enterDryReforming(const char* h2Coefficient = "2") { TypeDryReforming(form->PanelControls(), h2Coefficient); }

    bool runEnded()
    {
        return QTest::qWaitFor([&] { return !form->Run().Calculating(); }, 5000);
    }

    TempFolder work;
    ScriptedPrompter prompter;
    std::unique_ptr<MainForm> form;
};

// The results window used to be a tool window of the main window: the main window's Alt+S
// started a run from it, its own Alt+X did nothing, and it stayed above the main window.
TEST_F(RealDisplayTest, EachWindowTakesItsOwnKeysAndComesToTheFrontWhenClicked)
{
    ResultsForm& results = form->ResultsWindow();
    enterDryReforming();
    click(form->CalButton(), form->CalButton()->rect().center());
    ASSERT_TRUE(runEnded());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&results)) << "the results come to the front";
    EXPECT_EQ(topOfStack(), results.winId());
    EXPECT_TRUE(prompter.Messages.isEmpty());

    press("alt+s");
    QTest::qWait(300);
    EXPECT_FALSE(form->Run().Calculating()) << "Alt+S of the main window started a run";
    EXPECT_TRUE(results.isVisible());

    // The limiting column's heading lies beside the results window, which covers the middle.
    QWidget* client = form->centralWidget();
    click(client, QPoint(4, client->height() / 2));
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return topOfStack() == form->winId(); }, 3000)) << "the main window stays behind";

    click(results.GraphArea(), QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&results));
    press("alt+x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !results.isVisible(); }, 3000)) << "Alt+X of the results window";
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(prompter.Messages.isEmpty()) << "the main window's Alt+X asked to quit";
}

// A click on Calculate gives it the focus; the run disables it and Qt moved the focus on to
// 終了, so that Enter after a failed check asked whether to quit.
TEST_F(RealDisplayTest, EnterAfterAFailedRunStartedByTheMouseCalculatesAgain)
{
    enterDryReforming("3");  // hydrogen no longer balances
    click(form->CalButton(), form->CalButton()->rect().center());
    ASSERT_TRUE(runEnded());
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0].text, QStringLiteral("炭素,水素,酸素の化学量論が合っていません"));
    EXPECT_EQ(QApplication::focusWidget(), form->CalButton());

    press("Return");
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompter.Messages.size() == 2; }, 3000));
    ASSERT_TRUE(runEnded());
    ASSERT_EQ(prompter.Messages.size(), 2);
    EXPECT_EQ(prompter.Messages[1].text, prompter.Messages[0].text) << "Enter reached the exit command";
}

}  // namespace
