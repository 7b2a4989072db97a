#include "shell/ui/TitleForm.h"

#include "common/DisplayFont.h"
#include "common/ProgramVersion.h"
#include "common/Twips.h"
#include "common/ui/ScreenCentre.h"
#include "common/ui/WindowManagerHints.h"
#include "results/ui/WindowTopmost.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

// TitleImage: the picture stretched over the whole window. Clicks pass on to the window.
class SplashImage : public QWidget {
public:
    SplashImage(const SplashPicture& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        PaintSplashPicture(painter, picture_);
    }

private:
    const SplashPicture& picture_;
};

}  // namespace

TitleForm::TitleForm(Hooks hooks)
    // No title, no buttons, no task bar entry: the picture draws the dialog edge itself.
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
      hooks_(std::move(hooks)),
      picture_(ComputeSplashPicture())
{
    setObjectName(QStringLiteral("TitleForm"));
    SetWindowFrame(this, WindowFrame::Splash);
    // Closing the splash must not end the program, also before the main window is on show.
    setAttribute(Qt::WA_QuitOnClose, false);
    const auto pixels = [this](const QRectF& twips) { return PixelRect(twips, logicalDpiX(), logicalDpiY()); };
    setFixedSize(pixels(picture_.Window).size());

    titleImage_ = new SplashImage(picture_, this);
    titleImage_->setObjectName(QStringLiteral("TitleImage"));
    titleImage_->setGeometry(pixels(picture_.Window));

    versionLabel_ = new QLabel(QStringLiteral("Version: ") + ProgramVersion, this);
    versionLabel_->setObjectName(QStringLiteral("VersionLabel"));
    QFont font = DisplayFont(16.5);
    font.setItalic(true);
    versionLabel_->setFont(font);
    versionLabel_->setAlignment(Qt::AlignCenter);
    QPalette blue = versionLabel_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    versionLabel_->setPalette(blue);
    versionLabel_->setGeometry(pixels(picture_.VersionBand));

    timer0_ = new QTimer(this);
    timer0_->setObjectName(QStringLiteral("Timer0"));
    timer0_->setInterval(Timer0Interval);
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(Timer1Interval);
    // A coarse timer may fire up to 5 % early; the splash must stay its full time.
    timer0_->setTimerType(Qt::PreciseTimer);
    timer1_->setTimerType(Qt::PreciseTimer);
    connect(timer0_, &QTimer::timeout, this, &TitleForm::Timer0_timeout);
    connect(timer1_, &QTimer::timeout, this, &TitleForm::Timer1_timeout);
    timer0_->start();
}

void TitleForm::ShowCentred()
{
    CentreOnScreen(this, size());
    show();
    SetWindowTopmost(this, true);
}

void TitleForm::Timer0_timeout()
{
    if (stage_ != Stage::Starting)
        return;
    // Stopped first: the main window's start may wait in a message box, where this timer
    // would tick again.
    timer0_->stop();
    if (hooks_.CreateMainForm)
        hooks_.CreateMainForm();
    stage_ = Stage::MainFormCreated;
    timer1_->start();
}

void TitleForm::Timer1_timeout()
{
    if (stage_ == Stage::MainFormCreated)
        closeSplash();
}

void TitleForm::TitleImage_clicked()
{
    // Before the first tick there is no main window to hand over to.
    if (stage_ == Stage::MainFormCreated)
        closeSplash();
}

void TitleForm::closeSplash()
{
    stage_ = Stage::Closed;
    timer0_->stop();
    timer1_->stop();
    if (isVisible())
        SetWindowTopmost(this, false);
    close();
    if (hooks_.Finish)
        hooks_.Finish();
}

void TitleForm::mouseReleaseEvent(QMouseEvent* event)
{
    // The picture and the label leave their clicks to the window.
    if (rect().contains(event->position().toPoint()))
        TitleImage_clicked();
}
