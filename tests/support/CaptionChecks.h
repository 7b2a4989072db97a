#pragma once

// The window tests' checks of the captions in the display font and of the frames' look.

#include "CaptionFit.h"

#include <gtest/gtest.h>

// Every caption of the window keeps within its control in the control's own font.
inline void ExpectCaptionsFit(QWidget* window)
{
    const QList<Caption> captions = Captions(window);
    EXPECT_FALSE(captions.isEmpty());
    for (const Caption& caption : captions)
        EXPECT_LE(CaptionRatio(caption, caption.Control->font()), 1)
            << CaptionName(caption).toStdString() << " '" << caption.Text.toStdString() << "'";
}

// The controls placed in a frame at their twips positions lie inside its box and below its
// caption. The toolkit's own frame puts the caption above a box that starts a line lower, so
// that its top line ran through the pressure field and the buttons.
inline void ExpectFramesHoldTheirControls(QWidget* window)
{
    const QList<QGroupBox*> frames = window->findChildren<QGroupBox*>();
    EXPECT_FALSE(frames.isEmpty());
    for (QGroupBox* frame : frames) {
        const FrameParts parts = FramePartsOf(frame);
        const QList<QWidget*> controls = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        EXPECT_FALSE(controls.isEmpty()) << frame->title().toStdString();
        for (const QWidget* control : controls) {
            const std::string name = frame->title().toStdString() + " " + control->objectName().toStdString();
            EXPECT_TRUE(parts.Inside.contains(control->geometry())) << name;
            EXPECT_GT(control->geometry().top(), parts.Caption.bottom()) << name;
        }
        // The caption stands on the top line: the box begins within the caption's height.
        EXPECT_LT(parts.Inside.top(), parts.Caption.bottom()) << frame->title().toStdString();
    }
}
