/*
 * Opens the about box over a plain owner widget and checks its look, its placing and the ways it
 * closes. The fixture shows the box before the test body runs and holds it through a QPointer,
 * which turns null once the box is deleted. A closing test attaches its signal spy first, closes
 * the box, counts the signal, and then has the deferred deletion carried out to see the pointer go
 * null. Sizes and places are given in twips and converted at the box's own resolution.
 */
#include "shell/ui/AboutForm.h"

#include "CaptionChecks.h"
#include "CaseName.h"
#include "common/DisplayFont.h"
#include "common/ProgramVersion.h"
#include "common/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The main window stands in as the box's owner.
class AboutFormTest : public testing::Test {
protected:
    AboutFormTest()
    {
        owner.resize(400, 300);
        owner.show();
        form = new AboutForm(&owner);
        form->ShowCentred();
    }

    // No event loop runs between the steps of a test, so a deletion asked for by deleteLater()
    // would stay pending. Passing nullptr delivers the pending deletions of all objects.
    static void deleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget owner;
    QPointer<AboutForm> form;
};

TEST_F(AboutFormTest, ShowsTheTitleAndVersion)
{
    const double dpiX = form->logicalDpiX();
    const double dpiY = form->logicalDpiY();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("このｿﾌﾄについて"));
    // A twip is 1/1440 inch, so 15 twips make a pixel at 96 dpi: 4065 by 1920 twips come to 271 by
    // 128 pixels there.
    EXPECT_EQ(form->size(), PixelRect(QRectF(0, 0, 4065, 1920), dpiX, dpiY).size());
    EXPECT_TRUE(form->isWindow());
    EXPECT_EQ(form->parentWidget(), &owner);
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    struct Expected {
        QLabel* label;
        QString text;
        double points;
        QRectF place;
    };
    for (const Expected& e :
         {Expected{form->Label1(), QStringLiteral("Solvarin"), 12, {180, 60, 3735, 315}},
          Expected{form->VersionLabel(), QStringLiteral("Version ") + ProgramVersion, 11.25, {675, 420, 2715, 255}}}) {
        EXPECT_EQ(e.label->text(), e.text);
        EXPECT_DOUBLE_EQ(e.label->font().pointSizeF(), e.points) << e.text.toStdString();
        EXPECT_TRUE(e.label->font().bold()) << e.text.toStdString();
        EXPECT_EQ(e.label->font().family(), DisplayFontName);
        EXPECT_EQ(e.label->alignment(), Qt::AlignCenter);
        EXPECT_EQ(e.label->geometry(), PixelRect(e.place, dpiX, dpiY)) << e.text.toStdString();
    }
    ExpectCaptionsFit(form);
}

TEST_F(AboutFormTest, StandsInTheMiddleOfTheScreenAgainAtEachOpening)
{
    const QRect screen = form->screen()->geometry();
    const auto centred = [&] {
        // QRect::center() works in whole pixels and rounds for even sizes, so a centred box may be
        // one pixel off on either axis.
        const QPoint offset = form->frameGeometry().center() - screen.center();
        return std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1;
    };
    EXPECT_TRUE(centred());
    form->move(10, 10);
    form->ShowCentred();
    EXPECT_TRUE(centred());
    // Opening again moves the same box; a second one would show up here as another child of the
    // owner.
    EXPECT_EQ(owner.findChildren<AboutForm*>().size(), 1);
}

struct CloseCase {
    const char* name;
    // Takes the box as an argument because the fixture creates it after the cases are listed.
    std::function<void(AboutForm&)> close;
};
PRINT_CASE_AS_NAME(CloseCase)

class AboutFormCloseTest : public AboutFormTest, public testing::WithParamInterface<CloseCase> {};

// Each way of closing the box goes ahead, says so once, and leaves no box behind.
TEST_P(AboutFormCloseTest, ClosesAndSaysSo)
{
    QSignalSpy closed(form.data(), &AboutForm::Closed);
    GetParam().close(*form);
    // Counted before the deletion runs, while the box still exists.
    EXPECT_EQ(closed.count(), 1);
    deleteClosed();
    EXPECT_TRUE(form.isNull());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, AboutFormCloseTest,
    testing::Values(
        CloseCase{"clickOnTheFace", [](AboutForm& f) { QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(5, f.height() - 5)); }},
        CloseCase{"clickOnTheTitle", [](AboutForm& f) { QTest::mouseClick(f.Label1(), Qt::LeftButton); }},
        CloseCase{"clickOnTheVersion", [](AboutForm& f) { QTest::mouseClick(f.VersionLabel(), Qt::LeftButton); }},
        CloseCase{"rightClick", [](AboutForm& f) { QTest::mouseClick(&f, Qt::RightButton); }},
        CloseCase{"theProgram", [](AboutForm& f) { f.close(); }},
        // What the window manager sends for the user's close command and at a log-out alike:
        // a close event to the native window, which reaches the box as a spontaneous one.
        CloseCase{"theWindowSystem",
                  [](AboutForm& f) {
                      QCloseEvent request;
                      QSpontaneKeyEvent::setSpontaneous(&request);
                      QApplication::sendEvent(f.windowHandle(), &request);
                  }}),
    CaseName());
// clang-format on

TEST_F(AboutFormTest, APressDraggedOffTheBoxIsNoClick)
{
    QSignalSpy closed(form.data(), &AboutForm::Closed);
    QTest::mousePress(form, Qt::LeftButton, {}, QPoint(5, 5));
    // The release goes to the same box but lies 20 pixels beyond its right edge, so press and
    // release do not make a click.
    QTest::mouseRelease(form, Qt::LeftButton, {}, QPoint(form->width() + 20, 5));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(AboutFormTest, ThePointerOverTheBoxIsReported)
{
    QSignalSpy moved(form.data(), &AboutForm::PointerMoved);
    // This point is on the bare face: the lower label ends at 420 + 255 = 675 of the 1920 twips of
    // height. The second move is over a label, which must report as well, and the spy's count runs
    // on to 2.
    QTest::mouseMove(form, QPoint(10, form->height() - 10));
    EXPECT_EQ(moved.count(), 1);
    QTest::mouseMove(form->VersionLabel(), form->VersionLabel()->rect().center());
    EXPECT_EQ(moved.count(), 2);
    EXPECT_TRUE(form->isVisible());
}

}  // namespace
