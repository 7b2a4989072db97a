// The menus' shortcuts from every kind of control of the main window. A text box took Ctrl+X as
// cut and Ctrl+A as select all: with the focus where the start puts it, the exit question and
// the Save As dialog never came, and Ctrl+X cut the user's text to the clipboard.
#include "CaseName.h"
#include "ScriptedPrompter.h"
#include "TempFiles.h"
#include "TypeDryReforming.h"
#include "WindowParts.h"
#include "editing/ui/CompoundListPanel.h"
#include "editing/ui/EntryPanelControls.h"
#include "shell/ui/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <tuple>

#include <gtest/gtest.h>

namespace {

using Kind = PanelControl::Kind;

// The main window started in a working folder with the shipped compound data.
struct Session {
    Session()
    {
        QFile::copy(QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat"), work.Path("Kendrova.dat"));
        form = std::make_unique<MainForm>(ProgramFolders{work.Path(""), QStringLiteral(SOLVER_LIBRARY_DIR)}, &prompter);
        form->Start();
        form->FinishStart();
    }

    ~Session()
    {
        form->Panel().SetReactionModified(false);  // no question as the window goes
    }

    QLineEdit* field(Kind kind, int row = 0) const { return form->PanelControls().Field({kind, row}); }
    QByteArray stateFile() const { return TempFolder::Read(work.Path("Kendrova.ini")); }
    QString reactionFile() const { return work.Path("dry.txt"); }

    bool askedFor(const char* dialogTitle) const
    {
        return prompter.FileRequests.size() == 1 && prompter.FileRequests[0].title == QString::fromUtf8(dialogTitle);
    }

    TempFolder work;
    ScriptedPrompter prompter;
    std::unique_ptr<MainForm> form;
};

// A command of the menu table with its key: what makes the command available, and what shows
// that it ran. Every row starts with "CO2" typed into the first reactant field, unsaved.
struct MenuCommand {
    const char* name;
    Qt::Key key;
    void (*prepare)(Session&);
    bool (*ran)(const Session&);
};
PRINT_CASE_AS_NAME(MenuCommand)

const MenuCommand MenuCommands[] = {
    {"Open", Qt::Key_O, [](Session& s) { s.form->Panel().SetReactionModified(false); },
     [](const Session& s) { return s.askedFor("反応系ﾌｧｲﾙを開く"); }},
    {"Save", Qt::Key_S,
     [](Session& s) {
         // A reaction with a file, edited since: Save is offered.
         s.prompter.Files.push_back(s.reactionFile());
         ActionOf(*s.form, "SaveAsItem")->trigger();
         s.field(Kind::Pressure)->setText(QStringLiteral("2"));
     },
     [](const Session& s) {
         return !s.form->Panel().ReactionModified() && TempFolder::Read(s.reactionFile()).contains("\"2\"\r\n");
     }},
    {"SaveAs", Qt::Key_A, [](Session&) {}, [](const Session& s) { return s.askedFor("名前を付けて反応系ﾌｧｲﾙを保存"); }},
    {"SaveResult", Qt::Key_R,
     [](Session& s) {
         TypeDryReforming(s.form->PanelControls());
         ButtonOf(*s.form, "CalButton")->click();
         for (int i = 0; i < CalculationRun::Steps + 1 && s.form->Run().Calculating(); ++i)
             s.form->Run().RunTick();
     },
     [](const Session& s) { return s.askedFor("名前を付けて結果ﾌｧｲﾙを保存"); }},
    {"KeepNow", Qt::Key_K, [](Session&) {},
     [](const Session& s) { return s.stateFile().contains("\"Reactant1=CO2\"\r\n"); }},
    {"Exit", Qt::Key_X, [](Session&) {},
     [](const Session& s) {
         return s.prompter.Messages.size() == 1 && s.prompter.Messages[0].title == QStringLiteral("Solvarinの終了") &&
                s.form->isVisible();
     }},
};

// Where the focus is when the key comes.
struct FocusPlace {
    const char* name;
    QWidget* (*control)(Session&);
};
PRINT_CASE_AS_NAME(FocusPlace)

const FocusPlace FocusPlaces[] = {
    {"NameBox", [](Session& s) -> QWidget* { return s.field(Kind::React, 0); }},
    {"PressureBox", [](Session& s) -> QWidget* { return s.field(Kind::Pressure); }},
    {"CheckBox", [](Session& s) -> QWidget* { return s.form->PanelControls().TetraPrec(); }},
    {"Button", [](Session& s) -> QWidget* { return ButtonOf(*s.form, "ExitButton"); }},
    {"DummyPicture",
     [](Session& s) -> QWidget* {
         ActionOf(*s.form, "ListMenu")->trigger();
         return PartOf<CompoundListPanel>(*s.form)->DummyPicture();
     }},
};

const QString ClipboardBefore = QStringLiteral("on the clipboard before");

class MenuShortcutTest : public testing::TestWithParam<std::tuple<MenuCommand, FocusPlace>> {};

TEST_P(MenuShortcutTest, TheMenuCommandRunsAndTheControlKeepsItsText)
{
    const auto& [command, place] = GetParam();
    Session s;
    s.field(Kind::React, 0)->setText(QStringLiteral("CO2"));
    command.prepare(s);
    QWidget* control = place.control(s);
    QApplication::setActiveWindow(s.form.get());
    control->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), control);
    auto* box = qobject_cast<QLineEdit*>(control);
    if (box)
        box->selectAll();  // what Ctrl+X would cut
    const QString text = box ? box->text() : QString();
    const int caret = PartOf<CompoundListPanel>(*s.form) ? PartOf<CompoundListPanel>(*s.form)->Caret() : -1;
    QGuiApplication::clipboard()->setText(ClipboardBefore);
    s.prompter.Messages.clear();
    s.prompter.FileRequests.clear();

    QTest::keyClick(control, command.key, Qt::ControlModifier);

    EXPECT_TRUE(command.ran(s)) << "the menu command did not run";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ClipboardBefore);
    if (box) {
        EXPECT_EQ(box->text(), text);
    }
    if (PartOf<CompoundListPanel>(*s.form)) {
        EXPECT_EQ(PartOf<CompoundListPanel>(*s.form)->Caret(), caret) << "the key jumped to a block of the list";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryCommandFromEveryControl, MenuShortcutTest,
                         testing::Combine(testing::ValuesIn(MenuCommands), testing::ValuesIn(FocusPlaces)),
                         [](const testing::TestParamInfo<MenuShortcutTest::ParamType>& row) {
                             return std::string(std::get<0>(row.param).name) + "From" + std::get<1>(row.param).name;
                         });
// clang-format on

// A menu item that is disabled keeps its key all the same: the key never edits the text box,
// although nothing runs.
TEST(MenuShortcutDisabledTest, ADisabledCommandsKeyLeavesTheTextBoxAlone)
{
    Session s;
    QLineEdit* box = s.field(Kind::React, 0);
    box->setText(QStringLiteral("CO2"));
    ActionOf(*s.form, "SaveAsItem")->setEnabled(false);
    ActionOf(*s.form, "ExitMenu")->setEnabled(false);
    QApplication::setActiveWindow(s.form.get());
    box->setFocus(Qt::OtherFocusReason);
    QGuiApplication::clipboard()->setText(ClipboardBefore);

    for (Qt::Key key : {Qt::Key_X, Qt::Key_A}) {
        box->setSelection(1, 1);
        QTest::keyClick(box, key, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("CO2"));
        EXPECT_EQ(box->selectedText(), QStringLiteral("O"));
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ClipboardBefore);
    EXPECT_TRUE(s.prompter.Messages.isEmpty());
    EXPECT_TRUE(s.prompter.FileRequests.isEmpty());
}

// The text boxes keep their editing on the other keys of the desktop and in their context menu.
struct Editing {
    const char* name;
    QKeyCombination key;      // pressed with "CO2" all selected, or
    const char* contextItem;  // the context menu's item with this caption chosen instead
    const char* clipboardBefore;
    const char* textAfter;
    const char* clipboardAfter;
};
PRINT_CASE_AS_NAME(Editing)

const Editing Editings[] = {
    {"ShiftDelCuts", Qt::SHIFT | Qt::Key_Delete, nullptr, "H2", "", "CO2"},
    {"CtrlInsCopies", Qt::CTRL | Qt::Key_Insert, nullptr, "H2", "CO2", "CO2"},
    {"ShiftInsPastes", Qt::SHIFT | Qt::Key_Insert, nullptr, "H2", "H2", "H2"},
    {"ContextMenuCuts", {}, "Cu&t", "H2", "", "CO2"},
    {"ContextMenuCopies", {}, "&Copy", "H2", "CO2", "CO2"},
    {"ContextMenuPastes", {}, "&Paste", "H2", "H2", "H2"},
};

// The item of a text box's context menu with this caption, as translated. Qt leaves a key out
// of the caption when the key is a shortcut of the window's, as Ctrl+X and Ctrl+A are here.
QAction* contextItem(const QMenu& menu, const char* caption)
{
    const QString shown = QCoreApplication::translate("QLineEdit", caption);
    for (QAction* item : menu.actions())
        if (item->text().section(u'\t', 0, 0) == shown)
            return item;
    return nullptr;
}

class TextBoxEditingTest : public testing::TestWithParam<Editing> {};

TEST_P(TextBoxEditingTest, StaysWithTheTextBox)
{
    const Editing& editing = GetParam();
    Session s;
    QLineEdit* box = s.field(Kind::React, 0);
    box->setText(QStringLiteral("CO2"));
    QApplication::setActiveWindow(s.form.get());
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(editing.clipboardBefore));

    if (editing.contextItem) {
        const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        QAction* item = contextItem(*menu, editing.contextItem);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    } else {
        QTest::keyClick(box, editing.key.key(), editing.key.keyboardModifiers());
    }

    EXPECT_EQ(box->text(), QString::fromUtf8(editing.textAfter));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(editing.clipboardAfter));
    EXPECT_TRUE(s.prompter.Messages.isEmpty());
    EXPECT_TRUE(s.prompter.FileRequests.isEmpty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, TextBoxEditingTest, testing::ValuesIn(Editings), CaseName());
// clang-format on

}  // namespace
