#pragma once

#include <QHash>
#include <QObject>
#include <QPointF>

#include <functional>

class MiniHelpSink;
class QWidget;

// Watches the pointer moving over the controls of one window and lets each control's rule
// write the status line. Child of the window it watches, so it goes with it; one per window.
//
// A watched control gets mouse tracking, so that a bare move reaches it even while it is
// disabled, and Qt::WA_NoMousePropagation, so that the move goes no further up: otherwise the
// window behind it would see the move as well and hide the line. Every other widget of the
// window (labels, frames, the progress bar…) gets Qt::WA_NoMousePropagation only and leaves the
// line as it was.
class MiniHelpWatcher : public QObject {
    Q_OBJECT

public:
    // What the pointer at a place of the control (pixels from its top left corner) does to
    // the status line.
    using Rule = std::function<void(MiniHelpSink& sink, QPointF at)>;

    // The window's watcher, made at the first call; sink replaces the one it had.
    static MiniHelpWatcher* Of(QWidget* window, MiniHelpSink* sink);

    void SetSink(MiniHelpSink* sink) { sink_ = sink; }

    // The window's bare face: the window itself and the plain widgets that make up its client
    // area (the central widget of a main window).
    void WatchBare(QWidget* surface, Rule rule);

    // A control and the widgets inside it (the viewport and scroll bars of a list).
    void Watch(QWidget* control, Rule rule);

    // Every widget of the window that is neither watched nor bare leaves the line alone. Call
    // it again after controls were added to the window.
    void QuietTheRest();

    // The widget explains itself (or is the bare face); false for the quiet ones.
    bool IsWatched(const QWidget* widget) const;

    // The widgets of the window itself, not those of the dialogs it owns.
    static QList<QWidget*> OwnWidgets(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MiniHelpWatcher(QWidget* window, MiniHelpSink* sink);
    void track(QWidget* widget, const Rule& rule);

    QWidget* window_;
    MiniHelpSink* sink_;
    QHash<const QObject*, Rule> rules_;
};
