#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The about box "このｿﾌﾄについて": the program's title and version on a grey face. It closes
// at a click anywhere on it. Every close from outside goes ahead too: on X11 the user's own
// close command and the close at a log-out arrive as the same request, and a box that refused
// it would also refuse the user. The box deletes itself when it closes, so each opening
// makes a new one.
class AboutForm : public QWidget {
    Q_OBJECT

public:
    static inline const QString Title = QStringLiteral("このｿﾌﾄについて");
    static constexpr double Width = 4065;   // twips, the client area
    static constexpr double Height = 1920;  // twips

    // owner: the main window; the box is a dialog owned by it.
    explicit AboutForm(QWidget* owner);

    // AboutMenu: the box to the centre of the screen, shown modeless and brought to the front.
    // The owner then sets AboutFormShown and applies keep-on-top.
    void ShowCentred();

    QLabel* Label1() const { return label1_; }
    QLabel* VersionLabel() const { return versionLabel_; }

signals:
    // The box closes, by a click, the program or the window system: AboutFormShown clears.
    void Closed();
    // The pointer moves over the box: the main window's status line is hidden.
    void PointerMoved();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QLabel* label1_;
    QLabel* versionLabel_;
};
