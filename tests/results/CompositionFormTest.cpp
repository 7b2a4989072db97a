// The results window's graph menu, its pictures, and the composition window beside it.
#include "results/ui/CompositionForm.h"

#include "CaseName.h"
#include "DryReforming.h"
#include "MemoryFileStore.h"
#include "MiniHelpLog.h"
#include "ResultSets.h"
#include "ScriptedPrompter.h"
#include "TempFiles.h"
#include "calc/Composition.h"
#include "common/DisplayFont.h"
#include "common/Twips.h"
#include "results/CompositionTable.h"
#include "results/FigureFile.h"
#include "results/MixtureComposition.h"
#include "results/ResultFile.h"
#include "results/ui/CandidateListForm.h"
#include "results/ui/PictureArea.h"
#include "results/ui/ResultsForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds the run that the tests of the window, the figures and the files share. The first function
// falls from 40 at point 0 through 0 at point 16 to -40 at point 32, the second rises from 0 to 1
// over the same points. The reaction is set afterwards because the composition window takes its
// species and their order from it: CO2, CH4, CO, H2.
ResultSet shownSet()
{
    ResultSet set = resultsFrom([](int i) { return 40.0 - 2.5 * i; }, false, [](int i) { return i / 32.0; });
    set.Reaction = DryReformingSystem();
    return set;
}

// Holds one results window over a set the test can change, with a prompter that records messages
// in place of dialogs. Tests act through the window's own controls and read the outcome from
// form.State(), the composition window or the prompter. Nothing is visible until a test calls
// ShowResults, and each test starts from a fresh window with default state.
class GraphWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        InstallDisplayFontSubstitute();
        // Only the second hook is filled, and it just counts, so a test can tell that the window
        // asked for keep-on-top to be applied again without any real window order being changed.
        form.SetHooks({{}, [this] { ++keepOnTopCalls; }, {}, {}});
    }
    // The menu is a popup, and a test that stops at a failed ASSERT may leave it open; hiding it
    // here keeps it from taking the input of whatever runs next.
    void TearDown() override { form.GraphMenu()->hide(); }

    CompositionForm& composition() { return *form.Composition(); }
    // Lists the header texts by logical column, which is the order the table was filled in.
    // Columns moved on the screen keep their logical place, so a test of the visible order has to
    // ask the header view instead.
    QStringList headers()
    {
        QStringList list;
        for (int c = 0; c < composition().TableView()->columnCount(); ++c)
            list << composition().TableView()->horizontalHeaderItem(c)->text();
        return list;
    }

    // Declared before the form because members are built in this order and destroyed in reverse:
    // the set and the prompter must exist before the form takes them and outlast it. The form
    // refers to this very set, so a test changes it in place and calls ShowResults to play the
    // next run.
    ResultSet results = shownSet();
    ScriptedPrompter prompter;
    ResultsForm form{results, &prompter};
    int keepOnTopCalls = 0;
};

// ---- The graph's menu ----

TEST_F(GraphWindowTest, TheGraphsMenuOffersThePicturesAndTheComposition)
{
    // Separators are left out, so the expected list holds just the entries a user can choose, in
    // menu order.
    QStringList texts;
    for (QAction* action : form.GraphMenu()->actions())
        if (!action->isSeparator())
            texts << action->text();
    EXPECT_EQ(texts, (QStringList{"図をｺﾋﾟｰ", "図を保存...", "平衡組成の表示..."}));
    EXPECT_EQ(form.GraphArea()->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_NE(form.NumberArea()->contextMenuPolicy(), Qt::CustomContextMenu) << "the table's presses switch units";
}

// The right button on the graph, and Shift+F10 or the menu key wherever the focus is in the
// window, open the one menu; the right button on the table switches a unit and opens nothing.
TEST_F(GraphWindowTest, RightButtonAndKeyboardOpenTheMenu)
{
    form.ShowResults();
    // Key events and focus need an active window; without the wait below, the keyboard half could
    // fail on a slow window system for reasons unrelated to the menu.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    const QPoint inGraph = form.GraphArea()->rect().center();
    // The context menu event is built and sent by hand because QTest::mouseClick delivers only the
    // press and release of the button, not the menu request a real right click brings with it.
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, inGraph, form.GraphArea()->mapToGlobal(inGraph));
    QApplication::sendEvent(form.GraphArea(), &mouse);
    EXPECT_TRUE(form.GraphMenu()->isVisible()) << "right button";
    form.GraphMenu()->hide();

    // The exit button has the focus in both rounds, so the keys must work for the window as a
    // whole and not just for the graph. The menu is hidden at the end of each round; left open, it
    // would make the next check pass without the key doing anything.
    for (const QKeyCombination keys : {QKeyCombination(Qt::SHIFT, Qt::Key_F10), QKeyCombination(Qt::Key_Menu)}) {
        form.ExitButton()->setFocus();
        QTest::keyClick(form.ExitButton(), keys.key(), keys.keyboardModifiers());
        EXPECT_TRUE(form.GraphMenu()->isVisible()) << QKeySequence(keys).toString().toStdString();
        form.GraphMenu()->hide();
    }

    // A point 20 pixels in and 40 down from the table's inner corner, which falls in the
    // temperature column; a press there switches between Celsius and Kelvin.
    const QPoint inTemperatureColumn = form.NumberArea()->contentsRect().topLeft() + QPoint(20, 40);
    QTest::mouseClick(form.NumberArea(), Qt::RightButton, {}, inTemperatureColumn);
    EXPECT_TRUE(form.State().Units.KelvinMode) << "a unit switch";
    EXPECT_FALSE(form.GraphMenu()->isVisible());
}

// The clipboard gets the graph of the shown mode and units drawn afresh at the clipboard's
// resolution, not what the screen shows; a message says so, as the report's copy does.
TEST_F(GraphWindowTest, CopyFigurePutsTheShownGraphOnTheClipboard)
{
    // Text put there first replaces an image left by an earlier test, so the image read below can
    // only come from this copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Mode and units are set before ShowResults and differ from the plain defaults, so a copy that
    // ignored the window's state would not match the expected picture.
    form.State().PlotMode = PlotQuantity::LogKp;
    form.State().Units = {true, false};
    form.ShowResults();
    form.CopyFigureAction()->trigger();

    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0], (MessagePrompt{"ｸﾘｯﾌﾟﾎﾞｰﾄﾞに図をｺﾋﾟｰしました", PromptIcon::Information}));
    EXPECT_EQ(prompter.Messages[0].title, ProgramTitle);
    // The expected picture goes through the same steps as the copy: the state becomes a request,
    // the request a figure, and the figure an image at the clipboard's resolution.
    const QImage expected = FigureImage(ComposeFigure(ShownGraphFigure(results, form.State())), ClipboardPictureDpi);
    EXPECT_EQ(copied.size(), expected.size());
    // QImage compares the pixel format as well as the pixels, and a trip through the clipboard may
    // change the format. Both sides are brought to RGB32 so that only the drawing counts.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    EXPECT_GT(copied.width(), form.GraphArea()->width()) << "drawn for the clipboard, not grabbed";
}

// Checks the step from window state to figure request alone, without a window. Copying and saving
// both start from this request, so a mode or unit lost here would be wrong in both.
TEST(ShownGraphFigureTest, TheShownModeAndUnitsAndOneCurve)
{
    const ResultSet results = shownSet();
    ResultsState state;
    state.PlotMode = PlotQuantity::Conversion;
    state.Units = {true, false};
    const FigureRequest request = ShownGraphFigure(results, state);
    EXPECT_EQ(request.Mode, PlotQuantity::Conversion);
    EXPECT_EQ(request.Units, state.Units);
    ASSERT_EQ(request.Series.size(), 1);
    // The series points to the caller's set and holds no copy, so the set must live as long as the
    // request is used.
    EXPECT_EQ(request.Series[0].Results, &results);
    EXPECT_FALSE(request.Paper) << "the window's figure: its size, Japanese titles, no title above";
}

// ---- 図を保存... ----

class FigureFileTest : public testing::Test {
protected:
    // Plays one use of the save command: the dialog takes the next path scripted in
    // prompter.Files, and counts as cancelled when none is left. The folder passed is the same
    // each time, so a different folder in a later request can only come from what the command
    // remembered.
    void save() { command.Save(ShownGraphFigure(results, state), QStringLiteral("/home/u/results/")); }

    ResultSet results = shownSet();
    ResultsState state;
    ScriptedPrompter prompter;
    MemoryFileStore files;
    // One command serves all saves of a test, as it keeps the last folder and file name between
    // them. It is declared after the prompter and the file store because it is built from both.
    FigureFileCommand command{prompter, files};
};

// The first save succeeds and moves the starting point: the second dialog opens in
// /home/u/figures/ with dry.svg, although save passes /home/u/results/ again. The second dialog is
// cancelled, but its request is still recorded and can be checked.
TEST_F(FigureFileTest, TheDialogOpensInTheResultFilesFolderThenInTheFiguresOwn)
{
    prompter.Files.push_back(QStringLiteral("/home/u/figures/dry.svg"));
    save();
    ASSERT_EQ(prompter.FileRequests.size(), 1);
    const FileDialogRequest& first = prompter.FileRequests[0];
    EXPECT_EQ(first.mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(first.title, QStringLiteral("名前を付けて図を保存"));
    EXPECT_EQ(first.filters, FigureFileFilters);
    // The suffixes stand in the order of the filters, so the index of the picked filter also finds
    // its extension: 0 is png, 1 svg and 2 pdf.
    EXPECT_EQ(first.defaultSuffixes, (QStringList{"png", "svg", "pdf"}));
    EXPECT_TRUE(first.suffixUnlessKnown) << "a dot inside the name starts no extension";
    EXPECT_EQ(first.folder, QStringLiteral("/home/u/results/"));
    EXPECT_EQ(first.fileName, QStringLiteral("GRAPH.PNG"));
    EXPECT_TRUE(prompter.Messages.isEmpty());

    save();  // cancelled
    EXPECT_EQ(prompter.FileRequests[1].folder, QStringLiteral("/home/u/figures/"));
    EXPECT_EQ(prompter.FileRequests[1].fileName, QStringLiteral("dry.svg"));
}

// One save: the path as typed, the picked filter counted from 0, the path that must be written and
// the first bytes of its content. Checking the bytes as well as the path catches a file whose
// extension was right but whose format was not.
struct FormatCase {
    const char* name;
    const char* typed;
    int filter;  // the filter picked in the dialog
    const char* written;
    const char* start;
};
PRINT_CASE_AS_NAME(FormatCase)

class FigureSaveFormatTest : public FigureFileTest, public testing::WithParamInterface<FormatCase> {};

// A name that ends in one of the three extensions is saved in that format whatever the filter; any
// other name takes the picked filter's extension, also when it has a dot of its own.
TEST_P(FigureSaveFormatTest, TheNamesExtensionChoosesTheFormat)
{
    const FormatCase& c = GetParam();
    prompter.Files.push_back(QString::fromUtf8(c.typed));
    prompter.Filters.push_back(c.filter);
    save();
    EXPECT_TRUE(prompter.Messages.isEmpty());
    // This must stop the test on failure, since firstKey and first below may not be called on an
    // empty map. Exactly one file also shows that nothing was written under the name as typed when
    // an extension was added.
    ASSERT_EQ(files.Files.size(), 1);
    EXPECT_EQ(files.Files.firstKey(), QString::fromUtf8(c.written));
    EXPECT_TRUE(files.Files.first().startsWith(c.start));
    // Cuts the three characters of "/f/". For "/f/graph" with filter 1 the file is /f/graph.svg
    // and the name kept for the next dialog is graph.svg, with the added extension.
    EXPECT_EQ(command.FigureFileName(), files.Files.firstKey().mid(3)) << "offered next time";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureSaveFormatTest,
    testing::Values(FormatCase{"png", "/f/a.png", 0, "/f/a.png", "\x89PNG"},
                    FormatCase{"svgInCapitals", "/f/A.SVG", 0, "/f/A.SVG", "<?xml"},
                    FormatCase{"pdfWhileThePngFilterIsPicked", "/f/a.Pdf", 0, "/f/a.Pdf", "%PDF"},
                    FormatCase{"noExtensionIsAPng", "/f/graph", 0, "/f/graph.png", "\x89PNG"},
                    FormatCase{"noExtensionWithTheSvgFilter", "/f/graph", 1, "/f/graph.svg", "<?xml"},
                    FormatCase{"dottedNameIsAPng", "/f/drm_1.5atm", 0, "/f/drm_1.5atm.png", "\x89PNG"},
                    FormatCase{"dottedNameWithThePdfFilter", "/f/drm_1.5atm", 2, "/f/drm_1.5atm.pdf", "%PDF"},
                    FormatCase{"anotherExtensionTakesTheFilters", "/f/graph.jpg", 0, "/f/graph.jpg.png", "\x89PNG"}),
    CaseName());
// clang-format on

// A dialog that could not tell the chosen filter leaves the name as typed: without one of the
// three extensions it names no format, and nothing is written.
TEST_F(FigureFileTest, ANameLeftWithoutAKnownExtensionIsRefusedAndNothingWritten)
{
    // The typed name has an extension, but not one of the three, and the index -1 gives no filter
    // to take one from. The same name with filter 0 would be saved as graph.jpg.png.
    prompter.Files.push_back(QStringLiteral("/f/graph.jpg"));
    prompter.Filters.push_back(-1);
    save();
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0], (MessagePrompt{FigureExtensionMessage}));
    EXPECT_EQ(files.Writes, 0);
}

// Three saves in one test. The first asks and gets No, so the old content stays; the second asks
// about the same path, gets Yes and replaces it; the third goes to a new path and fails in the
// file store.
TEST_F(FigureFileTest, AnExistingFileIsReplacedOnlyAfterYesAndFailuresAreSaid)
{
    files.Files[QStringLiteral("/f/a.png")] = "old";
    // One path for each save, in order. There are only two answers, because /f/b.png does not
    // exist yet and so its save asks no question.
    prompter.Files = {QStringLiteral("/f/a.png"), QStringLiteral("/f/a.png"), QStringLiteral("/f/b.png")};
    prompter.Answers = {PromptAnswer::No, PromptAnswer::Yes};
    save();
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0], OverwriteQuestion(QStringLiteral("/f/a.png")));
    EXPECT_EQ(files.Files.value(QStringLiteral("/f/a.png")), "old");

    save();
    // The escape ends after two digits because P is not a hexadecimal digit, so the literal is the
    // byte 0x89 followed by PNG, the start of a PNG file.
    EXPECT_TRUE(files.Files.value(QStringLiteral("/f/a.png")).startsWith("\x89PNG"));

    files.FailWith = ErrorNumber::PermissionDenied;
    save();
    // Two overwrite questions came before, so the failure is the third message, at index 2. A
    // question asked for the new file would shift it.
    ASSERT_EQ(prompter.Messages.size(), 3);
    EXPECT_EQ(prompter.Messages[2].text,
              QStringLiteral("図を保存できませんでした。保存先のﾌｫﾙﾀﾞへの書き込みが許可されていません。"));
    EXPECT_FALSE(files.Files.contains(QStringLiteral("/f/b.png")));
}

// A failed write names its cause, not the result file's guess at a file in use or a full disk.
struct FailureCase {
    // Each case pairs an error number of the file store with the whole message expected for it. A
    // number without a wording of its own is shown as it is: InvalidArgument ends the message with
    // "(No: 5)".
    const char* name;
    int number;
    const char* message;
};
PRINT_CASE_AS_NAME(FailureCase)

class FigureWriteFailureTest : public FigureFileTest, public testing::WithParamInterface<FailureCase> {};

// The path is new and the store is empty, so no overwrite question comes up and the single message
// must be the failure. The store must still be empty afterwards, with no partial file under the
// chosen name.
TEST_P(FigureWriteFailureTest, TheMessageNamesTheCause)
{
    const FailureCase& c = GetParam();
    files.FailWith = c.number;
    prompter.Files.push_back(QStringLiteral("/f/a.png"));
    save();
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0], (MessagePrompt{QString::fromUtf8(c.message), PromptIcon::Exclamation}));
    EXPECT_TRUE(files.Files.isEmpty());
}

// The numbers the file layer gives a failed replacement (FileAccess): a read-only folder or file
// system 70, a missing folder 76, a full disk or quota 61, a folder or device at the path 75.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureWriteFailureTest,
    testing::Values(FailureCase{"readOnlyFolder", ErrorNumber::PermissionDenied,
                                "図を保存できませんでした。保存先のﾌｫﾙﾀﾞへの書き込みが許可されていません。"},
                    FailureCase{"missingFolder", ErrorNumber::PathNotFound, "図を保存できませんでした。保存先のﾌｫﾙﾀﾞが見つかりません。"},
                    FailureCase{"diskFull", ErrorNumber::DiskFull, "図を保存できませんでした。ﾃﾞｨｽｸ容量が不足しています。"},
                    FailureCase{"noFileAtThePath", ErrorNumber::PathFileAccess,
                                "図を保存できませんでした。同じ名前のﾌｫﾙﾀﾞなど、ﾌｧｲﾙでないものがあります。"},
                    FailureCase{"deviceError", ErrorNumber::DeviceIO, "図を保存できませんでした。ﾃﾞｨｽｸの読み書きでｴﾗｰが起きました。"},
                    FailureCase{"nameTooLong", ErrorNumber::BadFileName, "図を保存できませんでした。ﾌｧｲﾙ名が長すぎます。"},
                    FailureCase{"anyOther", ErrorNumber::InvalidArgument, "図を保存できませんでした。(No: 5)"}),
    CaseName());
// clang-format on

// The same on the disk itself, where the tests' user can meet these causes (as root a read-only
// folder refuses nothing: that one is the file layer's number above).
TEST(FigureFileOnDiskTest, AMissingFolderAndAFolderAtThePathAreNamed)
{
    TempFolder folder;
    // A folder that bears the name of a picture: the path exists, yet no file can be written
    // there.
    ASSERT_TRUE(QDir(folder.Path(QString())).mkdir(QStringLiteral("taken.png")));
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {folder.Path(QStringLiteral("gone/f.png")),
         QStringLiteral("図を保存できませんでした。保存先のﾌｫﾙﾀﾞが見つかりません。")},
        {folder.Path(QStringLiteral("taken.png")),
         QStringLiteral("図を保存できませんでした。同じ名前のﾌｫﾙﾀﾞなど、ﾌｧｲﾙでないものがあります。")},
    };
    const ResultSet results = shownSet();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Prompter, store and command are new for each case, so neither an earlier message nor a
        // remembered folder reaches the next one.
        ScriptedPrompter prompter;
        DiskFileStore disk;
        FigureFileCommand command{prompter, disk};
        prompter.Files.push_back(c.path);
        command.Save(ShownGraphFigure(results, ResultsState{}), folder.Path(QString()));
        // One message means that the folder at taken.png brought up no overwrite question before
        // the failure was told.
        ASSERT_EQ(prompter.Messages.size(), 1);
        EXPECT_EQ(prompter.Messages[0].text, c.message);
    }
    // A failed save must leave the disk as it was: the missing folder is not created on the way,
    // and the folder in the picture's place is not replaced.
    EXPECT_FALSE(QFileInfo::exists(folder.Path(QStringLiteral("gone"))));
    EXPECT_TRUE(QFileInfo(folder.Path(QStringLiteral("taken.png"))).isDir());
}

// ---- The composition window ----

TEST_F(GraphWindowTest, TheCompositionWindowAndItsControls)
{
    EXPECT_EQ(composition().windowTitle(), QStringLiteral("平衡組成"));
    EXPECT_EQ(composition().windowType(), Qt::Window);
    // With no parent, Qt does not hide or close this window along with the results window. The
    // results form has to do that itself, which HideWithCompanion and CloseResults are tested for
    // below.
    EXPECT_EQ(composition().parentWidget(), nullptr);
    EXPECT_EQ(composition().CopyButton()->text(), QStringLiteral("ｺﾋﾟｰ(&C)"));
    EXPECT_EQ(composition().ExitButton()->text(), QStringLiteral("閉じる(&X)"));
    // The window can be reached before it was ever opened, and merely asking for it must not show
    // it.
    EXPECT_FALSE(composition().isVisible());
}

// Opens the window by the graph menu's action and checks its place, its caption and one cell
// against a direct calculation.
TEST_F(GraphWindowTest, OpensBesideTheResultsWithTheSetsSpecies)
{
    QWidget mainWindow;  // lends its frame to windows not yet shown
    mainWindow.show();
    form.ShowResults();
    form.move(10, 40);  // room on the right, on the test screen
    // Counted only after ShowResults, so that calls made while the results window came up are not
    // taken for the one the composition window must cause.
    const int before = keepOnTopCalls;
    form.CompositionAction()->trigger();

    EXPECT_TRUE(composition().isVisible());
    EXPECT_TRUE(form.State().CompositionShown);
    EXPECT_GT(keepOnTopCalls, before) << "keep-on-top takes in the new window";
    EXPECT_EQ(headers(), (QStringList{"Temp./ﾟC", "CO2", "CH4", "CO", "H2"}));
    // The headers are bare names: the window says above them what the numbers are.
    const auto* caption = composition().findChild<QLabel*>(QStringLiteral("CaptionLabel"));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isVisible());
    EXPECT_EQ(caption->text(), QStringLiteral("平衡組成(ﾓﾙ分率)"));
    EXPECT_LE(caption->geometry().bottom(), composition().TableView()->mapTo(&composition(), QPoint(0, 0)).y())
        << "above the table";
    // An ordinary run fills every fourth of the 33 points, 0, 4, ... 32, which makes 9 rows. Row 4
    // is therefore point 16, the 400 degree point used for the expected value.
    ASSERT_EQ(composition().TableView()->rowCount(), 9);
    const Composition at400 =
        EquilibriumComposition(results.Reaction, SolverLnKp(results.Celsius.Kp[16], results.Celsius.LnKp[16]));
    EXPECT_EQ(composition().TableView()->item(4, 0)->text(), QStringLiteral("400"));
    // Column 0 holds the temperature, so species n stands in column n + 1: column 3 is Species[2],
    // the CO of this reaction.
    EXPECT_EQ(composition().TableView()->item(4, 3)->text(),
              FractionCellText(at400.Species[2].Fraction, at400.Species[2].LnFraction));

    const QRect resultsFrame = form.frameGeometry();
    const QRect beside = composition().frameGeometry();
    const QRect screen = form.screen()->geometry();
    EXPECT_TRUE(screen.contains(beside));
    // The results frame is shrunk by one pixel on each side, so windows that just touch or share
    // an edge do not count as overlapping.
    EXPECT_FALSE(beside.intersects(resultsFrame.adjusted(1, 1, -1, -1))) << "beside, not over the results";
    EXPECT_NEAR(beside.top(), resultsFrame.top(), 1);
    EXPECT_GE(beside.left(), resultsFrame.right()) << "on its right";
}

// A run hides both windows; its end brings the composition back, refreshed, only if it was
// open; the results window's close closes it too.
TEST_F(GraphWindowTest, HiddenWithTheResultsAndBackOnlyIfItWasOpen)
{
    form.ShowResults();
    form.OpenComposition();
    form.HideWithCompanion();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(composition().isVisible());
    // Hiding for a run differs from closing: the flag is what ShowResults later reads to decide
    // whether the composition comes back, so HideWithCompanion must not clear it.
    EXPECT_TRUE(form.State().CompositionShown) << "the flag stays for the end of the run";

    // The next run's set: another reaction, kept with it.
    results.Reaction.Product = {QStringLiteral("CO"), QStringLiteral("H2"), QString(), QString()};
    results.Reaction.Reactant = {QStringLiteral("CO2"), QStringLiteral("C2H6"), QString(), QString()};
    // A run in this precision fills all 33 points instead of every fourth, so the refreshed table
    // grows from 9 rows to 33. Together with the new species this shows that the whole table was
    // rebuilt, not just its headers.
    results.RunTetraPrecision = true;
    form.ShowResults();
    EXPECT_TRUE(composition().isVisible());
    EXPECT_EQ(headers(), (QStringList{"Temp./ﾟC", "CO2", "C2H6", "CO", "H2"})) << "refreshed";
    EXPECT_EQ(composition().TableView()->rowCount(), 33);

    // The exit button, the close box and the closing of the results window are three separate ways
    // out. All must clear CompositionShown, or the next run would bring back a window the user had
    // closed.
    composition().ExitButton()->click();
    EXPECT_FALSE(composition().isVisible());
    EXPECT_FALSE(form.State().CompositionShown);
    form.HideWithCompanion();
    form.ShowResults();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(composition().isVisible()) << "closed, it stays closed";

    form.OpenComposition();
    composition().close();  // the close box
    EXPECT_FALSE(form.State().CompositionShown);
    form.OpenComposition();
    form.CloseResults();
    EXPECT_FALSE(composition().isVisible());
    EXPECT_FALSE(form.State().CompositionShown);
}

// The composition follows the units of the results table while it is open, with no new run and no
// reopening.
TEST_F(GraphWindowTest, TheTablesUnitSwitchRedrawsTheComposition)
{
    form.ShowResults();
    form.OpenComposition();
    const QPoint inTemperatureColumn = form.NumberArea()->contentsRect().topLeft() + QPoint(20, 40);
    QTest::mouseClick(form.NumberArea(), Qt::LeftButton, {}, inTemperatureColumn);
    EXPECT_EQ(headers().value(0), QStringLiteral("Temp./K"));
    // The Kelvin grid has temperatures of its own and starts at 300 K. It is not the Celsius
    // column converted, so the fractions must change with the temperatures.
    EXPECT_EQ(composition().TableView()->item(0, 0)->text(), QStringLiteral("300"));
    // Row 8 is the last of the 9 rows. It is compared as a whole with a table composed directly
    // for the new units, which would differ if only the header had been switched.
    EXPECT_EQ(composition().Table().Rows[8].Fractions,
              ComposeCompositionTable(results, {true, true}).Rows[8].Fractions);
}

TEST_F(GraphWindowTest, TheCompositionsControlsReachTheStatusLine)
{
    MiniHelpLog help;
    form.SetMiniHelpSink(&help);
    form.ShowResults();
    form.OpenComposition();
    // The table is entered by its viewport, since that inner widget is the one that receives the
    // mouse in a Qt item view. The window itself comes last, to see the text cleared.
    for (QWidget* widget :
         {static_cast<QWidget*>(composition().CopyButton()), static_cast<QWidget*>(composition().ExitButton()),
          composition().TableView()->viewport(), static_cast<QWidget*>(&composition())}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    // The calls come in the order of the moves above. The final empty text belongs to the window's
    // background, which has no help of its own and must not leave the table's text standing.
    EXPECT_EQ(help.Calls, (QStringList{"show:ｸﾘｯﾌﾟﾎﾞｰﾄﾞに平衡組成をｺﾋﾟｰします", "show:平衡組成を閉じます",
                                       "show:各温度の平衡組成(ﾓﾙ分率)を表示します", "show:"}));
}

// ---- The whole mixture ----

// A mixture of the candidates H2, CO, CO2, CH4, H2O at every point of the run, one point (the
// fourth) without an answer; the calls counted with the choice each was for.
class WholeMixtureWindowTest : public GraphWindowTest {
protected:
    void SetUp() override
    {
        // The base goes first because it installs hooks of its own; the other way round, its set
        // without a mixture would be the last one given to the form.
        GraphWindowTest::SetUp();
        ResultsForm::Hooks hooks{{}, {}, {}, {}};
        // Stands in for the calculation with fixed fractions, so the tests check when the window
        // asks for a mixture and how it shows the answer, not the chemistry. It runs once for each
        // request, which makes the length of choices the number of calculations.
        hooks.CalculateMixture = [this](const MixtureChoice& choice) {
            choices << choice;
            MixtureResults m;
            m.Candidates.Names = {"H2", "CO", "CO2", "CH4", "H2O"};
            m.Graphite = choice.Graphite;
            // Both grids are filled in one call. That is what lets the window switch between
            // Celsius and Kelvin later without asking for the mixture again.
            for (const bool celsius : {false, true}) {
                // Steps as the run itself does, so the mixture has one point for each row of the
                // table: 9 in an ordinary run.
                for (int i = 0; i < GridPoints; i += results.PointStep()) {
                    MixturePoint p{celsius ? ResultSet::CelsiusKelvinAt(i) : ResultSet::KelvinAt(i), {}};
                    // Point 12 is the fourth at a step of 4 (0, 4, 8, 12) and has no answer in
                    // either grid. The fractions below are filled in all the same, so a table that
                    // did not look at Found would show numbers there.
                    p.Solution.Found = i != 12;
                    // Natural logarithms in the order of the candidates' names: H2 0.3, CO 0.3,
                    // CO2 0.2, CH4 0.16 and H2O 0.04, which add up to 1.
                    p.Solution.LnFractions = {std::log(0.3), std::log(0.3), std::log(0.2), std::log(0.16),
                                              std::log(0.04)};
                    p.Solution.Graphite = 0.5;
                    (celsius ? m.Celsius : m.Kelvin).push_back(p);
                }
            }
            return m;
        };
        // The same names in the same order as the mixture's candidates; the exclusion list shows
        // them in this order, so CH4 is its item 3.
        hooks.MixtureCandidates = [] { return QStringList{"H2", "CO", "CO2", "CH4", "H2O"}; };
        hooks.MixtureChoicesChanged = [this] { ++saves; };
        form.SetHooks(hooks);
    }

    // Holds copies of the choices as they were at each request, so a later change in the window
    // does not alter what was recorded.
    QList<MixtureChoice> choices;
    // Counts how often the window reported a change of the choices that would have to be stored.
    int saves = 0;
};

TEST_F(WholeMixtureWindowTest, TheChoicesAndTheirControls)
{
    EXPECT_EQ(composition().ReactionOnlyButton()->text(), QStringLiteral("反応式のみ(&R)"));
    EXPECT_EQ(composition().WholeMixtureButton()->text(), QStringLiteral("全成分(&W)"));
    EXPECT_EQ(composition().GraphiteCheck()->text(), QStringLiteral("固体炭素(ｸﾞﾗﾌｧｲﾄ)の析出を考慮(&G)"));
    EXPECT_EQ(composition().ExcludeButton()->text(), QStringLiteral("除外(&E)..."));
    EXPECT_TRUE(composition().ReactionOnlyButton()->isChecked());
    // The choices of the whole mixture wait for it.
    for (QWidget* control :
         {static_cast<QWidget*>(composition().GraphiteCheck()), static_cast<QWidget*>(composition().ExcludeButton()),
          static_cast<QWidget*>(composition().ShowAllCheck())})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(composition().LogAxisCheck()->isEnabled()) << "the graph's axis belongs to both";

    // Written straight into the state before the window opens, as choices kept from earlier would
    // be. Of the four flags only the last, the logarithmic axis, is off; the list after them names
    // the excluded compounds.
    form.State().Mixture = {true, true, true, false, {QStringLiteral("CH4")}};
    form.ShowResults();
    form.OpenComposition();
    EXPECT_TRUE(composition().WholeMixtureButton()->isChecked()) << "the stored choices shown";
    EXPECT_TRUE(composition().GraphiteCheck()->isChecked());
    EXPECT_TRUE(composition().GraphiteCheck()->isEnabled());
    EXPECT_TRUE(composition().ShowAllCheck()->isChecked());
    EXPECT_FALSE(composition().LogAxisCheck()->isChecked());
    // Qt reports a change of a check box or radio button also when code sets it. Filling the
    // controls from the state must therefore not pass for a user's choice.
    EXPECT_EQ(saves, 0) << "showing them is no change";
}

// Calculated only while the window shows the whole mixture: when it is shown, at the end of a
// run while it is, and at a change of the compounds it may hold; a switch of units, of the
// species shown or of the axis composes the table anew from the mixture already calculated.
TEST_F(WholeMixtureWindowTest, TheMixtureRunsOnlyWhileShown)
{
    form.ShowResults();
    form.OpenComposition();
    EXPECT_TRUE(choices.isEmpty()) << "the one reaction needs no mixture";
    EXPECT_EQ(headers(), (QStringList{"Temp./ﾟC", "CO2", "CH4", "CO", "H2"}));

    // One click has three effects to check: a single calculation, the state changed and one report
    // for saving.
    composition().WholeMixtureButton()->click();
    ASSERT_EQ(choices.size(), 1);
    EXPECT_FALSE(choices[0].Graphite);
    EXPECT_TRUE(form.State().Mixture.WholeMixture);
    EXPECT_EQ(saves, 1);
    // The reaction's species keep their places and the remaining candidate, H2O, follows. The
    // order is not that of the mixture's own list, which starts with H2.
    EXPECT_EQ(headers(), (QStringList{"Temp./ﾟC", "CO2", "CH4", "CO", "H2", "H2O"}));
    // Row 3 is point 12 of the run, 300 degrees Celsius. Its cells stay empty and the note below
    // the table names the temperature.
    EXPECT_EQ(composition().TableView()->item(3, 1)->text(), QString()) << "the point without an answer";
    EXPECT_EQ(composition().NoteLabel()->text(), MixtureFailureNote(300, {}));

    composition().LogAxisCheck()->click();
    composition().ShowAllCheck()->click();
    const QPoint inTemperatureColumn = form.NumberArea()->contentsRect().topLeft() + QPoint(20, 40);
    QTest::mouseClick(form.NumberArea(), Qt::LeftButton, {}, inTemperatureColumn);
    EXPECT_EQ(headers().value(0), QStringLiteral("Temp./K"));
    EXPECT_EQ(choices.size(), 1) << "nothing to calculate anew";
    // The first click on the whole mixture and the two clicks on the axis and on the species shown
    // make 3. The switch of units belongs to the results window and is not reported as a change of
    // the mixture's choices.
    EXPECT_EQ(saves, 3);

    // Graphite changes the equilibrium itself, so unlike the axis or the species shown it needs a
    // new calculation.
    composition().GraphiteCheck()->click();
    ASSERT_EQ(choices.size(), 2);
    EXPECT_TRUE(choices[1].Graphite);
    EXPECT_EQ(headers().mid(headers().size() - 2), (QStringList{"析出C/mol", "炭素活量"}));
    // Shown right of the temperature, where the narrow window has them in view.
    const QHeaderView* header = composition().TableView()->horizontalHeader();
    // logicalIndex takes a place on the screen and gives the column shown there. With the
    // temperature, five species and two graphite columns, places 1 and 2 must show columns 6 and
    // 7, the last two.
    EXPECT_EQ(header->logicalIndex(1), headers().size() - 2);
    EXPECT_EQ(header->logicalIndex(2), headers().size() - 1);

    // Hiding leaves the window marked as open, so ShowResults brings it back and the new run needs
    // a mixture of its own: the third calculation.
    form.HideWithCompanion();
    form.ShowResults();  // the end of the next run, the window shown
    EXPECT_EQ(choices.size(), 3);

    composition().ExitButton()->click();
    form.ShowResults();
    EXPECT_EQ(choices.size(), 3) << "closed, the window asks for nothing";
    // Chosen while the window is closed; the choice must still be in force at the next opening,
    // which then asks for no mixture.
    composition().ReactionOnlyButton()->setChecked(true);
    form.OpenComposition();
    EXPECT_EQ(choices.size(), 3) << "the one reaction shown";
    EXPECT_EQ(headers(), (QStringList{"Temp./K", "CO2", "CH4", "CO", "H2"}));
    // The places of columns belong to the header, not to the cells. The graphite columns' move to
    // the front must be undone, or it would reorder the reaction's columns.
    for (int c = 0; c < header->count(); ++c)
        EXPECT_EQ(header->logicalIndex(c), c) << "the one reaction's columns in their own order";
}

// Goes through the list by cancelling, by excluding one compound and by keeping only two. A tick
// means that a compound takes part, so Excluded holds the names without one.
TEST_F(WholeMixtureWindowTest, TheListOfCandidatesExcludesCompounds)
{
    form.State().Mixture.WholeMixture = true;
    form.ShowResults();
    form.OpenComposition();
    ASSERT_EQ(choices.size(), 1);
    composition().ExcludeButton()->click();
    // Fetched again after each opening rather than kept, so the test does not depend on the form
    // using the same list window twice.
    CandidateListForm* list = form.CandidateList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->List()->count(), 5);
    EXPECT_EQ(list->List()->item(3)->text(), QStringLiteral("CH4"));
    EXPECT_EQ(list->List()->item(3)->checkState(), Qt::Checked);
    list->List()->item(3)->setCheckState(Qt::Unchecked);
    // Unticking alone changes nothing: the ticks count only once OK is pressed, and cancelling
    // causes neither a calculation nor a save.
    list->CancelButton()->click();
    EXPECT_EQ(choices.size(), 1) << "cancelled";

    composition().ExcludeButton()->click();
    list = form.CandidateList();
    list->List()->item(3)->setCheckState(Qt::Unchecked);
    list->OkButton()->click();
    EXPECT_FALSE(list->isVisible());
    ASSERT_EQ(choices.size(), 2);
    EXPECT_EQ(choices[1].Excluded, QStringList{QStringLiteral("CH4")});
    EXPECT_EQ(form.State().Mixture.Excluded, QStringList{QStringLiteral("CH4")});
    // Only the OK was reported. The whole mixture was switched on directly in the state, which
    // counts as no change by the user.
    EXPECT_EQ(saves, 1);

    composition().ExcludeButton()->click();
    EXPECT_EQ(form.CandidateList()->List()->item(3)->checkState(), Qt::Unchecked) << "the list shows the exclusion";

    // Only a few counted: all unticked, two ticked back.
    list = form.CandidateList();
    EXPECT_EQ(list->UncheckAllButton()->text(), QStringLiteral("すべて外す(&N)"));
    EXPECT_EQ(list->CheckAllButton()->text(), QStringLiteral("すべて含める(&A)"));
    list->CheckAllButton()->click();
    EXPECT_TRUE(list->Excluded().isEmpty());
    list->UncheckAllButton()->click();
    // Excluded reads the ticks as they stand in the open list, before OK, and gives the names in
    // the order of the list.
    EXPECT_EQ(list->Excluded(), (QStringList{"H2", "CO", "CO2", "CH4", "H2O"}));
    list->List()->item(0)->setCheckState(Qt::Checked);
    list->List()->item(1)->setCheckState(Qt::Checked);
    list->OkButton()->click();
    ASSERT_EQ(choices.size(), 3);
    // The new exclusions replace the old ones instead of adding to them: H2 and CO are ticked
    // again, and CH4 is there because it is unticked now, not because it was excluded before.
    EXPECT_EQ(choices[2].Excluded, (QStringList{"CO2", "CH4", "H2O"}));
}

TEST_F(WholeMixtureWindowTest, TheChoicesExplainThemselvesInTheStatusLine)
{
    MiniHelpLog help;
    form.SetMiniHelpSink(&help);
    // Switched on because the graphite check box and the exclude button are disabled while only
    // the reaction is shown.
    form.State().Mixture.WholeMixture = true;
    form.ShowResults();
    form.OpenComposition();
    for (QWidget* widget :
         {static_cast<QWidget*>(composition().WholeMixtureButton()),
          static_cast<QWidget*>(composition().GraphiteCheck()), static_cast<QWidget*>(composition().ExcludeButton()),
          static_cast<QWidget*>(composition().GraphArea())}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    EXPECT_EQ(help.Calls, (QStringList{"show:原料の元素からできるすべての化合物の平衡組成を表示します",
                                       "show:固体炭素(ｸﾞﾗﾌｧｲﾄ)が析出できるものとして計算します",
                                       "show:全成分の計算から除く化合物を選びます",
                                       "show:ﾓﾙ分率の温度変化です(右ｸﾘｯｸでｺﾋﾟｰ・保存)"}));
}

// The whole mixture's table is wider than the window: the user may widen it, and the table
// gets all that, the buttons keeping to the right and the notes below; never smaller than at
// first.
TEST_F(WholeMixtureWindowTest, AWiderWindowGivesTheTableItsWidth)
{
    form.State().Mixture.WholeMixture = true;
    form.ShowResults();
    form.OpenComposition();
    CompositionForm& window = composition();
    // Size and positions are taken from the window as it first opens. All later checks are
    // differences from these, so they do not depend on the font or the screen.
    const QSize first = window.size();
    const QRect table = window.TableView()->geometry();
    const QPoint exit = window.ExitButton()->pos();
    const QPoint copy = window.CopyButton()->pos();
    const int gapRight = window.width() - window.ExitButton()->geometry().right();
    window.resize(first + QSize(240, 120));
    // Lets pending resize and layout events run, so that the positions read below are the final
    // ones.
    QApplication::processEvents();
    EXPECT_EQ(window.TableView()->width(), table.width() + 240);
    EXPECT_EQ(window.TableView()->height(), table.height() + 120);
    // The buttons keep their size and move by the full growth, 240 to the right and 120 down,
    // while the table above takes the same amounts as width and height.
    EXPECT_EQ(window.ExitButton()->pos(), exit + QPoint(240, 120));
    EXPECT_EQ(window.CopyButton()->pos(), copy + QPoint(240, 120));
    EXPECT_EQ(window.width() - window.ExitButton()->geometry().right(), gapRight);
    EXPECT_GE(window.NoteLabel()->y(),
              window.TableView()->mapTo(&window, QPoint(0, 0)).y() + window.TableView()->height());
    // Asks for less than the first size while the window is at its larger one. Qt stops at the
    // minimum size, so the result must be exactly the first size.
    window.resize(first - QSize(100, 100));
    EXPECT_EQ(window.size(), first) << "no smaller than its first size";
}

// The graph plots the shown table, and its menu copies it as the results graph's does.
TEST_F(WholeMixtureWindowTest, TheGraphShowsTheTable)
{
    form.State().Mixture.WholeMixture = true;
    form.ShowResults();
    form.OpenComposition();
    // The area is drawn into an image before and after the click; a difference shows that the axis
    // choice reached the drawn graph and not just the state.
    const QImage before = composition().GraphArea()->grab().toImage();
    composition().LogAxisCheck()->click();
    EXPECT_NE(composition().GraphArea()->grab().toImage(), before) << "the other axis drawn";
    EXPECT_EQ(composition().GraphMenu()->actions(),
              (QList<QAction*>{composition().CopyFigureAction(), composition().SaveFigureAction()}));
    // Composed from the window's own table and units, so it has the species the user sees, and the
    // legend must have one entry for each of them.
    const Figure figure = ComposeFractionFigure(composition().Table(), composition().Units(), false);
    ASSERT_EQ(figure.Graphs.size(), 1);
    EXPECT_EQ(figure.Graphs[0].Legend.size(), composition().Table().SpeciesCount());
}

}  // namespace
