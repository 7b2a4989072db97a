#pragma once

#include <QString>

// The one status line of the main window, as the windows that explain their controls see it.
// MiniHelpLine gives it the main window's rules: ShowMiniHelp writes nothing while a
// calculation runs.
class MiniHelpSink {
public:
    virtual ~MiniHelpSink() = default;

    // The mini-help option: while it is off, controls leave the status line alone.
    virtual bool DispHelp() const = 0;

    // Shows the text in the status line; an empty text leaves an empty line. Does nothing while
    // a calculation runs.
    virtual void ShowMiniHelp(const QString& text) = 0;

    // Hides the status line, also while a calculation runs.
    virtual void ClearMiniHelp() = 0;

    // A control's own explanation: written only while the mini-help option is on.
    void ShowControlHelp(const QString& text)
    {
        if (DispHelp())
            ShowMiniHelp(text);
    }
};
