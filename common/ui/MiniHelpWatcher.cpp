/*
 * Routes mouse moves over registered widgets to their rules through an event filter. Watch and
 * WatchBare fill rules_, the table eventFilter looks up by widget. QuietTheRest reads the same
 * table to find the widgets left over, so it must run after the registrations.
 */
#include "common/ui/MiniHelpWatcher.h"

#include "common/MiniHelpSink.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

MiniHelpWatcher* MiniHelpWatcher::Of(QWidget* window, MiniHelpSink* sink)
{
    // One watcher per window, however often a table is installed.
    auto* watcher = window->findChild<MiniHelpWatcher*>(QString(), Qt::FindDirectChildrenOnly);
    if (!watcher)
        watcher = new MiniHelpWatcher(window, sink);
    watcher->SetSink(sink);
    return watcher;
}

QList<QWidget*> MiniHelpWatcher::OwnWidgets(QWidget* window)
{
    QList<QWidget*> own;
    // The search also descends into owned dialogs, whose widgets report the dialog as their
    // window() and drop out here.
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->window() == window)
            own.append(widget);
    return own;
}

MiniHelpWatcher::MiniHelpWatcher(QWidget* window, MiniHelpSink* sink) : QObject(window), window_(window), sink_(sink) {}

void MiniHelpWatcher::track(QWidget* widget, const Rule& rule)
{
    // Connected at the first registration only; a later one just replaces the rule. Removing the
    // entry on destruction keeps a new widget at the same address from inheriting the old rule.
    if (!rules_.contains(widget))
        connect(widget, &QObject::destroyed, this, [this](QObject* gone) { rules_.remove(gone); });
    rules_.insert(widget, rule);
    widget->setMouseTracking(true);
    widget->setAttribute(Qt::WA_NoMousePropagation);
    widget->installEventFilter(this);
}

void MiniHelpWatcher::WatchBare(QWidget* surface, Rule rule)
{
    track(surface, rule);
}

void MiniHelpWatcher::Watch(QWidget* control, Rule rule)
{
    track(control, rule);
    // Only the widgets that exist now are reached, and each reports positions from its own corner.
    for (QWidget* inner : control->findChildren<QWidget*>())
        track(inner, rule);
}

bool MiniHelpWatcher::IsWatched(const QWidget* widget) const
{
    return rules_.contains(widget);
}

void MiniHelpWatcher::QuietTheRest()
{
    for (QWidget* widget : OwnWidgets(window_))
        if (!rules_.contains(widget))
            widget->setAttribute(Qt::WA_NoMousePropagation);
}

bool MiniHelpWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // With a null sink no rule runs, and the move still reaches its widget.
    if (event->type() == QEvent::MouseMove && sink_) {
        const auto rule = rules_.constFind(watched);
        if (rule != rules_.cend())
            (*rule)(*sink_, static_cast<QMouseEvent*>(event)->position());
    }
    return QObject::eventFilter(watched, event);
}
