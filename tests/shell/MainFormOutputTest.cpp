// The main window's output commands with the files and printers replaced: the result file, the
// print button, the colour option and the printer dialog as a user reaches them.
#include "FakePrinters.h"
#include "MemoryFileStore.h"
#include "ScriptedPrompter.h"
#include "TempFiles.h"
#include "TypeDryReforming.h"
#include "WindowParts.h"
#include "common/FileStore.h"
#include "common/ShiftJis.h"
#include "editing/ui/EntryPanelControls.h"
#include "results/CompositionTable.h"
#include "results/FigureFile.h"
#include "results/ui/CompositionForm.h"
#include "results/ui/PrinterSelForm.h"
#include "results/ui/ResultsForm.h"
#include "shell/MixtureSettingsFile.h"
#include "shell/ui/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class MainFormOutputTest : public testing::Test {
protected:
    MainFormOutputTest()
    {
        // The window gets the temporary folder as its own, so the data is copied there before the
        // window is made and started.
        QFile::copy(QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat"), work.Path("Kendrova.dat"));
        form = std::make_unique<MainForm>(ProgramFolders{work.Path(""), QStringLiteral(SOLVER_LIBRARY_DIR)}, &prompter,
                                          &outputs, &printers);
        form->Start();
        form->FinishStart();
    }

    void calculate()
    {
        // Runs a whole calculation without waiting for a timer: the button starts it and the loop
        // supplies the ticks. The bound of Steps + 1 makes a run that does not finish show up as a
        // failed check in the test and not as an endless loop.
        TypeDryReforming(form->PanelControls());
        ButtonOf(*form, "CalButton")->click();
        for (int i = 0; i < CalculationRun::Steps + 1 && form->Run().Calculating(); ++i)
            form->Run().RunTick();
    }

    QAction* action(const char* name) { return ActionOf(*form, QLatin1String(name)); }

    TempFolder work;
    ScriptedPrompter prompter;
    MemoryFileStore outputs;
    FakePrinters printers;
    // Declared last so that it is destroyed first: the window was given pointers to the prompter,
    // store and printers above.
    std::unique_ptr<MainForm> form;
};

// Enabled by a good run, disabled by an edit; the file is the copied text and one CR LF.
TEST_F(MainFormOutputTest, TheResultFileHoldsWhatCopyPutsOnTheClipboard)
{
    EXPECT_FALSE(action("SaveResultItem")->isEnabled());
    calculate();
    ASSERT_TRUE(action("SaveResultItem")->isEnabled());

    form->ResultsWindow().CopyButton()->click();
    const QString copied = QGuiApplication::clipboard()->text();
    // The file name has to be queued before the command is triggered, since the dialog is answered
    // during the trigger.
    prompter.Files.push_back(work.Path("dry.xls"));
    action("SaveResultItem")->trigger();
    ASSERT_EQ(prompter.FileRequests.size(), 1);
    EXPECT_EQ(prompter.FileRequests[0].folder, work.Path("") + "/") << "the usual folder at start";
    // A path that was not written gives an empty array, so a save that did not happen fails the
    // comparisons below.
    const QByteArray file = outputs.Files.value(work.Path("dry.xls"));
    // The two reports were built a moment apart: compare them without the time line.
    const QString saved = ShiftJis::Decode(file);
    EXPECT_TRUE(saved.endsWith(QStringLiteral("\r\n\r\n")));
    // Section 3 onwards drops the first three lines, the time line among them: of "a", "b", "c",
    // "d" on separate lines, "d" remains. The file's extra CR LF is added to the copied side to
    // make the two equal.
    EXPECT_EQ(saved.section(QStringLiteral("\r\n"), 3), copied.section(QStringLiteral("\r\n"), 3) + "\r\n");

    // Results that no longer match the panel may not be saved, so one changed field is enough to
    // disable the command.
    form->PanelControls().Field({PanelControl::Kind::Pressure, 0})->setText(QStringLiteral("2"));
    EXPECT_FALSE(action("SaveResultItem")->isEnabled());
}

TEST_F(MainFormOutputTest, PrintingFollowsTheColourOptionAndShowsItsProgress)
{
    calculate();
    EXPECT_TRUE(action("ColorPrintModeMenu")->isChecked());
    // The option starts checked, so this one trigger switches to monochrome. The session state has
    // to follow, as it is checked apart from the printer's colour flag.
    action("ColorPrintModeMenu")->trigger();
    EXPECT_EQ(form->Session().State().ColorPrintMode, 0);

    form->ResultsWindow().PrintButton()->click();
    // An ASSERT, because last() on an empty list is not allowed.
    ASSERT_FALSE(prompter.Messages.isEmpty());
    EXPECT_TRUE(prompter.Messages.last().text.startsWith(QStringLiteral("計算結果のﾓﾉｸﾛ印刷を開始しますか？")));
    EXPECT_FALSE(printers.Printed.isNull());
    EXPECT_FALSE(printers.PrintedInColour);
    EXPECT_TRUE(PartOf<QProgressBar>(*form, "ProgBar")->isVisible());
    // The printing is over by the time click() returns, so the bar is already full; the timer
    // checked next is what takes it away later.
    EXPECT_EQ(PartOf<QProgressBar>(*form, "ProgBar")->value(), 100);
    EXPECT_TRUE(form->ResultsWindow().PrintTimer()->isActive()) << "the bar goes two seconds later";
    EXPECT_TRUE(form->ResultsWindow().PrintButton()->isEnabled());
}

// The composition shows the reaction the run calculated, not the panel edited since; its copy is
// that table's text, confirmed as the report's copy is.
TEST_F(MainFormOutputTest, TheCompositionCopiesTheShownRunsMixture)
{
    calculate();
    ResultsForm& results = form->ResultsWindow();
    results.CompositionAction()->trigger();
    ASSERT_TRUE(results.Composition()->isVisible());
    // Edited after the run: had the table followed the panel, its last column would be headed H2O
    // and not H2 in the text below.
    form->PanelControls().Field({PanelControl::Kind::Product, 1})->setText(QStringLiteral("H2O"));

    // Emptied first, so that the text found afterwards can have come from this copy alone.
    QGuiApplication::clipboard()->clear();
    prompter.Messages.clear();
    results.Composition()->CopyButton()->click();
    const QString expected = BuildCompositionText(ComposeCompositionTable(form->Results(), results.State().Units));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    EXPECT_TRUE(expected.startsWith(QStringLiteral("平衡組成(ﾓﾙ分率)\r\nTemp./ﾟC\tCO2\tCH4\tCO\tH2\r\n+0\t+0.")))
        << expected.left(80).toStdString();
    // With 101 grid points and a step of 10, for example, this is 2 + 100 / 10 + 1 = 13 line ends.
    // The last + 1 is there because both ends of the grid are counted.
    EXPECT_EQ(expected.count(QStringLiteral("\r\n")), 2 + (GridPoints - 1) / form->Results().PointStep() + 1)
        << "the caption, the heading and a line per point of the run";
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0], (MessagePrompt{"ｸﾘｯﾌﾟﾎﾞｰﾄﾞに数値ﾃﾞｰﾀをｺﾋﾟｰしました", PromptIcon::Information}));

    // A new run hides it and shows it again at its end.
    form->PanelControls().Field({PanelControl::Kind::Product, 1})->setText(QStringLiteral("H2"));
    ButtonOf(*form, "CalButton")->click();
    // One tick leaves the run unfinished, so the window is looked at in the middle of it; the loop
    // below supplies the remaining ticks.
    form->Run().RunTick();
    EXPECT_FALSE(results.Composition()->isVisible()) << "hidden at the start of the run";
    for (int i = 0; i < CalculationRun::Steps + 1 && form->Run().Calculating(); ++i)
        form->Run().RunTick();
    EXPECT_TRUE(results.Composition()->isVisible()) << "back with the results";
}

// The whole mixture of the run, with graphite: calculated from the shown results' reaction, its
// choices written to their own file, its table copied, its graph copied and saved.
TEST_F(MainFormOutputTest, TheWholeMixtureOfTheShownRun)
{
    calculate();
    ResultsForm& results = form->ResultsWindow();
    results.CompositionAction()->trigger();
    CompositionForm& composition = *results.Composition();
    // Showing the composition does not calculate the whole mixture; that waits for the choice made
    // next.
    EXPECT_FALSE(results.Mixture()) << "not asked for";
    composition.WholeMixtureButton()->click();
    composition.GraphiteCheck()->click();
    // An ASSERT, as the result is dereferenced on the next line.
    ASSERT_TRUE(results.Mixture());
    EXPECT_TRUE(results.Mixture()->Graphite);
    // Taken after both clicks, so the checks see the table with graphite included.
    const CompositionTable& table = composition.Table();
    // The reaction's own compounds keep their places at the front, and what the mixture adds comes
    // after them.
    EXPECT_EQ(table.Columns.mid(0, 5), (QStringList{"Temp./ﾟC", "CO2", "CH4", "CO", "H2"}));
    EXPECT_TRUE(table.Columns.contains(QStringLiteral("H2O"))) << "the water of the shift beside the reaction";
    EXPECT_EQ(table.Columns.last(), QStringLiteral("炭素活量"));
    EXPECT_EQ(table.Rows.size(), (GridPoints - 1) / form->Results().PointStep() + 1);
    for (const CompositionRow& row : table.Rows)
        EXPECT_TRUE(row.Found) << row.Temperature;
    EXPECT_EQ(composition.NoteLabel()->text(), table.Notes.join(QStringLiteral("　")));

    // Read back from the in-memory store, starting from default choices, so the two clicked
    // options must have come through the file.
    MixtureViewChoices stored;
    ReadMixtureSettings(outputs, work.Path("") + "/" + MixtureSettingsFileName, stored);
    EXPECT_EQ(stored, results.State().Mixture) << "written at the change";

    prompter.Messages.clear();
    composition.CopyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), BuildCompositionText(table));
    composition.CopyFigureAction()->trigger();
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    // The table's copy and the figure's copy each confirm once, in that order, so index 1 is the
    // figure's message.
    ASSERT_EQ(prompter.Messages.size(), 2);
    EXPECT_EQ(prompter.Messages[1], FigureCopyConfirmation());

    prompter.Files.push_back(work.Path("fractions.png"));
    composition.SaveFigureAction()->trigger();
    ASSERT_EQ(prompter.FileRequests.size(), 1);
    // The first four bytes of the PNG signature. The hex escape ends before the P because P is not
    // a hexadecimal digit.
    EXPECT_TRUE(outputs.Files.value(work.Path("fractions.png")).startsWith("\x89PNG"));
}

// "図を保存..." opens in the result file's folder and writes through the output files.
TEST_F(MainFormOutputTest, SaveFigureOpensInTheResultFilesFolder)
{
    calculate();
    prompter.Files.push_back(work.Path("sub/dry.xls"));
    prompter.Answers.push_back(PromptAnswer::Yes);
    action("SaveResultItem")->trigger();
    prompter.Files.push_back(work.Path("sub/graph.svg"));
    form->ResultsWindow().SaveFigureAction()->trigger();
    // Request 0 is the result file's dialog and request 1 the figure's, which must start in the
    // folder the first one chose.
    ASSERT_EQ(prompter.FileRequests.size(), 2);
    EXPECT_EQ(prompter.FileRequests[1].folder, work.Path("sub") + "/");
    EXPECT_TRUE(outputs.Files.value(work.Path("sub/graph.svg")).startsWith("<?xml"));
}

TEST_F(MainFormOutputTest, TheChosenPrinterIsTheOneTheConfirmationNames)
{
    calculate();
    action("ChangePrinterItem")->trigger();
    // The window is looked up among the open ones, so its presence is asserted before it is used.
    ASSERT_TRUE(WindowOf<PrinterSelForm>());
    EXPECT_TRUE(form->OnShow().IsShown(ProgramWindow::PrinterSelForm));
    EXPECT_EQ(WindowOf<PrinterSelForm>()->PrinterList()->currentText(), "Office");
    // The name is typed into the box and not picked from the list; OK has to take the edited text.
    WindowOf<PrinterSelForm>()->PrinterList()->setEditText("PDF");
    WindowOf<PrinterSelForm>()->OKButton()->click();
    EXPECT_FALSE(form->OnShow().IsShown(ProgramWindow::PrinterSelForm));
    EXPECT_EQ(printers.Current, "PDF");

    form->ResultsWindow().PrintButton()->click();
    // The colour option was not touched, so the question speaks of colour printing, and it must
    // name the printer just chosen.
    EXPECT_EQ(prompter.Messages.last().text,
              QStringLiteral("計算結果のｶﾗｰ印刷を開始しますか？\r\n(PDFにA4の用紙をｾｯﾄして下さい。)"));
}

}  // namespace
