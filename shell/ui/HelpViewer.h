#pragma once

#include "shell/HelpFile.h"

#include <QList>
#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;
class QUrl;

// The help viewer: a window of its own that shows the help file, an HTML document, at its
// table of contents. The program asks it to open the file and, at its end, to quit; what goes
// wrong with the file is told inside the viewer, never in a message box of the program.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    static inline const QString Title = QStringLiteral("Solvarin ﾍﾙﾌﾟ");

    // helpFilePath: the help file, Kendrova.hlp in the working folder at start. The window
    // stays hidden until ShowContents.
    explicit HelpViewer(const QString& helpFilePath, QWidget* parent = nullptr);

    // HelpMenu: reads the file afresh, so that a file put in place after a failure shows,
    // opens it at its table of contents and brings the window to the front. The first showing
    // centres the window on the screen; later ones keep the place the user gave it.
    void ShowContents();

    // ShutDown: the program no longer needs the viewer; the window closes.
    void Quit();

    HelpFileState FileState() const { return state_; }
    QTextBrowser* Browser() const { return browser_; }
    QPushButton* ContentsButton() const { return contentsButton_; }
    QPushButton* BackButton() const { return backButton_; }

private:
    void ContentsButton_clicked();
    void BackButton_clicked();
    void Browser_anchorClicked(const QUrl& link);

    // Remembers where the reader was, for 戻る, and scrolls to the anchor.
    void jumpTo(const QString& anchor);

    QString path_;
    HelpFileState state_ = HelpFileState::Missing;
    bool placed_ = false;
    QList<int> backPositions_;  // vertical scroll positions before each jump, latest last

    QTextBrowser* browser_;
    QPushButton* contentsButton_;
    QPushButton* backButton_;
};
