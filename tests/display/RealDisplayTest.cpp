// What only a real X server with a window manager shows: which window takes a click and a key,
// and where the focus is after a click. Run through tools/with-x-display.sh.
#include "ScriptedPrompter.h"
#include "TempFiles.h"
#include "TypeDryReforming.h"
#include "WindowParts.h"
#include "editing/ui/CompoundListPanel.h"
#include "editing/ui/EntryPanelControls.h"
#include "editing/ui/RegistrationForm.h"
#include "editing/ui/SearchForm.h"
#include "results/ui/CandidateListForm.h"
#include "results/ui/CompositionForm.h"
#include "results/ui/PictureArea.h"
#include "results/ui/PrinterSelForm.h"
#include "results/ui/ResultsForm.h"
#include "shell/ui/AboutForm.h"
#include "shell/ui/MainForm.h"
#include "shell/ui/TitleForm.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <xcb/xcb.h>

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

// How long a test waits for the window manager to name the active window: longer than one xprop
// may take (run's bound), since under the sanitizers a single answer of the server was seen to
// take that long, and a wait shorter than one poll can never see the window come.
constexpr int ActivationWait = 15000;

// A real click of the left button on a point of a widget, in its own coordinates.
void click(QWidget* widget, QPoint at)
{
    const QPoint global = widget->mapToGlobal(at);
    // xdotool's --sync waits for the pointer to move: from a pointer already there it would wait
    // for ever, so the pointer leaves first.
    run("xdotool", {"mousemove", "0", "0", "mousemove", "--sync", QString::number(global.x()),
                    QString::number(global.y()), "click", "1"});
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

// A property of a top-level window as xprop prints it, empty while the window lacks it.
QString property(const QWidget* window, const char* name)
{
    const QString line = run("xprop", {"-id", QString::number(window->winId()), QString::fromLatin1(name)});
    return line.contains(u'=') ? line.section(u'=', 1).trimmed() : QString();
}

// The Motif functions a window asks for (the second number of its hints); -1 without them.
int motifFunctions(const QWidget* window)
{
    const QStringList numbers = property(window, "_MOTIF_WM_HINTS").split(u',', Qt::SkipEmptyParts);
    bool ok = false;
    const int flags = numbers.value(0).trimmed().toInt(&ok, 0);
    if (!ok || !(flags & 1))
        return -1;
    return numbers.value(1).trimmed().toInt(nullptr, 0);
}

// Whether the X server shows the window on the screen (xwininfo's map state).
bool viewable(const QWidget* window)
{
    return run("xwininfo", {"-id", QString::number(window->winId())}).contains(QLatin1String("IsViewable"));
}

// The window the window manager names active.
quint64 activeWindow()
{
    return run("xprop", {"-root", "_NET_ACTIVE_WINDOW"}).section(u' ', -1).trimmed().toULongLong(nullptr, 16);
}

// A window's frame as the X server has it: Qt's account of a frame can lag behind the window
// manager's.
QRect frameOnTheServer(const QWidget* window)
{
    const QString info = run("xwininfo", {"-id", QString::number(window->winId())});
    const auto number = [&info](const char* label) {
        const qsizetype at = info.indexOf(QLatin1String(label));
        return at < 0 ? 0 : info.mid(at + qsizetype(strlen(label))).section(u'\n', 0, 0).trimmed().toInt();
    };
    const QRect client(number("Absolute upper-left X:"), number("Absolute upper-left Y:"), number("Width:"),
                       number("Height:"));
    // left, right, top, bottom
    const QStringList extents = property(window, "_NET_FRAME_EXTENTS").split(u',');
    if (extents.size() != 4)
        return client;
    return client.adjusted(-extents[0].toInt(), -extents[2].toInt(), extents[1].toInt(), extents[3].toInt());
}

// Minimises a window the way its frame's button does, through the window manager. openbox
// passes over a request that comes while it is still busy with the window's last mapping or
// activation: asked again until the window is minimised.
void minimiseThroughTheWindowManager(QWidget* window)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        run("xdotool", {"windowminimize", QString::number(window->winId())});
        if (QTest::qWaitFor([&] { return !viewable(window); }, 500)) {
            // A user acts long after the program has heard of it, which it mostly does at once
            // (not always: see RestoreNormalState).
            (void)QTest::qWaitFor([&] { return window->isMinimized(); }, 1000);
            return;
        }
    }
    ADD_FAILURE() << "the window manager did not minimise the window: "
                  << run("xprop", {"-id", QString::number(window->winId()), "WM_STATE", "_NET_WM_STATE"}).toStdString();
}

// Answers the program's real message boxes with keys once each is the active window, as a user
// would, and records what each said and which window it belonged to. A box for which no keys
// are left is closed with Escape.
class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(QStringList keys = {}) : keys_(std::move(keys))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~BoxAnswerer() override { QCoreApplication::instance()->removeEventFilter(this); }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    struct Box {
        QString text;
        QWidget* owner;
    };
    QList<Box> Boxes;
    int Closed = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box == nullptr)
            return false;
        if (event->type() == QEvent::Show) {
            waiting_ = true;
        } else if (event->type() == QEvent::WindowActivate && waiting_) {
            waiting_ = false;
            Boxes << Box{box->text(), box->parentWidget() ? box->parentWidget()->window() : nullptr};
            QProcess::startDetached(QStringLiteral("xdotool"),
                                    {"key", keys_.isEmpty() ? QStringLiteral("Escape") : keys_.takeFirst()});
        } else if (event->type() == QEvent::Hide) {
            ++Closed;
        }
        return false;
    }

private:
    QStringList keys_;
    bool waiting_ = false;
};

class RealDisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb") ||
            qEnvironmentVariableIsEmpty("SOLVARIN_DISPLAY_TESTS"))
            GTEST_SKIP() << "needs a private X display with a window manager: tools/with-x-display.sh";
        QFile::copy(QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat"), work.Path("Kendrova.dat"));
        form = std::make_unique<MainForm>(ProgramFolders{work.Path(""), QStringLiteral(SOLVER_LIBRARY_DIR)},
                                          realBoxes ? nullptr : &prompter);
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
        return QTest::qWaitFor([&] { return !form->Run().Calculating(); }, 30000);
    }

    TempFolder work;
    ScriptedPrompter prompter;
    bool realBoxes = false;  // the program's own message boxes instead of the scripted answers
    std::unique_ptr<MainForm> form;
};

// The program's own message boxes, answered by keys.
class RealBoxesTest : public RealDisplayTest {
protected:
    RealBoxesTest() { realBoxes = true; }
};

// The results window used to be a tool window of the main window: the main window's Alt+S
// started a run from it, its own Alt+X did nothing, and it stayed above the main window.
TEST_F(RealDisplayTest, EachWindowTakesItsOwnKeysAndComesToTheFrontWhenClicked)
{
    ResultsForm& results = form->ResultsWindow();
    enterDryReforming();
    click(ButtonOf(*form, "CalButton"), ButtonOf(*form, "CalButton")->rect().center());
    ASSERT_TRUE(runEnded());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&results)) << "the results come to the front";
    EXPECT_EQ(topOfStack(), results.winId());
    EXPECT_TRUE(prompter.Messages.isEmpty());

    // A run starts within the key's handling; Shift, sent after it, arrives only once Alt+S has
    // been handled, whatever it did.
    press("alt+s");
    pressAndWait("shift", Qt::Key_Shift);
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
    click(ButtonOf(*form, "CalButton"), ButtonOf(*form, "CalButton")->rect().center());
    ASSERT_TRUE(runEnded());
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0].text, QStringLiteral("炭素,水素,酸素の化学量論が合っていません"));
    EXPECT_EQ(QApplication::focusWidget(), ButtonOf(*form, "CalButton"));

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

// The fixed-size windows asked for their buttons with Qt's flags alone, which openbox does not
// follow: registration, search, printer choice and about showed minimise and maximise boxes.
// The window manager's own account of each window (_NET_WM_ALLOWED_ACTIONS) and its task bar
// state must give each window the frame it is made with, also after keep-on-top has been
// switched off and on, which used to have Qt write the window's type and hints again.
TEST_F(RealDisplayTest, EachWindowHasTheButtonsAndTaskBarEntryOfItsFrame)
{
    enterDryReforming();
    ButtonOf(*form, "CalButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->ResultsWindow().isVisible(); }, 10000));
    form->ResultsWindow().CompositionAction()->trigger();
    ActionOf(*form, QStringLiteral("RegisterItem"))->trigger();
    ActionOf(*form, QStringLiteral("ChangePrinterItem"))->trigger();
    ActionOf(*form, QStringLiteral("AboutMenu"))->trigger();
    WindowOf<RegistrationForm>()->CloseForm();  // the list cannot open beside the registration window
    ActionOf(*form, QStringLiteral("ListMenu"))->trigger();
    PartOf<CompoundListPanel>(*form)->FindButton()->click();
    ActionOf(*form, QStringLiteral("RegisterItem"))->trigger();
    ASSERT_TRUE(WindowOf<PrinterSelForm>() && PartOf<SearchForm>(*form) && PartOf<AboutForm>(*form));

    constexpr int MotifMinimise = 1 << 3, MotifMaximise = 1 << 4, MotifClose = 1 << 5;
    const struct {
        const char* name;
        QWidget* window;
        bool minimise;         // asked for
        bool minimiseAllowed;  // by openbox, which takes it away only from toolbars and menus;
                               // the results window must stay an ordinary window to go behind
                               // the main window
        bool inTaskBar;
        bool close;
        bool resizable;  // the composition window, whose table of the whole mixture is wide
    } windows[] = {
        {"main", form.get(), true, true, true, true, false},
        {"results", &form->ResultsWindow(), false, true, false, true, false},
        {"composition", form->ResultsWindow().Composition(), false, true, false, true, true},
        {"registration", WindowOf<RegistrationForm>(), false, false, false, false, false},
        {"search", PartOf<SearchForm>(*form), false, false, false, false, false},
        {"printer choice", WindowOf<PrinterSelForm>(), false, false, false, false, false},
        {"about", PartOf<AboutForm>(*form), false, false, false, false, false},
    };
    QString lagging;
    const auto allAbove = [&](bool above) {
        return QTest::qWaitFor(
            [&] {
                for (const auto& w : windows) {
                    if (property(w.window, "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE") != above) {
                        lagging = QString::fromLatin1(w.name);
                        return false;
                    }
                }
                return true;
            },
            10000);
    };
    for (const bool switchedOffAndOn : {false, true}) {
        if (switchedOffAndOn) {
            ActionOf(*form, QStringLiteral("KeepTopMenu"))->trigger();
            ASSERT_TRUE(allAbove(false)) << lagging.toStdString();
            ActionOf(*form, QStringLiteral("KeepTopMenu"))->trigger();
        }
        EXPECT_TRUE(allAbove(true)) << lagging.toStdString();
        for (const auto& w : windows) {
            SCOPED_TRACE(std::string(w.name) + (switchedOffAndOn ? ", keep-on-top switched" : ""));
            ASSERT_TRUE(w.window->isVisible());
            const QString actions = property(w.window, "_NET_WM_ALLOWED_ACTIONS");
            const QString state = property(w.window, "_NET_WM_STATE");
            EXPECT_EQ(actions.contains("_NET_WM_ACTION_MINIMIZE"), w.minimiseAllowed) << actions.toStdString();
            EXPECT_EQ(actions.contains("_NET_WM_ACTION_MAXIMIZE"), w.resizable) << actions.toStdString();
            EXPECT_EQ(actions.contains("_NET_WM_ACTION_RESIZE"), w.resizable) << actions.toStdString();
            EXPECT_EQ(state.contains("_NET_WM_STATE_SKIP_TASKBAR"), !w.inTaskBar) << state.toStdString();
            // openbox keeps a close box on every titled window; the hint is there for the
            // window managers that follow it.
            const int functions = motifFunctions(w.window);
            if (functions < 0) {
                ADD_FAILURE() << "no Motif functions: " << property(w.window, "_MOTIF_WM_HINTS").toStdString();
                continue;
            }
            EXPECT_EQ(bool(functions & MotifClose), w.close);
            EXPECT_EQ(bool(functions & MotifMinimise), w.minimise);
            EXPECT_FALSE(functions & MotifMaximise) << "no maximise box asked for";
        }
    }
}

// Both side windows are off the task bar and openbox gives them a working minimise button: once
// minimised they stayed unmapped for good, whatever the program did to show them, and a run
// seemed to show nothing. Whatever shows them now shows them in their normal state.
TEST_F(RealDisplayTest, AMinimisedSideWindowComesBackWhenTheProgramShowsIt)
{
    ResultsForm& results = form->ResultsWindow();
    QWidget* composition = results.Composition();
    enterDryReforming();
    ButtonOf(*form, "CalButton")->click();
    ASSERT_TRUE(runEnded());
    results.CompositionAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewable(&results) && viewable(composition); }, 5000));

    const auto calculateAgain = [&] {
        field(Kind::Pressure)->setText(QStringLiteral("2"));
        ButtonOf(*form, "CalButton")->click();
        EXPECT_TRUE(runEnded());
    };
    const auto keepOnTopOffAndOn = [&] {
        ActionOf(*form, QStringLiteral("KeepTopMenu"))->trigger();
        ActionOf(*form, QStringLiteral("KeepTopMenu"))->trigger();
    };
    const auto mainMinimisedAndRestored = [&] {
        minimiseThroughTheWindowManager(form.get());
        // A user restores it long after the program has taken the side windows away with it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->isMinimized() && !results.isVisible(); }, 3000));
        run("xdotool", {"windowactivate", "--sync", QString::number(form->winId())});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isMinimized(); }, 3000)) << "the main window not restored";
    };
    const auto compositionCommand = [&] { results.CompositionAction()->trigger(); };
    const struct {
        const char* name;
        QWidget* window;
        std::function<void()> bringBack;
        bool onTop;  // the command brings this window to the front
    } cases[] = {
        {"results, calculated again", &results, calculateAgain, true},
        {"results, keep-on-top off and on", &results, keepOnTopOffAndOn, false},
        {"results, main window minimised and restored", &results, mainMinimisedAndRestored, false},
        {"composition, its command again", composition, compositionCommand, true},
        {"composition, calculated again", composition, calculateAgain, false},
        {"composition, keep-on-top off and on", composition, keepOnTopOffAndOn, false},
        {"composition, main window minimised and restored", composition, mainMinimisedAndRestored, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        minimiseThroughTheWindowManager(c.window);
        c.bringBack();
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewable(c.window); }, 5000))
            << "still unmapped; shown to Qt " << c.window->isVisible() << ", Qt's state "
            << int(c.window->windowState()) << "; "
            << run("xprop", {"-id", QString::number(c.window->winId()), "WM_STATE", "_NET_WM_STATE", "WM_HINTS"})
                   .toStdString();
        if (c.onTop) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return topOfStack() == c.window->winId(); }, 3000));
        }
        if (!QTest::qWaitFor([&] { return viewable(&results) && viewable(composition); }, 5000)) {
            // Brought back by hand, as the user cannot, for the next case.
            results.ShowResults();
            results.CompositionAction()->trigger();
        }
    }
}

// After the OK of a box raised from a side window, openbox gave the keyboard to the main window
// (the side windows are off the task bar, which its focus fallback passes over) while the side
// window still looked active: the next key landed in the main window's fields.
TEST_F(RealBoxesTest, AfterABoxTheKeysGoBackToTheWindowThatAsked)
{
    QLineEdit* pressure = field(Kind::Pressure);
    pressure->setText(QStringLiteral("1"));
    click(pressure, pressure->rect().center());
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == pressure; }));

    // A Gibbs energy that is no number: the box names it, and the focus goes back to its box.
    ActionOf(*form, QStringLiteral("RegisterItem"))->trigger();
    auto* registration = WindowOf<RegistrationForm>();
    ASSERT_TRUE(registration && QTest::qWaitForWindowActive(registration));
    registration->NewFormula()->setText(QStringLiteral("XQ"));
    for (int i = 0; i < 3; ++i)
        registration->Number(i)->setText(QStringLiteral("1"));
    for (int k = 1; k < 8; ++k)
        registration->DeltaG(k)->setText(QStringLiteral("-1"));
    click(registration->DeltaG(0), registration->DeltaG(0)->rect().center());
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == registration->DeltaG(0); }));
    pressAndWait("x", Qt::Key_X);
    ASSERT_TRUE(QTest::qWaitFor([&] { return registration->RegisterButton()->isEnabled(); }, 3000));
    {
        BoxAnswerer answers({"Return"});
        click(registration->RegisterButton(), registration->RegisterButton()->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.Closed >= 1; }, 10000)) << answers.Boxes.size() << " boxes";
        ASSERT_EQ(answers.Boxes.size(), 1);
        EXPECT_EQ(answers.Boxes[0].text, QStringLiteral("300KのdGを正しく入力してください"));
        EXPECT_EQ(answers.Boxes[0].owner, registration);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return activeWindow() == registration->winId(); }, ActivationWait));
    pressAndWait("9", Qt::Key_9);
    EXPECT_EQ(pressure->text(), QStringLiteral("1")) << "the key went to 全圧";
    EXPECT_TRUE(registration->DeltaG(0)->text().endsWith(u'9')) << registration->DeltaG(0)->text().toStdString();

    // Registered after the question: Alt+X closes the registration window, not the program.
    registration->DeltaG(0)->setText(QStringLiteral("-1"));
    {
        BoxAnswerer answers({"Return"});  // はい, the default answer
        click(registration->RegisterButton(), registration->RegisterButton()->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.Closed >= 1; }, 10000)) << answers.Boxes.size() << " boxes";
        EXPECT_TRUE(QTest::qWaitFor([&] { return activeWindow() == registration->winId(); }, ActivationWait));
        pressAndWait("alt+x", Qt::Key_X);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !registration->isVisible(); }, 3000)) << "Alt+X of the registration";
        ASSERT_EQ(answers.Boxes.size(), 1) << "a second box: " << answers.Boxes.value(1).text.toStdString();
        EXPECT_EQ(answers.Boxes[0].owner, registration);
    }
    EXPECT_TRUE(form->isVisible());

    // The copy message of the results window: its Alt+X closes the results, not the program.
    enterDryReforming();
    click(ButtonOf(*form, "CalButton"), ButtonOf(*form, "CalButton")->rect().center());
    ASSERT_TRUE(runEnded());
    ResultsForm& results = form->ResultsWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&results));
    {
        BoxAnswerer answers({"Return"});
        press("alt+c");
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.Closed >= 1; }, 10000)) << answers.Boxes.size() << " boxes";
        EXPECT_TRUE(QTest::qWaitFor([&] { return activeWindow() == results.winId(); }, ActivationWait));
        pressAndWait("alt+x", Qt::Key_X);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !results.isVisible(); }, 3000)) << "Alt+X of the results window";
        ASSERT_EQ(answers.Boxes.size(), 1) << "a second box: " << answers.Boxes.value(1).text.toStdString();
        EXPECT_EQ(answers.Boxes[0].owner, &results);
    }
    EXPECT_TRUE(form->isVisible());
}

// The list of candidates is a dialog of the composition window: when it closed, openbox gave the
// keys to the main window, and Alt+X then ended the program instead of closing the composition.
TEST_F(RealBoxesTest, AfterTheListOfCandidatesTheKeysGoBackToTheComposition)
{
    enterDryReforming();
    click(ButtonOf(*form, "CalButton"), ButtonOf(*form, "CalButton")->rect().center());
    ASSERT_TRUE(runEnded());
    ResultsForm& results = form->ResultsWindow();
    results.CompositionAction()->trigger();
    CompositionForm* composition = results.Composition();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewable(composition); }, 5000));
    composition->WholeMixtureButton()->click();
    ASSERT_TRUE(composition->ExcludeButton()->isEnabled());
    composition->ExcludeButton()->click();
    CandidateListForm* list = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (list = WindowOf<CandidateListForm>()) && viewable(list); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeWindow() == list->winId(); }, ActivationWait));
    press("Escape");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activeWindow() == composition->winId(); }, ActivationWait))
        << "the keys went to window " << activeWindow();
    pressAndWait("alt+x", Qt::Key_X);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !composition->isVisible(); }, 3000)) << "Alt+X of the composition";
    EXPECT_TRUE(form->isVisible());
}

// On an 800 × 600 screen the composition window opened over the main window's 計算開始 and 終了
// buttons, or over the results' number table. Registered to run on a display of that size.
// Runs only on a display of 800 × 600.
class SmallScreenDisplayTest : public RealDisplayTest {
protected:
    void SetUp() override
    {
        const QScreen* primary = QGuiApplication::primaryScreen();
        if (primary == nullptr || primary->size() != QSize(800, 600))
            GTEST_SKIP() << "needs an 800 × 600 display: tools/with-x-display.sh --screen 800x600";
        RealDisplayTest::SetUp();
    }
};

TEST_F(SmallScreenDisplayTest, TheCompositionLeavesTheButtonsAndTheNumberTableFree)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    enterDryReforming();
    ButtonOf(*form, "CalButton")->click();
    ASSERT_TRUE(runEnded());
    ResultsForm& results = form->ResultsWindow();
    QWidget* composition = results.Composition();
    const auto onScreen = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };

    // A fresh folder: the results centred. Then the results where a larger screen left them.
    for (const bool leftBehind : {false, true}) {
        SCOPED_TRACE(leftBehind ? "results left behind" : "fresh folder");
        if (leftBehind) {
            results.CloseComposition();
            results.move(560, 20);
            ASSERT_TRUE(QTest::qWaitFor([&] { return results.frameGeometry().left() >= 540; }, 3000));
        }
        results.CompositionAction()->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewable(composition); }, 5000));
        // The window manager frames the window first, then takes the place asked for again.
        const auto leavesFree = [&](const QRect& frame) {
            return QRect(QPoint(0, 0), screen).contains(frame) &&
                   !frame.intersects(onScreen(ButtonOf(*form, "CalButton"))) &&
                   !frame.intersects(onScreen(ButtonOf(*form, "ExitButton"))) &&
                   !frame.intersects(onScreen(results.NumberArea()));
        };
        (void)QTest::qWaitFor([&] { return leavesFree(frameOnTheServer(composition)); }, 3000);
        const QRect frame = frameOnTheServer(composition);
        const auto text = [](const QRect& r) {
            return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                   std::to_string(r.height());
        };
        SCOPED_TRACE("composition " + text(frame) + ", results " + text(frameOnTheServer(&results)) + ", table " +
                     text(onScreen(results.NumberArea())) + ", main " + text(frameOnTheServer(form.get())));
        EXPECT_TRUE(QRect(QPoint(0, 0), screen).contains(frame)) << "off the screen";
        for (const char* name : {"CalButton", "ExitButton"})
            EXPECT_FALSE(frame.intersects(onScreen(ButtonOf(*form, name)))) << name;
        EXPECT_FALSE(frame.intersects(onScreen(results.NumberArea()))) << "over the number table";
    }
}

// Records the windows of this program that the X server reports unmapped or destroyed.
class UnmapLog : public QAbstractNativeEventFilter {
public:
    UnmapLog() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~UnmapLog() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    UnmapLog(const UnmapLog&) = delete;
    UnmapLog& operator=(const UnmapLog&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_UNMAP_NOTIFY)
            Gone << static_cast<const xcb_unmap_notify_event_t*>(message)->window;
        else if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY)
            Gone << static_cast<const xcb_destroy_notify_event_t*>(message)->window;
        return false;
    }

    QList<quint32> Gone;
};

// Closing the splash made the main window stay on top by changing the flags of the shown
// window: Qt then writes the window's type and Motif hints anew, and a Qt that re-creates a
// window whose stays-on-top hint changed hides it and shows it again, so that the main window
// vanished for a moment just as it was to be seen. It must stay mapped, with its own native
// window, from the splash's close until the window manager names it active.
TEST(SplashDisplayTest, TheMainWindowStaysMappedWhileTheSplashCloses)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        qEnvironmentVariableIsEmpty("SOLVARIN_DISPLAY_TESTS"))
        GTEST_SKIP() << "needs a private X display with a window manager: tools/with-x-display.sh";
    TempFolder work;
    QFile::copy(QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat"), work.Path("Kendrova.dat"));
    ScriptedPrompter prompter;
    std::unique_ptr<MainForm> form;
    bool finished = false;
    UnmapLog log;
    TitleForm title({[&] {
                         form = std::make_unique<MainForm>(
                             ProgramFolders{work.Path(""), QStringLiteral(SOLVER_LIBRARY_DIR)}, &prompter);
                         form->Start();
                     },
                     [&] {
                         form->FinishStart();
                         finished = true;
                     }});
    title.ShowCentred();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form && QTest::qWaitForWindowExposed(form.get(), 50); }, 30000));
    const auto mainWindow = quint32(form->winId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 30000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The window manager has acted on everything the close asked of it once it names the main
    // window active.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return run("xprop", {"-root", "_NET_ACTIVE_WINDOW"}).section(u' ', -1).trimmed().toULongLong(nullptr, 16) ==
                   mainWindow;
        },
        10000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(title.isVisible());
    EXPECT_EQ(quint32(form->winId()), mainWindow) << "the main window was made anew";
    EXPECT_FALSE(log.Gone.contains(mainWindow)) << "the main window was unmapped";
    form->Panel().SetReactionModified(false);
}

}  // namespace
