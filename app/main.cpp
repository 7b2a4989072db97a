#include "DisplayFont.h"
#include "MainForm.h"
#include "QtPrompter.h"
#include "SingleCopy.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    // Window placement and keep-on-top need the X11 platform (X11 or XWayland).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    InstallDisplayFontSubstitute();

    // One copy per user: a second one says so and ends before it reads or writes anything.
    SingleCopyLock lock;
    if (!lock.TryAcquire()) {
        QtPrompter prompter(nullptr);
        prompter.Exclaim(AlreadyRunningMessage);
        return 1;
    }
    TerminationSignals termination;

    // The data files lie in the folder that is current at start; the solver library beside
    // the program.
    const ProgramFolders folders{QDir::currentPath() + QDir::separator(), QCoreApplication::applicationDirPath()};
    MainForm mainForm(folders);
    QObject::connect(&termination, &TerminationSignals::Received, &mainForm, &MainForm::EndForSignal);
    mainForm.PlaceMainWindow();
    return app.exec();
}
