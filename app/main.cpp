#include "DisplayFont.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    // Window placement and keep-on-top need the X11 platform (X11 or XWayland).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    InstallDisplayFontSubstitute();

    QLabel window(QStringLiteral("Solvarin"));
    window.setWindowTitle(QStringLiteral("Solvarin"));
    window.setFont(QFont(DisplayFontName, 12));
    window.setMinimumSize(400, 200);
    window.setAlignment(Qt::AlignCenter);
    window.show();
    return app.exec();
}
