// The compound list panel and the search dialog as the main window opens and closes them.
#include "ScriptedPrompter.h"
#include "TempFiles.h"
#include "WindowParts.h"
#include "common/Twips.h"
#include "editing/ui/CompoundListPanel.h"
#include "editing/ui/EntryPanelControls.h"
#include "editing/ui/RegistrationForm.h"
#include "editing/ui/SearchForm.h"
#include "shell/ui/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = PanelControl::Kind;

// The form is declared last and so destroyed first, while the prompter it was given and the folder
// it works in still exist.
class MainFormCompoundsTest : public testing::Test {
protected:
    MainFormCompoundsTest()
    {
        // The form works on a copy of the data file, so a test can delete it without touching the
        // source tree.
        QFile::copy(QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat"), work.Path("Kendrova.dat"));
        form = std::make_unique<MainForm>(ProgramFolders{work.Path(""), QStringLiteral(SOLVER_LIBRARY_DIR)}, &prompter);
        form->Start();
        form->FinishStart();
        // QApplication::focusWidget() reports a widget of the active window, so the focus checks
        // below need the form to be active.
        QApplication::setActiveWindow(form.get());
    }

    // Widths are compared in twips to be independent of the screen resolution. The tolerance of 15
    // used below is one pixel at 96 dpi.
    double clientWidthTwips() const { return PixelsToTwips(form->centralWidget()->width(), form->logicalDpiX()); }
    QLineEdit* field(Kind kind, int row = 0) { return form->PanelControls().Field({kind, row}); }

    TempFolder work;
    ScriptedPrompter prompter;
    std::unique_ptr<MainForm> form;
};

TEST_F(MainFormCompoundsTest, TheListWidensTheWindowAndFillsTheInsertTarget)
{
    QPushButton* listButton = form->PanelControls().ListButton();
    ASSERT_TRUE(listButton->isEnabled());
    EXPECT_NEAR(clientWidthTwips(), MainForm::NarrowWidth, 15);

    // The field that has the focus when the list opens becomes the insert target, so the focus is
    // set before the menu is triggered.
    field(Kind::Product, 1)->setFocus();
    ActionOf(*form, "ListMenu")->trigger();
    ASSERT_TRUE(PartOf<CompoundListPanel>(*form)->isVisible());
    EXPECT_NEAR(clientWidthTwips(), 8595, 15);
    EXPECT_FALSE(listButton->isEnabled());
    EXPECT_FALSE(ActionOf(*form, "ListMenu")->isEnabled());
    // The list takes the focus away from the field, so the highlight is what still shows where a
    // chosen entry will go.
    EXPECT_EQ(QApplication::focusWidget(), PartOf<CompoundListPanel>(*form)->DummyPicture());
    EXPECT_TRUE(form->Panel().IsHighlighted({Kind::Product, 1})) << "the insert target while the list has the focus";
    EXPECT_TRUE(PartOf<CompoundListPanel>(*form)->ListText().contains(QStringLiteral("CH4\t")));

    // Emitting the panel's signal stands in for picking a line of the list; the text must land in
    // the second product row, not in the first.
    emit PartOf<CompoundListPanel>(*form)->EntryChosen(QStringLiteral("CH4"));
    EXPECT_EQ(field(Kind::Product, 1)->text(), QStringLiteral("CH4"));
    EXPECT_TRUE(ButtonOf(*form, "CalButton")->isEnabled());

    // Shown by hand so that the check after closing proves that closing the list hides it.
    PartOf<QLabel>(*form, "Message")->show();
    PartOf<CompoundListPanel>(*form)->CloseButton()->click();
    EXPECT_FALSE(PartOf<CompoundListPanel>(*form)->isVisible());
    EXPECT_NEAR(clientWidthTwips(), MainForm::NarrowWidth, 15);
    EXPECT_FALSE(PartOf<QLabel>(*form, "Message")->isVisible());
    EXPECT_TRUE(listButton->isEnabled());
    EXPECT_TRUE(ActionOf(*form, "ListMenu")->isEnabled());
    // The focus goes to the calculate button, which the inserted formula has enabled, and not back
    // to the product field.
    EXPECT_EQ(QApplication::focusWidget(), ButtonOf(*form, "CalButton"));
    EXPECT_FALSE(form->Panel().IsHighlighted({Kind::Product, 1}));
}

TEST_F(MainFormCompoundsTest, AListThatCannotBeBuiltLeavesThePanelClosed)
{
    // Removed after the form has started, so the failure comes from opening the list and not from
    // the start.
    QFile::remove(work.Path("Kendrova.dat"));
    form->PanelControls().ListButton()->click();
    EXPECT_FALSE(PartOf<CompoundListPanel>(*form)->isVisible());
    // Stops the test here if no message came, since the next line reads the first entry.
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0].text, QStringLiteral("内部ｴﾗｰ(No: 53)が発生しました"));
    EXPECT_TRUE(form->PanelControls().ListButton()->isEnabled());
    EXPECT_NEAR(clientWidthTwips(), MainForm::NarrowWidth, 15);
}

// The dialog opens below the main window, counts as on show, and its string becomes the
// stored search text.
TEST_F(MainFormCompoundsTest, TheSearchDialogKeepsItsStringInTheSettings)
{
    ActionOf(*form, "ListMenu")->trigger();
    PartOf<CompoundListPanel>(*form)->FindButton()->click();
    ASSERT_TRUE(PartOf<SearchForm>(*form));
    EXPECT_TRUE(form->OnShow().IsShown(ProgramWindow::SearchForm));
    // pos() includes the window frame while height() does not, so this is a lower bound: the
    // dialog starts no higher than the main window's top plus its inner height.
    EXPECT_GE(PartOf<SearchForm>(*form)->pos().y(), form->pos().y() + form->height());
    // Emitted directly, so the check covers the path from the dialog's signal to the session state
    // and not the typing.
    emit PartOf<SearchForm>(*form)->SearchTextChanged(QStringLiteral("CH"));
    EXPECT_EQ(form->Session().State().Search, QStringLiteral("CH"));
    PartOf<SearchForm>(*form)->close();
    EXPECT_FALSE(form->OnShow().IsShown(ProgramWindow::SearchForm));
}

// The registration window closes the list first and keeps it closed while it is open.
TEST_F(MainFormCompoundsTest, RegistrationKeepsTheListClosedWhileItIsOpen)
{
    ActionOf(*form, "ListMenu")->trigger();
    // Makes sure the list is really open; otherwise the check that registration closes it would
    // pass without proving anything.
    ASSERT_TRUE(PartOf<CompoundListPanel>(*form)->isVisible());
    ActionOf(*form, "RegisterItem")->trigger();
    EXPECT_FALSE(PartOf<CompoundListPanel>(*form)->isVisible());
    ASSERT_TRUE(WindowOf<RegistrationForm>()->isVisible());
    EXPECT_TRUE(form->OnShow().IsShown(ProgramWindow::RegistrationForm));
    EXPECT_FALSE(form->PanelControls().ListButton()->isEnabled());
    EXPECT_FALSE(ActionOf(*form, "ListMenu")->isEnabled());

    // Closing the window must give back both ways to open the list, the button and the menu item.
    // The list itself is not expected to reopen.
    WindowOf<RegistrationForm>()->CloseForm();
    EXPECT_FALSE(form->OnShow().IsShown(ProgramWindow::RegistrationForm));
    EXPECT_TRUE(form->PanelControls().ListButton()->isEnabled());
    EXPECT_TRUE(ActionOf(*form, "ListMenu")->isEnabled());
}

// Pointing at a control writes its explanation into the status line, unless the mini-help is off.
TEST_F(MainFormCompoundsTest, ControlsExplainThemselvesInTheStatusLine)
{
    QTest::mouseMove(ButtonOf(*form, "ExitButton"), ButtonOf(*form, "ExitButton")->rect().center());
    EXPECT_TRUE(PartOf<QLabel>(*form, "Message")->isVisible());
    EXPECT_FALSE(PartOf<QLabel>(*form, "Message")->text().isEmpty());
    // Kept for comparison: with the mini-help off, the status line must go on showing this text
    // and not be cleared or replaced.
    const QString exitText = PartOf<QLabel>(*form, "Message")->text();

    // The mini-help is on at the start, as the first move shows, so triggering the menu item once
    // switches it off.
    ActionOf(*form, "DispHelpMenu")->trigger();
    QTest::mouseMove(field(Kind::React, 0), field(Kind::React, 0)->rect().center());
    EXPECT_EQ(PartOf<QLabel>(*form, "Message")->text(), exitText) << "the mini-help is off";
}

}  // namespace
