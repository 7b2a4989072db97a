#pragma once

#include "common/FileStore.h"
#include "common/Prompter.h"
#include "editing/EntryPanelModel.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// The file dialogs' filters. The first pattern is written so that it also matches ".TXT" on a
// file system that tells case apart; the descriptions before it are what the dialog shows.
inline const QStringList ReactionFileFilters{
    QStringLiteral("標準ﾃｷｽﾄ(*.TXT) (*.[tT][xX][tT])"),
    QStringLiteral("全てのﾌｧｲﾙ(*.*) (*)"),
};

// What the commands ask of the main window beyond the entry panel.
struct ReactionFileHooks {
    // The focus to Calculate (CalButton) when it can take it; called at the end of a good Open.
    std::function<void()> FocusCalculate;
    // The window's title changed to the text given, which Title() also answers.
    std::function<void(const QString& title)> TitleChanged;
};

// The reaction file commands Open, Save and Save As of the main window, and the state they keep:
// the file Save writes to, the folder and names the dialogs offer, the window's title. The
// flags ReactionModified and ReactionHasFile and the Save command's enabled state live in the
// entry panel's model, whose edit rule sets them on every change; opening a file fills the
// panel through the model, so the change handling runs as for typing.
//
// Paths keep the case chosen in the dialog: on a file system that tells case apart an
// upper-cased folder or name would point elsewhere. Upper case is only shown, in the title and
// in messages.
class ReactionFileCommands {
public:
    using Clock = std::function<QDateTime()>;

    // clock: the date and time written into the header line.
    // files: reads the reaction files whole and replaces them atomically.
    ReactionFileCommands(EntryPanelModel& panel, Prompter& prompter, FileStore& files,
                         Clock clock = &QDateTime::currentDateTime);

    void SetHooks(ReactionFileHooks hooks) { hooks_ = std::move(hooks); }

    // OpenItem and OpenButton.
    void Open();
    // SaveItem and SaveButton: over ReactionFilePath. Does nothing while the reaction has no file.
    void Save();
    // SaveAsItem and SaveAsButton.
    void SaveAs();

    // Writes the panel to path, replacing the file atomically; true on success. Shows its own
    // message on failure, and then writes nothing.
    bool WriteReactionFile(const QString& path);

    // "Solvarin", or the file's name in upper case followed by " - Solvarin".
    const QString& Title() const { return title_; }

    // The file Save writes to, as chosen; empty until a file was opened or saved.
    const QString& ReactionFilePath() const { return reactionFilePath_; }
    // The folder both dialogs offer first, with its final separator; kept in the last-state file.
    const QString& UsualDirectory() const { return usualDirectory_; }
    void SetUsualDirectory(const QString& folder) { usualDirectory_ = folder; }
    // The names the open and the save dialog offer, as chosen.
    const QString& OpenSuggestion() const { return openSuggestion_; }
    const QString& SaveAsSuggestion() const { return saveAsSuggestion_; }

private:
    FileDialogRequest dialogRequest(FileDialogRequest::Mode mode, const QString& title, const QString& fileName) const;
    void setTitle(const QString& title);
    bool fileExists(const QString& path) const;

    EntryPanelModel& panel_;
    Prompter& prompter_;
    FileStore& files_;
    Clock clock_;
    ReactionFileHooks hooks_;

    QString title_ = ProgramTitle;
    QString reactionFilePath_;
    QString usualDirectory_;
    QString openSuggestion_;
    QString saveAsSuggestion_;
};
