#include "shell/ui/AboutForm.h"

#include "common/DisplayFont.h"
#include "common/ProgramVersion.h"
#include "common/Prompter.h"
#include "common/ui/ScreenCentre.h"
#include "common/ui/TwipsGeometry.h"
#include "common/ui/WindowManagerHints.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

QLabel* centredLabel(QWidget* parent, const QString& objectName, const QString& text, double points)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setFont(DisplayFont(points, true));
    label->setAlignment(Qt::AlignCenter);
    // Clicks and pointer moves on a label are the box's own.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

AboutForm::AboutForm(QWidget* owner) : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    SetWindowFrame(this, WindowFrame::TitleOnly);
    setWindowTitle(Title);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setMouseTracking(true);

    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);

    FixSizeInTwips(this, Width, Height);

    label1_ = centredLabel(this, QStringLiteral("Label1"), ProgramTitle, 12);
    PlaceInTwips(label1_, 180, 60, 3735, 315);
    versionLabel_ =
        centredLabel(this, QStringLiteral("VersionLabel"), QStringLiteral("Version ") + ProgramVersion, 11.25);
    PlaceInTwips(versionLabel_, 675, 420, 2715, 255);
}

void AboutForm::ShowCentred()
{
    // The window manager tells the frame only once the box is on the screen; before that the
    // owner's frame, drawn by the same window manager, stands in for it.
    const QWidget* framed = this;
    if (!isVisible() && parentWidget() && parentWidget()->window()->isVisible())
        framed = parentWidget()->window();
    CentreOnScreen(this, size().grownBy(FrameMargins(framed)));
    show();
    raise();
    activateWindow();
}

void AboutForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit Closed();
}

void AboutForm::mouseReleaseEvent(QMouseEvent* event)
{
    // A click: the button comes up where it went down, anywhere on the box.
    if (rect().contains(event->position().toPoint()))
        close();
}

void AboutForm::mouseMoveEvent(QMouseEvent* event)
{
    emit PointerMoved();
    QWidget::mouseMoveEvent(event);
}
