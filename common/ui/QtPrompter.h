#pragma once

#include "common/Prompter.h"

#include <QPointer>
#include <QWidget>

// The title of a file dialog asked to open in a folder it cannot show (its name is no UTF-8): the
// request's title and the folder a typed name goes to.
QString UnshowableFolderTitle(const QString& title, const QString& folder);

// Message boxes and file dialogs of the window toolkit. Boxes are parented to the window that
// asks, so that they never open beneath a window that stays on top.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}

    void SetParent(QWidget* parent) { parent_ = parent; }

    PromptAnswer Ask(const MessagePrompt& prompt) override;
    std::optional<QString> ChooseFile(const FileDialogRequest& request) override;

private:
    QPointer<QWidget> parent_;
};
