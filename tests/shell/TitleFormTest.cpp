/*
 * Drives a splash window through its start-up steps and checks when it calls its two hooks, first
 * to create the main form and then to finish. One parameterised suite calls the timer and click
 * slots directly, so no case waits for real time, while another test lets the event loop run both
 * timers. A second suite sends mouse clicks to the widgets. The remaining tests check timer
 * settings, geometry, label style and painted pixels.
 */
#include "shell/ui/TitleForm.h"

#include "CaseName.h"
#include "common/ProgramVersion.h"
#include "common/Twips.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Records what the splash hands over, in order.
struct HookLog {
    // Holds the calls in the order they came, so comparing the whole list catches a missing,
    // repeated or swapped call at once.
    QStringList Calls;
    TitleForm::Hooks Hooks()
    {
        // Both lambdas capture this, so the log must stay in place and outlive the form that holds
        // them; the tests declare it before the splash, which is therefore destroyed first.
        return {[this] { Calls << "CreateMainForm"; }, [this] { Calls << "Finish"; }};
    }
};

enum class Event { Timer0, Timer1, Click };

// The events to replay, then what must hold after the last of them: the hook calls so far, whether
// the splash is visible and which timers are running.
struct SequenceCase {
    const char* name;
    std::vector<Event> events;
    QStringList calls;
    bool splashOnShow;
    bool timer0Running;
    bool timer1Running;
};
PRINT_CASE_AS_NAME(SequenceCase)

class TitleFormSequenceTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(TitleFormSequenceTest, HandsOverAtTheRightTick)
{
    const SequenceCase& c = GetParam();
    HookLog log;
    TitleForm splash(log.Hooks());
    splash.ShowCentred();
    // No event loop runs between these calls, so the order of ticks and clicks is exactly the one
    // in the case.
    for (Event event : c.events) {
        switch (event) {
        case Event::Timer0: splash.Timer0_timeout(); break;
        case Event::Timer1: splash.Timer1_timeout(); break;
        case Event::Click: splash.TitleImage_clicked(); break;
        }
    }
    EXPECT_EQ(log.Calls, c.calls);
    EXPECT_EQ(splash.isVisible(), c.splashOnShow);
    EXPECT_EQ(splash.Timer0()->isActive(), c.timer0Running);
    EXPECT_EQ(splash.Timer1()->isActive(), c.timer1Running);
}

const QStringList Created{"CreateMainForm"};
const QStringList Handed{"CreateMainForm", "Finish"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleFormSequenceTest,
    testing::Values(
        SequenceCase{"atCreation", {}, {}, true, true, false},
        // The main window does not exist yet: the click is lost, the start goes on.
        SequenceCase{"clickBeforeTheFirstTick", {Event::Click}, {}, true, true, false},
        SequenceCase{"firstTick", {Event::Timer0}, Created, true, false, true},
        SequenceCase{"aStrayTimer0TickCreatesNothingMore", {Event::Timer0, Event::Timer0}, Created, true, false, true},
        SequenceCase{"secondTimer", {Event::Timer0, Event::Timer1}, Handed, false, false, false},
        SequenceCase{"clickAfterTheFirstTick", {Event::Timer0, Event::Click}, Handed, false, false, false},
        SequenceCase{"clickThenTheSecondTimerHandsOverOnce", {Event::Timer0, Event::Click, Event::Timer1}, Handed,
                     false, false, false},
        SequenceCase{"earlyClickThenBothTimers", {Event::Click, Event::Timer0, Event::Timer1}, Handed, false, false,
                     false},
        SequenceCase{"timer1BeforeTimer0DoesNothing", {Event::Timer1}, {}, true, true, false}),
    CaseName());
// clang-format on

TEST(TitleFormTest, TimersRunAsDesigned)
{
    HookLog log;
    // The form is not shown here, so the first timer has to be running from construction alone.
    TitleForm splash(log.Hooks());
    EXPECT_EQ(splash.Timer0()->interval(), 250);
    EXPECT_EQ(splash.Timer1()->interval(), 1000);
    EXPECT_TRUE(splash.Timer0()->isActive());
    EXPECT_FALSE(splash.Timer1()->isActive());
}

// The clock itself: the main window is created a quarter second after the start, the splash
// hands over one second later. A coarse timer may fire up to 5 % early.
TEST(TitleFormTest, TheEventLoopDrivesTheTicks)
{
    QElapsedTimer clock;
    // -1 means the hook has not run; the wait below ends once finishedAt is zero or more.
    qint64 createdAt = -1;
    qint64 finishedAt = -1;
    // Started before the form is built, so construction time can only add to createdAt and never
    // makes it look early.
    clock.start();
    TitleForm splash({[&] { createdAt = clock.elapsed(); }, [&] { finishedAt = clock.elapsed(); }});
    splash.ShowCentred();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finishedAt >= 0; }, 10000));
    // 5 % off 250 ms is 237.5, cut to 237 because elapsed() counts whole milliseconds; likewise
    // 1000 ms becomes 950 below. There is no upper bound besides the 10 s wait, so a slow machine
    // does not fail the test.
    EXPECT_GE(createdAt, 237);
    EXPECT_GE(finishedAt - createdAt, 950);
    EXPECT_FALSE(splash.isVisible());
}

struct ClickCase {
    const char* name;
    bool onLabel;
    bool afterFirstTick;
    QStringList calls;
};
PRINT_CASE_AS_NAME(ClickCase)

class TitleFormClickTest : public testing::TestWithParam<ClickCase> {};

// A real mouse click, on the picture or on the version label above it.
TEST_P(TitleFormClickTest, AClickClosesOnlyOnceTheMainWindowExists)
{
    const ClickCase& c = GetParam();
    HookLog log;
    TitleForm splash(log.Hooks());
    splash.ShowCentred();
    // Calling the slot directly reaches the state after the first tick without waiting for it.
    if (c.afterFirstTick)
        splash.Timer0_timeout();
    // The cast gives both branches the common type QWidget*.
    QWidget* target = c.onLabel ? static_cast<QWidget*>(splash.VersionLabel()) : splash.TitleImage();
    // The position is in the target's own coordinates, so the same expression works for the
    // picture and for the label.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center() + QPoint(0, 2));
    EXPECT_EQ(log.Calls, c.calls);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TitleFormClickTest,
                         testing::Values(ClickCase{"pictureBeforeTheTick", false, false, {}},
                                         ClickCase{"labelBeforeTheTick", true, false, {}},
                                         ClickCase{"pictureAfterTheTick", false, true, Handed},
                                         ClickCase{"labelAfterTheTick", true, true, Handed}),
                         CaseName());
// clang-format on

TEST(TitleFormTest, LooksAsDesigned)
{
    HookLog log;
    TitleForm splash(log.Hooks());
    splash.ShowCentred();
    // Expected sizes are computed from the form's own resolution, so the test holds at any
    // scaling. At 96 dpi a pixel is 15 twips, which makes 5250 x 2535 twips 350 x 169 pixels and
    // puts the label at y 92 with height 25.
    const double dpiX = splash.logicalDpiX();
    const double dpiY = splash.logicalDpiY();
    EXPECT_EQ(splash.size(), PixelRect(QRectF(0, 0, 5250, 2535), dpiX, dpiY).size());
    EXPECT_TRUE(splash.windowTitle().isEmpty());
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash.TitleImage()->geometry(), splash.rect());

    const QLabel* version = splash.VersionLabel();
    EXPECT_EQ(version->text(), QStringLiteral("Version: ") + ProgramVersion);
    EXPECT_EQ(version->geometry(), PixelRect(QRectF(0, 1380, 5250, 375), dpiX, dpiY));
    EXPECT_EQ(version->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(version->font().italic());
    EXPECT_DOUBLE_EQ(version->font().pointSizeF(), 16.5);
    EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_FALSE(version->autoFillBackground());

    const QRect screen = splash.screen()->geometry();
    // One pixel of slack, as QRect::center() rounds to whole pixels when a side has an even
    // length.
    EXPECT_LE(std::abs(splash.frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(splash.frameGeometry().center().y() - screen.center().y()), 1);
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The picture is drawn, not left a blank face: the ΔG line and the conversion curve show in
// their colours at the places the picture computes for them.
TEST(TitleFormTest, PaintsThePicture)
{
    HookLog log;
    TitleForm splash(log.Hooks());
    // grab() renders the widget into a pixmap, so the form need not be shown first.
    const QImage image = splash.grab().toImage();
    const SplashPicture& picture = splash.Picture();
    const auto pixelAt = [&](QPointF twips) { return PixelPoint(twips, splash.logicalDpiX(), splash.logicalDpiY()); };
    // Searches the 5 x 5 pixels around the point and accepts a difference below 40 in each
    // channel, which leaves room for rounding and for blended line edges.
    const auto colourNear = [&](QPointF twips, const QColor& colour) {
        const QPoint centre = pixelAt(twips);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                // Near a border some offsets fall outside the image; pixelColor() then returns an
                // invalid colour whose channels are 0, too far from the light grey edge colour to
                // match it.
                const QColor seen = image.pixelColor(centre + QPoint(dx, dy));
                if (std::abs(seen.red() - colour.red()) < 40 && std::abs(seen.green() - colour.green()) < 40 &&
                    std::abs(seen.blue() - colour.blue()) < 40)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(colourNear(picture.DeltaGLine.pointAt(0.25), picture.DeltaGColor));
    const QPolygonF& curve = picture.ConversionCurve;
    // The index is three quarters along the points, for example 75 of 100, and stays below size()
    // for any curve that is not empty.
    EXPECT_TRUE(colourNear(curve[curve.size() * 3 / 4], picture.ConversionColor));
    EXPECT_TRUE(colourNear(QPointF(5, 5), QColor(224, 224, 224)));  // the dialog edge

    QSet<QRgb> colours;
    // Every third pixel in both directions is enough: at 350 x 169 pixels that is 117 x 57, or
    // 6669 samples. A face filled with one plain colour would yield far fewer than the 51 distinct
    // values needed.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 50);
}

}  // namespace
