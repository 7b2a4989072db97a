/*
 * Drives a compound list panel and its search dialog through simulated clicks and keys, in a real
 * window that stands in for the main one. The base fixture builds and activates the window. Then
 * open() writes a data file, has the panel build its list from it and gives the focus to the
 * panel's focus holder. Offsets into ListText() serve both as expected caret positions and,
 * through pointAt(), as places to click, which works because the box shows the same text character
 * for character. The second fixture opens the dialog over a four-block list, and a scripted
 * prompter records its messages and supplies the answers.
 */
#include "editing/ui/CompoundListPanel.h"

#include "CompoundListFixtures.h"
#include "ScriptedPrompter.h"
#include "TempFiles.h"
#include "WaysOut.h"
#include "common/Twips.h"
#include "editing/ui/SearchForm.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// Fourteen blocks of ten names each, every block longer than the hundred characters a forward
// jump goes into it.
QByteArray fourteenBlockFile()
{
    QByteArray file;
    for (int block = 0; block < 14; ++block) {
        // A ";*" line opens a block, the first one block 0, so the loop gives blocks 0 to 13.
        file += ";* block\r\n";
        // "Compound0-0" and its tab make 12 characters, so a one-digit block has 120 characters of
        // names and a two-digit one 130. With fewer than 100, a forward jump could land in the
        // following block.
        for (int i = 0; i < 10; ++i)
            file += RecordLine("Compound" + QByteArray::number(block) + "-" + QByteArray::number(i));
    }
    return file;
}

// A main window's client area of the wide width, a name field left of the panel, the panel.
class ListPanelTest : public testing::Test {
protected:
    ListPanelTest()
    {
        // Places are given in twips, 1440 to the inch, and turned into pixels at the window's own
        // resolution: at 96 dpi, 8595 by 3480 twips become 573 by 232 pixels.
        window.setFixedSize(PixelRect(QRectF(0, 0, 8595, 3480), window.logicalDpiX(), window.logicalDpiY()).size());
        nameField = new QLineEdit(&window);
        nameField->setObjectName("Product1");
        nameField->setGeometry(PixelRect(QRectF(4140, 840, 1695, 315), window.logicalDpiX(), window.logicalDpiY()));
        panel = new CompoundListPanel(prompter, &window);
        window.move(20, 20);
        window.show();
        window.activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks depend on this wait. It is an EXPECT because the ASSERT macros return from
        // the function, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A failed ASSERT in here returns from this helper only; a calling test body would run on. The
    // focus ends on the holder, so a test that needs it elsewhere must move it afterwards.
    void open(const QByteArray& file)
    {
        ASSERT_TRUE(panel->BuildList(folder.Write("Kendrova.dat", file)));
        panel->DummyPicture()->setFocus();
    }

    QRect placeOf(const QWidget* control) const
    {
        // The controls sit inside the panel, so their own geometry is relative to it; mapping to
        // the window makes them comparable with pixels().
        return QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
    }

    QRect pixels(double left, double top, double width, double height) const
    {
        return PixelRect(QRectF(left, top, width, height), window.logicalDpiX(), window.logicalDpiY());
    }

    // The middle of the character at offset in the list's viewport.
    QPoint pointAt(int offset) const
    {
        // textCursor() is not touched, so measuring leaves the box's caret alone. The character at
        // offset and the one after it must stand on the same visible line, or the mean of the two
        // x values points at something else.
        QTextCursor cursor(panel->ListBox()->document());
        cursor.setPosition(offset);
        const QRect left = panel->ListBox()->cursorRect(cursor);
        cursor.setPosition(offset + 1);
        const QRect right = panel->ListBox()->cursorRect(cursor);
        return QPoint((left.x() + right.x()) / 2, left.center().y());
    }

    // The moving end of the box's cursor, as an offset that compares directly with positions in
    // ListText().
    int caret() const { return panel->ListBox()->textCursor().position(); }

    // The box's text, read back as the list text: the tab that ends a line stands there as a
    // line separator.
    QString shownAsList() const
    {
        return panel->ListBox()->document()->toRawText().replace(QChar::LineSeparator, u'\t');
    }

    TempFolder folder;
    ScriptedPrompter prompter;
    // Owns nameField and panel as child widgets. Members are destroyed in reverse order, so the
    // panel is gone before the prompter it was given.
    QWidget window;
    QLineEdit* nameField;
    CompoundListPanel* panel;
};

TEST_F(ListPanelTest, ControlsStandAtTheirPlacesInTheMainWindow)
{
    EXPECT_EQ(placeOf(panel), pixels(6000, 0, 2550, 3480));
    EXPECT_EQ(placeOf(panel->ListBox()), pixels(6000, 60, 2415, 2835));
    EXPECT_EQ(placeOf(panel->SearchButton(0)), pixels(6060, 2940, 195, 255));
    EXPECT_EQ(placeOf(panel->SearchButton(6)), pixels(6060 + 180 * 6, 2940, 195, 255));
    // The second row starts with button 7, so button 9 is third in it: 6060 + 180 * 2 = 6420.
    // Buttons are 195 wide at steps of 180 and thus share 15 twips with their neighbours.
    EXPECT_EQ(placeOf(panel->SearchButton(9)), pixels(6060 + 180 * 2, 3180, 195, 255));
    EXPECT_EQ(placeOf(panel->FindButton()), pixels(7380, 2940, 315, 495));
    EXPECT_EQ(placeOf(panel->CloseButton()), pixels(7740, 2940, 675, 495));
    // The holder runs to 8595, past the panel's right edge at 8550. placeOf() reads the geometry,
    // which clipping by the parent does not change.
    EXPECT_EQ(placeOf(panel->DummyPicture()), pixels(8400, 2940, 195, 495));

    const char* captions[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D"};
    for (int block = 0; block < 14; ++block)
        EXPECT_EQ(panel->SearchButton(block)->text(), QString::fromLatin1(captions[block]));
    EXPECT_EQ(panel->FindButton()->text().remove(u'\n'), QStringLiteral("検索"));  // in two lines
    EXPECT_EQ(panel->CloseButton()->text(), QStringLiteral("閉じる"));
    EXPECT_TRUE(panel->ListBox()->isReadOnly());
    EXPECT_EQ(panel->ListBox()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(panel->ListBox()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(ListPanelTest, MissingDataFileLeavesTheListEmptyAndTellsErrorFiftyThree)
{
    // Nothing was written to the folder before, so the path leads to no file.
    EXPECT_FALSE(panel->BuildList(folder.Path("Kendrova.dat")));
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0].text, QStringLiteral("内部ｴﾗｰ(No: 53)が発生しました"));
    EXPECT_EQ(prompter.Messages[0].icon, PromptIcon::Critical);
    EXPECT_TRUE(shownAsList().isEmpty());
}

TEST_F(ListPanelTest, BuiltListIsShownAndCannotBeEdited)
{
    open(FourBlockFile());
    EXPECT_EQ(shownAsList(), panel->ListText());
    // Block 0 has no separator before it: its names take offsets 0 to 6, and the line for block 1
    // starts at 7.
    EXPECT_TRUE(panel->ListText().startsWith("CO2\tCO\t-----------1----------\t"));

    // Key events are sent straight to the box, although the focus is on the holder, so its
    // read-only state is what is tested.
    QTest::keyClicks(panel->ListBox(), "xyz");
    QTest::keyClick(panel->ListBox(), Qt::Key_Backspace);
    EXPECT_EQ(shownAsList(), panel->ListText());
}

// The box broke names at their hyphens: "1-" ended a line and "hexene" began the next, and
// likewise cis-2-butene and 2-methylhexane, which then looked like two entries. Every name of
// the shipped data file stands whole on one line of the box as it is laid out; only a name
// wider than the box alone may be broken.
TEST_F(ListPanelTest, NoShippedNameIsBrokenAcrossTwoLines)
{
    QFile shipped(QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    open(shipped.readAll());
    // The layout is queried below with offsets taken from ListText(), which is valid only if both
    // texts agree.
    EXPECT_EQ(shownAsList(), panel->ListText());

    const QTextDocument* document = panel->ListBox()->document();
    // Line separators keep the whole list in one text block. Offsets within the block's layout
    // therefore equal offsets in the document.
    ASSERT_EQ(document->blockCount(), 1);
    const QTextBlock block = document->firstBlock();
    document->documentLayout()->blockBoundingRect(block);  // lays the block out
    const QTextLayout* layout = block.layout();
    ASSERT_GT(layout->lineCount(), 1);
    const qreal lineWidth = layout->lineAt(0).width();
    const auto lineOf = [&](qsizetype offset) { return layout->lineForTextPosition(int(offset)).lineNumber(); };
    // Measures an entry on a line that is given no width, so the line takes the whole text and its
    // natural width is the room the name needs unbroken.
    const auto widthAlone = [&](const QString& entry) {
        QTextLayout alone(entry, document->defaultFont());
        alone.beginLayout();
        alone.createLine();
        alone.endLayout();
        return alone.lineAt(0).naturalTextWidth();
    };

    const QString& text = panel->ListText();
    int entries = 0;
    for (qsizetype start = 0; start < text.size(); ++entries) {
        qsizetype end = text.indexOf(u'\t', start);
        // Covers a last entry without a closing tab.
        if (end < 0)
            end = text.size();
        const QString entry = text.mid(start, end - start);
        // Empty entries are left out because end - 1 would then lie before start. Names wider than
        // a line are left out because they cannot stay whole.
        if (!entry.isEmpty() && widthAlone(entry) <= lineWidth) {
            EXPECT_EQ(lineOf(start), lineOf(end - 1)) << entry.toStdString();
        }
        start = end + 1;
    }
    // Guards the walk itself: a tail after the last tab would add one entry more than there are
    // tabs.
    EXPECT_EQ(entries, text.count(u'\t'));
}

TEST_F(ListPanelTest, BlockKeysJumpFromTheFocusHolderCloseAndBlockButtons)
{
    open(fourteenBlockFile());
    const auto& start = panel->List().BlockStart();

    QTest::keyClick(panel->DummyPicture(), 'b');
    // Going forward puts the caret 100 characters past the block's start; going back, as with '5'
    // further down, puts it exactly on the start. Keys work in either case.
    EXPECT_EQ(caret(), start[11] + 100);
    EXPECT_EQ(panel->List().CurrentBlock(), 11);

    // The block captions end at D, so E is the first letter without a block.
    QTest::keyClick(panel->DummyPicture(), 'E');
    QTest::keyClick(panel->DummyPicture(), 'x');
    EXPECT_EQ(caret(), start[11] + 100) << "other keys are ignored";

    QTest::keyClick(panel->DummyPicture(), '5');
    EXPECT_EQ(caret(), start[5]);

    panel->CloseButton()->setFocus();
    // From block 5 to block 10 is forward again, hence the 100. The key is pressed on a button,
    // yet the focus must end on the holder.
    QTest::keyClick(panel->CloseButton(), 'A');
    EXPECT_EQ(caret(), start[10] + 100);
    EXPECT_EQ(QApplication::focusWidget(), panel->DummyPicture());

    panel->SearchButton(3)->setFocus();
    QTest::keyClick(panel->SearchButton(3), 'd');
    EXPECT_EQ(caret(), start[13] + 100);
    EXPECT_EQ(QApplication::focusWidget(), panel->DummyPicture());
}

TEST_F(ListPanelTest, BlockButtonsJumpForwardAHundredAndBackToTheStart)
{
    open(fourteenBlockFile());
    const auto& start = panel->List().BlockStart();

    nameField->setFocus();
    QTest::mouseClick(panel->SearchButton(5), Qt::LeftButton);
    EXPECT_EQ(caret(), start[5] + 100);
    EXPECT_FALSE(panel->ListBox()->textCursor().hasSelection());
    EXPECT_EQ(QApplication::focusWidget(), panel->DummyPicture());

    QTest::mouseClick(panel->SearchButton(2), Qt::LeftButton);
    EXPECT_EQ(caret(), start[2]);
    // A second click on the block the caret is already in counts as no forward jump, so the caret
    // stays on the start.
    QTest::mouseClick(panel->SearchButton(2), Qt::LeftButton);
    EXPECT_EQ(caret(), start[2]);
    // A block starts at its separator, not at its first name: 11 dashes, the digit and 10 dashes
    // make the 22 characters.
    EXPECT_EQ(panel->ListText().mid(caret(), 22), QStringLiteral("-----------2----------"));
}

TEST_F(ListPanelTest, ClickIntoTheListPlacesTheCaretButTheFocusGoesToTheHolder)
{
    open(FourBlockFile());
    // The spies are created after open(), so the focus it gave the holder is not counted.
    QSignalSpy entered(panel, &CompoundListPanel::FocusEnteredList);
    QSignalSpy left(panel, &CompoundListPanel::FocusLeftList);
    nameField->setFocus();
    ASSERT_EQ(left.count(), 1);

    const int ch4 = int(panel->ListText().indexOf("CH4\t"));
    QTest::mouseClick(panel->ListBox()->viewport(), Qt::LeftButton, {}, pointAt(ch4));
    EXPECT_EQ(QApplication::focusWidget(), panel->DummyPicture());
    // The click takes the focus to the box and on to the holder; the two together must report a
    // single entry.
    EXPECT_EQ(entered.count(), 1);
    // The click hits the middle of the character, so the caret may settle on either side of it.
    EXPECT_NEAR(caret(), ch4, 1);

    nameField->setFocus();
    EXPECT_EQ(left.count(), 2);
}

TEST_F(ListPanelTest, DoubleClickChoosesTheWholeEntryNothingOnASeparator)
{
    open(FourBlockFile());
    QSignalSpy chosen(panel, &CompoundListPanel::EntryChosen);
    const QString& text = panel->ListText();

    QTest::mouseDClick(panel->ListBox()->viewport(), Qt::LeftButton, {}, pointAt(int(text.indexOf("CH4\t")) + 1));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toString(), QStringLiteral("CH4"));
    EXPECT_FALSE(panel->ListBox()->textCursor().hasSelection()) << "no word selected";

    // Offset 6 in "Methyl alcohol" is the space. The entry must reach from tab to tab, where a
    // word-wise choice would lose half the name.
    QTest::mouseDClick(panel->ListBox()->viewport(), Qt::LeftButton, {},
                       pointAt(int(text.indexOf("Methyl alcohol")) + 6));
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen[1][0].toString(), QStringLiteral("Methyl alcohol"));

    QTest::mouseDClick(panel->ListBox()->viewport(), Qt::LeftButton, {},
                       pointAt(int(text.indexOf("-----------2")) + 5));
    EXPECT_EQ(chosen.count(), 2) << "a separator chooses nothing";
}

TEST_F(ListPanelTest, DoubleClickBelowTheLastEntryChoosesAnEmptyName)
{
    open(Records({"CO", "H2"}));
    QSignalSpy chosen(panel, &CompoundListPanel::EntryChosen);
    const QWidget* viewport = panel->ListBox()->viewport();
    // Two short entries fill only the top of the box, so a point 5 pixels above its bottom edge
    // lies below all text. The signal is still sent, with an empty string.
    QTest::mouseDClick(panel->ListBox()->viewport(), Qt::LeftButton, {}, QPoint(5, viewport->height() - 5));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toString(), QString());
}

TEST_F(ListPanelTest, HitIsSelectedAndScrolledIntoView)
{
    // 400 names before the hit put it far below the first screenful, so it can be visible only
    // after scrolling.
    QByteArray file;
    for (int i = 0; i < 400; ++i)
        file += RecordLine("Filler" + QByteArray::number(i));
    file += RecordLine("Glycerol");
    open(file);

    const int hit = int(panel->ListText().indexOf("Glycerol"));
    panel->ShowHit(hit, 4);
    // Caret() gives the start of the selected hit, not its end at hit + 4.
    EXPECT_EQ(panel->Caret(), hit);
    EXPECT_EQ(panel->SelectedText(), QStringLiteral("Glyc"));
    const QRect cursor = panel->ListBox()->cursorRect();
    EXPECT_TRUE(panel->ListBox()->viewport()->rect().contains(cursor.center()));
    EXPECT_GT(panel->ListBox()->verticalScrollBar()->value(), 0);
}

// ---- The search dialog --------------------------------------------------------------------

class SearchFormTest : public ListPanelTest {
protected:
    SearchFormTest() { open(FourBlockFile()); }
    // Removes a dialog that a test left open, while the window and panel it uses still exist. If
    // it has already deleted itself, the pointer is null and the delete does nothing.
    ~SearchFormTest() override { delete form.data(); }

    // Overwrites the pointer without deleting what it held, so an earlier dialog must be gone
    // before the next call.
    void show(const QString& text)
    {
        form = new SearchForm(text, *panel, &prompter, &window);
        form->ShowBelow(&window);
    }

    // Turns null by itself when the dialog is destroyed, which lets tests wait for the end of a
    // closed dialog.
    QPointer<SearchForm> form;
};

TEST_F(SearchFormTest, OpensWithItsTextAndTheButtonOnlyWithText)
{
    show("ch");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("化合物名の検索"));
    EXPECT_EQ(form->SearchCompound()->text(), QStringLiteral("ch"));
    EXPECT_TRUE(form->SearchButton()->isEnabled());
    EXPECT_TRUE(form->SearchButton()->isDefault());
    EXPECT_FALSE(form->FromHereCheck()->isChecked());
    EXPECT_EQ(form->FromHereCheck()->text(), QStringLiteral("ｶｰｿﾙ位置から検索"));
    EXPECT_EQ(form->SearchButton()->text(), QStringLiteral("検索(&S)"));
    EXPECT_EQ(form->CancelButton()->text(), QStringLiteral("ｷｬﾝｾﾙ(&C)"));

    form->SearchCompound()->clear();
    EXPECT_FALSE(form->SearchButton()->isEnabled());
    QTest::keyClicks(form->SearchCompound(), "C");
    EXPECT_TRUE(form->SearchButton()->isEnabled());
    delete form.data();

    show("");
    EXPECT_FALSE(form->SearchButton()->isEnabled());
}

TEST_F(SearchFormTest, StandsBelowTheMainWindowRightAligned)
{
    show("co");
    const QRect mainFrame = window.frameGeometry();
    const QRect dialogFrame = form->frameGeometry();
    // QRect::bottom() is the last row inside the frame, so the first row below it is bottom() + 1.
    EXPECT_NEAR(dialogFrame.top(), mainFrame.bottom() + 1, 1);
    EXPECT_NEAR(dialogFrame.right(), mainFrame.right(), 1);
}

TEST_F(SearchFormTest, SearchShowsEachHitInTheListAndClosesAtTheEnd)
{
    show("ch");
    QSignalSpy searched(form.data(), &SearchForm::SearchTextChanged);
    QSignalSpy closed(form.data(), &SearchForm::Closed);
    // Must be set before the click, which runs the whole search and asks after each hit. "ch"
    // matches CH4 in block 2 regardless of case; Yes goes on to ch3ch2oh in block 3, where No ends
    // it. "Methyl alcohol" has no "ch" and is passed over.
    prompter.Answers = {PromptAnswer::Yes, PromptAnswer::No};
    form->SearchButton()->click();

    ASSERT_EQ(searched.count(), 1);
    EXPECT_EQ(searched[0][0].toString(), QStringLiteral("ch"));
    ASSERT_EQ(prompter.Messages.size(), 2);
    EXPECT_TRUE(
        prompter.Messages[0].text.startsWith(QStringLiteral("CH4 ... 検索文字列を含む化合物は第2ﾌﾞﾛｯｸにあります")));
    EXPECT_TRUE(prompter.Messages[1].text.startsWith(QStringLiteral("ch3ch2oh ... ")));
    EXPECT_EQ(panel->Caret(), panel->ListText().indexOf("ch3ch2oh"));
    EXPECT_EQ(panel->SelectedText(), QStringLiteral("ch"));
    EXPECT_EQ(closed.count(), 1);
    // Closed arrives during the click, but the object goes away only later, while events are
    // processed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }, 2000));
}

TEST_F(SearchFormTest, FromTheCaretTheShownHitComesFirstAgain)
{
    // Puts the caret on the last entry. A search from the top would meet CH4 first, so the single
    // message naming ch3ch2oh shows that the search began at the caret and included the hit
    // standing there.
    panel->ShowHit(int(panel->ListText().indexOf("ch3ch2oh")), 2);
    show(panel->SelectedText());
    form->FromHereCheck()->setChecked(true);
    prompter.Answers = {PromptAnswer::No};
    form->SearchButton()->click();
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_TRUE(prompter.Messages[0].text.startsWith(
        QStringLiteral("ch3ch2oh ... 検索文字列を含む化合物は第3ﾌﾞﾛｯｸにあります")));
}

TEST_F(SearchFormTest, NothingFoundSaysSoAndCloses)
{
    // No name in the four blocks contains a b in either case.
    show("B");
    QSignalSpy closed(form.data(), &SearchForm::Closed);
    form->SearchButton()->click();
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0],
              (MessagePrompt{QStringLiteral("検索化合物は見つかりませんでした"), PromptIcon::Exclamation}));
    EXPECT_EQ(closed.count(), 1);
}

// Cancel, Esc and the window manager's close search nothing and keep the last string searched.
TEST_F(SearchFormTest, EveryOtherWayOutIsCancel)
{
    for (const WayOut way : WaysOut) {
        SCOPED_TRACE(WayOutName(way));
        show("co");
        QSignalSpy searched(form.data(), &SearchForm::SearchTextChanged);
        QSignalSpy closed(form.data(), &SearchForm::Closed);
        // Differs from the opening text, so a way out that searched or passed on the typed text
        // would show up in the spy.
        form->SearchCompound()->setText("typed");
        Leave(form.data(), form->CancelButton(), way);
        EXPECT_EQ(searched.count(), 0);
        EXPECT_EQ(closed.count(), 1);
        EXPECT_TRUE(prompter.Messages.isEmpty());
        // The next round's show() replaces the pointer, so this dialog has to be gone first.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }, 2000));
    }
}

TEST_F(SearchFormTest, ClosingGivesTheFocusBackToTheList)
{
    show("co");
    // The dialog is modeless: the user may have gone on typing in the main window.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    nameField->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), nameField);
    QSignalSpy entered(panel, &CompoundListPanel::FocusEnteredList);

    form->CancelButton()->click();
    // The focus goes to the panel's holder even though the name field had it when the dialog
    // closed.
    EXPECT_EQ(QApplication::focusWidget(), panel->DummyPicture());
    EXPECT_EQ(entered.count(), 1);
}

}  // namespace
