#pragma once

#include "common/MiniHelpSink.h"

#include <QStringList>

// A status line that writes down what it is asked to do: "show:<text>" and "hide".
struct MiniHelpLog : MiniHelpSink {
    bool HelpOn = true;
    QStringList Calls;

    bool DispHelp() const override { return HelpOn; }
    void ShowMiniHelp(const QString& text) override { Calls << QStringLiteral("show:") + text; }
    void ClearMiniHelp() override { Calls << QStringLiteral("hide"); }
};
