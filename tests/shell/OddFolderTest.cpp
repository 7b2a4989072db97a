// A working folder whose name is no UTF-8 (Shift_JIS bytes, as old archives unpack): Qt shows
// its path with U+FFFD, and the program must still open and write every file in it.
#include "OddFolder.h"

#include "ScriptedPrompter.h"
#include "TempFiles.h"
#include "TypeDryReforming.h"
#include "WindowParts.h"
#include "calc/CompoundFile.h"
#include "editing/ui/EntryPanelControls.h"
#include "editing/ui/RegistrationForm.h"
#include "results/ui/ResultsForm.h"
#include "shell/ui/MainForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

using Kind = PanelControl::Kind;

class OddFolderTest : public testing::Test {
protected:
    OddFolderTest()
    {
        QFile::copy(QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat"), QStringLiteral("Kendrova.dat"));
    }
    ~OddFolderTest() override { form.reset(); }

    // The folder as the program's start takes it, and as a dialog names a file in it.
    static QString shownFolder() { return QDir::currentPath() + u'/'; }

    void start()
    {
        form = std::make_unique<MainForm>(ProgramFolders{shownFolder(), QStringLiteral(SOLVER_LIBRARY_DIR)}, &prompter);
        form->Start();
        form->FinishStart();
    }

    // Bytes of a file of the working folder, by its relative name.
    static QByteArray read(const char* name) { return TempFolder::Read(QString::fromLatin1(name)); }

    OddFolder folder;
    WorkingFolder inside{folder.Path()};
    ScriptedPrompter prompter;
    std::unique_ptr<MainForm> form;
};

TEST_F(OddFolderTest, EveryFileOfTheFolderIsReadAndWritten)
{
    ASSERT_TRUE(shownFolder().contains(QChar::ReplacementCharacter)) << "the folder's name must not survive";
    start();
    EXPECT_EQ(read("Kendrova.ini").count("\r\n"), 36);
    EXPECT_EQ(read("Kendrova.env"), "B\r\n");

    TypeDryReforming(form->PanelControls());
    ButtonOf(*form, "CalButton")->click();
    for (int i = 0; i < CalculationRun::Steps + 1 && form->Run().Calculating(); ++i)
        form->Run().RunTick();
    EXPECT_TRUE(prompter.Messages.isEmpty()) << prompter.Messages.value(0).text.toStdString();
    EXPECT_TRUE(form->ResultsWindow().isVisible());

    ActionOf(*form, "RegisterItem")->trigger();
    RegistrationForm* registration = WindowOf<RegistrationForm>();
    ASSERT_NE(registration, nullptr);
    registration->NewFormula()->setText(QStringLiteral("CH4O2X"));
    for (int i = 0; i < 3; ++i)
        registration->Number(i)->setText(QStringLiteral("1"));
    for (int k = 0; k < 8; ++k)
        registration->DeltaG(k)->setText(QStringLiteral("-10"));
    registration->UpdateRegisterButton();
    prompter.Answers.push_back(PromptAnswer::Yes);  // the unit's question
    registration->RegisterButton()->click();
    ASSERT_EQ(prompter.Messages.size(), 1) << prompter.Messages.last().text.toStdString();
    prompter.Messages.clear();
    EXPECT_TRUE(read("Kendrova.dat").contains("\"CH4O2X\""));
    registration->CloseForm();

    prompter.Files.push_back(shownFolder() + QStringLiteral("R.TXT"));
    ActionOf(*form, "SaveAsItem")->trigger();
    EXPECT_TRUE(prompter.Messages.isEmpty()) << prompter.Messages.value(0).text.toStdString();
    EXPECT_TRUE(read("R.TXT").contains("\"CO2\""));

    form->ShutDown();
    form.reset();
    EXPECT_TRUE(read("Kendrova.ini").contains("\"Reactant1=CO2\""));

    start();
    EXPECT_EQ(form->PanelControls().Field({Kind::React, 0})->text(), QStringLiteral("CO2"));
    EXPECT_EQ(form->PanelControls().Field({Kind::Product, 1})->text(), QStringLiteral("H2"));
}

}  // namespace
