#include "results/ui/PrinterSelForm.h"
#include "ScriptedPrompter.h"
#include "WaysOut.h"

#include <QComboBox>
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
        form = new PrinterSelForm({"Office", "PDF", "pdf"}, "PDF", &prompter);
        form->ShowCentred();
    }
    ~PrinterSelFormTest() override { delete form.data(); }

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
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }, 2000)) << "made anew at every opening";
}

// Cancel, Esc and the window manager's close all leave the current printer as it was.
TEST_F(PrinterSelFormTest, EveryOtherWayOutIsCancel)
{
    for (const WayOut way : WaysOut) {
        SCOPED_TRACE(WayOutName(way));
        if (!form) {
            form = new PrinterSelForm({"Office", "PDF"}, "PDF", &prompter);
            form->ShowCentred();
        }
        QSignalSpy chosen(form.data(), &PrinterSelForm::PrinterChosen);
        QSignalSpy closed(form.data(), &PrinterSelForm::Closed);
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
    form.setAttribute(Qt::WA_DeleteOnClose, false);
}

}  // namespace
