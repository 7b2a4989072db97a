#include "common/SaveDialog.h"

#include "ScriptedPrompter.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The steps every save command shares, in the order the user meets them: what is remembered,
// what is asked and what is written, for each way a save can end.
struct SaveCase {
    const char* name;
    std::optional<QString> typed;  // nullopt: the dialog is cancelled
    bool accepted;                 // the command's own check of the path
    bool there;                    // a file is at the path
    PromptAnswer answer;           // to the overwrite question
    std::optional<QString> written;
    SavePlace remembered;
    bool asked;
};

class SaveDialogTest : public testing::TestWithParam<SaveCase> {};

TEST_P(SaveDialogTest, RemembersTheChoiceAsksBeforeReplacingAndWritesOnlyWhatWasConfirmed)
{
    const SaveCase& c = GetParam();
    ScriptedPrompter prompter;
    prompter.Files.push_back(c.typed);
    prompter.Answers.push_back(c.answer);
    QStringList checked;
    SavePlace place{QStringLiteral("/old/"), QStringLiteral("LAST.TXT")};
    const std::optional<QString> path = ChooseSavePath(
        prompter,
        {.Dialog = {.title = QStringLiteral("保存"), .folder = place.Folder, .fileName = place.Name},
         // A name without an extension gets one, as the PDF's does.
         .Complete = [](const QString& typed) { return typed.endsWith(QStringLiteral(".x")) ? typed : typed + ".x"; },
         .Accept =
             [&](const QString& candidate) {
                 checked << candidate;
                 return c.accepted;
             },
         .Exists = [&](const QString&) { return c.there; }},
        place);

    EXPECT_EQ(path, c.written);
    EXPECT_EQ(place.Folder, c.remembered.Folder);
    EXPECT_EQ(place.Name, c.remembered.Name);
    ASSERT_EQ(prompter.FileRequests.size(), 1);
    EXPECT_EQ(prompter.FileRequests[0].mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(prompter.FileRequests[0].folder, QStringLiteral("/old/")) << "the dialog opens where the last file was";
    EXPECT_EQ(prompter.FileRequests[0].fileName, QStringLiteral("LAST.TXT"));
    EXPECT_EQ(checked.size(), c.typed && !c.typed->isEmpty() ? 1 : 0) << "the check sees the completed path once";
    if (c.asked) {
        ASSERT_EQ(prompter.Messages.size(), 1);
        EXPECT_EQ(prompter.Messages[0], OverwriteQuestion(QStringLiteral("/new/b.x")));
        EXPECT_EQ(prompter.Messages[0].text, QStringLiteral("/NEW/B.Xは既に存在します。上書きしますか？"));
        EXPECT_EQ(prompter.Messages[0].defaultAnswer, PromptAnswer::No) << "Enter keeps the old file";
    } else {
        EXPECT_TRUE(prompter.Messages.isEmpty());
    }
}

const SavePlace Old{QStringLiteral("/old/"), QStringLiteral("LAST.TXT")};
const SavePlace New{QStringLiteral("/new/"), QStringLiteral("b.x")};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Ends, SaveDialogTest,
    testing::Values(SaveCase{"cancelled", std::nullopt, true, false, PromptAnswer::Yes, std::nullopt, Old, false},
                    SaveCase{"emptyName", QString(), true, false, PromptAnswer::Yes, std::nullopt, Old, false},
                    SaveCase{"newFile", "/new/b", true, false, PromptAnswer::Yes, "/new/b.x", New, false},
                    SaveCase{"replaced", "/new/b.x", true, true, PromptAnswer::Yes, "/new/b.x", New, true},
                    SaveCase{"declined", "/new/b", true, true, PromptAnswer::No, std::nullopt, New, true},
                    SaveCase{"refused", "/new/b", false, true, PromptAnswer::Yes, std::nullopt, New, false}),
    [](const testing::TestParamInfo<SaveCase>& param) { return std::string(param.param.name); });
// clang-format on

}  // namespace
