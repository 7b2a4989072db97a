#include "shell/ReactionFileCommands.h"

#include "calc/ReactionFile.h"
#include "common/ErrorNumber.h"
#include "common/FileStore.h"
#include "common/FileWriter.h"
#include "common/PathText.h"
#include "common/SaveDialog.h"

#include <array>
#include <optional>

namespace {

using Kind = PanelControl::Kind;
using ReactionFile::FieldsPerRow;
using ReactionFile::LimitItem;
using ReactionFile::PressureItem;
using ReactionFile::RowFields;
using FileValues = ReactionFile::Values;

const QString WriteErrorTitle = QStringLiteral("保存のｴﾗｰ");

QString fileNamePart(const QString& path)
{
    return path.mid(DirectoryPart(path).size());
}

QString titleFor(const QString& fileName)
{
    return fileName.toUpper() + QStringLiteral(" - ") + ProgramTitle;
}

// The texts of the panel in the order of the file, the limit and the pressure included.
FileValues panelValues(const PanelView& panel)
{
    FileValues values;
    for (int i = 0; i < PanelView::Rows; ++i)
        for (int k = 0; k < FieldsPerRow; ++k)
            values[i * FieldsPerRow + k] = panel.Text({RowFields[k], i});
    const int limit = panel.SelectedRestrict();
    // Row index 1, not -1, stands for no selection, as files of earlier copies have it.
    values[LimitItem] = QString::number(limit >= 0 && limit < PanelView::Rows ? limit : 1);
    values[PressureItem] = panel.Text({Kind::Pressure, 0});
    return values;
}

QString unstorableMessage(char32_t code)
{
    const QString number = QStringLiteral("(U+%1)").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    // A control character would break the box's line; its number alone names it.
    const QString shown = code < 0x20 ? number : u'「' + QString::fromUcs4(&code, 1) + u'」' + number;
    return QStringLiteral("文字") + shown +
           QStringLiteral("は反応系ﾌｧｲﾙに保存できません。別の文字に置き換えて下さい。");
}

}  // namespace

ReactionFileCommands::ReactionFileCommands(EntryPanelModel& panel, Prompter& prompter, FileStore& files, Clock clock)
    : panel_(panel), prompter_(prompter), files_(files), clock_(std::move(clock))
{
}

FileDialogRequest ReactionFileCommands::dialogRequest(FileDialogRequest::Mode mode, const QString& title,
                                                      const QString& fileName) const
{
    return {mode, title, ReactionFileFilters, 0, usualDirectory_, fileName, {}};
}

void ReactionFileCommands::setTitle(const QString& title)
{
    title_ = title;
    if (hooks_.TitleChanged)
        hooks_.TitleChanged(title_);
}

bool ReactionFileCommands::fileExists(const QString& path) const
{
    // A reaction file is small: reading it whole is the test that it can be opened for reading.
    return !IsSpecialFile(path) && ReadIfThere(files_, path, ReactionFile::MaxFileBytes).State == ReadState::Read;
}

void ReactionFileCommands::Open()
{
    if (panel_.ReactionModified() &&
        prompter_.Ask({QStringLiteral("現在の反応系ﾃﾞｰﾀを保存せずに新しい反応系ﾌｧｲﾙの内容と入れ換えますか？"),
                       PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No,
                       QStringLiteral("ﾃﾞｰﾀの上書きの確認")}) != PromptAnswer::Yes)
        return;

    const auto chosen = prompter_.ChooseFile(
        dialogRequest(FileDialogRequest::Mode::Open, QStringLiteral("反応系ﾌｧｲﾙを開く"), openSuggestion_));
    // An empty answer names no file; taken as a cancel, it keeps the usual folder.
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = *chosen;
    openSuggestion_ = fileNamePart(path);
    usualDirectory_ = DirectoryPart(path);

    try {
        // Every failure from here on ends in the one message below.
        if (IsSpecialFile(path))
            throw AppError(ErrorNumber::PathFileAccess, "not a plain file");
        const FileContents file = ReadIfThere(files_, path, ReactionFile::MaxFileBytes);
        if (file.State != ReadState::Read)
            throw AppError(ErrorNumber::FileNotFound, "reaction file unreadable");
        const auto values = ReactionFile::Parse(file.Bytes);
        if (!values) {
            prompter_.Exclaim(ReactionFile::NotAReactionFileMessage);
            return;
        }
        setTitle(titleFor(openSuggestion_));

        ReactionFile::FillPanel(panel_, *values);
        if (hooks_.FocusCalculate)
            hooks_.FocusCalculate();

        // The change handling above counted the filling as an edit.
        panel_.SetReactionHasFile(true);
        panel_.SetReactionModified(false);
        panel_.SetCommandEnabled(PanelCommand::Save, false);
        reactionFilePath_ = path;
        saveAsSuggestion_ = openSuggestion_;
    } catch (const std::exception&) {
        prompter_.Exclaim(ReactionFile::NoSuchFileMessage);
        setTitle(ProgramTitle);
    }
}

void ReactionFileCommands::Save()
{
    // Save is offered only while the reaction has a file; a stray request has nothing to write to.
    if (!panel_.ReactionHasFile() || reactionFilePath_.isEmpty())
        return;
    if (!WriteReactionFile(reactionFilePath_))
        return;
    panel_.SetReactionModified(false);
    panel_.SetCommandEnabled(PanelCommand::Save, false);
}

void ReactionFileCommands::SaveAs()
{
    SavePlace chosen{usualDirectory_, saveAsSuggestion_};
    const auto remember = [&] {
        saveAsSuggestion_ = chosen.Name;
        usualDirectory_ = chosen.Folder;
    };
    try {
        const std::optional<QString> path =
            ChooseSavePath(prompter_,
                           {.Dialog = dialogRequest(FileDialogRequest::Mode::Save,
                                                    QStringLiteral("名前を付けて反応系ﾌｧｲﾙを保存"), saveAsSuggestion_),
                            .Exists = [&](const QString& candidate) { return fileExists(candidate); }},
                           chosen);
        remember();
        if (!path || !WriteReactionFile(*path))
            return;
        reactionFilePath_ = *path;
        panel_.SetReactionModified(false);
        panel_.SetReactionHasFile(true);
        panel_.SetCommandEnabled(PanelCommand::Save, true);
        setTitle(titleFor(saveAsSuggestion_));
        openSuggestion_ = saveAsSuggestion_;
    } catch (const std::exception& e) {
        remember();
        prompter_.Exclaim(WriteFailureMessage(WrittenFile::Output, ErrorNumberOf(e)));
    }
}

bool ReactionFileCommands::WriteReactionFile(const QString& path)
{
    int number = 0;
    try {
        const FileValues values = panelValues(panel_);
        for (const QString& value : values) {
            // Refused before anything is written: a file that cannot give the text back would
            // lose it at the next Open.
            if (const auto code = ReactionFile::UnstorableCharacter(value)) {
                prompter_.Ask({unstorableMessage(*code), PromptIcon::Exclamation, PromptButtons::Ok, PromptAnswer::Ok,
                               WriteErrorTitle});
                return false;
            }
        }
        const auto bytes = ReactionFile::Format(values, clock_());
        if (!bytes)
            throw AppError(ErrorNumber::InvalidArgument, "text not representable in Shift_JIS");
        // Replaced whole: a write that fails half way leaves the old file as it was, where an
        // overwrite in place would leave it cut short.
        // A special file would block the write or take the bytes nowhere.
        if (IsSpecialFile(path))
            throw AppError(ErrorNumber::PathFileAccess, "not a plain file");
        number = WriteUserFileBytes(files_, path, *bytes);
    } catch (const std::exception& e) {
        number = ErrorNumberOf(e);
    }
    if (number == 0)
        return true;
    prompter_.Ask({WriteFailureMessage(WrittenFile::Reaction, number), PromptIcon::Exclamation, PromptButtons::Ok,
                   PromptAnswer::Ok, WriteErrorTitle});
    return false;
}
