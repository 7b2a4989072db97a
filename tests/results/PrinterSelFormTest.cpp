/*
 * Drives the printer dialog as a user would: text goes into the editable list, a button or another
 * way out is used, and signals, messages and visibility are checked. An accepted name is announced
 * by one signal and closing by another, after which the dialog deletes itself. The later tests
 * measure the prompt's line breaks, first through the bare function with several fonts and then on
 * the dialog's label.
 */
#include "results/ui/PrinterSelForm.h"

#include "ScriptedPrompter.h"
#include "WaysOut.h"
#include "common/DisplayFont.h"
#include "common/Twips.h"
#include "results/PrinterChoice.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PrinterSelFormTest : public testing::Test {
protected:
    PrinterSelFormTest()
    {
        // Two names differ just in case, so a match that ignored case would show.
        form = new PrinterSelForm({"Office", "PDF", "pdf"}, "PDF", &prompter);
        form->ShowCentred();
    }
    // The guarded pointer is null once a closed dialog has deleted itself, and deleting null does
    // nothing; a dialog still open is freed here, before the prompter it was given.
    ~PrinterSelFormTest() override { delete form.data(); }

    // Sets the edit text without selecting an entry, which lets a test enter a name the list does
    // not hold.
    void type(const QString& text) { form->PrinterList()->setEditText(text); }

    ScriptedPrompter prompter;
    QPointer<PrinterSelForm> form;
};

TEST_F(PrinterSelFormTest, ListsThePrintersAndShowsTheCurrentOne)
{
    ASSERT_EQ(form->PrinterList()->count(), 3);
    EXPECT_EQ(form->PrinterList()->itemText(0), "Office");
    EXPECT_EQ(form->PrinterList()->itemText(2), "pdf");
    EXPECT_EQ(form->PrinterList()->currentText(), "PDF");
    EXPECT_EQ(form->windowTitle(), PrinterSelForm::Title);
    EXPECT_TRUE(form->OKButton()->isDefault());
}

TEST_F(PrinterSelFormTest, OkTakesOnlyAnExactNameAndThenCloses)
{
    QSignalSpy chosen(form.data(), &PrinterSelForm::PrinterChosen);
    QSignalSpy closed(form.data(), &PrinterSelForm::Closed);
    // The trailing blank makes this a different name from "PDF".
    type("PDF ");
    form->OKButton()->click();
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0], (MessagePrompt{"このﾌﾟﾘﾝﾀは選択できません。他のﾌﾟﾘﾝﾀを選んで下さい。"}));
    EXPECT_TRUE(form->isVisible()) << "a refused name keeps the dialog open";
    EXPECT_EQ(closed.count(), 0);

    type("pdf");
    form->OKButton()->click();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toString(), "pdf");
    EXPECT_EQ(closed.count(), 1);
    // The deletion comes after the close, through the event loop, so the test waits for the
    // guarded pointer to become null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }, 2000)) << "made anew at every opening";
}

// Cancel, Esc and the window manager's close all leave the current printer as it was.
TEST_F(PrinterSelFormTest, EveryOtherWayOutIsCancel)
{
    for (const WayOut way : WaysOut) {
        SCOPED_TRACE(WayOutName(way));
        // The first round uses the fixture's dialog; each later one needs a new dialog because the
        // round before ended with its deletion.
        if (!form) {
            form = new PrinterSelForm({"Office", "PDF"}, "PDF", &prompter);
            form->ShowCentred();
        }
        QSignalSpy chosen(form.data(), &PrinterSelForm::PrinterChosen);
        QSignalSpy closed(form.data(), &PrinterSelForm::Closed);
        // A valid name other than the current one: if a way out accepted the text, the signal
        // would be counted.
        type("Office");
        Leave(form.data(), form->CancelButton(), way);
        EXPECT_EQ(chosen.count(), 0);
        EXPECT_EQ(closed.count(), 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }, 2000));
    }
}

TEST(PrinterSelFormEmptyTest, WithoutPrintersTheListIsEmptyAndOkRefuses)
{
    ScriptedPrompter prompter;
    PrinterSelForm form({}, QString(), &prompter);
    form.ShowCentred();
    EXPECT_EQ(form.PrinterList()->count(), 0);
    form.OKButton()->click();
    EXPECT_EQ(prompter.Messages.size(), 1);
    // The form lives on the stack here, so closing it must not delete it.
    form.setAttribute(Qt::WA_DeleteOnClose, false);
}

// The label wrapped the prompt wherever its width ended: "…選択してくださ / い。". It shows one
// line, or two broken after "ﾌﾟﾘﾝﾀを", each within the label, in the display font, in its
// stand-in at full width, and in a face wider still.
TEST(PrinterPromptTest, BreaksOnlyAfterThePrinterOrNotAtAll)
{
    const QString first = QStringLiteral("Solvarinで使用するﾌﾟﾘﾝﾀを");
    QFont wide(DisplayFontSubstitute);
    wide.setPointSizeF(9.75);
    wide.setStretch(130);
    QFont standIn(DisplayFontSubstitute);
    standIn.setPointSizeF(9.75);
    const struct {
        const char* name;
        QFont font;
    } fonts[] = {{"display font", DisplayFont(9.75)}, {"stand-in at full width", standIn}, {"wider", wide}};
    // The label's width in pixels: 3615 twips / 15 = 241 at 96 dpi.
    const double room = PixelRect(QRectF(0, 0, 3615, 435), 96, 96).width();
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.name);
        const QFontMetricsF metrics(f.font);
        const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
        const QStringList lines = PrinterPromptLines(width, room).split(u'\n');
        // Joining the lines must give the prompt back, so a break adds and drops no character.
        EXPECT_EQ(lines.join(QString()), PrinterPrompt);
        ASSERT_LE(lines.size(), 2);
        if (lines.size() == 2) {
            EXPECT_EQ(lines[0], first);
        }
        for (const QString& line : lines)
            EXPECT_LE(width(line), room) << line.toStdString();
    }
    // Every text measures 1 in a room of 2, so no break may be made.
    EXPECT_EQ(PrinterPromptLines([](const QString&) { return 1.0; }, 2.0), PrinterPrompt) << "one line where it fits";
}

// The dialog's own label: no wrapping of its own, and every line within its width.
TEST_F(PrinterSelFormTest, ThePromptKeepsItsWordsWhole)
{
    const auto* label = form->findChild<QLabel*>(QStringLiteral("PromptLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->wordWrap());
    const QFontMetricsF metrics(label->font(), label);
    for (const QString& line : label->text().split(u'\n'))
        EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
    // text() returns a copy, so removing the break leaves the label itself unchanged.
    EXPECT_EQ(label->text().remove(u'\n'), PrinterPrompt);
}

}  // namespace
