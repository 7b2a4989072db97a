/*
 * Drives the whole main window through its fields, buttons and menus and checks what the user
 * would meet: texts, focus, enabled commands, open windows and the files left in the working
 * folder. The fixture starts a fresh window in a temporary folder for each test, with a scripted
 * prompter in place of the message boxes and file dialogs. Answers and file names must be queued
 * before the command that asks for them, and the messages shown are read back from the prompter
 * afterwards. A calculation moves on by calls of RunTick, so a test can stop in the middle of a
 * run and look at the window there.
 */
#include "shell/ui/MainForm.h"

#include "CaptionChecks.h"
#include "ScriptedPrompter.h"
#include "TempFiles.h"
#include "TypeDryReforming.h"
#include "WindowParts.h"
#include "editing/ui/EntryPanelControls.h"
#include "editing/ui/RegistrationForm.h"
#include "results/ui/PictureArea.h"
#include "results/ui/ResultsForm.h"
#include "shell/ui/AboutForm.h"
#include "shell/ui/HelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = PanelControl::Kind;

// A working folder with the shipped compound data; the solver library from the build.
class MainFormTest : public testing::Test {
protected:
    // The data file is copied before the window starts in that folder. The window is made active
    // at the end because QApplication::focusWidget() reports a widget only inside the active
    // window, and many tests compare it.
    MainFormTest()
    {
        QFile::copy(QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat"), work.Path("Kendrova.dat"));
        form = std::make_unique<MainForm>(ProgramFolders{work.Path(""), QStringLiteral(SOLVER_LIBRARY_DIR)}, &prompter);
        form->Start();
        form->FinishStart();
        QApplication::setActiveWindow(form.get());
    }

    // The row can be left out for a control that exists once, such as the pressure.
    QLineEdit* field(Kind kind, int row = 0) { return form->PanelControls().Field({kind, row}); }

    void enterDryReforming() { TypeDryReforming(form->PanelControls()); }

    // Finishes a run from wherever it stands, so it also serves after a few single ticks, and it
    // does nothing when no run is going on. The limit of Steps + 1 ticks keeps a run that does not
    // end from hanging the test.
    void runToTheEnd()
    {
        for (int i = 0; i < CalculationRun::Steps + 1 && form->Run().Calculating(); ++i)
            form->Run().RunTick();
    }

    TempFolder work;
    ScriptedPrompter prompter;
    // Declared last, so destroyed first, while the prompter it points to and its working folder
    // still exist.
    std::unique_ptr<MainForm> form;
};

TEST_F(MainFormTest, TabOrderFollowsTheReadingOrder)
{
    QStringList order;
    QWidget* w = field(Kind::ReactNum, 0);
    // Follows the focus chain as the Tab key would: widgets that take no Tab focus, are disabled
    // or are hidden are passed over. The chain is a ring, so the walk cannot run off its end.
    for (int i = 0; i < 30; ++i) {
        order << w->objectName();
        w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisible())
            w = w->nextInFocusChain();
    }
    // Four rows of five fields and eight single controls make 28 names, 27 without Calculate, so
    // the 30 stops collected above are enough. Each row is read across both sides before the next
    // one begins.
    QStringList expected;
    for (int row = 0; row < 4; ++row)
        for (const char* name : {"ReactNum", "React", "Molar", "ProductNum", "Product"})
            expected << QStringLiteral("%1%2").arg(QLatin1String(name)).arg(row);
    expected << "Restrict0"
             << "Restrict1"
             << "Restrict2"
             << "Restrict3"
             << "Pressure"
             << "TetraPrec"
             << "CalButton"
             << "ExitButton";
    // Calculate is disabled at start, so it is no tab stop yet.
    expected.removeAll("CalButton");
    EXPECT_EQ(order.mid(0, expected.size()), expected);
}

// The temporary folder holds nothing but the compound data, so no stored state is read and the
// defaults show.
TEST_F(MainFormTest, StartsLikeAFirstStart)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Solvarin"));
    EXPECT_EQ(QApplication::focusWidget(), field(Kind::ReactNum, 0));
    EXPECT_TRUE(form->Panel().IsCommandEnabled(PanelCommand::StepReactNum)) << "the first coefficient has the focus";
    EXPECT_FALSE(ButtonOf(*form, "CalButton")->isEnabled());
    EXPECT_TRUE(form->PanelControls().TetraPrec()->isChecked());
    EXPECT_EQ(field(Kind::Pressure)->text(), QStringLiteral("1"));
    // Filling in the defaults, such as the pressure of 1, must not count as an edit, or leaving at
    // once would ask about unsaved data.
    EXPECT_FALSE(form->Panel().ReactionModified());
    EXPECT_FALSE(PartOf<QLabel>(*form, "Message")->isVisible());
    EXPECT_FALSE(PartOf<QProgressBar>(*form, "ProgBar")->isVisible());
    EXPECT_TRUE(IsOn(form->Session().State().KeepTopCheck));
    EXPECT_TRUE(ActionOf(*form, "KeepTopMenu")->isChecked());
    EXPECT_TRUE(ActionOf(*form, "RevMenu")->isEnabled());
    // Open and Save As at once; Save only once the reaction has a file.
    for (const char* name : {"OpenItem", "SaveAsItem", "KeepNowMenu", "KeepModeMenu", "HelpMenu", "AboutMenu"})
        EXPECT_TRUE(ActionOf(*form, name)->isEnabled()) << name;
    EXPECT_FALSE(ActionOf(*form, "SaveItem")->isEnabled());
    EXPECT_TRUE(ButtonOf(*form, "OpenButton")->isEnabled());
    EXPECT_TRUE(ButtonOf(*form, "SaveAsButton")->isEnabled());
    EXPECT_FALSE(ButtonOf(*form, "SaveButton")->isEnabled());
    // The last-state file exists after every start, and the marker says the run is under way.
    QFile state(work.Path("Kendrova.ini"));
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    // A complete state file has 36 lines; the KeepMode test below counts from the same number.
    EXPECT_EQ(state.readAll().count("\r\n"), 36);
    QFile marker(work.Path("Kendrova.env"));
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), "B\r\n");
}

TEST_F(MainFormTest, MenuBarHoldsEveryCommandInOrder)
{
    // Flattens the menus to one list: each title, then its items as object name, text and
    // shortcut, with "-" for a separator. A changed order, mnemonic or shortcut therefore fails
    // the one comparison below.
    QStringList items;
    for (QAction* menu : form->menuBar()->actions()) {
        items << menu->text();
        for (QAction* item : menu->menu()->actions())
            items << (item->isSeparator()
                          ? QStringLiteral("-")
                          : item->objectName() + " " + item->text() + " " + item->shortcut().toString());
    }
    // An item without a shortcut ends in a space, because the separator before the empty shortcut
    // text stays.
    EXPECT_EQ(items, (QStringList{"ﾌｧｲﾙ(&F)",
                                  "OpenItem 反応系を開く(&O) Ctrl+O",
                                  "SaveItem 上書き保存(&S) Ctrl+S",
                                  "SaveAsItem 名前を付けて保存(&A) Ctrl+A",
                                  "-",
                                  "SaveResultItem 現在の計算結果の保存(&R) Ctrl+R",
                                  "KeepNowMenu 現在の状態を保存(&K) Ctrl+K",
                                  "-",
                                  "ExitMenu 終了(&X) Ctrl+X",
                                  "ｵﾌﾟｼｮﾝ(&O)",
                                  "ListMenu 登録ﾃﾞｰﾀ一覧の表示(&L) ",
                                  "RevMenu 反応･生成系反転(&V) ",
                                  "ResetMenu 表示ﾃﾞｰﾀのｸﾘｱ(&R) ",
                                  "-",
                                  "KeepTopMenu 常に手前に表示(&T) ",
                                  "ChangePrinterItem ﾌﾟﾘﾝﾀの変更...(&P) ",
                                  "ColorPrintModeMenu ｶﾗｰで印刷(&C) ",
                                  "KeepModeMenu 終了状態の保存(&K) ",
                                  "追加(&A)",
                                  "RegisterItem 新しいﾃﾞｰﾀの追加...(&A) ",
                                  "ﾍﾙﾌﾟ(&H)",
                                  "HelpMenu ﾍﾙﾌﾟ(&H) F1",
                                  "DispHelpMenu ﾐﾆﾍﾙﾌﾟの表示(&D) ",
                                  "AboutMenu このｿﾌﾄについて...(&A) "}));
}

TEST_F(MainFormTest, EnterInAFieldCalculatesAndTheRunShowsTheResults)
{
    enterDryReforming();
    EXPECT_TRUE(ButtonOf(*form, "CalButton")->isEnabled());
    field(Kind::Product, 1)->setFocus();
    // Return is sent to the last field typed in, not to the button, so the field itself has to
    // pass it on as Calculate.
    QTest::keyClick(field(Kind::Product, 1), Qt::Key_Return);
    EXPECT_TRUE(form->Run().Calculating());
    // The button is disabled by the start itself, the inputs only by the first tick.
    EXPECT_FALSE(ButtonOf(*form, "CalButton")->isEnabled());
    form->Run().RunTick();
    EXPECT_FALSE(field(Kind::Pressure)->isEnabled()) << "the first step disables the run's inputs";
    EXPECT_TRUE(PartOf<QProgressBar>(*form, "ProgBar")->isVisible());
    EXPECT_EQ(PartOf<QProgressBar>(*form, "ProgBar")->value(), 11);

    runToTheEnd();
    EXPECT_TRUE(prompter.Messages.isEmpty());
    EXPECT_FALSE(form->Run().Calculating());
    EXPECT_TRUE(form->ResultsWindow().isVisible());
    // The 25K box is checked at start and was left alone, which gives this caption.
    EXPECT_EQ(form->ResultsWindow().windowTitle(), QStringLiteral("計算結果 - 25Kﾓｰﾄﾞ"));
    EXPECT_TRUE(ButtonOf(*form, "CalButton")->isEnabled());
    EXPECT_TRUE(field(Kind::Pressure)->isEnabled());
    EXPECT_FALSE(PartOf<QProgressBar>(*form, "ProgBar")->isVisible());
    // Dry reforming is favoured at high temperature: at 800 °C most of the CO2 is converted.
    EXPECT_GT(form->Results().Celsius.Conv[32], 0.9);
    // The points lie 25 K apart here: index 0 is 0 °C and index 32 is 32 × 25 = 800 °C.
    EXPECT_LT(form->Results().Celsius.Conv[0], 1e-6);
}

// Alt and the letter of a disabled button's mnemonic was typed into the focused text box: after
// ｸﾘｱ, Alt+S put "s" into the reactant name, and in the registration window with 登録 disabled
// Alt+R put "r" into a dG box. (That an enabled mnemonic still acts, the display tests show.)
TEST_F(MainFormTest, AMnemonicKeyNeverBecomesText)
{
    form->show();
    QLineEdit* name = field(Kind::React, 0);
    ASSERT_FALSE(ButtonOf(*form, "CalButton")->isEnabled());
    name->setFocus();
    QTest::keyClick(name, Qt::Key_S, Qt::AltModifier);
    // Shift is tried too, since it would bring a capital S instead of a small one.
    QTest::keyClick(name, Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(name->text(), QString()) << "Alt+S with 計算開始 disabled";
    // The disabled button's key must not start a run either.
    EXPECT_FALSE(form->Run().Calculating());

    ActionOf(*form, QStringLiteral("RegisterItem"))->trigger();
    auto* registration = WindowOf<RegistrationForm>();
    ASSERT_NE(registration, nullptr);
    ASSERT_FALSE(registration->RegisterButton()->isEnabled());
    // A text of its own in the box shows up both a letter added and a text replaced.
    registration->DeltaG(0)->setText(QStringLiteral("1"));
    registration->DeltaG(0)->setFocus();
    QTest::keyClick(registration->DeltaG(0), Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(registration->DeltaG(0)->text(), QStringLiteral("1")) << "Alt+R with 登録 disabled";
    // Shows that the box does take keys; otherwise the check before would also pass for a box
    // without the focus. The cursor stands after the 1, so the 5 makes 15.
    QTest::keyClick(registration->DeltaG(0), Qt::Key_5);
    EXPECT_EQ(registration->DeltaG(0)->text(), QStringLiteral("15")) << "plain keys still type";
    registration->CloseForm();
}

TEST_F(MainFormTest, CopyPutsTheReportOnTheClipboard)
{
    enterDryReforming();
    ButtonOf(*form, "CalButton")->click();
    runToTheEnd();
    form->ResultsWindow().CopyButton()->click();
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0], (MessagePrompt{"ｸﾘｯﾌﾟﾎﾞｰﾄﾞに数値ﾃﾞｰﾀをｺﾋﾟｰしました", PromptIcon::Information}));
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // 16 heading lines, 33 points from 0 to 800 °C, and the empty piece that split() leaves after
    // the last CR LF: 50 in all.
    ASSERT_EQ(lines.size(), 16 + 33 + 1);
    EXPECT_EQ(lines[5], QStringLiteral("ﾟCO2+CH4=2CO+2H2"));
    EXPECT_EQ(lines[16].section(u'\t', 0, 0), QStringLiteral("+0"));
    // The second column is ΔG; it is compared with the result set, not with a fixed number.
    EXPECT_NEAR(lines[16].section(u'\t', 1, 1).toDouble(), form->Results().Celsius.DeltaG[0], 1e-12);  // 15 digits
}

TEST_F(MainFormTest, CheckFailureShowsItsMessageAndMovesTheFocus)
{
    enterDryReforming();
    // A name the data file does not hold. Row 1 counts from zero, so the message calls it No.2.
    field(Kind::Product, 1)->setText(QStringLiteral("H3"));
    ButtonOf(*form, "CalButton")->click();
    runToTheEnd();
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0].text, QStringLiteral("生成系(No.2)はﾌｧｲﾙに登録されていません"));
    // The focus goes to the field that has to be corrected, not back to Calculate.
    EXPECT_EQ(QApplication::focusWidget(), field(Kind::Product, 1));
    EXPECT_FALSE(form->ResultsWindow().isVisible());
}

// CO2 + CH4 = 2 CO + 2 CO2 ran as if the two CO2 were two species, with wrong numbers.
TEST_F(MainFormTest, ACompoundInTwoRowsIsRefusedWithTheFocusOnTheSecond)
{
    enterDryReforming();
    // CO2 now stands in the first reactant row and in the second product row; the later one gets
    // the focus.
    field(Kind::Product, 1)->setText(QStringLiteral("CO2"));
    ButtonOf(*form, "CalButton")->click();
    runToTheEnd();
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0].text, QStringLiteral("CO2が反応系に2回以上指定されています"));
    EXPECT_EQ(QApplication::focusWidget(), field(Kind::Product, 1));
    EXPECT_FALSE(form->ResultsWindow().isVisible());
}

// A run that failed after 400 K used to leave a mix of two runs in the result set, which
// keep-on-top brought back on screen and Copy put on the clipboard under the old caption.
TEST_F(MainFormTest, FailedRunNeverShowsOrCopiesMixedResults)
{
    enterDryReforming();
    ButtonOf(*form, "CalButton")->click();
    runToTheEnd();
    ASSERT_TRUE(form->ResultsWindow().isVisible());
    // Pictures and rows of the good run are kept for comparison with what is on show after the
    // failed one.
    const QImage goodGraph = form->ResultsWindow().GraphArea()->Image();
    const QImage goodTable = form->ResultsWindow().NumberArea()->Image();
    form->ResultsWindow().CopyButton()->click();
    // The first 16 lines are headings; only the rows of numbers are kept.
    const QStringList goodRows = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n")).mid(16);

    // O2 = 2 XO, XO's record cut short after its 400 K value: the run stops in the 500 K block.
    QFile data(work.Path("Kendrova.dat"));
    // Opened for appending, so the compounds already there stay readable and only the new record
    // is broken.
    ASSERT_TRUE(data.open(QIODevice::Append));
    data.write("\"XO\", 0, 0, 1, 1, 2");
    data.close();
    form->PanelControls().ResetButton()->click();
    field(Kind::React, 0)->setText(QStringLiteral("O2"));
    field(Kind::Molar, 0)->setText(QStringLiteral("1"));
    field(Kind::ProductNum, 0)->setText(QStringLiteral("2"));
    field(Kind::Product, 0)->setText(QStringLiteral("XO"));
    // Reset empties the pressure as well, so it has to be typed again before Calculate can be
    // used.
    field(Kind::Pressure)->setText(QStringLiteral("1"));
    form->PanelControls().Restrict(0)->click();
    form->PanelControls().TetraPrec()->click();  // a 100 K run after the 25 K one
    // Copy has left its own message here; without this the count of 1 below would be wrong.
    prompter.Messages.clear();

    ButtonOf(*form, "CalButton")->click();
    // Five ticks stop the run before it reaches the broken value, so it is still going on when the
    // option is changed.
    for (int step = 1; step <= 5; ++step)
        form->Run().RunTick();
    // This first trigger switches keep-on-top off, the one after the failure switches it on again.
    // Either may bring the results window up, so both are tried.
    ActionOf(*form, "KeepTopMenu")->trigger();
    EXPECT_FALSE(form->ResultsWindow().isVisible()) << "no results while a run is in progress";
    runToTheEnd();
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0].text, QStringLiteral("化合物ﾃﾞｰﾀﾌｧｲﾙ(Kendrova.dat)が異常です"));
    EXPECT_FALSE(form->ResultsWindow().isVisible());

    ActionOf(*form, "KeepTopMenu")->trigger();
    ASSERT_TRUE(form->ResultsWindow().isVisible()) << "keep-on-top brings the last results back";
    // The caption still names the 25 K run although the failed one was set to 100 K: caption,
    // pictures and numbers must come from the same run.
    EXPECT_EQ(form->ResultsWindow().windowTitle(), QStringLiteral("計算結果 - 25Kﾓｰﾄﾞ"));
    EXPECT_EQ(form->ResultsWindow().GraphArea()->Image(), goodGraph);
    EXPECT_EQ(form->ResultsWindow().NumberArea()->Image(), goodTable);
    form->ResultsWindow().CopyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n")).mid(16), goodRows);
}

// Clicking Calculate gives it the focus; the run disables it and Qt moved the focus on to 終了,
// so that the next Enter asked whether to quit.
TEST_F(MainFormTest, FocusComesBackToCalculateAfterARunThatFailed)
{
    enterDryReforming();
    // 2 CO + 3 H2 has six hydrogen atoms against the four of CH4, so the check refuses the run.
    field(Kind::ProductNum, 1)->setText(QStringLiteral("3"));  // hydrogen no longer balances
    // click() does not move the focus as a real mouse click does, so it is set by hand.
    ButtonOf(*form, "CalButton")->setFocus(Qt::MouseFocusReason);
    ButtonOf(*form, "CalButton")->click();
    EXPECT_EQ(QApplication::focusWidget(), ButtonOf(*form, "ExitButton")) << "where Qt puts it while the run goes on";
    runToTheEnd();
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), ButtonOf(*form, "CalButton"));

    // The key goes to whatever has the focus. Were that still 終了, the quit question would come up
    // instead of a second run.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(form->Run().Calculating()) << "Enter calculates again";
    runToTheEnd();
    // The reaction is still unbalanced, so the second run adds the same kind of message as the
    // first.
    EXPECT_EQ(prompter.Messages.size(), 2);
    EXPECT_NE(prompter.Messages.last().title, QStringLiteral("Solvarinの終了"));
}

// Enter in the pressure field starts the run, which disables that field too: Qt parks the focus
// on a later control, 終了 among them, where the next Enter would ask to quit.
TEST_F(MainFormTest, FocusParkedByARunFromThePressureFieldComesBackToCalculate)
{
    enterDryReforming();
    // Both ways a run can end are covered: 3 H2 is refused with a message, 2 H2 runs through and
    // shows the results.
    for (const char* hydrogen : {"3", "2"}) {  // unbalanced, then good
        SCOPED_TRACE(hydrogen);
        field(Kind::ProductNum, 1)->setText(QString::fromLatin1(hydrogen));
        // Done in each pass, so that the key press does not depend on which window the pass before
        // left active.
        QApplication::setActiveWindow(form.get());
        field(Kind::Pressure)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field(Kind::Pressure), Qt::Key_Return);
        ASSERT_TRUE(form->Run().Calculating());
        form->Run().RunTick();
        // Asks the main window for its own focus widget, which stays valid even when the results
        // window is the active one.
        EXPECT_NE(form->QWidget::focusWidget(), field(Kind::Pressure)) << "the disabled field has lost it";
        runToTheEnd();
        EXPECT_EQ(form->QWidget::focusWidget(), ButtonOf(*form, "CalButton"));
    }
    // The one message is from the unbalanced pass; the good one shows none.
    EXPECT_EQ(prompter.Messages.size(), 1);
    EXPECT_TRUE(form->ResultsWindow().isVisible());
}

// The counterpart of the two tests above: the focus goes back to Calculate only from where Qt
// parked it, not from a field the user chose.
TEST_F(MainFormTest, FocusTheUserMovedDuringTheRunStaysWhereItIs)
{
    enterDryReforming();
    ButtonOf(*form, "CalButton")->setFocus(Qt::MouseFocusReason);
    ButtonOf(*form, "CalButton")->click();
    form->Run().RunTick();
    // The move comes after the first tick, when the inputs are already disabled and Qt has already
    // moved the focus.
    field(Kind::React, 2)->setFocus(Qt::MouseFocusReason);
    runToTheEnd();
    EXPECT_EQ(form->QWidget::focusWidget(), field(Kind::React, 2));
}

TEST_F(MainFormTest, MinimisingTakesTheResultsAlongAndRestoringBringsThemBack)
{
    enterDryReforming();
    ButtonOf(*form, "CalButton")->click();
    runToTheEnd();
    ASSERT_TRUE(form->ResultsWindow().isVisible());

    form->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(form->ResultsWindow().isVisible());
    // The flag stays set while the window is hidden; it separates results hidden by minimising
    // from results the user has closed.
    EXPECT_TRUE(form->ResultsWindow().State().ResultsShown);
    form->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(form->ResultsWindow().isVisible());

    // Restored in the middle of a run, the main window leaves the hidden results alone.
    ButtonOf(*form, "CalButton")->click();
    // The run has hidden the results by now, so restoring the window must not show the old ones;
    // the end of the run does show the new ones.
    form->Run().RunTick();
    form->setWindowState(Qt::WindowMinimized);
    form->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(form->ResultsWindow().isVisible());
    runToTheEnd();
    EXPECT_TRUE(form->ResultsWindow().isVisible());

    // Closed by the user, the results stay away.
    form->ResultsWindow().ExitButton()->click();
    // The same minimise and restore as at the beginning, now with the opposite outcome.
    form->setWindowState(Qt::WindowMinimized);
    form->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(form->ResultsWindow().isVisible());
}

TEST_F(MainFormTest, ArrowKeysMoveTheLimitingCompound)
{
    enterDryReforming();
    form->PanelControls().Restrict(0)->setFocus();
    QTest::keyClick(form->PanelControls().Restrict(0), Qt::Key_Down);
    // Positions count from zero, so Down from the first button gives 1. The panel's value and the
    // button on screen must agree.
    EXPECT_EQ(form->Panel().LimitPos(), 1);
    EXPECT_TRUE(form->PanelControls().Restrict(1)->isChecked());
}

TEST_F(MainFormTest, ButtonMnemonicsAreUnambiguous)
{
    // Two buttons of one window with the same Alt key would only take the focus in turn.
    EXPECT_EQ(ButtonOf(*form, "CalButton")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    EXPECT_EQ(ButtonOf(*form, "ExitButton")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
    QSet<QKeySequence> seen;
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        // findChildren() also reaches buttons in other windows owned by the form, whose keys
        // cannot clash with these. Buttons without a mnemonic would all share the empty sequence
        // and count as duplicates.
        if (button->window() != form.get() || button->shortcut().isEmpty())
            continue;
        EXPECT_FALSE(seen.contains(button->shortcut())) << button->objectName().toStdString();
        seen.insert(button->shortcut());
    }
}

TEST_F(MainFormTest, ExitAsksOnlyAboutUnsavedEdits)
{
    field(Kind::React, 0)->setText(QStringLiteral("CO"));
    prompter.Answers.push_back(PromptAnswer::No);
    // close() returns false when the window refuses to close.
    EXPECT_FALSE(form->close()) << "No keeps the program running";
    ASSERT_EQ(prompter.Messages.size(), 1);
    // The whole prompt is compared, including No as the default button, so that a careless Enter
    // does not lose the edits.
    EXPECT_EQ(prompter.Messages[0],
              (MessagePrompt{"現在の反応系ﾃﾞｰﾀを保存していませんが強制終了しますか？", PromptIcon::Question,
                             PromptButtons::YesNo, PromptAnswer::No, "Solvarinの終了"}));
    EXPECT_TRUE(form->isVisible());

    prompter.Answers.push_back(PromptAnswer::Yes);
    EXPECT_TRUE(form->close());
}

// A missing file gives a text of its own, so that it cannot be mistaken for an empty one.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// No writes nothing and every window stays; Yes stores the state (KeepMode is on by default)
// and closes the other windows.
TEST_F(MainFormTest, TheExitQuestionDecidesWhetherAnythingIsWritten)
{
    const QString ini = work.Path("Kendrova.ini");
    // The file as the start wrote it. After a No it must be the same byte for byte.
    const QByteArray atStart = fileBytes(ini);
    field(Kind::React, 0)->setText(QStringLiteral("CO"));
    ActionOf(*form, "AboutMenu")->trigger();
    ActionOf(*form, "HelpMenu")->trigger();
    ASSERT_TRUE(PartOf<AboutForm>(*form) && WindowOf<HelpViewer>());

    // Two ways out are refused here, the button and the close box; the menu command is the one
    // that is accepted afterwards.
    for (QWidget* closer : {static_cast<QWidget*>(ButtonOf(*form, "ExitButton")), static_cast<QWidget*>(form.get())}) {
        prompter.Answers.push_back(PromptAnswer::No);
        if (closer == form.get())
            form->close();  // the close box
        else
            ButtonOf(*form, "ExitButton")->click();
        EXPECT_EQ(fileBytes(ini), atStart);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(PartOf<AboutForm>(*form) && PartOf<AboutForm>(*form)->isVisible());
        EXPECT_TRUE(WindowOf<HelpViewer>()->isVisible());
    }

    prompter.Answers.push_back(PromptAnswer::Yes);
    ActionOf(*form, "ExitMenu")->trigger();
    EXPECT_FALSE(form->isVisible());
    // The panel counts rows from 0, the file from 1: row 0 is stored as Reactant1.
    EXPECT_TRUE(fileBytes(ini).contains("\"Reactant1=CO\"\r\n"));
    // The about box is deleted once closed, so its flag is asked; the help window is only hidden
    // and can be asked itself.
    EXPECT_FALSE(form->OnShow().IsShown(ProgramWindow::AboutForm));
    EXPECT_FALSE(WindowOf<HelpViewer>()->isVisible());
    // One question for each way out: No, No and Yes.
    EXPECT_EQ(prompter.Messages.size(), 3);
}

// The next start in the same folder brings back what the last one stored.
TEST_F(MainFormTest, AStartRestoresWhatTheLastExitStored)
{
    enterDryReforming();
    // Both options start on and are switched off, so finding them off later proves that they were
    // read from the file and are not the defaults.
    ActionOf(*form, "DispHelpMenu")->trigger();
    ActionOf(*form, "KeepTopMenu")->trigger();
    // The typed reaction is unsaved, so closing asks, and without this Yes nothing might be
    // stored.
    prompter.Answers.push_back(PromptAnswer::Yes);
    ASSERT_TRUE(form->close());
    const QPoint place = form->pos();
    // The first window has to be gone before the second one starts in the same folder.
    form.reset();

    form = std::make_unique<MainForm>(ProgramFolders{work.Path(""), QStringLiteral(SOLVER_LIBRARY_DIR)}, &prompter);
    form->Start();
    form->FinishStart();
    EXPECT_EQ(field(Kind::React, 1)->text(), QStringLiteral("CH4"));
    EXPECT_TRUE(form->PanelControls().Restrict(0)->isChecked());
    EXPECT_TRUE(ButtonOf(*form, "CalButton")->isEnabled());
    EXPECT_FALSE(form->Panel().ReactionModified()) << "nothing typed in this run yet";
    EXPECT_FALSE(ActionOf(*form, "DispHelpMenu")->isChecked());
    EXPECT_FALSE(ActionOf(*form, "KeepTopMenu")->isChecked());
    EXPECT_FALSE(IsOn(form->Session().State().KeepTopCheck));
    EXPECT_EQ(form->pos(), place);
}

// Without KeepMode an exit only appends the options and places; Ctrl+K writes all at once.
TEST_F(MainFormTest, KeepModeAndKeepNowDecideWhatTheFileHolds)
{
    const QString ini = work.Path("Kendrova.ini");
    // The option starts on, so this switches it off.
    ActionOf(*form, "KeepModeMenu")->trigger();
    EXPECT_EQ(form->Session().State().KeepMode, 0);
    field(Kind::React, 0)->setText(QStringLiteral("CO"));
    ActionOf(*form, "KeepNowMenu")->trigger();
    // Ctrl+K rewrites the file whole, so it has 36 lines again, whatever KeepMode says.
    EXPECT_EQ(fileBytes(ini).count("\r\n"), 36);
    EXPECT_TRUE(fileBytes(ini).contains("\"Reactant1=CO\"\r\n"));
    EXPECT_TRUE(fileBytes(ini).contains("\"KeepMode=0\"\r\n"));

    // Typed after Ctrl+K, so this name could reach the file only through the exit.
    field(Kind::React, 0)->setText(QStringLiteral("H2O"));
    prompter.Answers.push_back(PromptAnswer::Yes);
    ASSERT_TRUE(form->close());
    const QByteArray file = fileBytes(ini);
    // The 36 lines from Ctrl+K stay and the exit adds 10 behind them: 46.
    EXPECT_EQ(file.count("\r\n"), 46);
    EXPECT_FALSE(file.contains("H2O"));
}

// The file commands from the menu and the frame's buttons: the title, Save's enabling and the
// focus after a button.
TEST_F(MainFormTest, SaveAsAndOpenNameTheFileAndDriveSave)
{
    const QString path = work.Path("dry.txt");
    enterDryReforming();
    prompter.Files.push_back(path);
    ButtonOf(*form, "SaveAsButton")->click();
    // The title shows the name in capitals; the file itself keeps its case, as checked below.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("DRY.TXT - Solvarin"));
    // After Save As the command is enabled straight away, whereas after Open it waits for the
    // first edit.
    EXPECT_TRUE(ActionOf(*form, "SaveItem")->isEnabled());
    EXPECT_TRUE(ButtonOf(*form, "SaveButton")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), ButtonOf(*form, "CalButton"));
    EXPECT_FALSE(form->Panel().ReactionModified());
    EXPECT_TRUE(QFile::exists(path)) << "the case chosen in the dialog is kept";
    EXPECT_EQ(form->FileCommands().UsualDirectory(), work.Path("") + "/");

    // Clearing the panel counts as an edit, which is what makes Open ask before it replaces the
    // data.
    ActionOf(*form, "ResetMenu")->trigger();
    EXPECT_TRUE(form->Panel().ReactionModified());
    prompter.Answers.push_back(PromptAnswer::Yes);  // replace the unsaved edits
    // Open asks twice, first about the unsaved edits and then for the file, so both answers are
    // queued.
    prompter.Files.push_back(path);
    ActionOf(*form, "OpenItem")->trigger();
    // The panel was empty before, so CH4 can only have come from the file.
    EXPECT_EQ(field(Kind::React, 1)->text(), QStringLiteral("CH4"));
    EXPECT_FALSE(ActionOf(*form, "SaveItem")->isEnabled());
    EXPECT_FALSE(ButtonOf(*form, "SaveButton")->isEnabled());
    field(Kind::Pressure)->setText(QStringLiteral("2"));
    EXPECT_TRUE(ButtonOf(*form, "SaveButton")->isEnabled()) << "an edit of a reaction with a file";
    ActionOf(*form, "SaveItem")->trigger();
    EXPECT_FALSE(ButtonOf(*form, "SaveButton")->isEnabled());
    EXPECT_TRUE(fileBytes(path).contains("\"2\"\r\n"));
}

TEST_F(MainFormTest, TheAboutBoxIsOneBoxAndItsCloseClearsItsFlag)
{
    ActionOf(*form, "AboutMenu")->trigger();
    // A QPointer turns null when its object is deleted, which the check after the close relies on.
    QPointer<AboutForm> first = PartOf<AboutForm>(*form);
    ASSERT_TRUE(first);
    EXPECT_TRUE(form->OnShow().IsShown(ProgramWindow::AboutForm));
    // The second command must reuse the open box, hence the same pointer and a count of one.
    ActionOf(*form, "AboutMenu")->trigger();
    EXPECT_EQ(PartOf<AboutForm>(*form), first.data());
    EXPECT_EQ(form->findChildren<AboutForm*>().size(), 1);

    first->close();
    EXPECT_FALSE(form->OnShow().IsShown(ProgramWindow::AboutForm));
    // A deferred deletion waits for the event loop, which does not run here, so it is carried out
    // by hand. The flag above is cleared by the close itself, before this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    ActionOf(*form, "AboutMenu")->trigger();
    EXPECT_TRUE(PartOf<AboutForm>(*form) && PartOf<AboutForm>(*form)->isVisible());
}

// A signal ends the program without the question, storing the state like an exit.
TEST_F(MainFormTest, ASignalEndsWithoutAskingAndStoresTheState)
{
    field(Kind::React, 0)->setText(QStringLiteral("CO"));
    form->EndForSignal();
    // Runs the event loop until the window is gone or the time is up, so the end need not happen
    // inside the call.
    QTRY_VERIFY(!form->isVisible());
    // The typed name is an unsaved edit, which a normal exit would ask about.
    EXPECT_TRUE(prompter.Messages.isEmpty());
    EXPECT_TRUE(fileBytes(work.Path("Kendrova.ini")).contains("\"Reactant1=CO\"\r\n"));
}

TEST_F(MainFormTest, ReverseButtonReversesAndFocusesCalculate)
{
    enterDryReforming();
    form->PanelControls().ReverseButton()->click();
    // The reaction now reads 2 CO + 2 H2 = CO2 + CH4: coefficients move together with their names.
    EXPECT_EQ(field(Kind::React, 0)->text(), QStringLiteral("CO"));
    EXPECT_EQ(field(Kind::ReactNum, 0)->text(), QStringLiteral("2"));
    // The first row holds another compound now, so the old choice of the limiting one no longer
    // stands.
    EXPECT_FALSE(form->PanelControls().Restrict(0)->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), ButtonOf(*form, "CalButton"));

    form->PanelControls().ResetButton()->click();
    EXPECT_TRUE(field(Kind::React, 0)->text().isEmpty());
    // Reset leaves the pressure empty and does not go back to the 1 shown at start.
    EXPECT_TRUE(field(Kind::Pressure)->text().isEmpty());
    EXPECT_FALSE(ButtonOf(*form, "CalButton")->isEnabled());
}

// The panel's headings, option buttons, step and command buttons and the frames' captions keep
// within their controls in the display font; the pressure field, the 25K box and the buttons
// lie in their frames' boxes below the captions.
TEST_F(MainFormTest, CaptionsFitTheirControls)
{
    ExpectCaptionsFit(form.get());
}

TEST_F(MainFormTest, FramesHoldTheirControlsBelowTheirCaptions)
{
    ExpectFramesHoldTheirControls(form.get());
}

}  // namespace
