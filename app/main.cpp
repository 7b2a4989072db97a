#include "common/DisplayFont.h"
#include "common/ui/QtPrompter.h"
#include "common/ui/QtTranslations.h"
#include "shell/SingleCopy.h"
#include "shell/TerminationSignals.h"
#include "shell/ui/MainForm.h"
#include "shell/ui/TitleForm.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    // Window placement and keep-on-top need the X11 platform (X11 or XWayland).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    InstallDisplayFontSubstitute();
    // Qt's dialogs and menus speak the program's language; without the catalogue, English.
    InstallQtJapanese();

    // One copy per user: a second one says so and ends before it reads or writes anything.
    SingleCopyLock lock;
    if (!lock.TryAcquire()) {
        // Said on the terminal too, for a start from a shell or a script.
        std::fprintf(stderr, "%s\n", AlreadyRunningMessage.toLocal8Bit().constData());
        std::fflush(stderr);
        QtPrompter prompter(nullptr);
        prompter.Exclaim(AlreadyRunningMessage);
        return 1;
    }

    // The data files lie in the folder that is current at start; the solver library beside
    // the program.
    const ProgramFolders folders{QDir::currentPath() + QDir::separator(), QCoreApplication::applicationDirPath()};
    std::unique_ptr<MainForm> mainForm;
    QPointer<TitleForm> title;

    // A signal before the main window exists ends the program at once: nothing to keep yet.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::Received, &app, [&] {
        if (mainForm)
            mainForm->EndForSignal();
        else
            QCoreApplication::quit();
    });

    title = new TitleForm({[&] {
                               mainForm = std::make_unique<MainForm>(folders);
                               mainForm->Start();
                           },
                           [&] {
                               mainForm->FinishStart();
                               title->deleteLater();
                           }});
    title->ShowCentred();
    const int status = app.exec();
    delete title;  // still there when a signal ended the start
    mainForm.reset();
    return status;
}
