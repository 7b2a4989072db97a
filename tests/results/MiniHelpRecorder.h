#pragma once

#include "common/MiniHelpSink.h"

#include <QString>
#include <QStringList>

// Records what reaches the status line: "show:<text>" and "clear" in order.
class MiniHelpRecorder : public MiniHelpSink {
public:
    bool HelpOn = true;
    QStringList Calls;

    bool DispHelp() const override { return HelpOn; }
    void ShowMiniHelp(const QString& text) override { Calls.append(QStringLiteral("show:") + text); }
    void ClearMiniHelp() override { Calls.append(QStringLiteral("clear")); }
};
