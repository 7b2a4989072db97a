/*
 * Checks the one-line help shown for the control under the pointer. The path under test runs from
 * an object name to a control, from there to an effect (explain, clear or hide), and from the
 * effect to calls on the line. The table tests send each row through that path into a log, once
 * with the help option on and once with it off. The last group uses the real status line, where
 * the option and a running calculation decide together what stays visible.
 */
#include "editing/MainMiniHelp.h"

#include "CaseName.h"
#include "MiniHelpLog.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// An empty text still gives the entry "show:", so clearing the line is a show call with nothing in
// it and differs from hiding.
QStringList shown(const char* text)
{
    return {QStringLiteral("show:") + QString::fromUtf8(text)};
}
const QStringList Hidden{QStringLiteral("hide")};
// An empty list means that no call at all reached the line.
const QStringList Untouched;

// One row of a window's table: the object name of the control, what the line gets with the
// mini-help on and with it off.
struct RowCase {
    std::string name;
    const char* objectName;
    MiniHelpEffect effect;
    QStringList helpOn;
    QStringList helpOff;
};
PRINT_CASE_AS_NAME(RowCase)

MiniHelpEffect explain(const char* text)
{
    return {MiniHelpEffect::Kind::Explain, QString::fromUtf8(text)};
}

// The common kind of row: the help text with the option on, nothing with it off. The object name
// also serves as the case name.
RowCase text(const char* objectName, const char* help)
{
    return {objectName, objectName, explain(help), shown(help), Untouched};
}

// Clear and Hide act whatever the option says, so their rows expect the same calls in both
// columns; Explain depends on it.
const MiniHelpEffect Clear{MiniHelpEffect::Kind::Clear, {}};
const MiniHelpEffect Hide{MiniHelpEffect::Kind::Hide, {}};

// Comparing the effect first tells a wrong table entry from a wrong application of it. The first
// log is used as constructed, which relies on its help option starting as on.
void expectRow(const RowCase& row, const MiniHelpEffect& effect)
{
    EXPECT_EQ(effect, row.effect);
    MiniHelpLog on;
    ApplyMiniHelp(effect, on);
    EXPECT_EQ(on.Calls, row.helpOn);
    MiniHelpLog off;
    off.HelpOn = false;
    ApplyMiniHelp(effect, off);
    EXPECT_EQ(off.Calls, row.helpOff);
}

class MainFormTableTest : public testing::TestWithParam<RowCase> {};

TEST_P(MainFormTableTest, ControlFoundByNameExplainsItself)
{
    const auto control = MainControlNamed(QString::fromLatin1(GetParam().objectName));
    // An assertion and not an expectation, because the optional is read on the next line.
    ASSERT_TRUE(control);
    // The false is the state of the precision box. The control whose text depends on it has a test
    // of its own below.
    expectRow(GetParam(), MainFormHelp(*control, false));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, MainFormTableTest,
    testing::Values(RowCase{"MainForm", "MainForm", Hide, Hidden, Hidden},
                    RowCase{"CompoundListPanel", "CompoundListPanel", Hide, Hidden, Hidden},
                    RowCase{"Message", "Message", Clear, shown(""), shown("")},
                    text("ReactNum0", "量論係数を入力します"), text("ProductNum3", "量論係数を入力します"),
                    text("React1", "化学式･慣用名を入力します"), text("Product2", "化学式･慣用名を入力します"),
                    text("Molar3", "分圧(比)を入力します"), text("Restrict0", "制限化合物を指定します"),
                    text("Pressure", "反応全圧を入力します"), text("AddSR1", "数値を1増加させます"),
                    text("AddMR1", "数値を1増加させます"), text("AddSP1", "数値を1増加させます"),
                    text("AddSR0", "数値を1減少させます"), text("AddMR0", "数値を1減少させます"),
                    text("AddSP0", "数値を1減少させます"), text("ListButton", "登録ﾃﾞｰﾀ一覧を表示します"),
                    text("ReverseButton", "反応･生成系を反転します"), text("ResetButton", "表示ﾃﾞｰﾀをｸﾘｱします"),
                    text("CalButton", "計算を開始します"), text("ExitButton", "Solvarinを終了します"),
                    text("ListBox", "ﾀﾞﾌﾞﾙｸﾘｯｸしてﾃﾞｰﾀをｺﾋﾟｰします"), text("SearchButton0", "指定ﾌﾞﾛｯｸを表示します"),
                    text("SearchButton13", "指定ﾌﾞﾛｯｸを表示します"),
                    text("FindButton", "指定文字を含む化合物名を検索します"), text("CloseButton", "一覧を閉じます")),
    CaseName());
// clang-format on

TEST(MainFormTable, TetraPrecNamesTheModeAClickWouldChoose)
{
    // The text names the other mode, not the current one: with the box off it offers 25K, with it
    // on 100K.
    EXPECT_EQ(MainFormHelp(MainControl::TetraPrec, false), explain("25K計算ﾓｰﾄﾞに設定します"));
    EXPECT_EQ(MainFormHelp(MainControl::TetraPrec, true), explain("100K計算ﾓｰﾄﾞに設定します"));
    EXPECT_EQ(MainControlNamed(u"TetraPrec"), MainControl::TetraPrec);
}

// An index has to be written exactly as in the control's name: "React01" is refused for its
// leading zero and "Restrict" for having none. "Number0" is a control of the registration window,
// which has its own lookup.
TEST(MainFormTable, ControlsOutsideTheTableAreNotFound)
{
    // The file buttons, the progress bar, DummyPicture, labels and frames leave the line alone,
    // and so do indices beyond a control array.
    for (const char* name : {"OpenButton", "SaveButton", "SaveAsButton", "ProgBar", "DummyPicture", "", "React4",
                             "React01", "SearchButton14", "AddSR2", "Restrict", "qt_scrollarea_viewport", "Number0"})
        EXPECT_FALSE(MainControlNamed(QString::fromLatin1(name))) << name;
}

class RegistrationFormTableTest : public testing::TestWithParam<RowCase> {};

// The two windows share names such as ExitButton but explain them differently, hence separate
// lookups and tables.
TEST_P(RegistrationFormTableTest, ControlFoundByNameExplainsItself)
{
    const auto control = RegistrationControlNamed(QString::fromLatin1(GetParam().objectName));
    ASSERT_TRUE(control);
    expectRow(GetParam(), RegistrationFormHelp(*control));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, RegistrationFormTableTest,
    testing::Values(RowCase{"RegistrationForm", "RegistrationForm", Hide, Hidden, Hidden},
                    RowCase{"AtomLabel0", "AtomLabel0", Clear, shown(""), shown("")},
                    RowCase{"AtomLabel2", "AtomLabel2", Clear, shown(""), shown("")},
                    text("NewFormula", "追加する化学式･慣用名を入力します"), text("Number0", "炭素数を入力します"),
                    text("Number1", "水素数を入力します"), text("Number2", "酸素数を入力します"),
                    text("DeltaG0", "dGを入力します"), text("DeltaG7", "dGを入力します"),
                    text("Unit0", "dGの単位を指定します"), text("Unit1", "dGの単位を指定します"),
                    text("RegisterButton", "登録します"), text("ResetButton", "表示ﾃﾞｰﾀをｸﾘｱします"),
                    text("ExitButton", "登録ﾓｰﾄﾞを終了します")),
    CaseName());
// clang-format on

TEST(RegistrationFormTable, ControlsOutsideTheTableAreNotFound)
{
    // The highest indices found are DeltaG7, Number2, AtomLabel2 and Unit1, so each of these names
    // with an index is one too far, except React0, which belongs to the main window.
    for (const char* name : {"RegisterNumber", "UnitFrame", "DeltaG8", "Number3", "AtomLabel3", "Unit2", "React0"})
        EXPECT_FALSE(RegistrationControlNamed(QString::fromLatin1(name))) << name;
}

TEST(AboutFormTable, ThePointerOverTheBoxHidesTheLine)
{
    MiniHelpLog off;
    off.HelpOn = false;
    ApplyMiniHelp(AboutFormHelp(), off);
    EXPECT_EQ(off.Calls, Hidden);
}

// ---- The status line's own rules ----

class MiniHelpLineTest : public testing::Test {
protected:
    // Collects the states the line reports, in order, so a test can count the updates.
    QList<MiniHelpLine::State> shows;
    bool calculating = false;
    bool dispHelp = true;
    // The line asks for both flags through callbacks, so a test can change them halfway and the
    // next call sees the new value.
    MiniHelpLine line{[this] { return calculating; }, [this] { return dispHelp; },
                      [this](const MiniHelpLine::State& s) { shows << s; }};

    void point(MainControl control) { ApplyMiniHelp(MainFormHelp(control, false), line); }
};

TEST_F(MiniHelpLineTest, FromAFieldToTheBareWindowShowsThenHides)
{
    point(MainControl::NameField);
    EXPECT_EQ(line.Line(), (MiniHelpLine::State{QStringLiteral("化学式･慣用名を入力します"), true}));
    point(MainControl::Window);
    EXPECT_FALSE(line.Line().Visible);
    EXPECT_EQ(shows.size(), 2);
}

TEST_F(MiniHelpLineTest, WithTheHelpOffAControlLeavesTheLineAsItWas)
{
    point(MainControl::CalButton);
    dispHelp = false;
    point(MainControl::Pressure);
    EXPECT_EQ(line.Line(), (MiniHelpLine::State{QStringLiteral("計算を開始します"), true})) << "a text on show stays";
    point(MainControl::Message);
    // Cleared is not hidden: the line stays visible with an empty text.
    EXPECT_EQ(line.Line(), (MiniHelpLine::State{QString(), true})) << "the clear rows ignore the option";
    point(MainControl::Window);
    EXPECT_FALSE(line.Line().Visible) << "so do the hide rows";
}

TEST_F(MiniHelpLineTest, DuringARunNothingIsShownButTheBareWindowStillHides)
{
    point(MainControl::CalButton);
    calculating = true;
    // Message is among them because its clear row, which ignores the help option, is held back by
    // a run all the same.
    for (MainControl control : {MainControl::NameField, MainControl::Message, MainControl::ListBox})
        point(control);
    EXPECT_EQ(line.Line(), (MiniHelpLine::State{QStringLiteral("計算を開始します"), true}));
    point(MainControl::Window);
    EXPECT_FALSE(line.Line().Visible);
    // After the bare window has hidden the line, a control cannot bring it back until the run is
    // over.
    point(MainControl::ExitButton);
    EXPECT_FALSE(line.Line().Visible);
    calculating = false;
    point(MainControl::ExitButton);
    EXPECT_EQ(line.Line(), (MiniHelpLine::State{QStringLiteral("Solvarinを終了します"), true}));
}

}  // namespace
