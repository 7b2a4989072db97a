// The main() of every test binary: a fixed C locale, so that number parsing never follows the
// machine's, a home of its own, and an offscreen Qt application (a GUI one where the module
// draws).
#include <QByteArray>
#include <QTemporaryDir>

#include <clocale>

#include <gtest/gtest.h>

#ifdef SOLVARIN_GUI_TEST
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
#ifdef SOLVARIN_DISPLAY_TEST
    // The X display when there is one; without it the tests skip themselves.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
#else
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Qt writes its dialogs' history and its settings under the home, also in its test mode: a
    // test never touches the user's own files, whether ctest started it or a developer did.
    const QTemporaryDir home;
    if (home.isValid()) {
        const QByteArray path = home.path().toLocal8Bit();
        qputenv("HOME", path);
        qputenv("XDG_CONFIG_HOME", path + "/.config");
        qputenv("XDG_DATA_HOME", path + "/.local/share");
        qputenv("XDG_CACHE_HOME", path + "/.cache");
    }
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    std::setlocale(LC_ALL, "C");
    return RUN_ALL_TESTS();
}
