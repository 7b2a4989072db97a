/*
 * Simulated pointer moves over a main window, a list panel and an about box are checked against
 * the calls that reach a MiniHelpLog, kept as "show:" entries with a text and "hide" entries. The
 * fixture builds and shows its window first and installs the help last, so its controls already
 * exist under their object names. The fixture's tests mostly use callsFor, which empties the log,
 * moves the pointer and returns what arrived. An empty list means the line was left alone, which
 * is not the same as an empty text being shown.
 */
#include "editing/ui/MiniHelpTables.h"

#include "MiniHelpLog.h"
#include "ScriptedPrompter.h"
#include "common/Twips.h"
#include "editing/EntryPanelModel.h"
#include "editing/ui/CompoundListPanel.h"
#include "editing/ui/EntryPanelControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The name becomes both the caption and the object name. The parent owns the button, so the tests
// do not delete it.
QPushButton* button(QWidget* parent, const char* name, QRect place)
{
    auto* b = new QPushButton(QString::fromLatin1(name), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    return b;
}

// A main window made of the real entry panel and stand-ins for the main window's own controls
// and the list panel, under their object names.
class MiniHelpTablesTest : public testing::Test {
protected:
    MiniHelpTablesTest()
    {
        window.setObjectName(QStringLiteral("MainForm"));
        auto* client = new QWidget(&window);
        window.setCentralWidget(client);
        // The fixed size keeps the tests' bare point (890, 250) inside the client area, ten pixels
        // from its right and bottom edges.
        client->setFixedSize(900, 260);
        controls = new EntryPanelControls(model, client);
        model.SetObserver(controls);

        calButton = button(client, "CalButton", {240, 200, 90, 25});
        calButton->setEnabled(false);
        auto* fileFrame = new QGroupBox(QStringLiteral("ﾌｧｲﾙ"), client);
        fileFrame->setGeometry(150, 230, 90, 28);
        // The button is a child of the group box, so the tests can reach the frame through
        // openButton->parentWidget().
        openButton = button(fileFrame, "OpenButton", {5, 12, 40, 14});
        message = new QLabel(client);
        message->setObjectName(QStringLiteral("Message"));
        message->setGeometry(0, 204, 220, 18);
        progBar = new QProgressBar(client);
        progBar->setObjectName(QStringLiteral("ProgBar"));
        progBar->setGeometry(0, 235, 120, 16);
        listBox = new QPlainTextEdit(client);
        listBox->setObjectName(QStringLiteral("ListBox"));
        listBox->setGeometry(420, 10, 160, 180);

        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        InstallMainFormMiniHelp(&window, &line);
    }

    // The window and the panel controls in it are destroyed before the model, because members go
    // in reverse order. Detaching here keeps the model from holding a pointer to a deleted
    // observer.
    ~MiniHelpTablesTest() override { model.SetObserver(nullptr); }

    // The pointer over the middle of a control, or over a point of it.
    void moveTo(QWidget* control, std::optional<QPoint> at = std::nullopt)
    {
        // Without a given point the middle is used. Running the event loop afterwards delivers
        // queued moves before a test reads the log.
        QTest::mouseMove(control, at.value_or(control->rect().center()));
        QApplication::processEvents();
    }

    // Clearing first drops the entries of earlier moves, so the result belongs to this move alone.
    // The pointer has to come from somewhere else for a move to happen.
    QStringList callsFor(QWidget* control)
    {
        line.Calls.clear();
        moveTo(control);
        return line.Calls;
    }

    // Finds a label by its caption, the first match winning. A miss is recorded with ADD_FAILURE
    // because the ASSERT macros cannot be used in a function that returns a value.
    QLabel* heading(const QString& text) const
    {
        for (QLabel* label : window.findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        ADD_FAILURE() << "no label " << text.toStdString();
        return nullptr;
    }

    // The log and the model stand before the window so that they outlive it: the help holds the
    // log's address and the panel controls work on the model.
    MiniHelpLog line;
    EntryPanelModel model;
    QMainWindow window;
    EntryPanelControls* controls = nullptr;
    QPushButton* calButton = nullptr;
    QPushButton* openButton = nullptr;
    QLabel* message = nullptr;
    QProgressBar* progBar = nullptr;
    QPlainTextEdit* listBox = nullptr;
};

// The expected log for one shown text. An empty text gives the single entry "show:", not an empty
// list.
QStringList shown(const char* text)
{
    return {QStringLiteral("show:") + QString::fromUtf8(text)};
}

TEST_F(MiniHelpTablesTest, EachControlExplainsItselfOnceAndTheQuietOnesLeaveTheLine)
{
    using Kind = PanelControl::Kind;
    EXPECT_EQ(callsFor(controls->Field({Kind::React, 0})), shown("化学式･慣用名を入力します"));
    EXPECT_EQ(callsFor(controls->Field({Kind::ProductNum, 3})), shown("量論係数を入力します"));
    EXPECT_EQ(callsFor(controls->Field({Kind::Pressure, 0})), shown("反応全圧を入力します"));
    EXPECT_EQ(callsFor(controls->Restrict(2)), shown("制限化合物を指定します"));
    EXPECT_EQ(callsFor(controls->StepButton(StepColumn::Molar, true)), shown("数値を1増加させます"));
    EXPECT_EQ(callsFor(controls->ListButton()), shown("登録ﾃﾞｰﾀ一覧を表示します"))
        << "disabled until the list is built";
    EXPECT_EQ(callsFor(calButton), shown("計算を開始します")) << "disabled";
    EXPECT_EQ(callsFor(message), shown(""));
    // A QPlainTextEdit is a scroll area, so the pointer over its text is over the viewport, a
    // child widget, and not over the edit itself.
    EXPECT_EQ(callsFor(listBox->viewport()), shown("ﾀﾞﾌﾞﾙｸﾘｯｸしてﾃﾞｰﾀをｺﾋﾟｰします")) << "the list's inside";

    // Labels, frames, the file buttons and the progress bar: the line stays as it is, and the
    // window behind them hears nothing either.
    for (QWidget* quiet : {static_cast<QWidget*>(heading(QStringLiteral("反応系"))), static_cast<QWidget*>(openButton),
                           static_cast<QWidget*>(progBar)})
        EXPECT_EQ(callsFor(quiet), QStringList()) << quiet->metaObject()->className();
    for (QWidget* frame : {openButton->parentWidget(), controls->TetraPrec()->parentWidget()}) {
        line.Calls.clear();
        // The corner is used because a frame's middle may lie under a child. For the file frame of
        // 90 by 28 this is (87, 25), while its button ends at x = 44.
        moveTo(frame, QPoint(frame->width() - 3, frame->height() - 3));  // the frame's face, beside its controls
        EXPECT_EQ(line.Calls, QStringList()) << "frame";
    }

    line.Calls.clear();
    moveTo(window.centralWidget(), QPoint(890, 250));
    EXPECT_EQ(line.Calls, QStringList{QStringLiteral("hide")}) << "the bare window";
}

TEST_F(MiniHelpTablesTest, TetraPrecNamesTheModeOfItsNextClick)
{
    QCheckBox* box = controls->TetraPrec();
    box->setEnabled(true);
    box->setChecked(false);
    EXPECT_EQ(callsFor(box), shown("25K計算ﾓｰﾄﾞに設定します"));
    // The state changes while the pointer rests, so the new text can come only from the next move:
    // the text is chosen when the pointer moves, not when the table is installed.
    box->setChecked(true);
    line.Calls.clear();
    moveTo(box, QPoint(2, 2));  // another point: a move to where the pointer already is is no move
    EXPECT_EQ(line.Calls, shown("100K計算ﾓｰﾄﾞに設定します"));
}

TEST_F(MiniHelpTablesTest, WithTheHelpOffOnlyTheClearAndHideRowsAct)
{
    // Switched off after the installation, so the setting has to take effect without installing
    // again.
    line.HelpOn = false;
    EXPECT_EQ(callsFor(controls->ResetButton()), QStringList());
    EXPECT_EQ(callsFor(message), shown(""));
    line.Calls.clear();
    moveTo(window.centralWidget(), QPoint(890, 250));
    EXPECT_EQ(line.Calls, QStringList{QStringLiteral("hide")});
}

TEST_F(MiniHelpTablesTest, ControlsMadeLaterJoinWhenTheTableIsInstalledAgain)
{
    QWidget* client = window.centralWidget();
    QPushButton* search = button(client, "SearchButton3", {600, 200, 20, 20});
    QLabel* label = new QLabel(QStringLiteral("-----------1----------"), client);
    label->setGeometry(640, 200, 100, 20);
    // A child added to a window that is already visible stays hidden until it is shown, and a
    // hidden control gets no pointer moves.
    search->show();
    label->show();
    QApplication::processEvents();

    EXPECT_EQ(InstallMainFormMiniHelp(&window, &line), InstallMainFormMiniHelp(&window, &line))
        << "one watcher per window";
    EXPECT_EQ(callsFor(search), shown("指定ﾌﾞﾛｯｸを表示します"));
    EXPECT_EQ(callsFor(label), QStringList());
    // The table has now been installed three times, once by the fixture and twice above. A second
    // watcher would add a second entry and break the comparison.
    EXPECT_EQ(callsFor(controls->Field({PanelControl::Kind::Molar, 1})), shown("分圧(比)を入力します"))
        << "once, however often installed";
}

// The list panel's face around ListBox and the block buttons used to leave the last text on
// show: the panel was a quiet widget, not the bare window it is to the user.
TEST(ListPanelMiniHelp, TheBareStripsAroundTheListHideTheLine)
{
    ScriptedPrompter prompter;
    QMainWindow window;
    window.setObjectName(QStringLiteral("MainForm"));
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    // The size is given in twips, 1440 to the inch. At 96 dpi 15 twips make a pixel, so the client
    // area becomes 573 by 232 pixels.
    client->setFixedSize(PixelRect(QRectF(0, 0, 8595, 3480), window.logicalDpiX(), window.logicalDpiY()).size());
    auto* panel = new CompoundListPanel(prompter, client);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MiniHelpLog line;
    InstallMainFormMiniHelp(&window, &line);

    // Points of the panel that no control covers, from the controls' own places.
    const QRect list = panel->ListBox()->geometry();
    const QRect button = panel->SearchButton(0)->geometry();
    // QRect::right() and bottom() name the last pixel inside, so adding 1 gives the first one
    // outside. These checks make sure that the three strips have some width before their middles
    // are computed.
    ASSERT_GT(panel->width(), list.right() + 1);
    ASSERT_GT(list.top(), 0);
    ASSERT_GT(button.top(), list.bottom() + 1);
    const struct {
        const char* name;
        QPoint at;
    } strips[] = {
        {"right of the list", {(list.right() + 1 + panel->width()) / 2, list.center().y()}},
        {"above the list", {list.center().x(), list.top() / 2}},
        {"between the list and the block buttons", {button.center().x(), (list.bottom() + 1 + button.top()) / 2}},
    };
    for (const auto& strip : strips) {
        ASSERT_EQ(panel->childAt(strip.at), nullptr) << strip.name;
        // Each strip is entered from inside the list, so a help text comes first and the hide has
        // something to replace. The log is cleared after that move to keep its entry out of the
        // result.
        QTest::mouseMove(panel->ListBox()->viewport(), panel->ListBox()->viewport()->rect().center());
        line.Calls.clear();
        QTest::mouseMove(panel, strip.at);
        QApplication::processEvents();
        EXPECT_EQ(line.Calls, QStringList{QStringLiteral("hide")}) << strip.name;
    }
}

TEST(AboutBoxMiniHelp, ThePointerAnywhereOverTheBoxHidesTheLine)
{
    QWidget about;
    about.setObjectName(QStringLiteral("AboutForm"));
    about.resize(270, 128);
    auto* title = new QLabel(QStringLiteral("Solvarin"), &about);
    title->setGeometry(12, 4, 249, 21);
    // The title lets the pointer through, so a move over it reaches the box behind it.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    MiniHelpLog line;
    line.HelpOn = false;
    InstallAboutFormMiniHelp(&about, &line);

    QTest::mouseMove(title, title->rect().center());
    QTest::mouseMove(&about, QPoint(135, 100));
    QApplication::processEvents();
    // Two moves give two entries: a hide is sent again although the line is already hidden, and
    // also with HelpOn false.
    EXPECT_EQ(line.Calls, (QStringList{QStringLiteral("hide"), QStringLiteral("hide")}));
}

}  // namespace
