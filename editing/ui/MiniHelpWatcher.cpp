/*
 * Keeps a table from widget to rule for one window; a mouse move over a widget in the table
 * evaluates its rule and applies the effect to the sink. The installers fetch or create the
 * window's watcher, enter bare surfaces and named controls, and finish with QuietTheRest. They can
 * run again on the same window: the watcher is reused and a widget's new rule replaces its old
 * one.
 */
#include "MiniHelpWatcher.h"

#include "MiniHelpSink.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

namespace {

MiniHelpWatcher* watcherOf(QWidget* window, MiniHelpSink* sink)
{
    // One watcher per window, however often the table is installed.
    auto* watcher = window->findChild<MiniHelpWatcher*>(QString(), Qt::FindDirectChildrenOnly);
    if (!watcher)
        watcher = new MiniHelpWatcher(window, sink);
    // A repeated installation may bring another sink. With a null sink the rules stay in the
    // table, but eventFilter applies none of them.
    watcher->SetSink(sink);
    return watcher;
}

// The widgets of the window itself, not those of the dialogs it owns.
QList<QWidget*> ownWidgets(QWidget* window)
{
    QList<QWidget*> own;
    // findChildren also descends into child dialogs; a dialog and its contents return the dialog
    // from window(), so they drop out here.
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->window() == window)
            own.append(widget);
    return own;
}

}  // namespace

MiniHelpWatcher::MiniHelpWatcher(QWidget* window, MiniHelpSink* sink) : QObject(window), window_(window), sink_(sink)
{
}

void MiniHelpWatcher::track(QWidget* widget, const Rule& rule)
{
    // Connected on first entry only, so repeated installations do not pile up connections. The
    // entry must go with its widget, or a new widget at the same address would inherit the rule.
    if (!rules_.contains(widget))
        connect(widget, &QObject::destroyed, this, [this](QObject* gone) { rules_.remove(gone); });
    rules_.insert(widget, rule);
    widget->setMouseTracking(true);
    widget->setAttribute(Qt::WA_NoMousePropagation);
    // Installing the same filter again does not make it run twice; Qt just moves it to the front.
    widget->installEventFilter(this);
}

void MiniHelpWatcher::WatchBare(QWidget* surface, Rule rule)
{
    track(surface, rule);
}

// The inner widgets need the rule too, because a list receives its mouse moves in its viewport.
// Children created afterwards are not covered until Watch is called again.
void MiniHelpWatcher::Watch(QWidget* control, Rule rule)
{
    track(control, rule);
    for (QWidget* inner : control->findChildren<QWidget*>())
        track(inner, rule);
}

bool MiniHelpWatcher::IsWatched(const QWidget* widget) const
{
    return rules_.contains(widget);
}

void MiniHelpWatcher::QuietTheRest()
{
    // A widget quieted here can still be watched later, since track sets the same attribute and
    // adds the rest.
    for (QWidget* widget : ownWidgets(window_))
        if (!rules_.contains(widget))
            widget->setAttribute(Qt::WA_NoMousePropagation);
}

bool MiniHelpWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && sink_) {
        const auto rule = rules_.constFind(watched);
        // The rule is evaluated at each move, so it sees the current state. The event then goes on
        // to the widget as usual.
        if (rule != rules_.cend())
            ApplyMiniHelp((*rule)(), *sink_);
    }
    return QObject::eventFilter(watched, event);
}

MiniHelpWatcher* InstallMainFormMiniHelp(QWidget* mainForm, MiniHelpSink* sink)
{
    MiniHelpWatcher* watcher = watcherOf(mainForm, sink);
    const auto bare = [] { return MainFormHelp(MainControl::Window, false); };
    watcher->WatchBare(mainForm, bare);
    if (auto* main = qobject_cast<QMainWindow*>(mainForm); main && main->centralWidget())
        watcher->WatchBare(main->centralWidget(), bare);
    for (QWidget* widget : ownWidgets(mainForm)) {
        const auto control = MainControlNamed(widget->objectName());
        if (!control)
            continue;
        if (*control == MainControl::Window) {
            watcher->WatchBare(widget, bare);
        } else if (*control == MainControl::TetraPrec) {
            // QPointer becomes null when the box is destroyed, so a rule that outlives it falls
            // back to the unticked text.
            QPointer<QAbstractButton> box = qobject_cast<QAbstractButton*>(widget);
            watcher->Watch(widget, [box] { return MainFormHelp(MainControl::TetraPrec, box && box->isChecked()); });
        } else {
            watcher->Watch(widget, [c = *control] { return MainFormHelp(c, false); });
        }
    }
    watcher->QuietTheRest();
    return watcher;
}

MiniHelpWatcher* InstallRegistrationFormMiniHelp(QWidget* registrationForm, MiniHelpSink* sink)
{
    MiniHelpWatcher* watcher = watcherOf(registrationForm, sink);
    watcher->WatchBare(registrationForm, [] { return RegistrationFormHelp(RegistrationControl::Window); });
    // The control is captured by value, so the rule does not depend on the lookup result, which
    // ends with this pass of the loop.
    for (QWidget* widget : ownWidgets(registrationForm))
        if (const auto control = RegistrationControlNamed(widget->objectName()))
            watcher->Watch(widget, [c = *control] { return RegistrationFormHelp(c); });
    watcher->QuietTheRest();
    return watcher;
}

MiniHelpWatcher* InstallAboutFormMiniHelp(QWidget* aboutForm, MiniHelpSink* sink)
{
    MiniHelpWatcher* watcher = watcherOf(aboutForm, sink);
    watcher->WatchBare(aboutForm, [] { return AboutFormHelp(); });
    watcher->QuietTheRest();
    return watcher;
}
