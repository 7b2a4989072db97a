#include "shell/ShellSession.h"

#include "CaseName.h"
#include "MemoryFileStore.h"
#include "ScriptedPrompter.h"
#include "calc/ResultSet.h"
#include "editing/EntryPanelModel.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

using Kind = PanelControl::Kind;

// The session is given only this folder and builds the two paths below from it, so they must match
// the names it uses. The closing slash matters: file names are appended directly to the base.
const QString base = QStringLiteral("/work/");
const QString ini = QStringLiteral("/work/Kendrova.ini");
const QString env = QStringLiteral("/work/Kendrova.env");

// A screen of 19200 × 14400 twips (1280 × 960 pixels at 96 dpi) and a main window of 6000 × 4000.
class FakeWindows : public ShellWindows {
public:
    QPointF Main;
    QPointF Results;
    bool Minimised = false;
    QList<QPointF> MainMoves;

    QPointF MainPosition() const override { return Main; }
    // The size is fixed, so the centred place can be worked out by hand: (19200 - 6000) / 2 = 6600
    // across and (14400 - 4000) / 2 = 5200 down.
    QSizeF MainSize() const override { return {6000, 4000}; }
    bool MainMinimised() const override { return Minimised; }
    QRectF Screen() const override { return {0, 0, 19200, 14400}; }
    void MoveMain(QPointF position) override
    {
        // The move is stored as the current place too, so a later MainPosition() reports it as a
        // real window would.
        Main = position;
        MainMoves << position;
    }
    QPointF ResultsPosition() const override { return Results; }
    void MoveResults(QPointF position) override { Results = position; }
};

// Splits a file with CR LF line ends into its lines. "B\r\n" splits into "B\r" and an empty piece;
// the empty piece is dropped and the CR chopped, which leaves the single line "B". The last byte
// of every line is chopped unseen, so a line ending in a bare LF would lose a real character.
QByteArrayList lines(const QByteArray& file)
{
    QByteArrayList all = file.split('\n');
    if (!all.isEmpty() && all.last().isEmpty())
        all.removeLast();
    for (QByteArray& line : all)
        line.chop(1);  // the CR
    return all;
}

// The value the file's last line of key holds, as the next start would read it.
QByteArray lastValue(const QByteArray& file, const QByteArray& key)
{
    // This start value tells a key that is absent from a key with an empty value. The loop does
    // not stop at the first hit, so a later line replaces an earlier one. For "MainLeft=1500" in
    // its quotes, mid(10) skips the opening quote, the eight letters and the equals sign, and
    // chopped(1) drops the closing quote, leaving 1500.
    QByteArray value = "(none)";
    for (const QByteArray& line : lines(file))
        if (line.startsWith('"' + key + '='))
            value = line.mid(key.size() + 2).chopped(1);
    return value;
}

class ShellSessionTest : public testing::Test {
protected:
    // Each call builds a new session over the same files, panel, results and windows. What an
    // earlier session wrote is therefore read again, but the panel also keeps its old contents: a
    // test that wants to see them come from the file must reset the panel first.
    void start()
    {
        session = std::make_unique<ShellSession>(files, base, panel, results, windows);
        session->Start();
    }

    MemoryFileStore files;
    EntryPanelModel panel;
    ResultsState results;
    FakeWindows windows;
    // Declared last so that it is destroyed first, while the objects it was given still exist.
    std::unique_ptr<ShellSession> session;
};

// With no state file and no marker, the start must write both by itself. Centring is a separate
// step after it, which is why the file still holds 0 while State() already holds 6600.
TEST_F(ShellSessionTest, AFirstStartWritesTheDefaultsAndCentresTheWindows)
{
    start();
    const QByteArrayList written = lines(files.Files.value(ini));
    ASSERT_EQ(written.size(), 36);
    // Written before the window was centred: the centred place is stored at exit.
    EXPECT_EQ(lastValue(files.Files[ini], "MainLeft"), "0");
    EXPECT_EQ(lastValue(files.Files[ini], "MainTop"), "0");
    EXPECT_EQ(lastValue(files.Files[ini], "UsualDirectory"), "/work/");
    // The start leaves the normal mark behind at once, although no marker was there; only a
    // minimised end changes it to A.
    EXPECT_EQ(files.Files.value(env), "B\r\n");
    EXPECT_TRUE(session->CentreMainWindow());
    EXPECT_EQ(windows.Main, QPointF(6600, 5200));
    EXPECT_EQ(session->State().MainLeft, 6600);
    EXPECT_EQ(results.ResultsPlacement, Placement::Unplaced);
    EXPECT_EQ(session->ResultDirectory(), base);
    EXPECT_EQ(panel.TetraPrecisionValue(), 1);
    EXPECT_FALSE(panel.IsCommandEnabled(PanelCommand::Calculate));
}

TEST_F(ShellSessionTest, RestoresTheReactionAndOptionsAsIfUntouched)
{
    files.Files[env] = "B\r\n";
    // Only 11 keys are given. The start fills the rest with defaults and writes the file back
    // whole, hence the 36 lines expected below.
    files.Files[ini] =
        "\"LimitPos=1\"\r\n\"PlotMode=2\"\r\n\"Reactant1=CO2\"\r\n\"Reactant2=CH4\"\r\n"
        "\"Product1=CO\"\r\n\"Pressure=2.5\"\r\n\"TetraPrecision=0\"\r\n"
        "\"MainLeft=1500\"\r\n\"MainTop=900\"\r\n\"ResultsLeft=7000\"\r\n\"ResultsTop=300\"\r\n";
    start();
    EXPECT_EQ(panel.Text({Kind::React, 0}), "CO2");
    EXPECT_EQ(panel.Text({Kind::React, 1}), "CH4");
    EXPECT_EQ(panel.Text({Kind::Product, 0}), "CO");
    EXPECT_EQ(panel.Text({Kind::Pressure, 0}), "2.5");
    EXPECT_EQ(panel.LimitPos(), 1);
    EXPECT_TRUE(panel.IsCommandEnabled(PanelCommand::Calculate));
    EXPECT_EQ(panel.TetraPrecisionValue(), 0);
    EXPECT_EQ(results.PlotMode, PlotQuantity::Conversion);
    // Restoring ran the edit rule, but nothing was typed yet.
    EXPECT_FALSE(panel.ReactionModified());
    EXPECT_FALSE(panel.ReactionHasFile());
    EXPECT_FALSE(panel.IsCommandEnabled(PanelCommand::Save));

    // The marker says the last end was normal, so there is nothing to centre and both windows stay
    // at the stored places.
    EXPECT_FALSE(session->CentreMainWindow());
    EXPECT_EQ(windows.Main, QPointF(1500, 900));
    EXPECT_EQ(windows.Results, QPointF(7000, 300));
    EXPECT_EQ(results.ResultsLeft, 7000);
    EXPECT_EQ(results.ResultsPlacement, Placement::Closed);
    EXPECT_EQ(lines(files.Files[ini]).size(), 36);
    EXPECT_EQ(lastValue(files.Files[ini], "Reactant2"), "CH4");
    EXPECT_EQ(lastValue(files.Files[ini], "ResultsLeft"), "7000");
}

// A limiting row no button shows still enables Calculate, and is kept until the user picks one.
TEST_F(ShellSessionTest, AStoredLimitWithoutItsButtonIsKeptUntilTheUserChooses)
{
    files.Files[ini] = "\"LimitPos=7\"\r\n\"PlotMode=5\"\r\n";
    start();
    // The panel reports no chosen row for 7, yet the file keeps 7. The stored number therefore has
    // to be held apart from the panel's, or the next write would replace it with -1.
    EXPECT_EQ(panel.LimitPos(), -1);
    EXPECT_TRUE(panel.IsCommandEnabled(PanelCommand::Calculate));
    EXPECT_EQ(results.PlotMode, PlotQuantity::DeltaG);
    EXPECT_EQ(lastValue(files.Files[ini], "LimitPos"), "7");
    EXPECT_EQ(lastValue(files.Files[ini], "PlotMode"), "5");

    // A write with no choice made in between must leave the stored number alone; only the picks
    // below may replace it.
    session->KeepNow();
    EXPECT_EQ(lastValue(files.Files[ini], "LimitPos"), "7");

    panel.SelectRestrict(2);
    results.PlotMode = PlotQuantity::LogKp;
    session->KeepNow();
    EXPECT_EQ(lastValue(files.Files[ini], "LimitPos"), "2");
    EXPECT_EQ(lastValue(files.Files[ini], "PlotMode"), "1");
}

struct PlaceCase {
    const char* name;
    float left, top;  // stored
    // Where the window must stand after the start. Each axis is judged alone: at left -5999 one
    // twip of the 6000 wide window still shows, so it stays; at -6001 it is past the edge, so left
    // becomes 6600 while top keeps 900. On the far side 19200 and 14400 still count as on the
    // screen, and 14401 does not.
    QPointF placed;
};
PRINT_CASE_AS_NAME(PlaceCase)

class ShellPlaceTest : public ShellSessionTest, public testing::WithParamInterface<PlaceCase> {};

// Screen 19200 × 14400, window 6000 × 4000: the centre is (6600, 5200).
TEST_P(ShellPlaceTest, OnlyAPlaceWhollyOffTheScreenIsCentred)
{
    const PlaceCase& c = GetParam();
    // Without the normal mark the stored place would not be used at all, and the cases could not
    // tell one place from another.
    files.Files[env] = "B\r\n";
    files.Files[ini] = QStringLiteral("\"MainLeft=%1\"\r\n\"MainTop=%2\"\r\n").arg(c.left).arg(c.top).toLatin1();
    start();
    // CentreMainWindow() is not called here: the start itself corrects a place that is off the
    // screen, and the state takes the corrected numbers.
    EXPECT_EQ(windows.Main, c.placed);
    EXPECT_EQ(QPointF(session->State().MainLeft, session->State().MainTop), c.placed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ShellPlaceTest,
                         testing::Values(PlaceCase{"onTheScreen", 1500, 900, {1500, 900}},
                                         PlaceCase{"partlyOffLeftAndTop", -5999, -3999, {-5999, -3999}},
                                         PlaceCase{"partlyOffRightAndBottom", 19200, 14400, {19200, 14400}},
                                         PlaceCase{"whollyOffLeft", -6001, 900, {6600, 900}},
                                         PlaceCase{"whollyOffBottom", 1500, 14401, {1500, 5200}},
                                         PlaceCase{"whollyOffBoth", 30000, -9000, {6600, 5200}}),
                         CaseName());
// clang-format on

struct MarkerCase {
    const char* name;
    // With nullopt no marker file is put in the store, which is a different case from a file whose
    // first line is empty.
    std::optional<QByteArray> marker;
    bool centred;
};
PRINT_CASE_AS_NAME(MarkerCase)

class ShellMarkerTest : public ShellSessionTest, public testing::WithParamInterface<MarkerCase> {};

// Both windows depend on the marker: a B in either case restores the stored places, and anything
// else, or no file, centres the main window and leaves the results window unplaced.
TEST_P(ShellMarkerTest, OnlyANormalEndKeepsTheStoredPlaces)
{
    const MarkerCase& c = GetParam();
    if (c.marker)
        files.Files[env] = *c.marker;
    files.Files[ini] = "\"MainLeft=1500\"\r\n\"MainTop=900\"\r\n";
    start();
    EXPECT_EQ(session->CentreMainWindow(), c.centred);
    EXPECT_EQ(windows.Main, c.centred ? QPointF(6600, 5200) : QPointF(1500, 900));
    EXPECT_EQ(results.ResultsPlacement, c.centred ? Placement::Unplaced : Placement::Closed);
    // Whatever the marker was, the running program leaves the normal mark in its place. The letter
    // is compared in upper case, so a lower case b may stay as it was.
    EXPECT_EQ(files.Files.value(env).left(1).toUpper(), "B");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ShellMarkerTest,
                         testing::Values(MarkerCase{"normalEnd", "B\r\n", false},
                                         MarkerCase{"lowerCase", "b\r\n", false},
                                         MarkerCase{"minimisedEnd", "A\r\n", true},
                                         MarkerCase{"emptyLine", "\r\n", true},
                                         MarkerCase{"missing", std::nullopt, true}),
                         CaseName());
// clang-format on

TEST_F(ShellSessionTest, AnExitWithoutKeepModeAppendsTheEnvironmentAndTheNextStartFoldsIt)
{
    files.Files[env] = "B\r\n";
    files.Files[ini] = "\"Reactant1=CO2\"\r\n\"KeepMode=0\"\r\n\"MainLeft=1500\"\r\n\"MainTop=900\"\r\n";
    start();
    panel.SetText({Kind::React, 0}, QStringLiteral("H2O"));
    windows.Main = {2000, 1000};
    windows.Results = {8000, 400};
    // With KeepMode 0 the end does not rewrite the file but appends 10 lines to the 36 the start
    // wrote, which makes 46. The appended places win because the last line of a key counts, and
    // the typed H2O is not among them.
    session->SaveAtEnd();

    const QByteArray& file = files.Files[ini];
    EXPECT_EQ(lines(file).size(), 46);
    // The reaction stays as the start wrote it; the places are those of the exit.
    EXPECT_EQ(lastValue(file, "Reactant1"), "CO2");
    EXPECT_EQ(lastValue(file, "MainLeft"), "2000");
    EXPECT_EQ(lastValue(file, "ResultsTop"), "400");
    EXPECT_EQ(files.Files[env], "B\r\n");

    // A fresh panel is assigned into the same object, so the CO2 found after the next start can
    // only have come from the file.
    panel = EntryPanelModel();
    start();
    EXPECT_EQ(lines(files.Files[ini]).size(), 36);
    EXPECT_EQ(windows.Main, QPointF(2000, 1000));
    EXPECT_EQ(panel.Text({Kind::React, 0}), "CO2");
}

// No state file is given, so this also shows that KeepMode is on by default: the end replaces the
// file, which stays at 36 lines, instead of appending to it.
TEST_F(ShellSessionTest, AnExitWithKeepModeWritesTheWholeStateOfTheMoment)
{
    files.Files[env] = "B\r\n";
    start();
    panel.SetText({Kind::React, 0}, QStringLiteral("H2O"));
    panel.SelectRestrict(0);
    panel.TetraPrecClicked(false);
    session->State().KeepTopCheck = 1;  // a flag read as 1 is written back as 1
    windows.Main = {2000, 1000};
    session->SaveAtEnd();

    const QByteArray& file = files.Files[ini];
    EXPECT_EQ(lines(file).size(), 36);
    EXPECT_EQ(lastValue(file, "Reactant1"), "H2O");
    EXPECT_EQ(lastValue(file, "LimitPos"), "0");
    EXPECT_EQ(lastValue(file, "TetraPrecision"), "0");
    EXPECT_EQ(lastValue(file, "KeepTopCheck"), "1");
    EXPECT_EQ(lastValue(file, "MainLeft"), "2000");
}

// Minimised, the main window has no place of its own: the stored one is written, and the next
// start centres both windows.
TEST_F(ShellSessionTest, AMinimisedExitMarksTheFileAndKeepsTheStoredPlace)
{
    // The two modes write the file in different ways, one whole and one by appending, and both
    // must leave out the place of a minimised window.
    for (const bool keepMode : {true, false}) {
        SCOPED_TRACE(keepMode ? "KeepMode on" : "KeepMode off");
        // The store outlives a pass of the loop, so it is emptied to keep the first mode's files
        // out of the second.
        files.Files.clear();
        files.Files[env] = "B\r\n";
        files.Files[ini] = QStringLiteral("\"MainLeft=1500\"\r\n\"MainTop=900\"\r\n\"KeepMode=%1\"\r\n")
                               .arg(keepMode ? -1 : 0)
                               .toLatin1();
        panel = EntryPanelModel();
        windows.Minimised = false;
        start();
        windows.Minimised = true;
        // A place that would be easy to spot in the file if the end took it from the window
        // instead of from the stored state.
        windows.Main = {-32000, -32000};
        session->SaveAtEnd();
        EXPECT_EQ(files.Files[env], "A\r\n");
        EXPECT_EQ(lastValue(files.Files[ini], "MainLeft"), "1500");
        EXPECT_EQ(lastValue(files.Files[ini], "MainTop"), "900");

        windows.Minimised = false;
        panel = EntryPanelModel();
        start();
        // The stored 1500 and 900 are on the screen, so it is the A mark alone that causes the
        // centring. The start then sets the mark back to B, so that one minimised end does not
        // affect later starts.
        EXPECT_TRUE(session->CentreMainWindow());
        EXPECT_EQ(files.Files[env], "B\r\n");
    }
}

TEST_F(ShellSessionTest, TheGatherHookPutsInWhatLivesElsewhere)
{
    start();
    // The hook gets the settings as they are gathered for a write and may overwrite them. It is
    // set after the start, so KeepNow() is the first write to carry its folder.
    session->SetGatherHook([](Settings& s) { s.UsualDirectory = QStringLiteral("/home/u/reactions/"); });
    session->KeepNow();
    EXPECT_EQ(lastValue(files.Files[ini], "UsualDirectory"), "/home/u/reactions/");
}

// Files that cannot be read or written are passed over: defaults stand and the start goes on.
TEST_F(ShellSessionTest, FilesThatFailChangeNothingButTheFiles)
{
    files.Files[ini] = "\"Reactant1=CO2\"\r\n";
    files.Unreadable << ini << env;
    files.FailWith = ErrorNumber::PermissionDenied;
    start();
    // The store does hold CO2 for this key, so an empty field proves that the failed read left the
    // default standing.
    EXPECT_EQ(panel.Text({Kind::React, 0}), "");
    EXPECT_TRUE(session->CentreMainWindow());
    EXPECT_EQ(windows.Main, QPointF(6600, 5200));
    session->SaveAtEnd();
    EXPECT_EQ(files.Files[ini], "\"Reactant1=CO2\"\r\n");
    EXPECT_FALSE(files.Files.contains(env));
}

// ---- The end of the program ----

const MessagePrompt ExitQuestion{QStringLiteral("現在の反応系ﾃﾞｰﾀを保存していませんが強制終了しますか？"),
                                 PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No,
                                 QStringLiteral("Solvarinの終了")};

// An end without the question would lose the edits; a question about an untouched reaction only
// gets in the way.
TEST_F(ShellSessionTest, TheExitQuestionIsAskedOnlyAboutUnsavedEdits)
{
    start();
    ScriptedPrompter prompter;
    EXPECT_TRUE(session->MayExit(prompter)) << "nothing typed yet";
    EXPECT_TRUE(prompter.Messages.isEmpty());

    panel.SetText({Kind::React, 0}, QStringLiteral("CO"));
    // No comes first, because a refused exit must leave the session running and able to ask again;
    // the two rounds together give the two questions checked below.
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        prompter.Answers.push_back(answer);
        EXPECT_EQ(session->MayExit(prompter), answer == PromptAnswer::Yes);
    }
    EXPECT_EQ(prompter.Messages, (QList<MessagePrompt>{ExitQuestion, ExitQuestion}));
}

struct LogOutCase {
    const char* name;
    bool started;
    bool ending;
    bool edited;
    bool mayAsk;                         // the session manager lets the program talk to the user
    std::optional<PromptAnswer> answer;  // nullopt: no question expected
    // The first member is true in just the two cases where the question is put to the user, and
    // the second is the step to take.
    LogOutAnswer expected;
};
PRINT_CASE_AS_NAME(LogOutCase)

class ShellLogOutTest : public ShellSessionTest, public testing::WithParamInterface<LogOutCase> {};

// A question the user cannot see would hold up the log-out; a No cancels it.
TEST_P(ShellLogOutTest, ALogOutEndsAsTheExitCommandDoes)
{
    const LogOutCase& c = GetParam();
    // Built here and not by start(), because one case needs a session that exists but has not been
    // started.
    session = std::make_unique<ShellSession>(files, base, panel, results, windows);
    if (c.started)
        session->Start();
    if (c.edited)
        panel.SetText({Kind::React, 0}, QStringLiteral("CO"));
    // An end already begun must make the log-out do nothing, even with edits unsaved and talking
    // allowed; otherwise the user could be asked a second time.
    if (c.ending) {
        ASSERT_TRUE(session->BeginEnd());
    }
    ScriptedPrompter prompter;
    if (c.answer)
        prompter.Answers.push_back(*c.answer);
    EXPECT_EQ(session->AtLogOut(c.mayAsk, prompter), c.expected);
    EXPECT_EQ(prompter.Messages, c.answer ? QList<MessagePrompt>{ExitQuestion} : QList<MessagePrompt>{});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellLogOutTest,
    testing::Values(LogOutCase{"beforeTheStart", false, false, true, true, std::nullopt, {false, LogOutStep::Nothing}},
                    LogOutCase{"alreadyEnding", true, true, true, true, std::nullopt, {false, LogOutStep::Nothing}},
                    LogOutCase{"untouched", true, false, false, true, std::nullopt, {false, LogOutStep::End}},
                    LogOutCase{"editedNoTalking", true, false, true, false, std::nullopt, {false, LogOutStep::End}},
                    LogOutCase{"editedYes", true, false, true, true, PromptAnswer::Yes, {true, LogOutStep::End}},
                    LogOutCase{"editedNo", true, false, true, true, PromptAnswer::No, {true, LogOutStep::Refuse}}),
    CaseName());
// clang-format on

// The composition window's choices live in a file of their own, read at the start and written at
// every change; the last-state file keeps its 36 lines.
TEST_F(ShellSessionTest, TheMixtureChoicesHaveAFileOfTheirOwn)
{
    const QString own = base + MixtureSettingsFileName;
    files.Files[own] = "\"WholeMixture=-1\"\r\n\"Graphite=-1\"\r\n\"Exclude=CH4\"\r\n";
    start();
    EXPECT_TRUE(results.Mixture.WholeMixture);
    EXPECT_TRUE(results.Mixture.Graphite);
    EXPECT_EQ(results.Mixture.Excluded, QStringList{QStringLiteral("CH4")});

    results.Mixture.Excluded << QStringLiteral("C2H6");
    results.Mixture.Graphite = false;
    session->SaveMixtureChoices();
    // Read back into fresh choices and compared as a whole, so a choice that was not written, such
    // as the second excluded name, shows up as a difference.
    MixtureViewChoices read;
    ReadMixtureSettings(files, own, read);
    EXPECT_EQ(read, results.Mixture);
    EXPECT_EQ(lines(files.Files[ini]).size(), 36);
    session->SaveAtEnd();
    EXPECT_EQ(lines(files.Files[ini]).size(), 36) << "nothing of the mixture in the last-state file";
}

// BeginEnd() gives true to its first caller only. Whoever gets false must not run the end again.
TEST_F(ShellSessionTest, TheEndRunsOnce)
{
    start();
    EXPECT_FALSE(session->Ending());
    EXPECT_TRUE(session->BeginEnd());
    EXPECT_TRUE(session->Ending());
    EXPECT_FALSE(session->BeginEnd());
}

// A signal during the splash ends the program before its start: the defaults must never
// replace the user's file.
TEST_F(ShellSessionTest, NothingIsWrittenAtAnEndBeforeTheStart)
{
    files.Files[ini] = "\"Reactant1=CO2\"\r\n";
    files.Files[env] = "B\r\n";
    const auto before = files.Files;
    session = std::make_unique<ShellSession>(files, base, panel, results, windows);
    EXPECT_FALSE(session->Started());
    // Minimised, so that a write at this point would turn the marker from B to A and be noticed,
    // besides any change to the state file.
    windows.Minimised = true;
    session->SaveAtEnd();
    EXPECT_EQ(files.Files, before);

    session->Start();
    EXPECT_TRUE(session->Started());
}

// The page takes the panel, the shown set and the results window's units as they are, and
// the print font and colour from the settings.
TEST_F(ShellSessionTest, ThePrintRequestTakesTheFontAndColourFromTheSettings)
{
    start();
    ResultSet shown;
    results.Units = {true, false};
    session->State().PrintFontName = QStringLiteral("VL PGothic");
    // 12.5 is exact in binary, so the float widens to the same double and the comparison below
    // needs no tolerance.
    session->State().PrintFontSize = 12.5f;
    const QDateTime now(QDate(2024, 5, 6), QTime(7, 8, 9));
    // Any value but 0 prints in colour, so 1 must work as well as -1.
    for (const std::int16_t colour : {std::int16_t(-1), std::int16_t(0), std::int16_t(1)}) {
        session->State().ColorPrintMode = colour;
        const PageRequest request = session->PrintRequest(shown, now);
        // The request holds the addresses of the panel and the result set, not copies, so both
        // must outlive it.
        EXPECT_EQ(request.Panel, &panel);
        EXPECT_EQ(request.Results, &shown);
        EXPECT_EQ(request.Units, (DisplayUnits{true, false}));
        EXPECT_EQ(request.Now, now);
        EXPECT_EQ(request.FontFamily, QStringLiteral("VL PGothic"));
        EXPECT_EQ(request.FontPoints, 12.5);
        EXPECT_EQ(request.Colour, colour != 0) << colour;
    }
}

}  // namespace
