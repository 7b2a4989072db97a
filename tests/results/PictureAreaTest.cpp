/*
 * Draws into a picture area and reads single pixels of its image back, then sends it mouse events
 * and reads the positions its signals carry. Drawing calls and signals speak in twips while the
 * image and the events speak in pixels, so each expectation divides or multiplies by 15. The
 * fixture gives every test a new borderless area in a window that stays hidden until a test shows
 * it.
 */
#include "results/ui/PictureArea.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// At the offscreen platform's 96 dpi one pixel is 15 twips.
constexpr double TwipsPerPixel = 15;

bool allPixels(const QImage& image, const QColor& color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != color)
                return false;
    return true;
}

class PictureAreaTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so another resolution gives one clear
    // message instead of many wrong pixels.
    void SetUp() override { ASSERT_EQ(area.logicalDpiX(), 96) << "the expectations assume 96 dpi"; }

    // Declared before its child area: members are destroyed in reverse order, so the area leaves
    // its parent first and the window never deletes a member.
    QWidget window;
    PictureArea area{false, &window};
    QColor background = area.palette().color(QPalette::Base);
};

// The run writes the table rows while the results window is hidden and has not yet been told
// its size: the drawing must still fill the area's full size.
TEST_F(PictureAreaTest, DrawsAtItsFullSizeWhileHidden)
{
    area.setGeometry(0, 0, 300, 217);
    // 4485 / 15 = 299, the last column of 300, and 150 / 15 = 10, so the line covers row 10 with
    // both end pixels included and leaves row 11 alone.
    area.Line(QPointF(0, 150), QPointF(4485, 150));
    ASSERT_EQ(area.Image().size(), QSize(300, 217));
    EXPECT_EQ(area.Image().pixelColor(0, 10), area.ForeColor());
    EXPECT_EQ(area.Image().pixelColor(299, 10), area.ForeColor());
    EXPECT_EQ(area.Image().pixelColor(150, 11), background);
}

TEST_F(PictureAreaTest, KeepsItsDrawingUntilCleared)
{
    area.setGeometry(0, 0, 100, 100);
    window.show();
    area.SetForeColor(Qt::red);
    area.SetLineWidth(2);
    area.Line(QPointF(0, 300), QPointF(1485, 300));
    window.hide();
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(area.Image().pixelColor(50, 20), QColor(Qt::red));
    EXPECT_EQ(area.grab().toImage().pixelColor(50, 20), QColor(Qt::red)) << "the widget shows the kept drawing";

    area.Clear();
    EXPECT_TRUE(allPixels(area.Image(), background));
}

TEST_F(PictureAreaTest, RectangleCornersInTwips)
{
    area.setGeometry(0, 0, 100, 100);
    area.Rectangle(QPointF(150, 300), QPointF(750, 900));
    const QImage& image = area.Image();
    // The corners are 150 / 15 = 10, 300 / 15 = 20 and 750 / 15 = 50, 900 / 15 = 60; the far
    // corner's pixel belongs to the outline too.
    EXPECT_EQ(image.pixelColor(10, 20), area.ForeColor());
    EXPECT_EQ(image.pixelColor(50, 60), area.ForeColor());
    EXPECT_EQ(image.pixelColor(30, 40), background) << "not filled";
    EXPECT_EQ(image.pixelColor(9, 19), background);
}

TEST_F(PictureAreaTest, BorderedAreaCountsFromInsideItsBorder)
{
    PictureArea bordered(true, &window);
    bordered.setGeometry(0, 0, 100, 100);
    const QRect inside = bordered.contentsRect();
    ASSERT_GT(inside.left(), 0);
    EXPECT_EQ(bordered.Image().size(), inside.size());

    bordered.Line(QPointF(0, 0), QPointF(150, 0));
    EXPECT_EQ(bordered.Image().pixelColor(0, 0), bordered.ForeColor());

    QSignalSpy pressed(&bordered, &PictureArea::MousePressed);
    QSignalSpy moved(&bordered, &PictureArea::PointerMoved);
    // Widget coordinates include the border, so the point is set 20 and 10 pixels in from the
    // contents; the signals must give 300 and 150 twips with the border taken off.
    const QPointF at(inside.left() + 20, inside.top() + 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, bordered.mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&bordered, &press);
    // No button is held, so the move must be reported without a drag.
    QMouseEvent move(QEvent::MouseMove, at, bordered.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&bordered, &move);

    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(pressed[0][1].toPointF(), QPointF(20 * TwipsPerPixel, 10 * TwipsPerPixel));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0][0].toPointF(), QPointF(20 * TwipsPerPixel, 10 * TwipsPerPixel));
}

}  // namespace
