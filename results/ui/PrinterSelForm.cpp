/*
 * Lets the user pick a printer by list or by typing, and passes the choice on as a signal. The
 * constructor lays the controls out in twips, and ShowCentred puts the dialog on screen. OK,
 * Cancel and Esc all go through close() to closeEvent, the one place that emits Closed; after a
 * match, PrinterChosen comes first.
 */
#include "results/ui/PrinterSelForm.h"

#include "common/CommandGuard.h"
#include "common/DisplayFont.h"
#include "common/ui/ScreenCentre.h"
#include "common/ui/TwipsGeometry.h"
#include "common/ui/WindowManagerHints.h"
#include "results/PrinterChoice.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr double Width = 3870;  // twips, the client area
constexpr double Height = 1485;

}  // namespace

PrinterSelForm::PrinterSelForm(const QStringList& names, const QString& current, Prompter* prompter, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      names_(names),
      ownPrompter_(this),
      prompter_(prompter ? *prompter : ownPrompter_)
{
    setObjectName(QStringLiteral("PrinterSelForm"));
    SetWindowFrame(this, WindowFrame::TitleOnly);
    setWindowTitle(Title);
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing this dialog as the last visible window must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);
    FixSizeInTwips(this, Width, Height);
    setFont(DisplayFont(9.75));

    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("PromptLabel"));
    // Placed before the text is set: the line breaks are worked out from the label's final width
    // and font.
    PlaceInTwips(label, 120, 120, 3615, 435);
    const QFontMetricsF metrics(label->font(), label);
    label->setText(PrinterPromptLines([&metrics](const QString& text) { return metrics.horizontalAdvance(text); },
                                      label->contentsRect().width()));

    printerList_ = new QComboBox(this);
    printerList_->setObjectName(QStringLiteral("PrinterList"));
    printerList_->setEditable(true);
    // Without this, Enter in the text field would add the typed text to the list as if it were a
    // printer.
    printerList_->setInsertPolicy(QComboBox::NoInsert);
    printerList_->addItems(names);
    // Comes after addItems, which selects the first entry of an empty box and would overwrite the
    // text. A current name missing from the list still shows.
    printerList_->setEditText(current);
    PlaceInTwips(printerList_, 120, 600, 3615, 315);

    okButton_ = new QPushButton(QStringLiteral("OK(&O)"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    PlaceInTwips(okButton_, 1260, 1020, 1215, 375);
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(&C)"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    PlaceInTwips(cancelButton_, 2520, 1020, 1215, 375);
    // Otherwise Cancel would become the default button on taking the focus, and Enter would press
    // it.
    cancelButton_->setAutoDefault(false);

    connect(okButton_, &QPushButton::clicked, this, &PrinterSelForm::OKButton_clicked);
    connect(cancelButton_, &QPushButton::clicked, this, &PrinterSelForm::close);
    printerList_->setFocus(Qt::OtherFocusReason);
}

void PrinterSelForm::ShowCentred()
{
    CentreOnScreen(this, size());
    show();
    raise();
    activateWindow();
}

void PrinterSelForm::OKButton_clicked()
{
    GuardCommand(&prompter_, [&] {
        const QString text = printerList_->currentText();
        if (const auto match = MatchPrinter(names_, text)) {
            // The name sent comes from names_, at the matched index. On a refusal the dialog stays
            // open with the typed text.
            emit PrinterChosen(names_[*match]);
            close();
        } else {
            prompter_.Exclaim(PrinterRefusalMessage);
        }
    });
}

void PrinterSelForm::reject()
{
    close();  // Esc is Cancel
}

// Every close goes ahead. QDialog's own handler would turn it into reject(), which closes.
void PrinterSelForm::closeEvent(QCloseEvent* event)
{
    emit Closed();
    event->accept();
}
