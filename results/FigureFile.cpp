#include "results/FigureFile.h"

#include "calc/ResultSet.h"
#include "common/FileWriter.h"
#include "common/PathText.h"
#include "results/ResultFile.h"

FigureRequest ShownGraphFigure(const ResultSet& results, const ResultsState& state)
{
    FigureRequest request;
    request.Mode = state.PlotMode;
    request.Units = state.Units;
    request.Series.append({&results, QString()});
    return request;
}

MessagePrompt FigureCopyConfirmation()
{
    return {QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞに図をｺﾋﾟｰしました"), PromptIcon::Information};
}

void FigureFileCommand::Save(const FigureRequest& request, const QString& resultFolder)
{
    FileDialogRequest dialog;
    dialog.mode = FileDialogRequest::Mode::Save;
    dialog.title = QStringLiteral("名前を付けて図を保存");
    dialog.filters = FigureFileFilters;
    dialog.defaultSuffixes = {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")};
    // "drm_1.5atm" names no format: it takes the chosen filter's extension like a name without a dot.
    dialog.suffixUnlessKnown = true;
    dialog.folder = folder_.isEmpty() ? resultFolder : folder_;
    dialog.fileName = name_;
    const std::optional<QString> chosen = prompter_.ChooseFile(dialog);
    if (!chosen)
        return;

    const QString& path = *chosen;
    // Remembered from here on, as the result file's names are, also when the rest is declined.
    folder_ = DirectoryPart(path);
    name_ = path.mid(folder_.size());

    // The dialog gave the name one of the three extensions; a name without one is refused all the
    // same rather than written in a format it does not name.
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format) {
        prompter_.Exclaim(FigureExtensionMessage);
        return;
    }
    if (files_.Exists(path) && prompter_.Ask(OverwriteQuestion(path)) != PromptAnswer::Yes)
        return;
    if (const int number = WriteFigureFile(files_, path, ComposeFigure(request), *format))
        prompter_.Exclaim(WriteFailureMessage(WrittenFile::Figure, number));
}
