/*
 * Drives the Open, Save and Save As commands of a reaction file and checks what they leave in the
 * file, the panel, the title and the messages. The fixture joins a panel model and the commands to
 * a scripted prompter, a fixed clock and a file store, on disk or in memory. A test queues the
 * dialog's path and any answer first, then runs a command and compares whole panel states and
 * prompts. The path that Save writes to is held apart from the names the dialogs suggest, so a
 * declined or refused file can change a suggestion while the path stays.
 */
#include "shell/ReactionFileCommands.h"

#include "CaseName.h"
#include "MemoryFileStore.h"
#include "ScriptedPrompter.h"
#include "SpecialFiles.h"
#include "TempFiles.h"
#include "calc/ReactionFile.h"
#include "common/ErrorNumber.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Kind = PanelControl::Kind;

// The five fields of a row in the order the file holds them. panelState, fillEveryField and
// fileIndex go by this order, so a change here shifts the expected states. The pressure is left
// out because the file holds it once, after the rows.
constexpr Kind RowKinds[] = {Kind::ReactNum, Kind::React, Kind::Molar, Kind::ProductNum, Kind::Product};

// The commands get this as their clock, so a saved header ends in 04-01-1997 13:05:09, month
// first, and whole files can be compared byte for byte.
const QDateTime WrittenAt(QDate(1997, 4, 1), QTime(13, 5, 9));

// Open reports more than a missing file with this text: a folder, a pipe, a refused read, a file
// past the size bound and one without a single item get it too.
const QString NotFoundText = QStringLiteral("そのﾌｧｲﾙは存在しません。ﾌｧｲﾙ名を確認して下さい。");
const QString NotStandardText =
    QStringLiteral("このﾌｧｲﾙはSolvarinの標準ﾌｧｲﾙ形式と異なります。別のﾌｧｲﾙを指定して下さい。");
// The text for a write that fails although the folder exists: a refused write, a write cut short,
// or a folder or pipe at the chosen path.
const QString SaveFailedText =
    QStringLiteral("保存に失敗しました。ﾃﾞｨｽｸ容量が不足しているかもしれません。確認して下さい。");
const QString NoPathText = QStringLiteral("ﾊﾟｽ名が見つかりません");
const QString WriteErrorTitle = QStringLiteral("保存のｴﾗｰ");

// "; 平衡計算標準ﾌｧｲﾙ:" in code page 932.
const QByteArray HeaderBytes = "; \x95\xbd\x8d\x74\x8c\x76\x8e\x5a\x95\x57\x8f\x80\xcc\xa7\xb2\xd9:";

// Prompts are compared as values, so an expected one has to give the icon, buttons, answer and
// title besides the text. The title defaults to the program's; failures in the writer pass
// WriteErrorTitle.
MessagePrompt exclamation(const QString& text, const QString& title = ProgramTitle)
{
    return {text, PromptIcon::Exclamation, PromptButtons::Ok, PromptAnswer::Ok, title};
}

PanelControl at(Kind kind, int row = 0)
{
    return {kind, row};
}

// The index of a field in the order of the file; the pressure comes after the twenty fields.
int fileIndex(PanelControl field)
{
    // RowKinds does not hold the pressure, so it must be answered before the search below, which
    // ends only on a match.
    if (field.kind == Kind::Pressure)
        return 20;
    int k = 0;
    while (RowKinds[k] != field.kind)
        ++k;
    // Five fields to a row: the reactant name of row 2 is at 2 * 5 + 1 = 11, and the last product
    // name at 3 * 5 + 4 = 19.
    return field.row * 5 + k;
}

// The panel in the order of the file: twenty fields, the pressure, the selected row.
QStringList panelState(const PanelView& panel)
{
    // With four rows the list has 22 entries: the fields at 0 to 19, the pressure at 20 and the
    // selected row at 21. The row is kept as text so that one comparison covers the whole panel.
    QStringList state;
    for (int i = 0; i < PanelView::Rows; ++i)
        for (Kind kind : RowKinds)
            state << panel.Text({kind, i});
    state << panel.Text(at(Kind::Pressure));
    state << QStringLiteral("restrict %1").arg(panel.SelectedRestrict());
    return state;
}

using Filled = std::vector<std::pair<PanelControl, QString>>;

// A panel state with the given fields filled, every other one empty.
QStringList stateWith(const Filled& filled, int restrict)
{
    QStringList state;
    for (int i = 0; i < 21; ++i)
        state << QString();
    state << QStringLiteral("restrict %1").arg(restrict);
    for (const auto& [field, text] : filled)
        state[fileIndex(field)] = text;
    return state;
}

// Twenty quoted fields with row 0 of the dry reforming reaction, then further lines.
QByteArray fileWith(const QByteArray& afterFields)
{
    QByteArray bytes = HeaderBytes + "04-01-1997 13:05:09\r\n\"1\"\r\n\"CO2\"\r\n\"1\"\r\n\"2\"\r\n\"CO\"\r\n";
    // The first five fields are in the bytes above; these fifteen empty ones complete the twenty.
    // The caller's bytes then start at the limit line, followed by the pressure, so an empty
    // argument gives a file that ends before both.
    for (int i = 5; i < 20; ++i)
        bytes += "\"\"\r\n";
    return bytes + afterFields;
}

// The same row 0 that fileWith writes; the two have to change together, or read cases built on
// both fail.
const Filled DryRow0{{at(Kind::ReactNum), "1"},
                     {at(Kind::React), "CO2"},
                     {at(Kind::Molar), "1"},
                     {at(Kind::ProductNum), "2"},
                     {at(Kind::Product), "CO"}};

Filled dryRow0With(const QString& pressure)
{
    Filled filled = DryRow0;
    filled.emplace_back(at(Kind::Pressure), pressure);
    return filled;
}

// Holds one session of the commands for each test. The temporary folder is real in both modes;
// with the store in memory its paths serve only as keys.
class ReactionFileTest : public testing::Test {
protected:
    // inMemory: the files live in memory, where reads and writes fail on request; otherwise
    // they are on disk.
    explicit ReactionFileTest(bool inMemory = false)
        : commands(panel, prompter, inMemory ? static_cast<FileStore&>(memory) : disk, [] { return WrittenAt; })
    {
        commands.SetUsualDirectory(folder.Path(QString()) + u'/');
        // The hooks write to focusRequests and titles, which are declared after commands. They are
        // set here in the body, when every member exists, and let the tests count the focus
        // requests and see each new title.
        commands.SetHooks({[this] { ++focusRequests; }, [this](const QString& title) { titles << title; }});
    }

    // 1 CO2 + 1 CH4 = 2 CO + 2 H2, ratios 1 and 1, CO2 limiting, as typed.
    void typeDryReforming()
    {
        const Filled fields{{at(Kind::ReactNum, 0), "1"},   {at(Kind::React, 0), "CO2"},
                            {at(Kind::Molar, 0), "1"},      {at(Kind::ReactNum, 1), "1"},
                            {at(Kind::React, 1), "CH4"},    {at(Kind::Molar, 1), "1"},
                            {at(Kind::ProductNum, 0), "2"}, {at(Kind::Product, 0), "CO"},
                            {at(Kind::ProductNum, 1), "2"}, {at(Kind::Product, 1), "H2"}};
        for (const auto& [field, text] : fields)
            panel.SetText(field, text);
        panel.SelectRestrict(0);
    }

    // Every field holds text, so that a field a file leaves empty shows.
    void fillEveryField()
    {
        for (int i = 0; i < PanelView::Rows; ++i)
            for (Kind kind : RowKinds)
                panel.SetText({kind, i}, QStringLiteral("x"));
        panel.SetText(at(Kind::Pressure), QStringLiteral("x"));
        // Row 3 is not the default of 0, so a file without a usable limit line shows that Open
        // resets the row.
        panel.SelectRestrict(3);
    }

    void open(const QString& path)
    {
        // The path must be queued before the command runs, since the dialog takes it during the
        // call. If the command ends before its dialog, the path stays in the queue for the next
        // one.
        prompter.Files.push_back(path);
        commands.Open();
    }

    void saveAs(const QString& path)
    {
        // A target that already exists as a file brings up the overwrite question as well, so the
        // test must queue an answer before calling this.
        prompter.Files.push_back(path);
        commands.SaveAs();
    }

    // A reaction saved under name and then edited: the state of a session at work.
    QString savedAndEdited(const QString& name)
    {
        typeDryReforming();
        const QString path = folder.Path(name);
        saveAs(path);
        // The file was saved with an empty pressure, so from here the panel and the file differ: a
        // later Save shows as a last line of "2", and the reaction counts as modified with Save
        // enabled.
        panel.SetText(at(Kind::Pressure), QStringLiteral("2"));
        return path;
    }

    QStringList folderEntries() const
    {
        // Hidden entries and subfolders are listed, so a temporary file left behind by a write
        // would show, and the order by name makes lists comparable.
        return QDir(folder.Path(QString()))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    TempFolder folder;
    EntryPanelModel panel;
    ScriptedPrompter prompter;
    DiskFileStore disk;
    MemoryFileStore memory;
    // Built from references to panel, prompter and one of the stores, so it has to stay declared
    // after them: members are constructed in this order and destroyed in reverse.
    ReactionFileCommands commands;
    int focusRequests = 0;
    QStringList titles;
};

TEST_F(ReactionFileTest, SaveAsWritesTheFileByteForByte)
{
    typeDryReforming();
    // Half-width katakana take one byte each in code page 932 and the kanji below two, so both
    // widths of the encoding are covered.
    panel.SetText(at(Kind::React, 1), QStringLiteral("ﾒﾀﾝ"));
    panel.SetText(at(Kind::Product, 2), QStringLiteral("一酸化炭素"));
    panel.SetText(at(Kind::Product, 3), QStringLiteral(" a, b "));
    panel.SetText(at(Kind::Pressure), QStringLiteral("1.50"));
    panel.SelectRestrict(2);
    const QString path = folder.Path(QStringLiteral("dry.txt"));

    saveAs(path);

    // The lines are the header, twenty fields row by row, the limit as a row index counted from 0,
    // and the pressure. Row 2 limits, hence "2". A field left empty still takes its own line, as
    // "", because the reader goes by position.
    const QByteArray expected = HeaderBytes +
                                "04-01-1997 13:05:09\r\n"
                                "\"1\"\r\n\"CO2\"\r\n\"1\"\r\n\"2\"\r\n\"CO\"\r\n"
                                "\"1\"\r\n\"\xd2\xc0\xdd\"\r\n\"1\"\r\n\"2\"\r\n\"H2\"\r\n"
                                "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\x88\xea\x8e\x5f\x89\xbb\x92\x59\x91\x66\"\r\n"
                                "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\" a, b \"\r\n"
                                "\"2\"\r\n"
                                "\"1.50\"\r\n";
    EXPECT_EQ(TempFolder::Read(path), expected);
    EXPECT_TRUE(prompter.Messages.isEmpty()) << "a new file is written without a question";
}

TEST_F(ReactionFileTest, WithNoLimitingCompoundTheLimitLineHoldsOne)
{
    typeDryReforming();
    // -1 is the panel's state with no row selected; the file has no value of its own for it and
    // gets 1, the same as for the second row.
    panel.SelectRestrict(-1);
    const QString path = folder.Path(QStringLiteral("none.txt"));

    saveAs(path);

    // Splitting at LF leaves the CR on each line and one empty piece after the last line end.
    // Index 0 is the header and 1 to 20 are the fields, so the limit is at 21.
    const QList<QByteArray> lines = TempFolder::Read(path).split('\n');
    ASSERT_EQ(lines.size(), 24) << "23 lines, each ended by CR LF";
    EXPECT_EQ(lines[21], "\"1\"\r");
}

struct RoundTripCase {
    const char* name;
    int restrict;
    // The row selected after opening. It differs from restrict only when nothing was selected: -1
    // is written as "1" and reads back as row 1.
    int reopened;
};
PRINT_CASE_AS_NAME(RoundTripCase)

class ReactionFileRoundTripTest : public ReactionFileTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(ReactionFileRoundTripTest, SaveAsThenOpenGivesEveryFieldBack)
{
    // Texts that a reader could easily change: a number with a trailing zero, outer blanks, blanks
    // alone, commas, a full-width space, a tab and a backslash. Being quoted in the file, they
    // must come back unchanged.
    const Filled fields{{at(Kind::ReactNum, 0), "1.50"},
                        {at(Kind::React, 0), " carbon dioxide "},
                        {at(Kind::Molar, 0), "  "},
                        {at(Kind::React, 1), "a,b, c"},
                        {at(Kind::React, 2), "ソーダ\u3000ﾒﾀﾉｰﾙ"},
                        {at(Kind::ProductNum, 2), "2 mol"},
                        {at(Kind::Product, 3), "\\[x]\t;y"},
                        {at(Kind::Pressure), "1E-3"}};
    for (const auto& [field, text] : fields)
        panel.SetText(field, text);
    panel.SelectRestrict(GetParam().restrict);
    const QString path = folder.Path(QStringLiteral("round.txt"));
    saveAs(path);
    const QStringList saved = panelState(panel);

    panel.Clear();
    // Clearing the panel comes after the save, so Open may ask before it replaces the reaction;
    // this Yes lets it go on.
    prompter.Answers.push_back(PromptAnswer::Yes);
    open(path);

    QStringList expected = saved;
    expected.last() = QStringLiteral("restrict %1").arg(GetParam().reopened);
    EXPECT_EQ(panelState(panel), expected);
    EXPECT_EQ(commands.ReactionFilePath(), path);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ReactionFileRoundTripTest,
                         testing::Values(RoundTripCase{"lastRowLimiting", 3, 3},
                                         // Row index 1 stands for no selection in the file.
                                         RoundTripCase{"noneSelectedOpensWithRow2", -1, 1}),
                         CaseName());
// clang-format on

// Files written by hand or by an earlier copy, read into a panel that held text in every field.
struct ReadCase {
    const char* name;
    // The first item is taken as the header and the rest fill the fields by position, however the
    // items are split into lines. In "; not a reaction file at all, really" the comma ends the
    // header, so "really" lands in the first field.
    QByteArray bytes;
    // The fields that must hold text; the others must end up empty, though each held "x" before.
    // Unquoted numbers are expected in a general form, so 1.50 gives "1.5", .5 gives "0.5" and
    // &H10 gives "16", while a quoted "1.50" stays as written and 1E999, too large for a double,
    // stays text.
    Filled filled;
    // The row expected to be selected. A fraction is cut, so 2.9 gives 2, and a leading number is
    // enough, so " 1 row" gives 1. A value outside 0 to 3, such as -1, 4 or 7, gives 0, as do a
    // text without a number and a missing line.
    int restrict;
};
PRINT_CASE_AS_NAME(ReadCase)

class ReactionFileReadTest : public ReactionFileTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReactionFileReadTest, OpensTheFileIntoThePanel)
{
    const ReadCase& c = GetParam();
    fillEveryField();
    // With the flag cleared, Open goes to its dialog without a question, and the empty message
    // list below can hold.
    panel.SetReactionModified(false);
    const QString path = folder.Write(QStringLiteral("hand.txt"), c.bytes);

    open(path);

    EXPECT_EQ(prompter.Messages, QList<MessagePrompt>());
    EXPECT_EQ(panelState(panel), stateWith(c.filled, c.restrict));
    EXPECT_EQ(commands.Title(), QStringLiteral("HAND.TXT - Solvarin"));
    EXPECT_TRUE(panel.ReactionHasFile());
    EXPECT_FALSE(panel.ReactionModified());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReactionFileReadTest,
    testing::Values(
        ReadCase{"onlyTheHeader", HeaderBytes + "04-01-1997 13:05:09\r\n", {}, 0},
        ReadCase{"headerWithoutLineEnd", "; x", {}, 0},
        ReadCase{"missingLimitLine", fileWith(""), DryRow0, 0},
        ReadCase{"missingPressureLine", fileWith("\"2\"\r\n"), DryRow0, 2},
        ReadCase{"limitMinusOne", fileWith("\"-1\"\r\n\"1\"\r\n"), dryRow0With("1"), 0},
        ReadCase{"limitFour", fileWith("\"4\"\r\n\"1\"\r\n"), dryRow0With("1"), 0},
        ReadCase{"limitSeven", fileWith("\"7\"\r\n\"1\"\r\n"), dryRow0With("1"), 0},
        ReadCase{"limitTwoPointNine", fileWith("\"2.9\"\r\n\"1\"\r\n"), dryRow0With("1"), 2},
        ReadCase{"limitThree", fileWith("\"3\"\r\n\"1\"\r\n"), dryRow0With("1"), 3},
        ReadCase{"limitLeadingNumber", fileWith("\" 1 row\"\r\n\"1\"\r\n"), dryRow0With("1"), 1},
        ReadCase{"limitText", fileWith("\"abc\"\r\n\"1\"\r\n"), dryRow0With("1"), 0},
        ReadCase{"limitEmpty", fileWith("\"\"\r\n\"1\"\r\n"), dryRow0With("1"), 0},
        ReadCase{"limitBeyondADouble", fileWith("\"1E999\"\r\n\"1\"\r\n"), dryRow0With("1"), 0},
        ReadCase{"itemsAfterThePressureIgnored", fileWith("\"1\"\r\n\"3\"\r\n\"more\"\r\n\"x\"\r\n"), dryRow0With("3"), 1},
        ReadCase{"quotedCommasInNames",
                 "; header\r\n\"1\"\r\n\"CO, 2\"\r\n\"\"\r\n\"\"\r\n\",a,\"\r\n",
                 {{at(Kind::ReactNum), "1"}, {at(Kind::React), "CO, 2"}, {at(Kind::Product), ",a,"}},
                 0},
        // Unquoted, a comma ends the item: the fields after it move on by one.
        ReadCase{"unquotedCommaSplitsTheItem",
                 "; header\r\n\"1\"\r\nCO, 2\r\n\"9\"\r\n",
                 {{at(Kind::ReactNum), "1"}, {at(Kind::React), "CO"}, {at(Kind::Molar), "2"}, {at(Kind::ProductNum), "9"}},
                 0},
        ReadCase{"unquotedNumbersInTheGeneralFormat",
                 "; header\r\n1.50\r\nCO2\r\n .5 \r\n\"1.50\"\r\n1E3\r\n&H10\r\n1E999\r\n,\r\n",
                 {{at(Kind::ReactNum, 0), "1.5"},
                  {at(Kind::React, 0), "CO2"},
                  {at(Kind::Molar, 0), "0.5"},
                  {at(Kind::ProductNum, 0), "1.50"},
                  {at(Kind::Product, 0), "1000"},
                  {at(Kind::ReactNum, 1), "16"},
                  {at(Kind::React, 1), "1E999"}},
                 0},
        ReadCase{"lineFeedsOnly", "; header\n\"1\"\n\"CO2\"\n", {{at(Kind::ReactNum), "1"}, {at(Kind::React), "CO2"}}, 0},
        ReadCase{"itemsOnOneLine", "; header\r\n\"1\",\"CO2\", \"1\"\r\n", {{at(Kind::ReactNum), "1"}, {at(Kind::React), "CO2"}, {at(Kind::Molar), "1"}}, 0},
        // "一酸化炭素" and "ソーダ", whose trail bytes 0x5C and 0x5B look like "\" and "[".
        ReadCase{"shiftJisNames",
                 "; header\r\n\"\"\r\n\"\x88\xea\x8e\x5f\x89\xbb\x92\x59\x91\x66\"\r\n\"\"\r\n\"\"\r\n\"\x83\x5c\x81\x5b\x83\x5f\"\r\n",
                 {{at(Kind::React), "一酸化炭素"}, {at(Kind::Product), "ソーダ"}},
                 0},
        ReadCase{"anyFirstLineStartingWithSemicolon", "; not a reaction file at all, really\r\n", {{at(Kind::ReactNum), "really"}}, 0},
        ReadCase{"quotedHeaderHoldingHyoujun", "\"Solvarin \x95\x57\x8f\x80\"\r\n\"1\"\r\n", {{at(Kind::ReactNum), "1"}}, 0},
        ReadCase{"headerHoldingFairu", "my \xcc\xa7\xb2\xd9\r\n\"1\"\r\n", {{at(Kind::ReactNum), "1"}}, 0}),
    CaseName());
// clang-format on

TEST_F(ReactionFileTest, OpeningRunsTheChangeHandlingOfTyping)
{
    // Results of an earlier run may be saved until the reaction changes.
    panel.SetCommandEnabled(PanelCommand::SaveResult, true);
    // The limit is row 0 and the pressure 1. The mixed case of the name tells the title, shown in
    // capitals, from the path and the suggestion, which keep the case.
    const QString path = folder.Write(QStringLiteral("Dry.txt"), fileWith("\"0\"\r\n\"1\"\r\n"));

    open(path);

    EXPECT_TRUE(panel.IsCommandEnabled(PanelCommand::Calculate)) << "a name changed";
    EXPECT_FALSE(panel.IsCommandEnabled(PanelCommand::SaveResult)) << "the reaction changed";
    EXPECT_EQ(panel.LimitPos(), 0);
    EXPECT_FALSE(panel.ReactionModified()) << "opening clears it after the change handling";
    EXPECT_TRUE(panel.ReactionHasFile());
    // Opening leaves Save off until the next edit, unlike Save As, which leaves it on.
    EXPECT_FALSE(panel.IsCommandEnabled(PanelCommand::Save));
    EXPECT_EQ(focusRequests, 1);
    EXPECT_EQ(titles, QStringList{QStringLiteral("DRY.TXT - Solvarin")});
    EXPECT_EQ(commands.ReactionFilePath(), path);
    EXPECT_EQ(commands.SaveAsSuggestion(), QStringLiteral("Dry.txt"));
}

TEST_F(ReactionFileTest, OpeningOverUnsavedEditsAsksFirst)
{
    typeDryReforming();
    const QStringList typed = panelState(panel);
    // The typed reaction has no pressure, so finding 5 in the panel later proves that the file was
    // read.
    const QString path = folder.Write(QStringLiteral("other.txt"), fileWith("\"1\"\r\n\"5\"\r\n"));
    const MessagePrompt question{QStringLiteral("現在の反応系ﾃﾞｰﾀを保存せずに新しい反応系ﾌｧｲﾙの内容と入れ換えますか？"),
                                 PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No,
                                 QStringLiteral("ﾃﾞｰﾀの上書きの確認")};

    prompter.Answers.push_back(PromptAnswer::No);
    open(path);
    EXPECT_EQ(prompter.Messages, QList<MessagePrompt>{question});
    EXPECT_TRUE(prompter.FileRequests.isEmpty()) << "No ends the command before the dialog";
    EXPECT_EQ(panelState(panel), typed);
    EXPECT_TRUE(panel.ReactionModified());
    EXPECT_EQ(commands.Title(), ProgramTitle);

    prompter.Messages.clear();
    prompter.Answers.push_back(PromptAnswer::Yes);
    commands.Open();  // the file chosen before is still in the script
    EXPECT_EQ(prompter.Messages, QList<MessagePrompt>{question});
    EXPECT_EQ(panel.Text(at(Kind::Pressure)), QStringLiteral("5"));
    EXPECT_FALSE(panel.ReactionModified());
}

TEST_F(ReactionFileTest, DialogsOfferTheUsualFolderAndTheNamesAsChosen)
{
    ASSERT_TRUE(QDir(folder.Path(QString())).mkdir(QStringLiteral("Sub")));
    const QString sub = folder.Path(QStringLiteral("Sub")) + u'/';
    const QString path = folder.Write(QStringLiteral("Sub/MiXed.Txt"), fileWith(""));
    commands.SetUsualDirectory(QStringLiteral("/start/"));

    // Only this call queues a path. The prompter has nothing left for the two calls after it,
    // which counts as cancelling, yet both dialogs are recorded.
    open(path);
    commands.SaveAs();  // cancelled
    commands.Open();    // cancelled

    // The first dialog starts in the given folder with no name. After the file is opened, both
    // kinds of dialog start in its folder and suggest its name in its own case.
    const QList<FileDialogRequest> expected{
        {FileDialogRequest::Mode::Open,
         QStringLiteral("反応系ﾌｧｲﾙを開く"),
         ReactionFileFilters,
         0,
         QStringLiteral("/start/"),
         QString(),
         {}},
        {FileDialogRequest::Mode::Save,
         QStringLiteral("名前を付けて反応系ﾌｧｲﾙを保存"),
         ReactionFileFilters,
         0,
         sub,
         QStringLiteral("MiXed.Txt"),
         {}},
        {FileDialogRequest::Mode::Open,
         QStringLiteral("反応系ﾌｧｲﾙを開く"),
         ReactionFileFilters,
         0,
         sub,
         QStringLiteral("MiXed.Txt"),
         {}},
    };
    EXPECT_EQ(prompter.FileRequests, expected);
    EXPECT_EQ(commands.UsualDirectory(), sub);
    EXPECT_TRUE(QDir(commands.UsualDirectory()).exists()) << "an upper-cased folder would not exist";
    EXPECT_EQ(commands.Title(), QStringLiteral("MIXED.TXT - Solvarin"));
}

TEST(ReactionFileFilters, ShowTheirDescriptionsAndMatchTextFilesInAnyCase)
{
    // The rule by which the Qt file dialog splits a filter into its description and patterns.
    const QRegularExpression split(
        QStringLiteral("^(.*)\\(([a-zA-Z0-9_.,*? +;#\\-\\[\\]@\\{\\}/!<>\\$%&=^~:\\|]*)\\)$"));
    // The whole pattern part is turned into one anchored, case-sensitive expression. So a filter
    // that is to take a.Txt has to allow for both cases itself, and a.txt.bak fails because text
    // is left after the match.
    const auto matches = [&](const QString& filter, const QString& name) {
        const QString pattern = split.match(filter).captured(2);
        return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch();
    };
    ASSERT_EQ(ReactionFileFilters.size(), 2);
    // The first group is greedy and the patterns are the last parentheses, so a description can
    // end in parentheses of its own, here (*.TXT), and still be shown whole.
    EXPECT_EQ(split.match(ReactionFileFilters[0]).captured(1).trimmed(), QStringLiteral("標準ﾃｷｽﾄ(*.TXT)"));
    EXPECT_EQ(split.match(ReactionFileFilters[1]).captured(1).trimmed(), QStringLiteral("全てのﾌｧｲﾙ(*.*)"));
    for (const char* name : {"a.txt", "A.TXT", "a.Txt"})
        EXPECT_TRUE(matches(ReactionFileFilters[0], name)) << name;
    for (const char* name : {"a.dat", "a.txt.bak", "txt"})
        EXPECT_FALSE(matches(ReactionFileFilters[0], name)) << name;
    // README has no dot: the pattern must be wider than the *.* that the description shows.
    for (const char* name : {"README", "a.dat", "A.TXT"})
        EXPECT_TRUE(matches(ReactionFileFilters[1], name)) << name;
}

TEST_F(ReactionFileTest, SaveAsKeepsTheCaseOfTheChosenName)
{
    typeDryReforming();
    const QString path = folder.Path(QStringLiteral("MiXed.Txt"));

    saveAs(path);
    panel.SetText(at(Kind::Pressure), QStringLiteral("3"));
    commands.Save();
    prompter.Answers.push_back(PromptAnswer::Yes);
    saveAs(path);

    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("MiXed.Txt")}) << "no upper-cased twin beside the file";
    EXPECT_EQ(commands.ReactionFilePath(), path);
    EXPECT_EQ(commands.SaveAsSuggestion(), QStringLiteral("MiXed.Txt"));
    EXPECT_EQ(commands.OpenSuggestion(), QStringLiteral("MiXed.Txt"));
    EXPECT_EQ(commands.Title(), QStringLiteral("MIXED.TXT - Solvarin"));
    EXPECT_TRUE(TempFolder::Read(path).endsWith("\"3\"\r\n"));
}

TEST_F(ReactionFileTest, AfterSaveAsSaveIsEnabledAtOnce)
{
    typeDryReforming();
    EXPECT_FALSE(panel.IsCommandEnabled(PanelCommand::Save)) << "a reaction without a file";

    saveAs(folder.Path(QStringLiteral("dry.txt")));

    // Save As leaves Save enabled although nothing is unsaved; a plain Save and an Open leave it
    // disabled.
    EXPECT_TRUE(panel.IsCommandEnabled(PanelCommand::Save));
    EXPECT_TRUE(panel.ReactionHasFile());
    EXPECT_FALSE(panel.ReactionModified());
    EXPECT_EQ(titles, QStringList{QStringLiteral("DRY.TXT - Solvarin")});
}

TEST_F(ReactionFileTest, SaveWritesOverTheFileAndDisablesItself)
{
    const QString path = savedAndEdited(QStringLiteral("dry.txt"));
    EXPECT_TRUE(panel.IsCommandEnabled(PanelCommand::Save)) << "an edit of a reaction with a file";

    commands.Save();

    EXPECT_TRUE(TempFolder::Read(path).endsWith("\"2\"\r\n"));
    EXPECT_FALSE(panel.ReactionModified());
    EXPECT_FALSE(panel.IsCommandEnabled(PanelCommand::Save));
    EXPECT_TRUE(prompter.Messages.isEmpty());
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("dry.txt")}) << "no temporary file left behind";
}

TEST_F(ReactionFileTest, SaveWithoutAFileDoesNothing)
{
    typeDryReforming();

    commands.Save();

    EXPECT_TRUE(folderEntries().isEmpty());
    EXPECT_TRUE(prompter.Messages.isEmpty());
    EXPECT_TRUE(panel.ReactionModified());
}

TEST_F(ReactionFileTest, DeclinedOverwriteWritesNothingAndKeepsTheTarget)
{
    const QString earlier = savedAndEdited(QStringLiteral("earlier.txt"));
    const QByteArray other = "; someone else's file\r\n";
    const QString path = folder.Write(QStringLiteral("Other.txt"), other);

    // Declining separates the two names the commands hold: the suggestion for the next Save As
    // moves to the declined file, while the title and the path of Save stay with earlier.txt.
    prompter.Answers.push_back(PromptAnswer::No);
    saveAs(path);

    const MessagePrompt question{path.toUpper() + QStringLiteral("は既に存在します。上書きしますか？"),
                                 PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No,
                                 QStringLiteral("上書き保存の確認")};
    EXPECT_EQ(prompter.Messages, QList<MessagePrompt>{question});
    EXPECT_EQ(TempFolder::Read(path), other);
    EXPECT_EQ(commands.Title(), QStringLiteral("EARLIER.TXT - Solvarin"));
    EXPECT_EQ(commands.SaveAsSuggestion(), QStringLiteral("Other.txt")) << "the choice holds";
    EXPECT_TRUE(panel.ReactionModified());

    commands.Save();
    EXPECT_TRUE(TempFolder::Read(earlier).endsWith("\"2\"\r\n")) << "Save still writes to the earlier file";
    EXPECT_EQ(TempFolder::Read(path), other);
}

TEST_F(ReactionFileTest, CancelledDialogsChangeNothing)
{
    const QString earlier = savedAndEdited(QStringLiteral("earlier.txt"));
    const QStringList panelBefore = panelState(panel);
    const QString folderBefore = commands.UsualDirectory();
    prompter.Answers.push_back(PromptAnswer::Yes);  // replace the unsaved edits

    // Neither command finds a queued path, so both dialogs are cancelled. The Yes is meant for
    // Open, as a cancelled Save As gets no further than its dialog.
    commands.SaveAs();
    commands.Open();

    // One request from the Save As inside savedAndEdited and one from each cancelled command.
    EXPECT_EQ(prompter.FileRequests.size(), 3);
    EXPECT_EQ(panelState(panel), panelBefore);
    EXPECT_EQ(commands.Title(), QStringLiteral("EARLIER.TXT - Solvarin"));
    EXPECT_EQ(commands.ReactionFilePath(), earlier);
    EXPECT_EQ(commands.UsualDirectory(), folderBefore);
    EXPECT_EQ(commands.SaveAsSuggestion(), QStringLiteral("earlier.txt"));
    EXPECT_TRUE(panel.ReactionModified());
    EXPECT_TRUE(panel.IsCommandEnabled(PanelCommand::Save));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("earlier.txt")});
}

// Files that pass the dialog but fail the header test: the message, and nothing else changes.
struct HeaderCase {
    const char* name;
    // The first item decides. The read cases show what is accepted: a leading semicolon, or 標準 or
    // ﾌｧｲﾙ within the item in code page 932. The items here have none of these: a semicolon
    // further in does not count, nor does one in a later item.
    QByteArray bytes;
};
PRINT_CASE_AS_NAME(HeaderCase)

class ReactionFileHeaderTest : public ReactionFileTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(ReactionFileHeaderTest, RefusesTheFileAndKeepsThePanel)
{
    const QString earlier = folder.Write(QStringLiteral("earlier.txt"), fileWith("\"0\"\r\n\"1\"\r\n"));
    open(earlier);
    const QStringList before = panelState(panel);
    prompter.Messages.clear();
    const QString path = folder.Write(QStringLiteral("sub.txt"), GetParam().bytes);

    open(path);

    EXPECT_EQ(prompter.Messages, QList<MessagePrompt>{exclamation(NotStandardText)});
    EXPECT_EQ(panelState(panel), before);
    EXPECT_EQ(commands.Title(), QStringLiteral("EARLIER.TXT - Solvarin"));
    EXPECT_EQ(commands.ReactionFilePath(), earlier);
    EXPECT_FALSE(panel.ReactionModified());
    EXPECT_EQ(commands.OpenSuggestion(), QStringLiteral("sub.txt")) << "the choice holds";
    // Open and Save As can hold different suggestions: the refused file becomes the next one for
    // Open, while Save As still offers the file that was read.
    EXPECT_EQ(commands.SaveAsSuggestion(), QStringLiteral("earlier.txt"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReactionFileHeaderTest,
    testing::Values(HeaderCase{"plainText", "CO2,1,0,1\r\n"}, HeaderCase{"quotedEmptyFirstItem", "\"\"\r\n; later\r\n"},
                    HeaderCase{"semicolonInsideQuotes", "\"x;\"\r\n"},
                    // "標準ﾌｧｲﾙ" in UTF-8 reads as other characters in the code page.
                    HeaderCase{"utf8Header", "\xe6\xa8\x99\xe6\xba\x96\xef\xbe\x8c\xef\xbd\xa7\xef\xbd\xb2\xef\xbe\x99\r\n"}),
    CaseName());
// clang-format on

// Files that cannot be read: the message, the title back to "Solvarin", and the reaction
// opened before stays the target of Save.
struct UnreadableCase {
    const char* name;
    // Makes the file, or its absence, in the test's own folder and returns the path to choose. A
    // function is stored instead of a path because that folder exists only once the fixture is
    // built, after the cases are.
    std::function<QString(const TempFolder&)> prepare;
};
PRINT_CASE_AS_NAME(UnreadableCase)

class ReactionFileUnreadableTest : public ReactionFileTest, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(ReactionFileUnreadableTest, ReportsAMissingFileAndKeepsTheEarlierTarget)
{
    const QString earlier = folder.Write(QStringLiteral("earlier.txt"), fileWith("\"0\"\r\n\"1\"\r\n"));
    open(earlier);
    const QStringList before = panelState(panel);
    prompter.Messages.clear();
    const QString path = GetParam().prepare(folder);

    open(path);

    EXPECT_EQ(prompter.Messages, QList<MessagePrompt>{exclamation(NotFoundText)});
    // Unlike a refused header, a failed read resets the title, though the panel and the path of
    // Save stay with the earlier file.
    EXPECT_EQ(commands.Title(), ProgramTitle);
    EXPECT_EQ(panelState(panel), before);
    EXPECT_TRUE(panel.ReactionHasFile());
    EXPECT_FALSE(panel.ReactionModified());
    EXPECT_EQ(commands.ReactionFilePath(), earlier);
    EXPECT_EQ(focusRequests, 1) << "only the good Open moved the focus";

    panel.SetText(at(Kind::Pressure), QStringLiteral("7"));
    EXPECT_TRUE(panel.IsCommandEnabled(PanelCommand::Save));
    commands.Save();
    EXPECT_TRUE(TempFolder::Read(earlier).endsWith("\"7\"\r\n")) << "Save still writes to the earlier file";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReactionFileUnreadableTest,
    testing::Values(
        // Chosen in the dialog, then gone before the read.
        UnreadableCase{"vanished", [](const TempFolder& f) {
                           const QString path = f.Write(QStringLiteral("gone.txt"), fileWith(""));
                           QFile::remove(path);
                           return path;
                       }},
        UnreadableCase{"folder", [](const TempFolder& f) {
                           QDir(f.Path(QString())).mkdir(QStringLiteral("dir.txt"));
                           return f.Path(QStringLiteral("dir.txt"));
                       }},
        UnreadableCase{"missingFolder", [](const TempFolder& f) { return f.Path(QStringLiteral("none/a.txt")); }},
        // A pipe without a writer would block an open for reading for ever.
        UnreadableCase{"pipe", [](const TempFolder& f) {
                           const QString path = f.Path(QStringLiteral("pipe.txt"));
                           // The pipe has to exist for the case to mean anything, so a failed
                           // mkfifo ends the run instead of letting the case pass as a missing
                           // file, which gets the same message.
                           if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
                               qFatal("cannot make a pipe");
                           return path;
                       }},
        UnreadableCase{"linkToDevZero", [](const TempFolder& f) {
                           const QString path = f.Path(QStringLiteral("zero.txt"));
                           // /dev/zero never comes to an end, so a read without a bound would not
                           // return.
                           MakeSpecialFile(SpecialFile::LinkToDevZero, path, ReactionFile::MaxFileBytes);
                           return path;
                       }},
        UnreadableCase{"socket", [](const TempFolder& f) {
                           const QString path = f.Path(QStringLiteral("socket.txt"));
                           MakeSpecialFile(SpecialFile::Socket, path, ReactionFile::MaxFileBytes);
                           return path;
                       }},
        UnreadableCase{"pastTheBound", [](const TempFolder& f) {
                           const QString path = f.Path(QStringLiteral("huge.txt"));
                           // The size comes from the reader's own limit, so the case follows if
                           // that limit changes. A longer file is refused whole, with the same
                           // message as a missing one.
                           MakeSpecialFile(SpecialFile::PastTheBound, path, ReactionFile::MaxFileBytes);
                           return path;
                       }},
        // No item to take as the header: input past the end of the file.
        UnreadableCase{"emptyFile", [](const TempFolder& f) { return f.Write(QStringLiteral("empty.txt"), ""); }},
        UnreadableCase{"blankLinesOnly", [](const TempFolder& f) { return f.Write(QStringLiteral("blank.txt"), "\r\n  \r\n"); }}),
    CaseName());
// clang-format on

// Writes that fail: the writer's message, the reaction stays unsaved, Save keeps its target, and
// nothing is left at the chosen path.
struct WriteFailureCase {
    const char* name;
    std::function<QString(const TempFolder&)> prepare;
    QString message;
};
PRINT_CASE_AS_NAME(WriteFailureCase)

class ReactionFileWriteFailureTest : public ReactionFileTest, public testing::WithParamInterface<WriteFailureCase> {};

TEST_P(ReactionFileWriteFailureTest, SaveAsReportsItAndKeepsTheEarlierFile)
{
    const QString earlier = savedAndEdited(QStringLiteral("earlier.txt"));
    const QByteArray earlierBytes = TempFolder::Read(earlier);
    const QString path = GetParam().prepare(folder);
    // Taken after prepare, which may add entries of its own such as a folder or a pipe; the
    // comparison below is then about the save alone.
    const QStringList entries = folderEntries();

    saveAs(path);

    // The failure is the only message: a folder or pipe at the path brings no overwrite question,
    // which would be a second entry.
    EXPECT_EQ(prompter.Messages, QList<MessagePrompt>{exclamation(GetParam().message, WriteErrorTitle)});
    EXPECT_TRUE(panel.ReactionModified());
    EXPECT_TRUE(panel.IsCommandEnabled(PanelCommand::Save));
    EXPECT_EQ(commands.ReactionFilePath(), earlier);
    EXPECT_EQ(commands.Title(), QStringLiteral("EARLIER.TXT - Solvarin"));
    EXPECT_EQ(TempFolder::Read(earlier), earlierBytes);
    EXPECT_EQ(folderEntries(), entries) << "nothing written, nothing left behind";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReactionFileWriteFailureTest,
    testing::Values(
        WriteFailureCase{"missingFolder", [](const TempFolder& f) { return f.Path(QStringLiteral("none/new.txt")); },
                         NoPathText},
        WriteFailureCase{"fileStandsForTheFolder",
                         [](const TempFolder& f) {
                             f.Write(QStringLiteral("plain"), "x");
                             return f.Path(QStringLiteral("plain/new.txt"));
                         },
                         NoPathText},
        WriteFailureCase{"folderChosenAsTheFile",
                         [](const TempFolder& f) {
                             QDir(f.Path(QString())).mkdir(QStringLiteral("dir.txt"));
                             return f.Path(QStringLiteral("dir.txt"));
                         },
                         SaveFailedText},
        WriteFailureCase{"pipeChosenAsTheFile",
                         [](const TempFolder& f) {
                             const QString path = f.Path(QStringLiteral("pipe.txt"));
                             // Without the pipe the path would be free and the save could succeed,
                             // so a failed setup ends the run.
                             if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
                                 qFatal("cannot make a pipe");
                             return path;
                         },
                         SaveFailedText}),
    CaseName());
// clang-format on

// Files that the system refuses to read or write.
class ReactionFileRefusedTest : public ReactionFileTest {
protected:
    // The store in memory refuses on request; file permissions on disk stop nothing for tests run
    // as root.
    ReactionFileRefusedTest() : ReactionFileTest(true) {}
};

TEST_F(ReactionFileRefusedTest, AnUnreadableFileIsReportedAsMissing)
{
    const QString earlier = folder.Path(QStringLiteral("earlier.txt"));
    memory.Files[earlier] = fileWith("\"0\"\r\n\"1\"\r\n");
    open(earlier);
    const QStringList before = panelState(panel);
    const QString path = folder.Path(QStringLiteral("locked.txt"));
    memory.Files[path] = fileWith("\"2\"\r\n\"5\"\r\n");
    // The file stays in the store with good bytes, so the message comes from the refused read and
    // not from its contents.
    memory.Unreadable << path;

    open(path);

    EXPECT_EQ(prompter.Messages, QList<MessagePrompt>{exclamation(NotFoundText)});
    EXPECT_EQ(commands.Title(), ProgramTitle);
    EXPECT_EQ(panelState(panel), before);
    EXPECT_EQ(commands.ReactionFilePath(), earlier);
}

TEST_F(ReactionFileRefusedTest, AFolderThatRefusesWritingKeepsTheEarlierFile)
{
    const QString earlier = savedAndEdited(QStringLiteral("earlier.txt"));
    // A copy of the map, compared later to show that the earlier file is unchanged and no entry
    // was added. The refusal is switched on only after it, as savedAndEdited needs its own write
    // to succeed.
    const auto filesBefore = memory.Files;
    memory.FailWith = ErrorNumber::PermissionDenied;

    saveAs(folder.Path(QStringLiteral("new.txt")));

    // The same error number gets another text when it is raised outside the writer, as the
    // permissionDenied case of SaveAsFailureCase shows.
    EXPECT_EQ(prompter.Messages, QList<MessagePrompt>{exclamation(SaveFailedText, WriteErrorTitle)});
    EXPECT_EQ(memory.Files, filesBefore);
    EXPECT_TRUE(panel.ReactionModified());
    EXPECT_TRUE(panel.IsCommandEnabled(PanelCommand::Save));
    EXPECT_EQ(commands.ReactionFilePath(), earlier);
    EXPECT_EQ(commands.Title(), QStringLiteral("EARLIER.TXT - Solvarin"));
}

TEST_F(ReactionFileRefusedTest, AFailedSaveKeepsTheReactionUnsaved)
{
    const QString path = savedAndEdited(QStringLiteral("dry.txt"));
    const QByteArray before = memory.Files.value(path);
    memory.FailWith = ErrorNumber::PermissionDenied;

    commands.Save();

    EXPECT_EQ(prompter.Messages, QList<MessagePrompt>{exclamation(SaveFailedText, WriteErrorTitle)});
    EXPECT_EQ(memory.Files.value(path), before);
    // A failed write does not clear the flag, so Save stays available for another try.
    EXPECT_TRUE(panel.ReactionModified());
    EXPECT_TRUE(panel.IsCommandEnabled(PanelCommand::Save));
}

TEST_F(ReactionFileTest, AWriteCutShortOnDiskLeavesTheOldFileWhole)
{
    // A file size limit stops the write half way, as a full disk would; the signal it raises
    // would end the process.
    const QString path = savedAndEdited(QStringLiteral("dry.txt"));
    const QByteArray before = TempFolder::Read(path);
    // The old file must fit below the limit and the new one must not. The 4000 letters set next
    // bring it well past 1024 bytes, so the write is cut part way.
    ASSERT_LT(before.size(), 1024);
    panel.SetText(at(Kind::React, 3), QString(4000, u'A'));

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be put back
    // without special rights.
    small.rlim_cur = 1024;
    // The signal must be ignored before the limit is in force; the write then returns an error
    // instead of ending the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit covers the whole process, so it is lifted right after Save, before the checks,
    // whose output may go to a file too.
    commands.Save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(prompter.Messages, QList<MessagePrompt>{exclamation(SaveFailedText, WriteErrorTitle)});
    EXPECT_EQ(TempFolder::Read(path), before);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("dry.txt")}) << "the half-written file is gone";
    EXPECT_TRUE(panel.ReactionModified());
}

// Text the file cannot give back: Save and Save As refuse, naming the character, and write
// nothing.
struct UnstorableCase {
    const char* name;
    PanelControl field;
    // The texts fail for different reasons. U+2212 and U+301C look like characters of code page
    // 932 but are not the ones it maps to, U+1F600 lies outside it, and a double quote would end
    // the quoted item on reading.
    QString text;
    // How the message names the character: the character itself in brackets and its code point, or
    // the code point alone for a line feed, which has no visible form.
    QString named;
};
PRINT_CASE_AS_NAME(UnstorableCase)

class ReactionFileUnstorableTest : public ReactionFileTest, public testing::WithParamInterface<UnstorableCase> {};

TEST_P(ReactionFileUnstorableTest, SaveAndSaveAsRefuseAndWriteNothing)
{
    const UnstorableCase& c = GetParam();
    const QString path = savedAndEdited(QStringLiteral("dry.txt"));
    const QByteArray before = TempFolder::Read(path);
    panel.SetText(c.field, c.text);
    const MessagePrompt refusal = exclamation(
        QStringLiteral("文字") + c.named + QStringLiteral("は反応系ﾌｧｲﾙに保存できません。別の文字に置き換えて下さい。"),
        WriteErrorTitle);

    commands.Save();
    saveAs(folder.Path(QStringLiteral("new.txt")));

    // The parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument. One refusal comes from Save, one from Save As.
    EXPECT_EQ(prompter.Messages, (QList<MessagePrompt>{refusal, refusal}));
    EXPECT_EQ(TempFolder::Read(path), before);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("dry.txt")});
    EXPECT_TRUE(panel.ReactionModified());
    EXPECT_EQ(commands.ReactionFilePath(), path);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReactionFileUnstorableTest,
    testing::Values(UnstorableCase{"minusSign", {Kind::ReactNum, 1}, QStringLiteral("\u22121"), QStringLiteral("「\u2212」(U+2212)")},
                    UnstorableCase{"waveDash", {Kind::React, 2}, QStringLiteral("a\u301Cb"), QStringLiteral("「\u301C」(U+301C)")},
                    UnstorableCase{"outsideTheBasicPlane", {Kind::Product, 3}, QStringLiteral("CO\U0001F600"),
                                   QStringLiteral("「\U0001F600」(U+1F600)")},
                    UnstorableCase{"doubleQuote", {Kind::React, 0}, QStringLiteral("CO\"2"), QStringLiteral("「\"」(U+0022)")},
                    UnstorableCase{"lineFeed", {Kind::Pressure, 0}, QStringLiteral("1\n2"), QStringLiteral("(U+000A)")}),
    CaseName());
// clang-format on

// Failures inside Save As outside the writer, in the Save As's own words.
class ThrowingPrompter : public ScriptedPrompter {
public:
    int Number = 0;

    PromptAnswer Ask(const MessagePrompt& prompt) override
    {
        // Only questions throw. The report of the failure is an exclamation and has to reach the
        // base class, which records it; the question itself is not recorded.
        if (prompt.icon == PromptIcon::Question)
            throw AppError(Number, "box failed");
        return ScriptedPrompter::Ask(prompt);
    }
};

struct SaveAsFailureCase {
    const char* name;
    int number;
    // PermissionDenied has a text of its own; the other two numbers are shown as they are, 61 and
    // 75, after a general text.
    QString message;
};
PRINT_CASE_AS_NAME(SaveAsFailureCase)

class ReactionFileSaveAsFailureTest : public testing::TestWithParam<SaveAsFailureCase> {};

TEST_P(ReactionFileSaveAsFailureTest, IsReportedByItsNumber)
{
    EntryPanelModel panel;
    ThrowingPrompter prompter;
    MemoryFileStore files;
    ReactionFileCommands commands(panel, prompter, files, [] { return WrittenAt; });
    prompter.Number = GetParam().number;
    const QString path = QStringLiteral("/there.txt");
    // The target must exist already: that brings up the overwrite question, and the question is
    // where the error is thrown.
    files.Files[path] = "; x\r\n";

    prompter.Files.push_back(path);
    commands.SaveAs();

    // The title is the program's, not WriteErrorTitle, which marks a failure in the writer itself.
    EXPECT_EQ(prompter.Messages, QList<MessagePrompt>{exclamation(GetParam().message)});
    // The error comes before the writer is reached, so the existing file is not touched.
    EXPECT_EQ(files.Writes, 0);
    EXPECT_EQ(commands.Title(), ProgramTitle);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReactionFileSaveAsFailureTest,
    testing::Values(
        SaveAsFailureCase{"permissionDenied", ErrorNumber::PermissionDenied,
                          QStringLiteral("ﾌｧｲﾙに書き込みができません。使用中でないか、ﾃﾞｨｽｸ容量が十分あるか確認してください。")},
        SaveAsFailureCase{"diskFull", ErrorNumber::DiskFull, QStringLiteral("内部ｴﾗｰ : 61")},
        SaveAsFailureCase{"pathAccess", ErrorNumber::PathFileAccess, QStringLiteral("内部ｴﾗｰ : 75")}),
    CaseName());
// clang-format on

}  // namespace
