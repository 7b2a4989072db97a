// The main window's compound tools: the list panel at its right edge and the search dialog.
#include "common/CommandGuard.h"
#include "common/Twips.h"
#include "editing/CompoundSearch.h"
#include "editing/ui/CompoundListPanel.h"
#include "editing/ui/EntryPanelControls.h"
#include "editing/ui/MiniHelpTables.h"
#include "editing/ui/RegistrationForm.h"
#include "editing/ui/SearchForm.h"
#include "shell/ui/MainForm.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

void MainForm::connectCompoundCommands()
{
    listPanel_ = new CompoundListPanel(prompter_, centralWidget());
    listPanel_->hide();
    connect(listPanel_, &CompoundListPanel::CloseRequested, this,
            [this] { GuardCommand(&prompter_, [&] { closeListPanel(); }); });
    connect(listPanel_, &CompoundListPanel::FindRequested, this, &MainForm::FindButton_clicked);
    connect(listPanel_, &CompoundListPanel::EntryChosen, this,
            [this](const QString& entry) { GuardCommand(&prompter_, [&] { panel_.InsertEntry(entry); }); });
    connect(listPanel_, &CompoundListPanel::FocusEnteredList, this, [this] { panel_.ListFocused(true); });
    connect(listPanel_, &CompoundListPanel::FocusLeftList, this, [this] { panel_.ListFocused(false); });

    registrationForm_ = new RegistrationForm(compounds_, files_, givenPrompter_);
    registrationForm_->SetMiniHelpSink(&miniHelp_);
    closesAsSideWindow(registrationForm_, ProgramWindow::RegistrationForm);
    connect(registrationForm_, &RegistrationForm::Closed, this, [this] { panel_.SetRegistrationOpen(false); });
    connect(menu_.RegisterItem, &QAction::triggered, this, &MainForm::RegisterItem_clicked);

    // Every control of the window explains itself in the status line, the list panel's too.
    InstallMainFormMiniHelp(this, &miniHelp_);

    connect(menu_.ListMenu, &QAction::triggered, this, [this] { GuardCommand(&prompter_, [&] { openListPanel(); }); });
    connect(controls_->ListButton(), &QPushButton::clicked, this, [this] {
        GuardCommand(&prompter_, [&] {
            if (openListPanel())
                focusCalculateIfEnabled();
        });
    });
}

void MainForm::setClientWidth(double twips)
{
    const int width = PixelRect(QRectF(0, 0, twips, ClientHeight), logicalDpiX(), logicalDpiY()).width();
    centralWidget()->setFixedWidth(width);
    setFixedSize(width, centralWidget()->height() + menuBar()->sizeHint().height());
}

bool MainForm::openListPanel()
{
    if (!listPanel_->BuildList(compounds_.Path()))
        return false;
    panel_.SetListPanelOpen(true);
    setClientWidth(NarrowWidth + CompoundListPanel::Width);
    listPanel_->show();
    listPanel_->FocusList();
    return true;
}

void MainForm::closeListPanel()
{
    // The focus leaves the panel first: hidden with the focus, Qt would hand it on to the next
    // control, maybe a name field, and make that the insert target.
    if (calButton_->isEnabled())
        calButton_->setFocus(Qt::OtherFocusReason);
    else
        exitButton_->setFocus(Qt::OtherFocusReason);
    listPanel_->hide();
    setClientWidth(NarrowWidth);
    miniHelp_.ClearMiniHelp();
    panel_.SetListPanelOpen(false);
}

void MainForm::FindButton_clicked()
{
    GuardCommand(&prompter_, [&] {
        if (searchForm_)
            searchForm_->close();
        Settings& settings = session_->State();
        auto* form = new SearchForm(CompoundSearchText::OpeningSearchText(listPanel_->SelectedText(), settings.Search),
                                    *listPanel_, givenPrompter_, this);
        searchForm_ = form;
        connect(form, &SearchForm::SearchTextChanged, this,
                [this](const QString& search) { session_->State().Search = search; });
        closesAsSideWindow(form, ProgramWindow::SearchForm);
        form->ShowBelow(this);
        sideWindows_.Opened(ProgramWindow::SearchForm);
    });
}

// The list panel is closed while the registration window is open, so that it never shows a list
// older than the data file.
void MainForm::RegisterItem_clicked()
{
    GuardCommand(&prompter_, [&] {
        if (listPanel_->isVisible())
            closeListPanel();
        registrationForm_->Open();
        sideWindows_.Opened(ProgramWindow::RegistrationForm);
        panel_.SetRegistrationOpen(true);
    });
}
