/*
 * Drives a results window with clicks, keys, pointer moves and a timer, then compares its
 * geometry, its state and the pixels of its graph and table areas. The fixture builds a fresh form
 * on one result set and records the hook calls the form makes. Expected graphs are painted through
 * ComputeGraph and PaintGraph, so those tests prove when, and with which quantity and units, the
 * form draws, not that the drawing itself is right. The areas hold their images while the window
 * is hidden, which lets tests compare them before showing and after closing.
 */
#include "results/ui/ResultsForm.h"

#include "CaptionChecks.h"
#include "CaseName.h"
#include "MiniHelpLog.h"
#include "ResultSets.h"
#include "common/DisplayFont.h"
#include "common/Twips.h"
#include "results/GraphPicture.h"
#include "results/ui/PictureArea.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

class ResultsFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        InstallDisplayFontSubstitute();
        // The second hook notes whether the form was visible at the time of the call, which a
        // plain counter could not tell; the first and third are counted and the fourth stays
        // empty.
        form.SetHooks({[this] { ++focusCalls; },
                       [this] { keepOnTopSawVisible.append(form.isVisible()); },
                       [this] { ++hideProgressCalls; },
                       {}});
    }

    template <typename T>
    T* child(const char* name)
    {
        // Looks the control up by object name. EXPECT_NE records a failure but null is still
        // returned, so a caller that goes on to use the pointer has to stop by itself, as the
        // control test does with ASSERT_NE.
        T* widget = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Uses the form's own resolution; at 96 dpi one pixel is 15 twips, so the 4815 × 6120 window
    // is 321 × 408 pixels.
    QRect pixels(const QRectF& twips) const { return PixelRect(twips, form.logicalDpiX(), form.logicalDpiY()); }

    // What the graph area must hold: the graph painted afresh on a cleared copy of the area.
    QImage expectedGraph(PlotQuantity quantity, DisplayUnits units) const
    {
        QImage image = form.GraphArea()->Image();
        // Filling detaches the copy from the form's image, which stays as drawn; the copy lends
        // its size and format.
        image.fill(form.GraphArea()->palette().color(QPalette::Base));
        QPainter painter(&image);
        GraphStyle style;
        style.Text = form.GraphArea()->ForeColor();
        PaintGraph(painter, ComputeGraph(results, quantity, units, GraphGeometry::Screen()), style);
        return image;
    }

    bool graphBlank() const
    {
        const QImage& image = form.GraphArea()->Image();
        const QColor base = form.GraphArea()->palette().color(QPalette::Base);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != base)
                    return false;
        return true;
    }

    void sendMove(QWidget* widget, QPoint at = {5, 5})
    {
        // No button is held, as in hovering. Qt delivers such moves just to widgets with mouse
        // tracking on, and an ignored mouse event goes on to the parent, so the log also shows
        // whether a control kept the move to itself.
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    ResultSet results = linearDeltaG(-12.5, 8.3, true);
    // Has to follow results: members are initialised in the order of their declaration, and the
    // form is built from the set.
    ResultsForm form{results};
    int focusCalls = 0;
    int hideProgressCalls = 0;
    QList<bool> keepOnTopSawVisible;
};

// ---- Controls, captions and window ----

struct ControlCase {
    const char* name;
    // Relative to the parent's top left corner: PlotMode0 at 60, 240 is measured inside
    // PlotModeFrame, not inside the window.
    QRectF twips;
    const char* caption;
    const char* parent;
};
PRINT_CASE_AS_NAME(ControlCase)

class ResultsFormControlTest : public ResultsFormTest, public testing::WithParamInterface<ControlCase> {};

TEST_P(ResultsFormControlTest, StandsAtItsPlaceWithItsCaption)
{
    const ControlCase& c = GetParam();
    QWidget* widget = child<QWidget>(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), pixels(c.twips));
    EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c.parent));
    // Push buttons and radio buttons share this base class; the two drawing areas match neither
    // cast, so their caption goes unchecked.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
    }
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        EXPECT_EQ(frame->title(), QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(widget->font().family(), DisplayFontName);
    // 9.75 points are 13 pixels at 96 dpi (9.75 × 96 / 72).
    EXPECT_EQ(widget->font().pointSizeF(), 9.75);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsFormControlTest,
    testing::Values(ControlCase{"GraphArea", {180, 60, 4500, 3250}, "", "ResultsForm"},
                    ControlCase{"NumberArea", {180, 3420, 4500, 2000}, "", "ResultsForm"},
                    ControlCase{"PlotModeFrame", {60, 5460, 1935, 555}, "ﾌﾟﾛｯﾄ ﾓｰﾄﾞ", "ResultsForm"},
                    ControlCase{"PlotMode0", {60, 240, 615, 255}, "dG", "PlotModeFrame"},
                    ControlCase{"PlotMode1", {660, 240, 615, 255}, "Kp", "PlotModeFrame"},
                    ControlCase{"PlotMode2", {1260, 240, 615, 255}, "CV", "PlotModeFrame"},
                    ControlCase{"PrintButton", {2100, 5580, 795, 435}, "印刷(&P)", "ResultsForm"},
                    ControlCase{"CopyButton", {2940, 5580, 855, 435}, "ｺﾋﾟｰ(&C)", "ResultsForm"},
                    ControlCase{"ExitButton", {3840, 5580, 915, 435}, "閉じる(&X)", "ResultsForm"}),
    CaseName());
// clang-format on

TEST_F(ResultsFormTest, FixedTopLevelWindowWithACloseBoxOnly)
{
    EXPECT_EQ(form.size(), pixels({0, 0, 4815, 6120}).size());
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("計算結果"));
    // Owned, dialog or tool windows are kept above their owner by the window manager, and the
    // owner's mnemonics stay live in a child: a plain window of its own.
    EXPECT_EQ(form.windowType(), Qt::Window);
    EXPECT_EQ(form.parentWidget(), nullptr);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form.isModal());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.ExitButton()->isDefault());
    EXPECT_EQ(form.GraphArea()->frameShape(), QFrame::NoFrame) << "the graph area has no border";
    EXPECT_NE(form.NumberArea()->frameShape(), QFrame::NoFrame);

    QTimer* timer = child<QTimer>("PrintTimer");
    ASSERT_EQ(timer, form.PrintTimer());
    EXPECT_EQ(timer->interval(), 2000);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(ResultsFormTest, EnterClosesEscapeDoesNot)
{
    form.ShowResults();
    // Escape goes first, while the window is still open; after Return has hidden it the check
    // would prove nothing.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.State().ResultsPlacement, Placement::Closed);
}

// ---- Showing and closing ----

// The frame of a window never shown is not known yet: it is taken from the main window.
TEST_F(ResultsFormTest, FirstShowingCentresOnTheScreen)
{
    QWidget mainWindow;
    mainWindow.show();
    // Without a window frame the two rectangles are equal, and centring by the frame could not be
    // told from centring by the client area, so the test stops here.
    ASSERT_NE(mainWindow.frameGeometry(), mainWindow.geometry()) << "the platform gives no frame to borrow";
    form.ShowResults();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.State().ResultsShown);
    EXPECT_EQ(form.State().ResultsPlacement, Placement::Open);
    EXPECT_EQ(keepOnTopSawVisible, QList<bool>{true}) << "keep-on-top comes after the window is shown";

    const QRect screen = form.screen()->geometry();
    const QRect frame = form.frameGeometry();
    // The whole frame is centred, title bar included. Half the spare room can end in .5, hence the
    // tolerance of one pixel.
    EXPECT_NEAR(frame.left() - screen.left(), (screen.width() - frame.width()) / 2.0, 1);
    EXPECT_NEAR(frame.top() - screen.top(), (screen.height() - frame.height()) / 2.0, 1);
    // The remembered centre, before its rounding to whole pixels.
    EXPECT_NEAR(form.State().ResultsLeft, form.FrameTwips().left(), 15);
    EXPECT_NEAR(form.State().ResultsTop, form.FrameTwips().top(), 15);
}

struct CloseCase {
    const char* name;
    std::function<void(ResultsForm&)> close;
};
PRINT_CASE_AS_NAME(CloseCase)

class ResultsFormCloseTest : public ResultsFormTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(ResultsFormCloseTest, HidesRemembersAndReturnsTheFocus)
{
    form.ShowResults();
    // move() sets the top left corner of the frame, not of the client area, so this is the
    // position the form has to remember.
    form.move(40, 50);
    GetParam().close(form);

    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.State().ResultsShown);
    EXPECT_EQ(form.State().ResultsPlacement, Placement::Closed);
    EXPECT_EQ(focusCalls, 1);
    // 40 × 15 and 50 × 15 make 600 and 750 twips; the expected value takes 96 dpi for granted.
    EXPECT_EQ(QPointF(form.State().ResultsLeft, form.State().ResultsTop), TwipsPoint(QPointF(40, 50), 96, 96));
    EXPECT_FALSE(graphBlank()) << "the drawing stays";

    // The next run shows the window where it was closed.
    form.move(200, 200);
    form.ShowResults();
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(40, 50));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ResultsFormCloseTest,
                         testing::Values(CloseCase{"exitButton", [](ResultsForm& f) { f.ExitButton()->click(); }},
                                         CloseCase{"closeBox", [](ResultsForm& f) { f.close(); }}),
                         CaseName());
// clang-format on

TEST_F(ResultsFormTest, WorksAloneWithoutHooks)
{
    ResultsForm alone(results);
    alone.ShowResults();
    alone.CloseResults();
    EXPECT_FALSE(alone.isVisible());
}

TEST_F(ResultsFormTest, StartPlaceAndPlotModeDrawNothing)
{
    // Set before PlaceAtStart, which reads them: at 96 dpi 1500 / 15 = 100 and 3000 / 15 = 200
    // pixels.
    form.State().ResultsLeft = 1500;
    form.State().ResultsTop = 3000;
    form.State().PlotMode = PlotQuantity::Conversion;
    form.PlaceAtStart();
    EXPECT_EQ(form.pos(), QPoint(100, 200));
    EXPECT_TRUE(child<QRadioButton>("PlotMode2")->isChecked());
    EXPECT_TRUE(graphBlank());
    EXPECT_FALSE(form.isVisible());
}

// ---- Plot mode and units ----

TEST_F(ResultsFormTest, PlotModeRedrawsOnlyWhileResultsAreShown)
{
    // The click reaches the state at once, while drawing waits for ShowResults, which paints the
    // chosen quantity.
    child<QRadioButton>("PlotMode1")->click();
    EXPECT_EQ(form.State().PlotMode, PlotQuantity::LogKp);
    EXPECT_TRUE(graphBlank()) << "no results shown yet";

    form.RedrawTable();
    form.ShowResults();
    EXPECT_TRUE(child<QRadioButton>("PlotMode1")->isChecked());
    EXPECT_EQ(form.GraphArea()->Image(), expectedGraph(PlotQuantity::LogKp, DisplayUnits()));

    const QImage table = form.NumberArea()->Image();
    child<QRadioButton>("PlotMode2")->click();
    EXPECT_EQ(form.GraphArea()->Image(), expectedGraph(PlotQuantity::Conversion, DisplayUnits()));
    EXPECT_EQ(form.NumberArea()->Image(), table) << "the table stays as it was";

    // Closed: the choice is kept, nothing is drawn.
    form.CloseResults();
    child<QRadioButton>("PlotMode0")->click();
    EXPECT_EQ(form.State().PlotMode, PlotQuantity::DeltaG);
    // State and picture part here: dG is chosen, but the graph last drawn is the conversion.
    EXPECT_EQ(form.GraphArea()->Image(), expectedGraph(PlotQuantity::Conversion, DisplayUnits()));
}

TEST_F(ResultsFormTest, ClickOnTheTemperatureColumnRedrawsGraphAndTable)
{
    form.RedrawTable();
    form.ShowResults();
    const QImage celsiusTable = form.NumberArea()->Image();

    const QPoint inTemperatureColumn = form.NumberArea()->contentsRect().topLeft() + QPoint(20, 40);
    QTest::mouseClick(form.NumberArea(), Qt::LeftButton, {}, inTemperatureColumn);
    EXPECT_TRUE(form.State().Units.KelvinMode);
    // {true, true} is kelvin with kcal: the click changed the temperature unit and left the energy
    // unit alone.
    EXPECT_EQ(form.GraphArea()->Image(), expectedGraph(PlotQuantity::DeltaG, DisplayUnits{true, true}));
    EXPECT_NE(form.NumberArea()->Image(), celsiusTable);

    QTest::mouseClick(form.NumberArea(), Qt::LeftButton, {}, inTemperatureColumn);
    EXPECT_FALSE(form.State().Units.KelvinMode);
    EXPECT_EQ(form.NumberArea()->Image(), celsiusTable) << "the table is redrawn from a cleared area";
}

TEST_F(ResultsFormTest, WrittenRowsStayUntilTheRunClearsThem)
{
    form.WriteTableRow(0, results);
    const QImage firstRow = form.NumberArea()->Image();
    form.WriteTableRow(1, -1, -2, 0.5, 0.25, 0.1, 0.2);
    const QImage twoRows = form.NumberArea()->Image();
    EXPECT_NE(twoRows, firstRow);

    form.RedrawTable();
    // A full table was drawn just before, so a single pixel that ClearAreas left behind would make
    // the final comparison fail.
    form.ClearAreas();
    form.WriteTableRow(0, results);
    EXPECT_EQ(form.NumberArea()->Image(), firstRow);
}

// ---- Status line and print timer ----

TEST_F(ResultsFormTest, PointerMovesReachTheStatusLine)
{
    MiniHelpLog help;
    form.SetMiniHelpSink(&help);
    form.ShowResults();

    sendMove(form.ExitButton());
    sendMove(child<QRadioButton>("PlotMode1"));
    // Six moves give five log entries because the frame adds none; had it passed the move on to
    // the window, one more empty text would appear.
    sendMove(child<QGroupBox>("PlotModeFrame"));
    sendMove(form.GraphArea());
    sendMove(&form, {2, 2});
    const QPoint dGColumn = form.NumberArea()->contentsRect().topLeft() + QPoint(80, 10);  // 1200 twips
    sendMove(form.NumberArea(), dGColumn);

    // The log writes a call as show: followed by its text, so a bare show: is a request to empty
    // the line.
    const QStringList expected{
        QStringLiteral("show:計算結果を閉じます"),  // and no more: the bare window below it is not reached
        QStringLiteral("show:ﾌﾟﾛｯﾄﾓｰﾄﾞを決めます"),
        QStringLiteral("show:"),  // graph area; the frame left the line alone
        QStringLiteral("show:"),  // bare window
        QStringLiteral("show:dGの単位を変更します"),
    };
    EXPECT_EQ(help.Calls, expected);
}

TEST_F(ResultsFormTest, PrintTimerStopsItselfAndHidesTheProgress)
{
    form.PrintTimer()->start(1);
    QElapsedTimer waited;
    waited.start();
    // The timer fires while events are processed; the two-second limit ends the loop if the hook
    // is not called.
    while (hideProgressCalls == 0 && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(hideProgressCalls, 1);
    EXPECT_FALSE(form.PrintTimer()->isActive());
}

}  // namespace

namespace {

// ---- Captions and frame in the display font ----

TEST_F(ResultsFormTest, CaptionsFitTheirControls)
{
    // Needs no ShowResults: geometry, captions and fonts are in place before the window is shown.
    ExpectCaptionsFit(&form);
}

TEST_F(ResultsFormTest, PlotModeFrameHoldsItsButtonsBelowItsCaption)
{
    ExpectFramesHoldTheirControls(&form);
}

}  // namespace
