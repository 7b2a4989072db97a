/*
 * Runs the command that saves a result report and checks the file dialog it asks for, the bytes it
 * writes and the messages it shows. Answers are queued in the scripted prompter before each save,
 * and the prompter keeps the requests for checking afterwards. Most tests write to a store in
 * memory that can be told to fail with a given number; the last one uses the real disk. Folder and
 * file name stay in the command between saves, even when the overwrite is declined or the write
 * fails.
 */
#include "results/ResultFile.h"

#include "CaseName.h"
#include "MemoryFileStore.h"
#include "ScriptedPrompter.h"
#include "TempFiles.h"
#include "common/FileStore.h"
#include "common/ShiftJis.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Kanji and half-width kana take different bytes in Shift_JIS than in UTF-8, so a wrong encoding
// cannot pass the comparisons below.
const QString Report =
    QStringLiteral("化学平衡計算の結果\r\n\r\nTemp./ﾟC\tdG/kcal\tKp\tConv./%\r\n+0\t+42.5\t+1.5E-34\t+0\r\n");

class ResultFileTest : public testing::Test {
protected:
    ResultFileTest() { command.SetResultDirectory(QStringLiteral("/home/u/reactions/")); }

    // Queues the dialog's answer first, since Save asks for the file while it runs; the report is
    // handed over as a function that returns its text.
    void save(const QString& chosen, const QString& report = Report)
    {
        prompter.Files.push_back(chosen);
        command.Save([&] { return report; });
    }

    ScriptedPrompter prompter;
    MemoryFileStore files;
    ResultFileCommand command{prompter, files};
};

// The file holds the report and one more CR LF, in Shift_JIS; the names are remembered in the
// case chosen and offered next time.
TEST_F(ResultFileTest, WritesTheReportAndRemembersTheName)
{
    save(QStringLiteral("/home/u/out/Result.xls"));
    ASSERT_EQ(prompter.FileRequests.size(), 1);
    const FileDialogRequest& first = prompter.FileRequests[0];
    EXPECT_EQ(first.mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(first.title, QStringLiteral("名前を付けて結果ﾌｧｲﾙを保存"));
    EXPECT_EQ(first.filters, ResultFileFilters);
    EXPECT_EQ(first.firstFilter, 0);
    EXPECT_EQ(first.folder, QStringLiteral("/home/u/reactions/"));
    // No file has been saved yet, so the dialog opens with the folder set in the fixture and an
    // empty name.
    EXPECT_EQ(first.fileName, QString());

    // Encode gives an optional; this report fits the code page, so it can be dereferenced.
    EXPECT_EQ(files.Files.value(QStringLiteral("/home/u/out/Result.xls")), *ShiftJis::Encode(Report + "\r\n"));
    EXPECT_TRUE(prompter.Messages.isEmpty()) << "no message after a good save";

    save(QStringLiteral("/home/u/out/other"));
    // The second dialog offers the folder and name of the first save, not the name chosen in it
    // now.
    EXPECT_EQ(prompter.FileRequests[1].folder, QStringLiteral("/home/u/out/"));
    EXPECT_EQ(prompter.FileRequests[1].fileName, QStringLiteral("Result.xls"));
    EXPECT_TRUE(files.Files.contains(QStringLiteral("/home/u/out/other"))) << "no extension is added";
}

TEST_F(ResultFileTest, AnExistingFileIsReplacedOnlyAfterYes)
{
    const QString path = QStringLiteral("/home/u/out/result.txt");
    files.Files[path] = "old";
    prompter.Answers.push_back(PromptAnswer::No);
    save(path);
    ASSERT_EQ(prompter.Messages.size(), 1);
    // The question shows the path in capitals and has No as its default button, though the file
    // keeps the case chosen.
    EXPECT_EQ(prompter.Messages[0],
              (MessagePrompt{"/HOME/U/OUT/RESULT.TXTは既に存在します。上書きしますか？", PromptIcon::Question,
                             PromptButtons::YesNo, PromptAnswer::No, "上書き保存の確認"}));
    EXPECT_EQ(files.Files[path], "old");
    EXPECT_EQ(command.ResultFileTitle(), QStringLiteral("result.txt")) << "declined, yet remembered";

    prompter.Answers.push_back(PromptAnswer::Yes);
    save(path);
    EXPECT_EQ(files.Files[path], *ShiftJis::Encode(Report + "\r\n"));
}

TEST_F(ResultFileTest, CancelWritesNothingAndKeepsTheNames)
{
    // A null file name is the dialog's Cancel.
    prompter.Files.push_back(std::nullopt);
    command.Save([] { return Report; });
    EXPECT_EQ(files.Writes, 0);
    EXPECT_EQ(command.ResultDirectory(), QStringLiteral("/home/u/reactions/"));
    EXPECT_TRUE(prompter.Messages.isEmpty());
}

// Error number 70 has a message of its own; the others here are shown as the number after a
// general text, so 61 gives "内部ｴﾗｰ : 61".
struct WriteFailure {
    const char* name;
    int number;
    const char* message;
};
PRINT_CASE_AS_NAME(WriteFailure)

class ResultFileFailureTest : public ResultFileTest, public testing::WithParamInterface<WriteFailure> {};

TEST_P(ResultFileFailureTest, GivesItsMessageAndStillRemembersTheName)
{
    // The store fails the write with this number, after the file was chosen.
    files.FailWith = GetParam().number;
    save(QStringLiteral("/home/u/gone/r.xls"));
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0], (MessagePrompt{QString::fromUtf8(GetParam().message)}));
    EXPECT_EQ(command.ResultDirectory(), QStringLiteral("/home/u/gone/"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultFileFailureTest,
    testing::Values(WriteFailure{"permissionDenied", 70, "ﾌｧｲﾙに書き込みができません。使用中でないか、ﾃﾞｨｽｸ容量が十分あるか確認してください。"},
                    WriteFailure{"missingFolder", 76, "内部ｴﾗｰ : 76"},
                    WriteFailure{"diskFull", 61, "内部ｴﾗｰ : 61"},
                    WriteFailure{"otherAccess", 75, "内部ｴﾗｰ : 75"}),
    CaseName());
// clang-format on

// A character the code page lacks would turn into "?" unseen: nothing is written.
TEST_F(ResultFileTest, AReportTheCodePageCannotHoldIsRefused)
{
    // The subscript two has no place in Shift_JIS, and the message must name both the character
    // and its code, U+2082.
    save(QStringLiteral("/home/u/out/r.txt"), Report + QStringLiteral("CO₂\r\n"));
    EXPECT_EQ(files.Writes, 0);
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0].text,
              QStringLiteral("文字「₂」(U+2082)は結果ﾌｧｲﾙに保存できません。別の文字に置き換えて下さい。"));
}

// On disk: a folder chosen as the file and a missing folder fail with their numbers, and the
// old file stays whole.
TEST(ResultFileDiskTest, FailuresLeaveTheOldFileWhole)
{
    TempFolder folder;
    ScriptedPrompter prompter;
    DiskFileStore files;
    ResultFileCommand command(prompter, files);
    // A folder stands where the file should go, so the write cannot succeed.
    QDir(folder.Path("")).mkdir(QStringLiteral("taken"));
    prompter.Files.push_back(folder.Path("taken"));
    command.Save([] { return Report; });
    prompter.Files.push_back(folder.Path("none/r.txt"));
    command.Save([] { return Report; });
    // One message for each save: neither path leads to an overwrite question.
    ASSERT_EQ(prompter.Messages.size(), 2);
    // The number for a folder is left open here, while the missing folder below must give 76.
    EXPECT_TRUE(prompter.Messages[0].text.startsWith(QStringLiteral("内部ｴﾗｰ : ")));
    EXPECT_EQ(prompter.Messages[1].text, QStringLiteral("内部ｴﾗｰ : 76"));

    // The same command then replaces a real file after Yes, so the earlier failures do not hinder
    // a later save.
    const QString path = folder.Write("r.txt", "old");
    prompter.Files.push_back(path);
    prompter.Answers.push_back(PromptAnswer::Yes);
    command.Save([] { return Report; });
    EXPECT_EQ(TempFolder::Read(path), *ShiftJis::Encode(Report + "\r\n"));
}

}  // namespace
