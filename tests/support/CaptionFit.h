#pragma once

// Whether a control's caption fits it: the caption's width in a font over the room the style
// leaves for text in the control. Shared by the window tests and font_fit (tests/display), which measures
// candidate faces on the real windows.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <algorithm>

struct Caption {
    QWidget* Control = nullptr;
    QString Text;     // as drawn: mnemonic marks taken out
    double Room = 0;  // pixels of the control's device
};

inline QString drawnCaption(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// A frame's caption ends this far (pixels) before the frame's right line, as far as the
// caption's background keeps the line off its start.
inline constexpr double FrameCaptionEndGap = 2;

// The room for the caption of a control with text, 0 for other controls. Buttons: inside their
// border; option buttons and check boxes: right of the mark; frames: from the caption's indent
// to the right line, less the gap; labels: their contents.
inline double CaptionRoom(QWidget* control)
{
    QStyle* style = control->style();
    if (auto* box = qobject_cast<QGroupBox*>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.textAlignment = box->alignment();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect indent = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        return box->width() - indent.left() - FrameCaptionEndGap;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QRadioButton*>(button))
            contents = QStyle::SE_RadioButtonContents;
        else if (qobject_cast<QCheckBox*>(button))
            contents = QStyle::SE_CheckBoxContents;
        return style->subElementRect(contents, &option, button).width();
    }
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->contentsRect().width();
    return 0;
}

inline QString CaptionText(QWidget* control)
{
    if (auto* box = qobject_cast<QGroupBox*>(control))
        return box->title();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return drawnCaption(button->text());
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    return {};
}

// Every control of a window that shows a caption.
inline QList<Caption> Captions(QWidget* window)
{
    QList<Caption> captions;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QString text = CaptionText(control);
        if (!text.isEmpty())
            captions.append({control, text, CaptionRoom(control)});
    }
    return captions;
}

// How much of its room a caption takes in a font: above 1 it is cut or runs over the border.
inline double CaptionRatio(const Caption& caption, const QFont& font)
{
    // A caption in several lines needs the room of its widest line.
    const QFontMetricsF metrics(font, caption.Control);
    double widest = 0;
    for (const QString& line : caption.Text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest / caption.Room;
}

// The name a caption goes by in reports: the control's object name, else its kind.
inline QString CaptionName(const Caption& caption)
{
    const QString name = caption.Control->objectName();
    return name.isEmpty() ? QString::fromLatin1(caption.Control->metaObject()->className()) : name;
}

// Where a frame's style draws its caption, and the area inside its box.
struct FrameParts {
    QRect Caption;
    QRect Inside;
};

inline FrameParts FramePartsOf(QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxContents;
    QStyle* style = box->style();
    return {style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box),
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box)};
}
