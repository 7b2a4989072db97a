/*
 * Connects the widgets of the main, registration and about windows to the rules that give their
 * mini-help. Each installer gets the window's watcher, gives the window itself a bare-face rule
 * and ends with QuietTheRest; the first two also look up the window's widgets by object name in
 * between.
 */
#include "editing/ui/MiniHelpTables.h"

#include "common/ui/MiniHelpWatcher.h"
#include "editing/MainMiniHelp.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

namespace {

// A rule of the tables: the effect the control has, whatever the place of the pointer on it.
MiniHelpWatcher::Rule effectOf(std::function<MiniHelpEffect()> effect)
{
    // effect runs each time the rule is called, not at installation, so its result can follow the
    // state of a control.
    return [effect = std::move(effect)](MiniHelpSink& sink, QPointF) { ApplyMiniHelp(effect(), sink); };
}

}  // namespace

MiniHelpWatcher* InstallMainFormMiniHelp(QWidget* mainForm, MiniHelpSink* sink)
{
    MiniHelpWatcher* watcher = MiniHelpWatcher::Of(mainForm, sink);
    const auto bare = effectOf([] { return MainFormHelp(MainControl::Window, false); });
    watcher->WatchBare(mainForm, bare);
    // The central widget covers the window's client area and receives the moves there, so it needs
    // the bare rule as well.
    if (auto* main = qobject_cast<QMainWindow*>(mainForm); main && main->centralWidget())
        watcher->WatchBare(main->centralWidget(), bare);
    for (QWidget* widget : MiniHelpWatcher::OwnWidgets(mainForm)) {
        const auto control = MainControlNamed(widget->objectName());
        if (!control)
            continue;
        if (*control == MainControl::Window) {
            watcher->WatchBare(widget, bare);
        } else if (*control == MainControl::TetraPrec) {
            // The tick is read when the rule runs. If the box has been destroyed or is no button,
            // the pointer is null and the unticked text is used.
            QPointer<QAbstractButton> box = qobject_cast<QAbstractButton*>(widget);
            watcher->Watch(widget,
                           effectOf([box] { return MainFormHelp(MainControl::TetraPrec, box && box->isChecked()); }));
        } else {
            watcher->Watch(widget, effectOf([c = *control] { return MainFormHelp(c, false); }));
        }
    }
    watcher->QuietTheRest();
    return watcher;
}

MiniHelpWatcher* InstallRegistrationFormMiniHelp(QWidget* registrationForm, MiniHelpSink* sink)
{
    MiniHelpWatcher* watcher = MiniHelpWatcher::Of(registrationForm, sink);
    watcher->WatchBare(registrationForm, effectOf([] { return RegistrationFormHelp(RegistrationControl::Window); }));
    // A name that matches no control gets no rule here and is left to QuietTheRest.
    for (QWidget* widget : MiniHelpWatcher::OwnWidgets(registrationForm))
        if (const auto control = RegistrationControlNamed(widget->objectName()))
            watcher->Watch(widget, effectOf([c = *control] { return RegistrationFormHelp(c); }));
    watcher->QuietTheRest();
    return watcher;
}

MiniHelpWatcher* InstallAboutFormMiniHelp(QWidget* aboutForm, MiniHelpSink* sink)
{
    MiniHelpWatcher* watcher = MiniHelpWatcher::Of(aboutForm, sink);
    watcher->WatchBare(aboutForm, effectOf([] { return AboutFormHelp(); }));
    watcher->QuietTheRest();
    return watcher;
}
