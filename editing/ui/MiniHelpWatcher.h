#pragma once

#include "MainMiniHelp.h"

#include <QHash>
#include <QObject>

#include <functional>

class MiniHelpSink;
class QWidget;

// Watches the pointer moving over the controls of one window and hands the mini-help rules'
// effect to the status line. Child of the window it watches, so it goes with it.
//
// A watched control gets mouse tracking, so that a bare move reaches it even while it is
// disabled, and Qt::WA_NoMousePropagation, so that the move goes no further up: otherwise the
// window behind it would see the move as well and hide the line. Every other widget of the
// window (labels, frames, the progress bar…) gets Qt::WA_NoMousePropagation only and leaves the
// line as it was.
class MiniHelpWatcher : public QObject {
    Q_OBJECT

public:
    using Rule = std::function<MiniHelpEffect()>;

    MiniHelpWatcher(QWidget* window, MiniHelpSink* sink);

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void track(QWidget* widget, const Rule& rule);

    QWidget* window_;
    MiniHelpSink* sink_;
    QHash<const QObject*, Rule> rules_;
};

// The main window's table: its bare face, client area and the list panel's face (hide),
// Message (clear) and the controls found by object name: the entry panel, CalButton,
// ExitButton and the list panel's ListBox, SearchButton0…13, FindButton and CloseButton.
// TetraPrec's text follows its tick at each move. Everything else leaves the line alone. Call
// again after the list panel's controls were made, if they are made later.
MiniHelpWatcher* InstallMainFormMiniHelp(QWidget* mainForm, MiniHelpSink* sink);

// The registration window's table, by the object names of its controls.
MiniHelpWatcher* InstallRegistrationFormMiniHelp(QWidget* registrationForm, MiniHelpSink* sink);

// The about box: the pointer anywhere over it hides the line.
MiniHelpWatcher* InstallAboutFormMiniHelp(QWidget* aboutForm, MiniHelpSink* sink);
