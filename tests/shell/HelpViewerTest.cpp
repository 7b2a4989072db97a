/*
 * Drives a help viewer over manuals generated in a temporary folder, then checks the manual kept
 * in the source tree against the viewer's link rules and the composition window's captions. The
 * fixture builds the viewer from a path before the file exists; a test writes the file, or leaves
 * it out, and then calls ShowContents, which does the reading. Where the text stands is judged by
 * viewport pixels and scroll bar values, so the generated manual has to be much longer than the
 * viewport. Links and anchors of the real manual are collected from a QTextDocument without a
 * window.
 */
#include "shell/ui/HelpViewer.h"

#include "TempFiles.h"
#include "common/ShiftJis.h"
#include "results/ui/CompositionForm.h"
#include "shell/MixtureSettingsFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Paragraphs enough that the anchors below lie far out of the first screen.
QString filler(int paragraphs)
{
    // The paragraphs are numbered from 0, so filler(3) gives 本文 0 to 本文 2, and filler(0) gives an
    // empty string.
    QString text;
    for (int i = 0; i < paragraphs; ++i)
        text += QStringLiteral("<p>本文 %1</p>").arg(i);
    return text;
}

// A preface above the contents, so that opening "at the contents" is not the same as opening
// at the top; a contents list that links far down; an outside link.
QString manual()
{
    // Text is needed below each anchor as well as above it: with too little after a heading, the
    // scroll bar would stop at its maximum and the heading could not reach the top edge. The
    // link's caption differs from the heading it leads to, so a search for 遠くの章 finds the heading
    // and not the link.
    return QStringLiteral("<html><head><meta charset=\"UTF-8\"></head><body><h1>前書き</h1>") + filler(60) +
           QStringLiteral(
               "<h2><a name=\"contents\">目次</a></h2>"
               "<p><a href=\"#far\">先へ進む</a></p>"
               "<p><a href=\"other.hlp#far\">別のﾌｧｲﾙ</a></p>") +
           filler(120) + QStringLiteral("<h2><a name=\"far\">遠くの章</a></h2>") + filler(120) +
           QStringLiteral("</body></html>");
}

// The top of a text in the browser's viewport, in pixels.
int topOf(QTextBrowser* browser, const QString& text)
{
    // The search runs from the start of the document and stops at the first match, so a caller has
    // to pass a text that does not occur earlier. The result is negative when the text is scrolled
    // off above the viewport.
    const QTextCursor found = browser->document()->find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    return browser->cursorRect(found).top();
}

bool atTop(QTextBrowser* browser, const QString& text)
{
    // The band leaves room for margins above a heading: a top of 12 passes, while -5 (scrolled
    // past) and 30 (too far down) do not.
    const int top = topOf(browser, text);
    return top >= 0 && top < 30;
}

void clickText(QTextBrowser* browser, const QString& text)
{
    // The text must already be in view, since nothing here scrolls to it. A failed ASSERT leaves
    // just this function, and the calling test goes on.
    QTextCursor found = browser->document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    // Moving the position also drops the selection. For a match starting at 100 the cursor stands
    // at 101, between the first two characters, so the click lands inside the link and not on its
    // edge.
    found.setPosition(found.selectionStart() + 1);
    const QPoint at = browser->cursorRect(found).center();
    // cursorRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // browser widget.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
}

class HelpViewerTest : public testing::Test {
protected:
    // The order of these members matters: path is made from work, and viewer from path.
    // Destruction runs the other way, so the viewer goes before its folder.
    TempFolder work;
    QString path = work.Path("Kendrova.hlp");
    HelpViewer viewer{path};
};

TEST_F(HelpViewerTest, OpensAtTheContents)
{
    work.Write("Kendrova.hlp", manual().toUtf8());
    viewer.ShowContents();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Solvarin ﾍﾙﾌﾟ"));
    EXPECT_EQ(viewer.FileState(), HelpFileState::Read);
    // The preface fills more than a screen, so a viewer that opened at the top of the document
    // would show 0 here.
    EXPECT_GT(viewer.Browser()->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(atTop(viewer.Browser(), QStringLiteral("目次")));

    // Wherever the reader was, the next Help command starts at the contents again.
    viewer.Browser()->verticalScrollBar()->setValue(viewer.Browser()->verticalScrollBar()->maximum());
    viewer.ShowContents();
    EXPECT_TRUE(atTop(viewer.Browser(), QStringLiteral("目次")));
}

TEST_F(HelpViewerTest, FollowsLinksInsideTheDocumentAndComesBack)
{
    work.Write("Kendrova.hlp", manual().toUtf8());
    viewer.ShowContents();
    QTextBrowser* browser = viewer.Browser();
    // Kept as an exact scroll value, because Back has to return to this very position and not
    // merely near the heading.
    const int atContents = browser->verticalScrollBar()->value();
    EXPECT_FALSE(viewer.BackButton()->isEnabled());

    clickText(browser, QStringLiteral("先へ進む"));
    EXPECT_TRUE(atTop(browser, QStringLiteral("遠くの章")));
    EXPECT_GT(browser->verticalScrollBar()->value(), atContents);

    QTest::mouseClick(viewer.BackButton(), Qt::LeftButton);
    EXPECT_EQ(browser->verticalScrollBar()->value(), atContents);
    // Following one link left one step to go back, and it is used up.
    EXPECT_FALSE(viewer.BackButton()->isEnabled());

    browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->maximum());
    QTest::mouseClick(viewer.ContentsButton(), Qt::LeftButton);
    EXPECT_TRUE(atTop(browser, QStringLiteral("目次")));
}

TEST_F(HelpViewerTest, LeavesLinksToOtherFilesAlone)
{
    work.Write("Kendrova.hlp", manual().toUtf8());
    // The other file exists and has the anchor too, so the link is not refused for want of a
    // target.
    work.Write("other.hlp", QByteArray("<html><body><a name=\"far\">other</a></body></html>"));
    viewer.ShowContents();
    QTextBrowser* browser = viewer.Browser();
    const QString before = browser->toPlainText();
    const int position = browser->verticalScrollBar()->value();
    clickText(browser, QStringLiteral("別のﾌｧｲﾙ"));
    EXPECT_EQ(browser->toPlainText(), before);
    // The manual has its own "far" anchor. A viewer that ignored the file name in the link would
    // keep the text but jump, which this position check catches.
    EXPECT_EQ(browser->verticalScrollBar()->value(), position);
}

// The program shows no message of its own about the help file: the viewer says it.
TEST_F(HelpViewerTest, TellsAMissingFileInsideItself)
{
    viewer.ShowContents();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.FileState(), HelpFileState::Missing);
    const QString shown = viewer.Browser()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Kendrova.hlp")));
    EXPECT_TRUE(shown.contains(QFileInfo(path).absoluteFilePath()));
    EXPECT_FALSE(viewer.ContentsButton()->isEnabled());
    // The list holds hidden windows as well, so a message box that was created but not shown would
    // also fail the test.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QMessageBox*>(window), nullptr);

    // Put in place afterwards, the file shows at the next Help command.
    work.Write("Kendrova.hlp", manual().toUtf8());
    // The same viewer object finds the file now, so the missing state must not outlast the next
    // ShowContents.
    viewer.ShowContents();
    EXPECT_EQ(viewer.FileState(), HelpFileState::Read);
    EXPECT_TRUE(atTop(viewer.Browser(), QStringLiteral("目次")));
}

TEST_F(HelpViewerTest, ReadsAShiftJisFileThatSaysSo)
{
    const QString page = QStringLiteral(
        "<html><head><meta charset=\"Shift_JIS\"></head><body>"
        "<h2><a name=\"contents\">目次</a></h2><p>表示のｿﾌﾄ ソルバー</p></body></html>");
    // Encode's result is dereferenced without a check, so the page may contain nothing that
    // Shift_JIS lacks.
    work.Write("Kendrova.hlp", *ShiftJis::Encode(page));
    viewer.ShowContents();
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("表示のｿﾌﾄ ソルバー")));
}

TEST_F(HelpViewerTest, QuitCloses)
{
    work.Write("Kendrova.hlp", manual().toUtf8());
    viewer.ShowContents();
    // The viewer is a member of the fixture, so closing must hide it without deleting it.
    viewer.Quit();
    EXPECT_FALSE(viewer.isVisible());
}

// ---- The shipped manual ----

QString shippedManualPath()
{
    return QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.hlp");
}

// Every link of the manual leads to a place in it, as the viewer sees the document, and every
// place is reached by a link.
TEST(ShippedManualTest, LinksAndAnchorsMatch)
{
    const HelpDocument document = ReadHelpFile(shippedManualPath());
    ASSERT_EQ(document.State, HelpFileState::Read);
    // The declared charset is looked up in the raw bytes, separately from the decoded text that
    // ReadHelpFile returned.
    EXPECT_EQ(DeclaredHelpCharset(TempFolder::Read(shippedManualPath())), HelpCharset::Utf8);

    QTextDocument text;
    text.setHtml(document.Html);
    QSet<QString> anchors;
    QStringList links;
    // A fragment is a run of text with one character format. A link with mixed formatting
    // therefore appears several times in links, which does no harm because the targets end up in a
    // set.
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            for (const QString& name : format.anchorNames())
                anchors.insert(name);
            if (!format.anchorHref().isEmpty())
                links << format.anchorHref();
        }
    EXPECT_TRUE(anchors.contains(HelpContentsAnchor));
    QSet<QString> targets;
    for (const QString& link : links) {
        EXPECT_TRUE(IsInDocumentLink(QUrl(link))) << link.toStdString();
        // The fragment is the part after the sign, decoded, so "#far" is compared as "far" and
        // percent-encoded names match their plain anchors.
        const QString target = QUrl(link).fragment(QUrl::FullyDecoded);
        EXPECT_TRUE(anchors.contains(target)) << link.toStdString();
        targets.insert(target);
    }
    // And every place is linked to: no section is missing from the contents.
    for (const QString& anchor : anchors)
        EXPECT_TRUE(targets.contains(anchor)) << anchor.toStdString();
}

// The chapter on the whole mixture names the composition window's choices as they read.
TEST(ShippedManualTest, TheWholeMixtureChapterNamesTheWindowsChoices)
{
    QTextDocument text;
    text.setHtml(ReadHelpFile(shippedManualPath()).Html);
    const QString manual = text.toPlainText();
    const CompositionForm window;
    // The buttons and check boxes are of different classes; the casts give the list one element
    // type.
    for (const QAbstractButton* control : {static_cast<const QAbstractButton*>(window.ReactionOnlyButton()),
                                           static_cast<const QAbstractButton*>(window.WholeMixtureButton()),
                                           static_cast<const QAbstractButton*>(window.GraphiteCheck()),
                                           static_cast<const QAbstractButton*>(window.ExcludeButton()),
                                           static_cast<const QAbstractButton*>(window.ShowAllCheck()),
                                           static_cast<const QAbstractButton*>(window.LogAxisCheck())}) {
        // The ampersand marks a caption's mnemonic key and is not seen by the reader: "&Copy" is
        // looked for as "Copy".
        const QString caption = QString(control->text()).remove(u'&');
        EXPECT_TRUE(manual.contains(caption)) << caption.toStdString();
    }
    EXPECT_TRUE(manual.contains(MixtureSettingsFileName));
}

TEST(ShippedManualTest, OpensAtItsContents)
{
    HelpViewer viewer(shippedManualPath());
    viewer.ShowContents();
    EXPECT_EQ(viewer.FileState(), HelpFileState::Read);
    // The counterpart of the missing file, where this button is disabled.
    EXPECT_TRUE(viewer.ContentsButton()->isEnabled());
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("目次")));
}

}  // namespace
