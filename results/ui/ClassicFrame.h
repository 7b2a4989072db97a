#pragma once

#include <QGroupBox>
#include <QString>

// Gives a frame the classic look: its caption set into the top line, which runs through the
// caption's middle (half the font's height down), instead of a caption above a box that starts
// a line lower. The program's frames place their controls 240 twips from the frame's top, just
// below such a caption; the toolkit's own look would put the box's top line through them.
// The style sheet stops the font passing down to the frame's controls: give each its own.
inline void ApplyClassicFrameLook(QGroupBox* frame)
{
    frame->setStyleSheet(
        QStringLiteral("QGroupBox { border: 1px solid palette(mid); margin-top: 0.5em; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px;"
                       " background-color: palette(window); }"));
}
