#pragma once

#include "common/Prompter.h"
#include "editing/CompoundList.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>

class QPlainTextEdit;
class QPushButton;

// The compound list panel: the right-hand strip of the main window's client area, from x =
// 6000 twips on. The panel's own origin is that point, so its children stand at their places
// in the main window less 6000 twips. The main window widens itself to show it and narrows
// itself to hide it; the panel builds and shows the list, jumps between blocks and reports
// what the user picks.
//
// The keyboard focus never rests in ListBox: it passes on to DummyPicture, which takes the
// block keys. While either holds the focus, the main window highlights the insertion target.
class CompoundListPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr double Left = 6000;   // twips, in the main window's client area
    static constexpr double Width = 2550;  // the main window widens by this much
    static constexpr double Height = 3480;

    // client: the main window's client area, whose twips the places are measured in.
    CompoundListPanel(Prompter& prompter, QWidget* client);

    // Builds the list from the data file and puts it into ListBox. False when that failed: the
    // user has been told why, and the panel must stay closed.
    bool BuildList(const QString& dataPath);

    const CompoundList& List() const { return list_; }
    const QString& ListText() const { return list_.Text(); }
    // The caret of ListBox (the start of its selection), a character offset in ListText.
    int Caret() const;
    QString SelectedText() const;

    QPlainTextEdit* ListBox() const { return listBox_; }
    QPushButton* SearchButton(int block) const { return searchButtons_[size_t(block)]; }
    QPushButton* FindButton() const { return findButton_; }
    QPushButton* CloseButton() const { return closeButton_; }
    QWidget* DummyPicture() const { return dummyPicture_; }

public slots:
    // Jumps to block n (0-13): the caret to the block, the focus to DummyPicture.
    void JumpToBlock(int block);
    // Selects length characters from start and scrolls them into view; the selection shows
    // although the list has no focus.
    void ShowHit(int start, int length);
    // Gives the focus to ListBox, which passes it on to DummyPicture.
    void FocusList();

signals:
    void CloseRequested();
    void FindRequested();
    // A double-click chose this entry (maybe empty, below the last entry); separators choose
    // nothing. The main window copies it into the insertion target, if there is one.
    void EntryChosen(const QString& name);
    // DummyPicture gained or lost the keyboard focus.
    void FocusEnteredList();
    void FocusLeftList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(QWidget* control, double left, double top, double width, double height);
    // Puts the list text into ListBox with its lines broken between entries for the box's
    // width; keepPlace keeps the caret, the selection and the scrolling.
    void showList(bool keepPlace);
    bool lineFits(QStringView line) const;
    void ListBox_doubleClicked(QPoint position);

    Prompter& prompter_;
    CompoundList list_;
    QPlainTextEdit* listBox_;
    std::array<QPushButton*, CompoundListText::BlockCount> searchButtons_{};
    QPushButton* findButton_;
    QPushButton* closeButton_;
    QWidget* dummyPicture_;
};
