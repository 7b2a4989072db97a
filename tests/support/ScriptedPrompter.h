#pragma once

#include "common/Prompter.h"

#include <QList>

#include <deque>

// Answers prompts from a script and records every prompt, so tests read the exact texts.
// When the script runs dry, a message box takes its default answer and a file dialog is
// cancelled. Files are the paths as the user types them: a save dialog adds the chosen filter's
// suffix as the real one does.
class ScriptedPrompter : public Prompter {
public:
    std::deque<PromptAnswer> Answers;
    std::deque<std::optional<QString>> Files;
    // The filter the user picks in each file dialog that is not cancelled; the request's first
    // when the script runs dry.
    std::deque<int> Filters;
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
        int filter = request.firstFilter;
        if (!Filters.empty()) {
            filter = Filters.front();
            Filters.pop_front();
        }
        return NameWithDefaultSuffix(request, file, filter);
    }
};
