/*
 * Takes a save command from its dialog to the path to write.
 */
#include "common/SaveDialog.h"

#include "common/PathText.h"

MessagePrompt OverwriteQuestion(const QString& path)
{
    return {path.toUpper() + QStringLiteral("は既に存在します。上書きしますか？"), PromptIcon::Question,
            PromptButtons::YesNo, PromptAnswer::No, QStringLiteral("上書き保存の確認")};
}

std::optional<QString> ChooseSavePath(Prompter& prompter, SaveSteps steps, SavePlace& chosenPlace)
{
    steps.Dialog.mode = FileDialogRequest::Mode::Save;
    const std::optional<QString> chosen = prompter.ChooseFile(steps.Dialog);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    // Completed first, so that Accept and Exists test the path that will be written.
    const QString path = steps.Complete ? steps.Complete(*chosen) : *chosen;
    chosenPlace.Folder = DirectoryPart(path);
    // Folder keeps its closing slash: "/a/b.txt" splits into "/a/" and "b.txt".
    chosenPlace.Name = path.mid(chosenPlace.Folder.size());
    if (steps.Accept && !steps.Accept(path))
        return std::nullopt;
    // Exists must be set: unlike Complete and Accept, it is called untested.
    if (steps.Exists(path) && prompter.Ask(OverwriteQuestion(path)) != PromptAnswer::Yes)
        return std::nullopt;
    return path;
}
