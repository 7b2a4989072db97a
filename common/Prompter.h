#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Every message box and file dialog of the program goes through this interface, so that the
// rules can be tested with scripted answers and their exact texts read back.

enum class PromptIcon { None, Information, Exclamation, Question, Critical };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

inline const QString ProgramTitle = QStringLiteral("Solvarin");

struct MessagePrompt {
    QString text;
    PromptIcon icon = PromptIcon::Exclamation;
    PromptButtons buttons = PromptButtons::Ok;
    PromptAnswer defaultAnswer = PromptAnswer::Ok;
    QString title = ProgramTitle;

    friend bool operator==(const MessagePrompt&, const MessagePrompt&) = default;
};

struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title = {};
    QStringList filters = {};  // "説明 (*.txt)" entries
    int firstFilter = 0;
    QString folder = {};
    QString fileName = {};
    // Per filter, the extension a name typed without one takes while that filter is chosen;
    // empty: the name is taken as typed.
    QStringList defaultSuffixes = {};
    // With it, a name that ends in none of defaultSuffixes (in either case) takes the chosen
    // filter's as well: a dot inside the name ("drm_1.5atm") is no extension of it.
    bool suffixUnlessKnown = false;

    friend bool operator==(const FileDialogRequest&, const FileDialogRequest&) = default;
};

// The name a save dialog gives back for the path typed while the filter of index filter was
// chosen, by the rules of defaultSuffixes and suffixUnlessKnown; with the latter, a name ending
// in a dot takes the suffix after that dot.
QString NameWithDefaultSuffix(const FileDialogRequest& request, const QString& typed, int filter);

class Prompter {
public:
    virtual ~Prompter() = default;

    // Shows a modal message box and returns the button the user chose.
    virtual PromptAnswer Ask(const MessagePrompt& prompt) = 0;

    // Shows an open or save dialog; nullopt when the user cancelled.
    virtual std::optional<QString> ChooseFile(const FileDialogRequest& request) = 0;

    // Faulty input and data-file problems: the exclamation icon and an OK button.
    void Exclaim(const QString& text) { Ask({text, PromptIcon::Exclamation}); }

    // Unexpected errors: the critical icon and an OK button.
    void Critical(const QString& text) { Ask({text, PromptIcon::Critical}); }

    // A question with Yes and No; true for Yes.
    bool AskYesNo(const QString& text, PromptAnswer defaultAnswer = PromptAnswer::Yes)
    {
        return Ask({text, PromptIcon::Question, PromptButtons::YesNo, defaultAnswer}) == PromptAnswer::Yes;
    }
};
