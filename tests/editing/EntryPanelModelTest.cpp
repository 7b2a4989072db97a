/*
 * Checks the model behind the entry panel without a window: texts, step buttons, the limiting
 * compound, the insert target of the compound list, and which commands are enabled. Tests drive
 * the model through the calls a window would make, then read its state or the lines an observer
 * has logged. Much of the behaviour hangs on one change rule, which typing, list entries,
 * reversing and the compaction before a run all set off. Tests therefore often reset the modified
 * flag or a command by hand first, so that what they see afterwards comes from the step under
 * test.
 */
#include "editing/EntryPanelModel.h"

#include "CaseName.h"
#include "calc/ReactionSystem.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Kind = PanelControl::Kind;

// The row stays 0 for controls that exist once, such as the pressure.
PanelControl at(Kind kind, int row = 0)
{
    return {kind, row};
}

// Records what the window is told, as text lines.
class RecordingObserver : public EntryPanelObserver {
public:
    // Kinds and commands are logged as their enum numbers, and tests compare against literals such
    // as "select 4.1 0+3" for product row 1 or "command 0 0" for Calculate switched off.
    // Reordering either enum changes these lines.
    QStringList Log;

    void TextChanged(PanelControl f, const QString& text) override
    {
        Log << QStringLiteral("text %1.%2 %3").arg(int(f.kind)).arg(f.row).arg(text);
    }
    void RestrictChanged(int row) override { Log << QStringLiteral("restrict %1").arg(row); }
    void CommandEnabledChanged(PanelCommand c, bool on) override
    {
        Log << QStringLiteral("command %1 %2").arg(int(c)).arg(on);
    }
    void HighlightChanged(PanelControl f, bool on) override
    {
        Log << QStringLiteral("highlight %1.%2 %3").arg(int(f.kind)).arg(f.row).arg(on);
    }
    void SelectText(PanelControl f, int start, int length) override
    {
        Log << QStringLiteral("select %1.%2 %3+%4").arg(int(f.kind)).arg(f.row).arg(start).arg(length);
    }
    void FocusRequested(PanelControl f) override { Log << QStringLiteral("focus %1.%2").arg(int(f.kind)).arg(f.row); }
    void TetraPrecChanged(bool on) override { Log << QStringLiteral("tetra %1").arg(on); }
};

class EntryPanelModelTest : public testing::Test {
protected:
    // Attached before a test does anything, so the log covers the whole test unless it is cleared
    // on the way.
    EntryPanelModelTest() { model.SetObserver(&observer); }

    // 1 CO2 + 1 CH4 = 2 CO + 2 H2, ratios 1 and 1, CO2 limiting.
    void typeDryReforming()
    {
        // The pressure and the precision box are left alone, so tests that use this still see
        // their starting values.
        model.SetText(at(Kind::ReactNum, 0), "1");
        model.SetText(at(Kind::React, 0), "CO2");
        model.SetText(at(Kind::Molar, 0), "1");
        model.SetText(at(Kind::ReactNum, 1), "1");
        model.SetText(at(Kind::React, 1), "CH4");
        model.SetText(at(Kind::Molar, 1), "1");
        model.SetText(at(Kind::ProductNum, 0), "2");
        model.SetText(at(Kind::Product, 0), "CO");
        model.SetText(at(Kind::ProductNum, 1), "2");
        model.SetText(at(Kind::Product, 1), "H2");
        model.SelectRestrict(0);
    }

    // Compares all three step pairs at once, so a pair that is wrongly left on fails as well as
    // one that is missing.
    bool stepPairs(bool sr, bool mr, bool sp) const
    {
        return model.IsCommandEnabled(PanelCommand::StepReactNum) == sr &&
               model.IsCommandEnabled(PanelCommand::StepMolar) == mr &&
               model.IsCommandEnabled(PanelCommand::StepProductNum) == sp;
    }

    EntryPanelModel model;
    RecordingObserver observer;
};

struct StepCase {
    const char* name;
    // Text that does not start with a number counts as 0, and what follows a leading number is
    // dropped: "2 mol" plus one gives "3". A result of zero or less empties the field, so "0.5"
    // minus one gives "" and not "-0.5".
    const char* before;
    bool plus;
    // For "1E+20" the text stays the same, because a double of that size cannot hold a difference
    // of 1.
    const char* after;
};
PRINT_CASE_AS_NAME(StepCase)

class StepTest : public EntryPanelModelTest, public testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, StepsTheRememberedRowByOne)
{
    // Step is given a column but no row; the row is the one that last took the focus in that
    // column. Row 2 is used so that a step landing in the first row would be noticed.
    for (auto [kind, column] :
         {std::pair{Kind::ReactNum, StepColumn::ReactNum}, std::pair{Kind::Molar, StepColumn::Molar},
          std::pair{Kind::ProductNum, StepColumn::ProductNum}}) {
        model.SetText(at(kind, 2), QString::fromUtf8(GetParam().before));
        model.FocusEntered(at(kind, 2));
        model.Step(column, GetParam().plus);
        EXPECT_EQ(model.Text(at(kind, 2)), QString::fromUtf8(GetParam().after)) << int(kind);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, StepTest,
                         testing::Values(StepCase{"minusOnOneEmpties", "1", false, ""}, StepCase{"minusOnOneAndAHalf", "1.5", false, "0.5"},
                                         StepCase{"minusOnAHalfEmpties", "0.5", false, ""}, StepCase{"minusOnEmpty", "", false, ""},
                                         StepCase{"minusOnLetters", "abc", false, ""}, StepCase{"minusOnThree", "3", false, "2"},
                                         StepCase{"plusOnEmpty", "", true, "1"}, StepCase{"plusOnLetters", "abc", true, "1"},
                                         StepCase{"plusOnFraction", "2.5", true, "3.5"}, StepCase{"plusDropsTheUnit", "2 mol", true, "3"},
                                         StepCase{"plusOnNegative", "-0.25", true, "0.75"}, StepCase{"plusOnLarge", "1E+20", true, "1E+20"}),
                         CaseName());
// clang-format on

TEST_F(EntryPanelModelTest, RepeatedStepsKeepSteppingTheSameRow)
{
    model.SetText(at(Kind::ReactNum, 2), "2");
    model.FocusEntered(at(Kind::ReactNum, 2));
    for (int i = 0; i < 3; ++i)
        model.Step(StepColumn::ReactNum, true);
    // Three steps from 2 give 5 only if a step keeps both the remembered row and the enabled pair,
    // since the focus is not entered again in between.
    EXPECT_EQ(model.Text(at(Kind::ReactNum, 2)), QStringLiteral("5"));
    EXPECT_TRUE(model.IsCommandEnabled(PanelCommand::StepReactNum));
    EXPECT_EQ(model.Text(at(Kind::ReactNum, 0)), QString());
}

TEST_F(EntryPanelModelTest, FocusEnablesOnlyTheStepPairOfItsColumn)
{
    model.FocusEntered(at(Kind::Molar, 1));
    EXPECT_TRUE(stepPairs(false, true, false));
    EXPECT_EQ(model.StepRow(StepColumn::Molar), 1);
    // A coefficient field takes no compound name, so there is no insert target, which is written
    // as -1.
    EXPECT_EQ(model.InsertTarget(), -1);
    model.FocusEntered(at(Kind::ProductNum, 3));
    EXPECT_TRUE(stepPairs(false, false, true));

    for (PanelControl control : {at(Kind::React, 0), at(Kind::Product, 0), at(Kind::Pressure), at(Kind::Restrict, 2)}) {
        // Switching the ReactNum pair on again in each pass makes sure that it is the control
        // under test that switches it off.
        model.FocusEntered(at(Kind::ReactNum, 0));
        ASSERT_TRUE(stepPairs(true, false, false));
        model.FocusEntered(control);
        EXPECT_TRUE(stepPairs(false, false, false)) << int(control.kind);
    }
    model.FocusEntered(at(Kind::ReactNum, 0));
    // Moving the focus to the calculate button ends stepping just as moving it to another field
    // does.
    model.CalculateFocused();
    EXPECT_TRUE(stepPairs(false, false, false));
}

TEST_F(EntryPanelModelTest, NameFieldsBecomeTheInsertTargetAndSelectTheirText)
{
    model.SetText(at(Kind::Product, 1), "H2O");
    observer.Log.clear();
    model.FocusEntered(at(Kind::Product, 1));
    // Targets number both sides in one range: reactant rows are 0 to 3 and product rows follow
    // from 4, so product row 1 is 5.
    EXPECT_EQ(model.InsertTarget(), 5);
    EXPECT_TRUE(observer.Log.contains("select 4.1 0+3"));
    model.FocusEntered(at(Kind::React, 3));
    EXPECT_EQ(model.InsertTarget(), 3);

    // Coefficients select at most their first 100 characters.
    model.SetText(at(Kind::Molar, 0), QString(150, u'1'));
    // Clearing the log removes what SetText reported. The selection must then be the first thing
    // that entering the field reports, with 100 of the 150 characters.
    observer.Log.clear();
    model.FocusEntered(at(Kind::Molar, 0));
    EXPECT_EQ(observer.Log.first(), QStringLiteral("select 2.0 0+100"));
}

TEST_F(EntryPanelModelTest, HighlightMarksTheInsertTargetOnlyWhileTheListIsOpen)
{
    // Entered while the list is closed, the field becomes the insert target but gets no highlight.
    model.FocusEntered(at(Kind::React, 1));
    EXPECT_FALSE(model.IsHighlighted(at(Kind::React, 1)));

    model.SetListPanelOpen(true);
    // The field is entered again after the list has opened; the test does not settle whether
    // opening alone would highlight it.
    model.FocusEntered(at(Kind::React, 1));
    EXPECT_TRUE(model.IsHighlighted(at(Kind::React, 1)));
    model.FocusLeft(at(Kind::React, 1));
    EXPECT_FALSE(model.IsHighlighted(at(Kind::React, 1)));
    model.FocusEntered(at(Kind::Product, 0));
    EXPECT_TRUE(model.IsHighlighted(at(Kind::Product, 0)));
    EXPECT_FALSE(model.IsHighlighted(at(Kind::React, 1)));
}

// Working in the list keeps the insert target highlighted; a double-click's entry replaces its
// text as typing would, and without a target nothing changes.
TEST_F(EntryPanelModelTest, TheListFillsTheInsertTarget)
{
    model.SetListPanelOpen(true);
    model.FocusEntered(at(Kind::Product, 1));
    // Leaving the field takes its highlight away but keeps it as the target, which is why focusing
    // the list can bring the highlight back.
    model.FocusLeft(at(Kind::Product, 1));
    model.ListFocused(true);
    EXPECT_TRUE(model.IsHighlighted(at(Kind::Product, 1)));
    model.InsertEntry(QStringLiteral("CH4"));
    // A second entry shows that the text is replaced and not appended to.
    model.InsertEntry(QStringLiteral("C2H6"));
    EXPECT_EQ(model.Text(at(Kind::Product, 1)), QStringLiteral("C2H6"));
    EXPECT_TRUE(model.IsCommandEnabled(PanelCommand::Calculate));
    EXPECT_TRUE(model.ReactionModified());
    model.ListFocused(false);
    EXPECT_FALSE(model.IsHighlighted(at(Kind::Product, 1)));

    // Entering a coefficient field drops the target, so the entry inserted next must reach none of
    // the eight name fields.
    model.FocusEntered(at(Kind::ReactNum, 0));
    model.ListFocused(true);
    model.InsertEntry(QStringLiteral("H2O"));
    for (int row = 0; row < 4; ++row) {
        EXPECT_NE(model.Text(at(Kind::React, row)), QStringLiteral("H2O"));
        EXPECT_NE(model.Text(at(Kind::Product, row)), QStringLiteral("H2O"));
    }
}

TEST_F(EntryPanelModelTest, EveryChangeFollowsTheEditRule)
{
    EXPECT_FALSE(model.ReactionModified());
    // The text has to differ from the current one, which starts as "1"; setting an equal text
    // would not count as a change.
    model.SetText(at(Kind::Pressure), "2");
    EXPECT_TRUE(model.ReactionModified());
    EXPECT_FALSE(model.IsCommandEnabled(PanelCommand::Calculate)) << "only names enable Calculate";
    EXPECT_FALSE(model.IsCommandEnabled(PanelCommand::Save)) << "a reaction without a file cannot be saved over";

    // With a file known, the next change enables Save. The same change disables SaveResult, which
    // was switched on by hand so that its going off can be seen.
    model.SetReactionHasFile(true);
    model.SetCommandEnabled(PanelCommand::SaveResult, true);
    model.SetText(at(Kind::Pressure), "3");
    EXPECT_TRUE(model.IsCommandEnabled(PanelCommand::Save));
    EXPECT_FALSE(model.IsCommandEnabled(PanelCommand::SaveResult));

    model.SetText(at(Kind::React, 0), "CO");
    EXPECT_TRUE(model.IsCommandEnabled(PanelCommand::Calculate));
    // Switched off by hand, because the name typed before had already enabled it.
    model.SetCommandEnabled(PanelCommand::Calculate, false);
    model.SetText(at(Kind::React, 0), "");
    EXPECT_TRUE(model.IsCommandEnabled(PanelCommand::Calculate)) << "emptying a name also enables Calculate";

    model.SetReactionModified(false);
    model.SetText(at(Kind::React, 0), "");
    EXPECT_FALSE(model.ReactionModified()) << "setting the same text is no change";
    model.SelectRestrict(2);
    EXPECT_EQ(model.LimitPos(), 2);
    EXPECT_TRUE(model.ReactionModified());
}

TEST_F(EntryPanelModelTest, PrecisionBoxDisablesSavingResultsButIsNoEdit)
{
    // Without this the later check would prove nothing, as the command might have been off from
    // the start.
    model.SetCommandEnabled(PanelCommand::SaveResult, true);
    model.TetraPrecClicked(true);
    EXPECT_TRUE(model.TetraPrecision());
    EXPECT_EQ(model.TetraPrecisionValue(), 1);
    EXPECT_FALSE(model.IsCommandEnabled(PanelCommand::SaveResult));
    EXPECT_FALSE(model.ReactionModified());
    model.TetraPrecClicked(false);
    EXPECT_EQ(model.TetraPrecisionValue(), 0);
}

TEST_F(EntryPanelModelTest, ReverseSwapsTheSidesAndDropsRatiosAndTheLimit)
{
    typeDryReforming();
    // The typing has set the flag and enabled Calculate. Both are reset here, so that their return
    // is the work of Reverse.
    model.SetReactionModified(false);
    model.SetCommandEnabled(PanelCommand::Calculate, false);
    model.Reverse();
    EXPECT_EQ(model.Text(at(Kind::ReactNum, 0)), QStringLiteral("2"));
    EXPECT_EQ(model.Text(at(Kind::React, 0)), QStringLiteral("CO"));
    EXPECT_EQ(model.Text(at(Kind::React, 1)), QStringLiteral("H2"));
    EXPECT_EQ(model.Text(at(Kind::ProductNum, 1)), QStringLiteral("1"));
    EXPECT_EQ(model.Text(at(Kind::Product, 0)), QStringLiteral("CO2"));
    EXPECT_EQ(model.Text(at(Kind::Product, 1)), QStringLiteral("CH4"));
    // The ratios belonged to the old reactants, so they are emptied rather than moved; for the
    // same reason the limit falls back to -1, no selection.
    EXPECT_EQ(model.Text(at(Kind::Molar, 0)), QString());
    EXPECT_EQ(model.Text(at(Kind::Molar, 1)), QString());
    EXPECT_EQ(model.LimitPos(), -1);
    EXPECT_TRUE(model.ReactionModified());
    EXPECT_TRUE(model.IsCommandEnabled(PanelCommand::Calculate));
    // The pressure belongs to neither side and keeps its starting value.
    EXPECT_EQ(model.Text(at(Kind::Pressure)), QStringLiteral("1"));
}

TEST_F(EntryPanelModelTest, ClearEmptiesEverythingAndDisablesCalculateLast)
{
    typeDryReforming();
    model.TetraPrecClicked(true);
    // Emptying a name enables Calculate through the change rule, so Clear must disable it after
    // the last field is empty. The last log line checks that order: command 0 is Calculate, and
    // the second 0 means off.
    model.Clear();
    for (int i = 0; i < 4; ++i)
        for (Kind kind : {Kind::ReactNum, Kind::React, Kind::Molar, Kind::ProductNum, Kind::Product})
            EXPECT_TRUE(model.Text(at(kind, i)).isEmpty());
    EXPECT_EQ(model.Text(at(Kind::Pressure)), QString()) << "the pressure does not return to 1";
    EXPECT_EQ(model.LimitPos(), -1);
    EXPECT_TRUE(model.TetraPrecision());
    EXPECT_FALSE(model.IsCommandEnabled(PanelCommand::Calculate));
    EXPECT_EQ(observer.Log.last(), QStringLiteral("command 0 0"));

    // The disabling lasts only until the next change of a name.
    model.SetText(at(Kind::Product, 3), "C");
    EXPECT_TRUE(model.IsCommandEnabled(PanelCommand::Calculate));
}

TEST_F(EntryPanelModelTest, RunCompactionFiresTheSameChangeHandling)
{
    // Row 2 holds a reactant without a coefficient and product row 3 is filled alone, so both
    // sides have gaps for the compaction to close.
    model.SetText(at(Kind::React, 2), "CO2");
    model.SetText(at(Kind::Molar, 2), "1");
    model.SetText(at(Kind::Product, 3), "CO2");
    model.SelectRestrict(2);
    model.SetCommandEnabled(PanelCommand::Calculate, false);
    model.SetReactionModified(false);

    ReactionSystem system;
    // A result that tests false is the good outcome here; the system itself is not looked at, only
    // what gathering it did to the panel.
    ASSERT_FALSE(GatherReactionSystem(model, system));
    EXPECT_EQ(model.Text(at(Kind::React, 0)), QStringLiteral("CO2"));
    // The empty coefficient is written back as "1" into the row the compound moved to.
    EXPECT_EQ(model.Text(at(Kind::ReactNum, 0)), QStringLiteral("1"));
    EXPECT_EQ(model.Text(at(Kind::Product, 0)), QStringLiteral("CO2"));
    EXPECT_EQ(model.LimitPos(), 0) << "the limit follows the selection moved by the compaction";
    EXPECT_TRUE(model.IsCommandEnabled(PanelCommand::Calculate));
    EXPECT_TRUE(model.ReactionModified());
    EXPECT_TRUE(observer.Log.contains("restrict 0"));
}

TEST_F(EntryPanelModelTest, PressureIsDisabledWhileARunGoesOn)
{
    EXPECT_TRUE(model.IsEnabled(at(Kind::Pressure)));
    // RunInputs stands for the inputs locked during a run; of the two fields checked, the pressure
    // follows it and the name field does not.
    model.SetCommandEnabled(PanelCommand::RunInputs, false);
    EXPECT_FALSE(model.IsEnabled(at(Kind::Pressure)));
    EXPECT_TRUE(model.IsEnabled(at(Kind::React, 0)));
}

// The list is offered while it is closed and the registration window is not open; a list
// opened beside the registration window would not show the compound being added.
struct ListCase {
    const char* name;
    // Applied in order to a new model, in which both windows are closed.
    QList<std::pair<const char*, bool>> steps;  // "list" or "registration", open or closed
    bool offered;
    // Counts changes of the offer, not steps. Opening the list while the registration window is
    // open leaves the offer off and reports nothing, so "bothClosed" has four steps but two
    // reports: off at the first and on at the last.
    int changes;  // how often the window was told
};
PRINT_CASE_AS_NAME(ListCase)

class ListCommandTest : public EntryPanelModelTest, public testing::WithParamInterface<ListCase> {};

TEST_P(ListCommandTest, TheListIsOfferedOnlyWhileNeitherItNorTheRegistrationIsOpen)
{
    const ListCase& c = GetParam();
    EXPECT_TRUE(model.IsCommandEnabled(PanelCommand::List)) << "offered at start";
    for (const auto& [what, isOpen] : c.steps) {
        // Wrapping the pointer in a QByteArray compares the characters and not the addresses. A
        // name other than "list" is taken as the registration window.
        if (QByteArray(what) == "list")
            model.SetListPanelOpen(isOpen);
        else
            model.SetRegistrationOpen(isOpen);
    }
    EXPECT_EQ(model.IsCommandEnabled(PanelCommand::List), c.offered);
    // The blank after the number keeps one command from matching another whose number merely
    // begins with the same digits.
    EXPECT_EQ(observer.Log.filter(QStringLiteral("command %1 ").arg(int(PanelCommand::List))).size(), c.changes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ListCommandTest,
    testing::Values(ListCase{"listOpened", {{"list", true}}, false, 1},
                    ListCase{"listClosedAgain", {{"list", true}, {"list", false}}, true, 2},
                    ListCase{"registrationOpened", {{"registration", true}}, false, 1},
                    ListCase{"registrationClosed", {{"registration", true}, {"registration", false}}, true, 2},
                    // The list is closed before the registration window opens.
                    ListCase{"listClosedForTheRegistration",
                             {{"list", true}, {"list", false}, {"registration", true}},
                             false,
                             3},
                    ListCase{"listClosedWhileTheRegistrationStaysOpen",
                             {{"registration", true}, {"list", true}, {"list", false}},
                             false,
                             1},
                    ListCase{"bothClosed",
                             {{"registration", true}, {"list", true}, {"registration", false}, {"list", false}},
                             true,
                             2}),
    CaseName());
// clang-format on

}  // namespace
