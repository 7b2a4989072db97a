#pragma once

#include "common/Prompter.h"

#include <QList>

#include <deque>

// Answers prompts from a script and records every prompt, so tests read the exact texts.
// When the script runs dry, a message box takes its default answer and a file dialog is
// cancelled.
class ScriptedPrompter : public Prompter {
public:
    std::deque<PromptAnswer> Answers;
    std::deque<std::optional<QString>> Files;
    QList<MessagePrompt> Messages;
    QList<FileDialogRequest> FileRequests;

    PromptAnswer Ask(const MessagePrompt& prompt) override
    {
        Messages.append(prompt);
        if (Answers.empty())
            return prompt.defaultAnswer;
        const PromptAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    std::optional<QString> ChooseFile(const FileDialogRequest& request) override
    {
        FileRequests.append(request);
        if (Files.empty() || !Files.front()) {
            if (!Files.empty())
                Files.pop_front();
            return std::nullopt;
        }
        const QString file = *Files.front();
        Files.pop_front();
        return file;
    }
};
