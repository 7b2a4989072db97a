#pragma once

#include "common/Prompter.h"

#include <QString>

#include <functional>
#include <optional>

// "…は既に存在します。上書きしますか？": the question every save command asks before it replaces
// a file.
MessagePrompt OverwriteQuestion(const QString& path);

// Where a save command's dialog opens next: the folder and the name of the last file chosen.
struct SavePlace {
    QString Folder;  // with its closing slash, as DirectoryPart gives it
    QString Name;
};

// What a save command asks of the steps every save shares.
struct SaveSteps {
    FileDialogRequest Dialog;  // with the folder and the name it offers
    // The path written for the one chosen (an extension added); none: as chosen.
    std::function<QString(const QString&)> Complete = {};
    // Whether the path can be written at all; the command tells the user why not. None: every one.
    std::function<bool(const QString&)> Accept = {};
    // Whether a file is there to be replaced, which the user is asked about first.
    std::function<bool(const QString&)> Exists;
};

// The save dialog, the chosen path completed, the place remembered from it (also when the rest is
// refused or declined; untouched when the user cancelled), then the command's own check and the
// question before a file is replaced. The path to write, or nullopt when the user cancelled or
// declined.
std::optional<QString> ChooseSavePath(Prompter& prompter, SaveSteps steps, SavePlace& chosenPlace);
