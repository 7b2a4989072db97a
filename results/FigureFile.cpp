#include "results/FigureFile.h"

#include "calc/ResultSet.h"
#include "common/FileWriter.h"
#include "common/SaveDialog.h"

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
    Save([&] { return ComposeFigure(request); }, resultFolder);
}

void FigureFileCommand::Save(const std::function<Figure()>& compose, const QString& resultFolder)
{
    SaveSteps steps{.Dialog = {.title = QStringLiteral("名前を付けて図を保存"),
                               .filters = FigureFileFilters,
                               .folder = place_.Folder.isEmpty() ? resultFolder : place_.Folder,
                               .fileName = place_.Name,
                               .defaultSuffixes = {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")},
                               // "drm_1.5atm" names no format: it takes the chosen filter's extension like a name
                               // without a dot.
                               .suffixUnlessKnown = true},
                    // The dialog gave the name one of the three extensions; a name without one is refused all
                    // the same rather than written in a format it does not name.
                    .Accept =
                        [&](const QString& path) {
                            if (PictureFormatOf(path))
                                return true;
                            prompter_.Exclaim(FigureExtensionMessage);
                            return false;
                        },
                    .Exists = [&](const QString& path) { return files_.Exists(path); }};
    // Remembered from the choice on, as the result file's names are, also when the rest is declined.
    const std::optional<QString> path = ChooseSavePath(prompter_, std::move(steps), place_);
    if (!path)
        return;
    if (const int number = WriteFigureFile(files_, *path, compose(), *PictureFormatOf(*path)))
        prompter_.Exclaim(WriteFailureMessage(WrittenFile::Figure, number));
}
