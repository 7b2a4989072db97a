/*
 * The registration window is run against a real data file of three records in a temporary folder.
 * A test opens the window, fills in the name, atom counts and energies, and enables the register
 * button through UpdateRegisterButton, the timer's timeout or by hand. A successful click raises
 * the shown count and emits Registered, while a refusal leaves a message in the ScriptedPrompter
 * and moves the focus to the box concerned. Other tests cover the layout in twips, closing and
 * reopening, and the help texts that pointer moves send to a MiniHelpLog.
 */
#include "editing/ui/RegistrationForm.h"

#include "CaseName.h"
#include "MiniHelpLog.h"
#include "ScriptedPrompter.h"
#include "TempFiles.h"
#include "calc/CompoundFile.h"
#include "common/FileStore.h"
#include "common/Twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Kind = RegistrationField::Kind;

// Each record holds a name, the carbon, hydrogen and oxygen counts and eight energies, matching
// the form's three Number and eight DeltaG boxes. The refusal test compares the file with these
// exact bytes, line ends included.
const QByteArray ThreeRecords =
    "\"CO\", 1, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8\r\n"
    "\"H2O\", 0, 2, 1, 1, 2, 3, 4, 5, 6, 7, 8\r\n"
    "\"CH4\", 1, 4, 0, 1, 2, 3, 4, 5, 6, 7, 8\r\n";

class RegistrationFormTest : public testing::Test {
protected:
    // The body runs after the members are built, so compounds and form exist before the file does.
    // The records are in place by the time a test opens the window.
    RegistrationFormTest() { folder.Write(QStringLiteral("Kendrova.dat"), ThreeRecords); }
    ~RegistrationFormTest() override { form.hide(); }

    // CH4O is not among the three records, so it can be registered once. The energies rise by 3
    // from -38, which puts -38 + 3 * 7 = -17 in the last box. Setting the texts does not enable
    // the register button.
    void typeMethanol()
    {
        form.NewFormula()->setText(QStringLiteral("CH4O"));
        form.Number(0)->setText(QStringLiteral("1"));
        form.Number(1)->setText(QStringLiteral("4"));
        form.Number(2)->setText(QStringLiteral("1"));
        for (int k = 0; k < 8; ++k)
            form.DeltaG(k)->setText(QString::number(-38 + 3 * k));
    }

    // Widgets get focus events only in an active window, so the tests that look at the focus or at
    // selections need the activation and the event loop run after it.
    void openActive()
    {
        form.Open();
        QApplication::setActiveWindow(&form);
        QApplication::processEvents();
    }

    // The search goes through nested children too, so it also finds Unit0 inside UnitFrame. After
    // a miss the result is null, and the caller has to stop before using it.
    template <typename T>
    T* child(const char* name) const
    {
        T* found = form.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            ADD_FAILURE() << "no control " << name;
        return found;
    }

    // Converts with the form's own resolution, so the expected places follow the screen the tests
    // run on. At 96 dpi the form's 4305 by 3510 twips become 287 by 234 pixels.
    QRect pixels(double left, double top, double width, double height) const
    {
        return PixelRect(QRectF(left, top, width, height), form.logicalDpiX(), form.logicalDpiY());
    }

    // The order matters: compounds needs the folder's path, and form is given compounds, disk and
    // prompter. Being last, form is built after them and destroyed before them.
    TempFolder folder;
    CompoundFile compounds{folder.Path(QStringLiteral("Kendrova.dat"))};
    DiskFileStore disk;
    ScriptedPrompter prompter;
    RegistrationForm form{compounds, disk, &prompter};
};

// ---- Layout ----

struct PlaceCase {
    // The object name by which the control is looked up. The rectangle beside it is relative to
    // the control's parent, so Unit0 and Unit1 are measured from UnitFrame and not from the
    // window.
    std::string name;
    QRectF twips;
};
PRINT_CASE_AS_NAME(PlaceCase)

class RegistrationPlaceTest : public RegistrationFormTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(RegistrationPlaceTest, ControlStandsAtItsPlaceInTwips)
{
    const QWidget* control = child<QWidget>(GetParam().name.c_str());
    ASSERT_TRUE(control);
    const QRectF& t = GetParam().twips;
    // For Number0, {1200, 1410, 855, 285} becomes x 80, y 94, width 57 and height 19 at 96 dpi.
    EXPECT_EQ(control->geometry(), pixels(t.x(), t.y(), t.width(), t.height()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Controls, RegistrationPlaceTest,
    testing::Values(PlaceCase{"NewFormula", {180, 480, 1935, 315}}, PlaceCase{"RegisterNumber", {1920, 960, 585, 255}},
                    PlaceCase{"AtomLabel0", {180, 1440, 975, 195}}, PlaceCase{"AtomLabel2", {180, 2160, 975, 195}},
                    PlaceCase{"Number0", {1200, 1410, 855, 285}}, PlaceCase{"Number2", {1200, 2130, 855, 285}},
                    PlaceCase{"UnitFrame", {180, 2460, 2415, 555}}, PlaceCase{"Unit0", {120, 240, 1155, 255}},
                    PlaceCase{"Unit1", {1320, 240, 975, 255}}, PlaceCase{"DeltaG0", {3300, 540, 855, 315}},
                    PlaceCase{"DeltaG7", {3300, 3060, 855, 315}}, PlaceCase{"RegisterButton", {180, 3060, 855, 375}},
                    PlaceCase{"ResetButton", {1080, 3060, 750, 375}}, PlaceCase{"ExitButton", {1860, 3060, 795, 375}}),
    CaseName());
// clang-format on

TEST_F(RegistrationFormTest, CaptionsAndFirstStates)
{
    // The window has not been opened here, so these are the states the constructor leaves: the
    // timer has its interval but does not run, and the button is disabled.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("化合物ﾃﾞｰﾀの追加登録"));
    EXPECT_EQ(form.size(), pixels(0, 0, 4305, 3510).size());
    EXPECT_EQ(form.AtomLabel(0)->text(), QStringLiteral("炭素:"));
    EXPECT_EQ(form.AtomLabel(1)->text(), QStringLiteral("水素:"));
    EXPECT_EQ(form.AtomLabel(2)->text(), QStringLiteral("酸素:"));
    EXPECT_EQ(form.RegisterButton()->text(), QStringLiteral("登録(&R)"));
    EXPECT_FALSE(form.RegisterButton()->isEnabled());
    EXPECT_TRUE(form.RegisterButton()->isDefault());
    EXPECT_EQ(form.ResetButton()->text(), QStringLiteral("ｸﾘｱ(&C)"));
    EXPECT_EQ(form.ExitButton()->text(), QStringLiteral("終了(&X)"));
    EXPECT_TRUE(form.Unit(0)->isChecked());
    EXPECT_EQ(form.RegisterTimer()->interval(), 500);
    EXPECT_FALSE(form.RegisterTimer()->isActive());
    QStringList captions;
    for (const QLabel* label : form.findChildren<QLabel*>())
        captions << label->text();
    // The blanks in " 300" and " 900" are part of the captions, since contains compares whole
    // strings.
    for (const char* caption : {"新しく登録する化学式", "現在の登録数:", "Temp./K", "dG", " 300", " 900", "1000"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
    EXPECT_EQ(child<QGroupBox>("UnitFrame")->title(), QStringLiteral("dGの単位"));
}

// ---- Open, register, close ----

TEST_F(RegistrationFormTest, OpenShowsTheCountCentredWithKcalAndTheFocusInTheName)
{
    // Set to the other unit beforehand, so that the check below proves that opening puts the first
    // unit back.
    form.Unit(1)->setChecked(true);
    openActive();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.IsOpen());
    EXPECT_TRUE(form.Unit(0)->isChecked());
    EXPECT_EQ(form.RegisterNumber()->text(), QStringLiteral(" 3"));
    EXPECT_TRUE(form.RegisterTimer()->isActive());
    EXPECT_EQ(form.focusWidget(), form.NewFormula());

    // The first time the frame is only estimated; once the window was on the screen it is known.
    const QRect screen = form.screen()->geometry();
    // The horizontal and vertical distances between the two centres may add up to 8 pixels at
    // most.
    EXPECT_LE((form.frameGeometry().center() - screen.center()).manhattanLength(), 8);
    form.CloseForm();
    openActive();
    const QRect frame = form.frameGeometry();
    // The screen's own corner is added because a screen need not start at (0, 0). The halves are
    // whole numbers: 513 spare pixels give an offset of 256.
    EXPECT_EQ(frame.topLeft(),
              screen.topLeft() + QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2));
}

TEST_F(RegistrationFormTest, RegisterTimerEnablesTheButtonOnceNameAndEnergiesAreThere)
{
    openActive();
    form.NewFormula()->setText(QStringLiteral("CH4O"));
    for (int k = 0; k < 7; ++k)
        form.DeltaG(k)->setText(QStringLiteral("1"));
    form.UpdateRegisterButton();
    EXPECT_FALSE(form.RegisterButton()->isEnabled()) << "one energy still missing";

    form.DeltaG(7)->setText(QStringLiteral("1"));
    // No events are processed between the last text and this check, so the running timer cannot
    // tick in between.
    EXPECT_FALSE(form.RegisterButton()->isEnabled()) << "typing alone does not enable it";
    // The tick itself, without waiting for it: the timer runs at its interval while the window
    // is open, and its timeout is what enables the button.
    ASSERT_TRUE(form.RegisterTimer()->isActive());
    EXPECT_EQ(form.RegisterTimer()->interval(), RegistrationForm::RegisterTimerInterval);
    // QTimer::timeout is a private signal that other code cannot emit directly, so it is invoked
    // by name. The connected slots have run when the call returns, as everything is in one thread.
    ASSERT_TRUE(QMetaObject::invokeMethod(form.RegisterTimer(), "timeout"));
    EXPECT_TRUE(form.RegisterButton()->isEnabled()) << "the timer's tick, atom counts left empty";
}

TEST_F(RegistrationFormTest, RegisteringCountsUpKeepsTheFieldsAndRefusesTheSecondClick)
{
    openActive();
    typeMethanol();
    // A click on a disabled button does nothing, so the button has to be enabled first.
    form.UpdateRegisterButton();
    QSignalSpy registered(&form, &RegistrationForm::Registered);

    form.RegisterButton()->click();
    EXPECT_EQ(form.RegisterNumber()->text(), QStringLiteral(" 4"));
    ASSERT_EQ(registered.size(), 1);
    EXPECT_EQ(registered[0][0].toString(), QStringLiteral("CH4O"));
    EXPECT_EQ(form.NewFormula()->text(), QStringLiteral("CH4O"));
    EXPECT_EQ(form.DeltaG(7)->text(), QStringLiteral("-17"));
    EXPECT_TRUE(form.RegisterButton()->isEnabled());
    EXPECT_TRUE(compounds.FindCompound(QStringLiteral("CH4O")));

    // The focus is moved away from the name, so that finding it there afterwards proves that the
    // refusal put it back.
    form.DeltaG(0)->setFocus();
    form.RegisterButton()->click();
    EXPECT_EQ(prompter.Messages.last().text, QStringLiteral("CH4Oはﾃﾞｰﾀﾌｧｲﾙに既に登録されています"));
    EXPECT_EQ(form.RegisterNumber()->text(), QStringLiteral(" 4"));
    EXPECT_EQ(registered.size(), 1);
    EXPECT_EQ(form.focusWidget(), form.NewFormula());
}

TEST_F(RegistrationFormTest, ARefusedBoxGetsTheFocus)
{
    openActive();
    typeMethanol();
    // This number is beyond the range of a double, which ends near 1.8e308. Box 3 belongs to 300 +
    // 3 * 100 = 600 K, the temperature named in the message.
    form.DeltaG(3)->setText(QStringLiteral("1e400"));
    // Enabled by hand, so that the click reaches the form's own check of the values whatever the
    // timer would have decided.
    form.RegisterButton()->setEnabled(true);
    form.RegisterButton()->click();
    EXPECT_EQ(prompter.Messages.last().text, QStringLiteral("600KのdGを正しく入力してください"));
    EXPECT_EQ(form.focusWidget(), form.DeltaG(3));
    EXPECT_EQ(form.RegisterNumber()->text(), QStringLiteral(" 3"));
    // The refusal comes before anything is written: the file still has its original bytes.
    EXPECT_EQ(TempFolder::Read(compounds.Path()), ThreeRecords);
}

TEST_F(RegistrationFormTest, ResetEmptiesTheFieldsAndKeepsTheUnit)
{
    openActive();
    typeMethanol();
    // The second unit is not the one that opening selects, so a reset that touched the unit would
    // be noticed.
    form.Unit(1)->setChecked(true);
    form.ResetButton()->click();
    EXPECT_TRUE(form.NewFormula()->text().isEmpty());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(form.Number(i)->text().isEmpty());
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(form.DeltaG(k)->text().isEmpty());
    EXPECT_TRUE(form.Unit(1)->isChecked());
}

TEST_F(RegistrationFormTest, ClosingHidesTheWindowAndReopeningShowsTheTextsWithKcal)
{
    QSignalSpy closed(&form, &RegistrationForm::Closed);
    openActive();
    typeMethanol();
    form.Unit(1)->setChecked(true);

    form.ExitButton()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.RegisterTimer()->isActive());
    EXPECT_EQ(closed.size(), 1);
    // Closing a window that is already closed must not emit Closed again, so the count stays at 1
    // until the window has been reopened and closed once more.
    form.CloseForm();
    EXPECT_EQ(closed.size(), 1) << "a closed window closes once";

    openActive();
    EXPECT_EQ(form.NewFormula()->text(), QStringLiteral("CH4O"));
    EXPECT_EQ(form.DeltaG(0)->text(), QStringLiteral("-38"));
    EXPECT_TRUE(form.Unit(0)->isChecked());

    form.close();  // the close box
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(closed.size(), 2);
}

TEST_F(RegistrationFormTest, EscapeLeavesTheWindowOpen)
{
    openActive();
    // Escape closes a plain QDialog, but this window has to stay open and keep its open state.
    QTest::keyClick(form.NewFormula(), Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.IsOpen());
}

TEST_F(RegistrationFormTest, AFieldSelectsItsFirstCharactersWhenItGetsTheFocus)
{
    openActive();
    // Both texts are longer than what gets selected, 600 characters against 500 and 150 against
    // 100, so the limits show.
    form.NewFormula()->setText(QString(600, u'C'));
    form.DeltaG(2)->setText(QString(150, u'1'));
    // QLineEdit by itself selects the whole text when Tab brings the focus, which would give 150.
    // The result of 100 shows that the form's limit has the last word.
    form.DeltaG(2)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(form.DeltaG(2)->selectionStart(), 0);
    EXPECT_EQ(form.DeltaG(2)->selectionLength(), 100);

    // Opening had already put the focus in the name, so it has to leave and return for the
    // selection to be made. This reason is not Tab, and the selection is still expected.
    form.NewFormula()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(form.NewFormula()->selectionStart(), 0);
    EXPECT_EQ(form.NewFormula()->selectionLength(), 500);
}

// ---- Mini-help ----

TEST_F(RegistrationFormTest, PointerMovesReachTheStatusLine)
{
    MiniHelpLog line;
    form.SetMiniHelpSink(&line);
    openActive();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    const auto moveTo = [&](QWidget* control) {
        QTest::mouseMove(control, control->rect().center());
        QApplication::processEvents();
    };
    moveTo(form.NewFormula());
    moveTo(form.AtomLabel(1));
    QGroupBox* frame = child<QGroupBox>("UnitFrame");
    // At 96 dpi the frame is 37 pixels high and its buttons end at 33, so two pixels above the
    // lower edge no button is hit.
    QTest::mouseMove(frame, QPoint(frame->width() / 2, frame->height() - 2));  // the frame's face, below its buttons
    QApplication::processEvents();
    moveTo(form.RegisterNumber());
    moveTo(form.Number(2));
    moveTo(form.RegisterButton());  // disabled: still explains itself, nothing passes through
    moveTo(form.Unit(1));
    moveTo(form.DeltaG(5));
    QTest::mouseMove(&form, QPoint(2, 2));  // the bare window
    QApplication::processEvents();

    // Nine moves give seven entries, as the frame and the count add none. Comparing the whole list
    // also catches a surplus entry or a wrong order.
    const QStringList expected{
        QStringLiteral("show:追加する化学式･慣用名を入力します"),
        QStringLiteral("show:"),  // AtomLabel; the frame and the count leave the line alone
        QStringLiteral("show:酸素数を入力します"),
        QStringLiteral("show:登録します"),
        QStringLiteral("show:dGの単位を指定します"),
        QStringLiteral("show:dGを入力します"),
        QStringLiteral("hide"),
    };
    EXPECT_EQ(line.Calls, expected);
}

}  // namespace
