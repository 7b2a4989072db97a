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
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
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

// Lets the program take what the X server sends until the condition holds, however long that
// takes: ctest's timeout ends a test that would wait for ever.
template <typename Condition>
bool waitUntil(Condition condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return true;
}

// Tells when the program has received the release of a key. X sends it after the press, so by
// then the press has been handled, whatever it did.
class KeyReleaseWatch : public QObject {
public:
    explicit KeyReleaseWatch(Qt::Key key) : key_(key) { QCoreApplication::instance()->installEventFilter(this); }
    ~KeyReleaseWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool Seen() const { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == key_)
            seen_ = true;
        return QObject::eventFilter(watched, event);
    }

private:
    Qt::Key key_;
    bool seen_ = false;
};

// Presses the keys and comes back once the program has handled the last of them.
void pressAndWait(const QString& keys, Qt::Key last)
{
    const KeyReleaseWatch watch(last);
    press(keys);
    waitUntil([&] { return watch.Seen(); });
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

// A text box took the menus' Ctrl+X as cut and Ctrl+A as select all: no exit question, no Save
// As dialog, and the user's text went to the clipboard.
TEST_F(RealDisplayTest, TheMenusKeysActFromATextBox)
{
    QLineEdit* name = field(Kind::React, 0);
    name->setText(QStringLiteral("CO2"));  // unsaved, so the exit command asks
    click(name, name->rect().center());
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == name; }));
    name->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));

    pressAndWait("ctrl+x", Qt::Key_X);
    ASSERT_EQ(prompter.Messages.size(), 1) << "no exit question";
    EXPECT_EQ(prompter.Messages[0].title, QStringLiteral("Solvarinの終了"));
    EXPECT_TRUE(form->isVisible()) << "No, the default answer, keeps the program running";
    EXPECT_EQ(name->text(), QStringLiteral("CO2"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

    pressAndWait("ctrl+a", Qt::Key_A);
    ASSERT_EQ(prompter.FileRequests.size(), 1) << "no Save As dialog";
    EXPECT_EQ(prompter.FileRequests[0].title, QStringLiteral("名前を付けて反応系ﾌｧｲﾙを保存"));
    EXPECT_EQ(prompter.Messages.size(), 1);
}

}  // namespace
