#pragma once

class MiniHelpSink;

// The controls of the composition window that explain themselves in the status line.
enum class CompositionControl {
    Window,
    Table,
    CopyButton,
    ExitButton,
    ReactionOnly,
    WholeMixture,
    GraphiteCheck,
    ExcludeButton,
    ShowAllCheck,
    LogAxisCheck,
    Graph,
};

void CompositionPointerMoved(CompositionControl control, MiniHelpSink& sink);
