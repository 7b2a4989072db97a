#pragma once

#include "shell/SplashPicture.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

// The splash window: the program's picture and version while the main window is built.
// Timer0 runs from the creation; its first tick has the main window created, then Timer1
// gives the user one second to see both before the splash closes. A click closes it at once,
// but only once the main window exists: before the first tick it is ignored.
class TitleForm : public QWidget {
    Q_OBJECT

public:
    static constexpr int Timer0Interval = 250;   // ms
    static constexpr int Timer1Interval = 1000;  // ms

    // What the splash has done at its ticks; the main window's start is wired by its caller.
    struct Hooks {
        std::function<void()> CreateMainForm;  // Timer0's first tick: the main window's start
        // After the splash has closed (Timer1's tick, or a click): MainFormShown is set,
        // ApplyKeepOnTop runs, the main window is shown and activated. The splash may be
        // deleted here with deleteLater.
        std::function<void()> Finish;
    };

    explicit TitleForm(Hooks hooks);

    // The start: the splash to the centre of the screen, shown and made topmost.
    void ShowCentred();

    QTimer* Timer0() const { return timer0_; }
    QTimer* Timer1() const { return timer1_; }
    QWidget* TitleImage() const { return titleImage_; }
    QLabel* VersionLabel() const { return versionLabel_; }
    const SplashPicture& Picture() const { return picture_; }

    // The handlers of the two timers and of a click on the splash, public so that a test can
    // deliver them in any order without waiting for the clock.
    void Timer0_timeout();
    void Timer1_timeout();
    void TitleImage_clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Stage { Starting, MainFormCreated, Closed };

    // Both timers stop, the splash is released from the top and closed, then Finish.
    void closeSplash();

    Hooks hooks_;
    Stage stage_ = Stage::Starting;
    SplashPicture picture_;
    QWidget* titleImage_;
    QLabel* versionLabel_;
    QTimer* timer0_;
    QTimer* timer1_;
};
